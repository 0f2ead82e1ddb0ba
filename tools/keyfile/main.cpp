// keyfile: writes the key file "Data.bytes" (the tagged file holding "DBKey", "ServerTimeKey" and
// "ServerTimeIV") from a key set, or prints one tag's value for someone inspecting a database.
//
//   keyfile --settings config/keys.dev.json --password-from config/settings.dev.json --out Data.bytes
//   keyfile --settings KEYS --password-from SETTINGS --out Data.bytes --release
//   keyfile --get DBKey Data.bytes [--password-from config/settings.dev.json]
//
// With --release (always on in a release build) it refuses, writing nothing, a key set or a password
// source that is development content by what it holds (platform/storage/ReleaseContent.h: the marker
// "development": true or a value whose digest is in config/development.sha256), whatever the file is
// called: a renamed copy of config/keys.dev.json is refused as the original is.
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>
#include <vector>

#include "platform/codec/Hex.h"
#include "platform/storage/BuildSettings.h"
#include "platform/storage/ReleaseContent.h"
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

// A release key file is written only from release content: neither the key set nor the settings
// sealing it may be the development ones or hold one of their values.
bool RefuseDevelopmentContent(const std::string& keysFile, const std::string& settingsFile) {
  for (const auto& [file, what] : {std::pair{keysFile, "key set"}, std::pair{settingsFile, "settings"}}) {
    if (auto why = ReleaseContent::RefusalOfFile(file); !why.empty()) {
      std::cerr << "keyfile: a release build refuses the " << what << " " << file << ": " << why
                << "; give it its own (see README.md)\n";
      return true;
    }
  }
  return false;
}

int Write(const std::string& keysFile, const std::string& settingsFile, const std::string& out,
          bool release) {
  if (release && RefuseDevelopmentContent(keysFile, settingsFile)) return 1;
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
  bool release = ReleaseContent::IsReleaseBuild();
  app.add_option("--settings", keys, "the key set: a JSON object with DBKey, ServerTimeKey and ServerTimeIV");
  app.add_option("--password-from", password, "the build settings holding \"tagged_file_password\"")
      ->capture_default_str();
  app.add_option("--out", out, "the key file to write");
  app.add_option("--get", get, "TAG FILE: print the value of one tag")->expected(2);
  app.add_flag("--release", release,
               "refuse a development key set or settings by their content (always on in a release build)");
  CLI11_PARSE(app, argc, argv);

  if (!get.empty()) return Get(get[0], get[1], password);
  if (keys.empty() || out.empty()) {
    std::cerr << "keyfile: give --settings and --out to write, or --get TAG FILE to read\n";
    return 2;
  }
  return Write(keys, password, out, release || ReleaseContent::IsReleaseBuild());
}
