// events.jsonl: whole lines of valid JSON in the exact wire format of each SDK call.
#include "platform/sdk/EventLogFile.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <fstream>
#include <sstream>

#include "outside/OutsideTestSupport.h"
#include "platform/sdk/DesktopAnalyticsSdk.h"
#include "platform/sdk/DesktopAttributionSdk.h"

namespace af::test {
namespace {

// Checks the event log from both ends: through the SDKs that write to it and through direct calls
// to Append. Each test then reads the file back from disk line by line, so it sees what another
// reader of the log would see. The SDKs in a test share the fixture's log_, whose file lies in a
// scratch directory of its own.
class EventLogFileTest : public ::testing::Test {
 protected:
  std::vector<std::string> Lines() const {
    std::ifstream in(log_.Path());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  ScratchDir dir_;
  // Declared after dir_ because its path is taken from dir_ during initialisation.
  EventLogFile log_{dir_.Path() / EventLogFile::kFileName};
};

TEST_F(EventLogFileTest, EachSdkCallIsOneLineInItsWireFormat) {
  DesktopAnalyticsSdk analytics(log_);
  DesktopAttributionSdk attribution(log_);
  analytics.Start();
  analytics.DesignEvent("LaunchApp");
  analytics.DesignEvent("CompleteDownloadingMaster");
  analytics.SetCustomDimension01("prd");
  analytics.SetCustomDimension02("prdCtrl");
  attribution.Connect("KEY");
  attribution.SendEvent("KEY", "Stage_Clear_10");
  // The whole list is compared, so an extra line, a missing one or a changed member order fails as
  // well as a wrong value.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         R"({"sdk":"analytics","type":"start"})",
                         R"({"sdk":"analytics","type":"design","event":"LaunchApp"})",
                         R"({"sdk":"analytics","type":"design","event":"CompleteDownloadingMaster"})",
                         R"({"sdk":"analytics","type":"dimension01","value":"prd"})",
                         R"({"sdk":"analytics","type":"dimension02","value":"prdCtrl"})",
                         R"({"sdk":"attribution","type":"connect","apiKey":"****"})",
                         R"({"sdk":"attribution","type":"event","apiKey":"****","event":"Stage_Clear_10"})",
                     }));
}

TEST_F(EventLogFileTest, NamesThatNeedEscapingStayOneParsableLine) {
  // The space after \x01 is needed: a hex escape takes in every hex digit that follows, so
  // "\x01ctrl" would swallow the c.
  const std::string awkward = "quote\" back\\slash\nnew line\ttab\x01 ctrl";
  DesktopAnalyticsSdk(log_).DesignEvent(awkward);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  simdjson::dom::parser parser;
  std::string_view event;
  // get returns an error code, so false means success. The event text is a view into the parser's
  // memory and is valid only while the parser lives and parses nothing else.
  ASSERT_FALSE(parser.parse(lines[0])["event"].get(event));
  EXPECT_EQ(event, awkward);
}

TEST_F(EventLogFileTest, AnEventWithALineBreakOfItsOwnIsRefused) {
  // Written as it stands, this would become two records; Append returns false and leaves the file
  // without a line.
  EXPECT_FALSE(log_.Append("{\"a\":1}\n{\"b\":2}"));
  EXPECT_TRUE(Lines().empty());
}

TEST_F(EventLogFileTest, LinesAreAppendedToWhatEarlierRunsWrote) {
  EXPECT_TRUE(log_.Append(R"({"run":1})"));
  // A second object on the same path stands in for a later run; it must add to the file and not
  // truncate it.
  EXPECT_TRUE(EventLogFile(log_.Path()).Append(R"({"run":2})"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{R"({"run":1})", R"({"run":2})"}));
}

}  // namespace
}  // namespace af::test
