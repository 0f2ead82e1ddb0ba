// What a release build refuses: the development key set and settings by what they hold, under any
// file name, reformatted, unmarked, or one key borrowed into an otherwise new file; a release key
// set and settings of their own are taken.
#include "platform/storage/ReleaseContent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "platform/storage/StorageTestSupport.h"
#include "platform/storage/TaggedFile.h"

namespace af {
namespace {

namespace fs = std::filesystem;

// Checks the release gate with the repository's real development files, the test fixtures and
// small JSON texts. The gate answers with a reason, and an empty string means the content is
// accepted, so the tests compare with "" or search the reason for a name. Most of them start from
// a development file or an accepted fixture, change one thing and ask again. The last ones tie the
// list of digests to the files it was made from and check the hash itself.
fs::path SourcePath(const std::string& relative) {
  return fs::path(ANTFEAST_SOURCE_DIR) / relative;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// text, which Json then fails to parse with an exception.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

nlohmann::json Json(const std::string& relative) {
  return nlohmann::json::parse(ReadText(SourcePath(relative)));
}

// The development file as someone might pass it off: without its marker and comment, its members in
// another order, written on one line.
std::string Unmarked(nlohmann::json json) {
  // Erasing a key that is absent does nothing, so one helper serves both the keys and the settings
  // file.
  json.erase("development");
  json.erase("_comment");
  json.erase("environment");
  nlohmann::json reordered = nlohmann::json::object();
  for (auto it = json.begin(); it != json.end(); ++it) reordered[it.key()] = it.value();
  // The default nlohmann object keeps its keys sorted, so the members come out in key order
  // whatever order the file had; dump without an indent writes a single line.
  return reordered.dump();
}

TEST(ReleaseContent, TheDevelopmentFilesAreRefused) {
  for (const char* file : {"config/keys.dev.json", "config/settings.dev.json"}) {
    EXPECT_NE(ReleaseContent::RefusalOfFile(SourcePath(file)), "") << file;
  }
}

TEST(ReleaseContent, ARenamedByteIdenticalCopyIsRefusedAsTheOriginal) {
  test::TempDir dir("release-content");
  for (const char* file : {"config/keys.dev.json", "config/settings.dev.json"}) {
    const auto copy = dir / "release-keys.json";
    // Both rounds copy to the same name, so the second has to overwrite the first.
    fs::copy_file(SourcePath(file), copy, fs::copy_options::overwrite_existing);
    // The same reason is expected for both paths, so the answer cannot depend on the file's name.
    EXPECT_EQ(ReleaseContent::RefusalOfFile(copy), ReleaseContent::RefusalOfFile(SourcePath(file))) << file;
    EXPECT_NE(ReleaseContent::RefusalOfFile(copy), "") << file;
  }
}

TEST(ReleaseContent, AnUnmarkedReformattedCopyIsRefusedByItsValues) {
  const auto keys = ReleaseContent::Refusal(Unmarked(Json("config/keys.dev.json")));
  // The markers are gone, so the reason has to speak of a development value; a refusal on other
  // grounds would not pass.
  EXPECT_NE(keys.find("development value"), std::string::npos) << keys;
  const auto settings = ReleaseContent::Refusal(Unmarked(Json("config/settings.dev.json")));
  EXPECT_NE(settings.find("development value"), std::string::npos) << settings;
}

TEST(ReleaseContent, OneBorrowedDevelopmentValueIsEnoughUnderAnyName) {
  const auto dev = Json("config/keys.dev.json");
  auto keys = Json("tests/tools/fixtures/keys.test.json");
  // The fixture is accepted before the change, so the refusal below can only come from the one
  // borrowed value.
  ASSERT_EQ(ReleaseContent::Refusal(keys.dump()), "");
  keys["ServerTimeIV"] = dev["ServerTimeIV"];
  const auto why = ReleaseContent::Refusal(keys.dump());
  EXPECT_NE(why.find("\"ServerTimeIV\""), std::string::npos) << why;
  // The reason names the member but must not repeat its secret, since such a message may end up in
  // a build log.
  EXPECT_EQ(why.find(dev["ServerTimeIV"].get<std::string>()), std::string::npos)
      << "the value is never shown";

  auto settings = Json("tests/tools/fixtures/settings.test.json");
  // The password is put under a name the settings do not otherwise use: the value is matched,
  // whatever member holds it.
  settings["some_new_name"] = Json("config/settings.dev.json")["tagged_file_password"];
  EXPECT_NE(ReleaseContent::Refusal(settings.dump()).find("\"some_new_name\""), std::string::npos);
}

TEST(ReleaseContent, TheMarkersAloneRefuse) {
  EXPECT_NE(ReleaseContent::Refusal(R"({"development": true, "DBKey": "fresh"})"), "");
  EXPECT_NE(ReleaseContent::Refusal(R"({"environment": "development"})"), "");
  // The markers refuse by their value and not by being present: false and "production" are
  // accepted.
  EXPECT_EQ(ReleaseContent::Refusal(R"({"development": false, "environment": "production"})"), "");
}

TEST(ReleaseContent, AReleaseKeySetAndSettingsOfTheirOwnAreTaken) {
  EXPECT_EQ(ReleaseContent::RefusalOfFile(SourcePath("tests/tools/fixtures/keys.test.json")), "");
  EXPECT_EQ(ReleaseContent::RefusalOfFile(SourcePath("tests/tools/fixtures/settings.test.json")), "");
  EXPECT_EQ(ReleaseContent::Refusal("{}"), "");
}

TEST(ReleaseContent, WhatCannotBeJudgedIsRefused) {
  EXPECT_NE(ReleaseContent::Refusal("not json"), "");
  // This is valid JSON, but an array has no named members to judge, so it is refused like broken
  // text.
  EXPECT_NE(ReleaseContent::Refusal("[\"a\"]"), "");
  EXPECT_NE(ReleaseContent::RefusalOfFile(SourcePath("no/such/file.json")), "");
}

TEST(ReleaseContent, AKeyFileSealedWithADevelopmentKeyIsRefused) {
  test::TempDir dir("release-keyfile");
  const auto file = dir / "Data.bytes";
  const auto dev = Json("config/keys.dev.json");
  const auto mine = Json("tests/tools/fixtures/keys.test.json");
  TaggedFile::Values values{{"DBKey", mine["DBKey"]},
                            {"ServerTimeKey", mine["ServerTimeKey"]},
                            {"ServerTimeIV", mine["ServerTimeIV"]}};
  ASSERT_TRUE(TaggedFile::Write(file, "release-password", values));
  // With all three values from the fixture the sealed file is accepted, which makes DBKey the only
  // cause of the refusal after the rewrite.
  EXPECT_EQ(ReleaseContent::RefusalOfKeyFile(file, "release-password"), "");
  values["DBKey"] = dev["DBKey"];
  ASSERT_TRUE(TaggedFile::Write(file, "release-password", values));
  const auto why = ReleaseContent::RefusalOfKeyFile(file, "release-password");
  EXPECT_NE(why.find("\"DBKey\""), std::string::npos) << why;
  // A file this password does not open is left to its reader.
  EXPECT_EQ(ReleaseContent::RefusalOfKeyFile(file, "another-password"), "");
}

// config/development.sha256 lists exactly the secret values of the two development files: a
// development value changed without its digest, or a stale digest, fails here.
TEST(ReleaseContent, TheDigestsAreThoseOfTheDevelopmentFiles) {
  std::set<std::string> listed;
  std::istringstream lines(ReadText(SourcePath("config/development.sha256")));
  // A SHA-256 digest is 32 bytes, or 64 hex characters; the rest of the line is ignored, as are
  // empty lines and those starting with #.
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != '#') listed.insert(line.substr(0, 64));
  std::set<std::string> secrets;
  const auto keys = Json("config/keys.dev.json");
  const auto settings = Json("config/settings.dev.json");
  for (const char* tag : {"DBKey", "ServerTimeKey", "ServerTimeIV"})
    secrets.insert(ReleaseContent::Sha256Hex(keys[tag].get<std::string>()));
  for (const char* key : {"tagged_file_password", "tenjin_api_key"})
    secrets.insert(ReleaseContent::Sha256Hex(settings[key].get<std::string>()));
  EXPECT_EQ(listed, secrets);
  // The list on disk may be right while the code's own check is not, so the key values are also
  // put to IsDevelopmentSecret.
  for (const char* tag : {"DBKey", "ServerTimeKey", "ServerTimeIV"})
    EXPECT_TRUE(ReleaseContent::IsDevelopmentSecret(keys[tag].get<std::string>())) << tag;
}

TEST(ReleaseContent, Sha256OfKnownTexts) {
  // The digests are compared as text, so the lower-case hex form matters as much as the hash.
  EXPECT_EQ(ReleaseContent::Sha256Hex(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(ReleaseContent::Sha256Hex("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace af
