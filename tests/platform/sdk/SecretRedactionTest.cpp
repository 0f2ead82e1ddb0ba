// No key in the clear in events.jsonl: the attribution SDK's API key is written as "****" and its
// last four characters (nothing of a short key).
#include "platform/sdk/SecretRedaction.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "outside/OutsideTestSupport.h"
#include "platform/sdk/DesktopAttributionSdk.h"

namespace af::test {
namespace {

TEST(SecretRedaction, ShowsAtMostTheLastFourOfALongSecret) {
  EXPECT_EQ(RedactSecret("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"), "****2345");
  EXPECT_EQ(RedactSecret("0123456789abcdef"), "****cdef");
  EXPECT_EQ(RedactSecret("0123456789abcde"), "****");
  EXPECT_EQ(RedactSecret("K"), "****");
  EXPECT_EQ(RedactSecret(""), "") << "no key stays visible as none";
}

TEST(SecretRedaction, TheAttributionKeyNeverReachesTheEventLog) {
  ScratchDir dir;
  const auto file = dir.Path() / EventLogFile::kFileName;
  const std::string key = "REALKEY9876543210REALKEY98765432";
  DesktopAttributionSdk sdk{EventLogFile(file)};
  sdk.Connect(key);
  sdk.SendEvent(key, "Stage_Clear_5");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(
      text.str(),
      "{\"sdk\":\"attribution\",\"type\":\"connect\",\"apiKey\":\"****5432\"}\n"
      "{\"sdk\":\"attribution\",\"type\":\"event\",\"apiKey\":\"****5432\",\"event\":\"Stage_Clear_5\"}\n");
  EXPECT_EQ(text.str().find(key.substr(0, 8)), std::string::npos);
}

}  // namespace
}  // namespace af::test
