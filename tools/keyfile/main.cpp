// keyfile: writes the key file "Data.bytes" (the tagged file holding "DBKey", "ServerTimeKey" and
// "ServerTimeIV") from a key set, or prints one tag's value for someone inspecting a database.
//
//   keyfile --settings config/keys.dev.json --password-from config/settings.dev.json --out Data.bytes
//   keyfile --get DBKey Data.bytes [--password-from config/settings.dev.json]
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>
#include <vector>

#include "platform/codec/Hex.h"
#include "platform/storage/BuildSettings.h"
#include "platform/storage/TaggedFile.h"

namespace {

using namespace af;

constexpr const char* kTags[] = {"DBKey", "ServerTimeKey", "ServerTimeIV"};

// The password the key file is sealed with: the build setting "tagged_file_password".
bool ReadPassword(const std::string& settingsFile, std::string& password) {
  BuildSettings settings;
  if (auto error = settings.Load(settingsFile); !error.empty()) {
    std::cerr << "keyfile: " << error << "\n";
    return false;
  }
  password = settings.Value("tagged_file_password");
  if (password.empty()) {
    std::cerr << "keyfile: " << settingsFile << " has no \"tagged_file_password\"\n";
    return false;
  }
  return true;
}

// Why a tag's value has the wrong form (never showing the value), or empty.
std::string FormError(std::string_view tag, const std::string& value) {
  if (tag == "DBKey") {
    if (value.empty()) return "is empty";
    for (unsigned char c : value)
      if (c < 0x21 || c > 0x7e) return "must be printable ASCII without spaces";
    return {};
  }
  const std::size_t digits = tag == "ServerTimeKey" ? 64 : 32;
  if (value.size() != digits || !Hex::Decode(value))
    return "must be " + std::to_string(digits) + " hexadecimal digits";
  return {};
}

int Write(const std::string& keysFile, const std::string& settingsFile, const std::string& out) {
  std::string password;
  if (!ReadPassword(settingsFile, password)) return 1;
  BuildSettings keys;
  if (auto error = keys.Load(keysFile); !error.empty()) {
    std::cerr << "keyfile: " << error << "\n";
    return 1;
  }
  TaggedFile::Values values;
  for (const char* tag : kTags) {
    if (!keys.Has(tag)) {
      std::cerr << "keyfile: " << keysFile << " has no \"" << tag << "\"\n";
      return 1;
    }
    const std::string value = keys.Value(tag);
    if (auto why = FormError(tag, value); !why.empty()) {
      std::cerr << "keyfile: " << keysFile << ": \"" << tag << "\" " << why << "\n";
      return 1;
    }
    values.emplace(tag, value);
  }
  if (auto written = TaggedFile::Write(out, password, values); !written) {
    std::cerr << "keyfile: " << written.Error() << "\n";
    return 1;
  }
  return 0;
}

int Get(const std::string& tag, const std::string& file, const std::string& settingsFile) {
  std::string password;
  if (!ReadPassword(settingsFile, password)) return 1;
  auto value = TaggedFile::ReadTag(file, password, tag);
  if (!value) {
    std::cerr << "keyfile: " << value.Error() << "\n";
    return 1;
  }
  std::cout << value.Value() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes the key file from a key set, or prints one of its tags"};
  std::string keys;
  std::string password = AF_DEFAULT_SETTINGS_FILE;
  std::string out;
  std::vector<std::string> get;
  app.add_option("--settings", keys, "the key set: a JSON object with DBKey, ServerTimeKey and ServerTimeIV");
  app.add_option("--password-from", password, "the build settings holding \"tagged_file_password\"")
      ->capture_default_str();
  app.add_option("--out", out, "the key file to write");
  app.add_option("--get", get, "TAG FILE: print the value of one tag")->expected(2);
  CLI11_PARSE(app, argc, argv);

  if (!get.empty()) return Get(get[0], get[1], password);
  if (keys.empty() || out.empty()) {
    std::cerr << "keyfile: give --settings and --out to write, or --get TAG FILE to read\n";
    return 2;
  }
  return Write(keys, password, out);
}
