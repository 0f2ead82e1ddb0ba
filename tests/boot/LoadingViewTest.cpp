// The Loading screen: its bar follows the boot's steps, its status line says what the boot is
// doing or why it stopped, and its parts stay on screen and apart at phone and desktop sizes.
#include "boot/LoadingView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/BootTrace.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessEngine.h"

namespace af {
namespace {

struct ProgressCase {
  const char* name;
  std::vector<std::string> steps;
  float expected;  // in known steps reached
};

class LoadingViewProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(LoadingViewProgressTest, CountsTheFurthestKnownStep) {
  const auto& c = GetParam();
  const float total = static_cast<float>(LoadingView::KnownSteps().size());
  EXPECT_FLOAT_EQ(LoadingView::ProgressOf(c.steps), c.expected / total);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LoadingViewProgressTest,
    ::testing::Values(
        ProgressCase{"nothing", {}, 0}, ProgressCase{"first", {"settings"}, 1},
        ProgressCase{"master", {"settings", "terms", "tracking", "master"}, 4},
        // The popups' own names add nothing: the bar stays where the boot stopped.
        ProgressCase{"offline", {"settings", "terms", "tracking", "master", "offline_popup"}, 4},
        ProgressCase{"store_error", {"settings", "store_error"}, 1},
        ProgressCase{"all",
                     {"settings", "terms", "tracking", "master", "caching", "master_loaded", "version_gate",
                      "bookkeeping", "data_sharing", "network_check", "load_ingame"},
                     11},
        // A cached master skips the caching step; the later steps still count in full.
        ProgressCase{"skipped", {"settings", "terms", "tracking", "master", "master_loaded"}, 6}),
    [](const auto& info) { return std::string(info.param.name); });

class LoadingViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetHeadlessEngine();
    view_ = LoadingView::Create();
  }
  void TearDown() override { ProcessState::Reset(); }
  float FillWidth() const {
    auto* fill = view_->BarFill();
    return fill->GetGameObject().ActiveInHierarchy() ? fill->WorldRect().width : 0.f;
  }

  LoadingView* view_ = nullptr;
};

TEST_F(LoadingViewTest, BarGrowsWithEveryReportedStepAndFillsAtTheEnd) {
  MainLoop::Get().RunFrame();
  EXPECT_EQ(view_->Progress(), 0.f);
  EXPECT_EQ(FillWidth(), 0.f);
  float last = 0;
  for (auto step : LoadingView::KnownSteps()) {
    BootTrace::Get().Step(std::string(step));
    MainLoop::Get().RunFrame();
    EXPECT_GT(FillWidth(), last) << step;
    last = FillWidth();
  }
  EXPECT_FLOAT_EQ(view_->Progress(), 1.f);
  const auto* inner = view_->BarFill()->ParentRect();
  EXPECT_FLOAT_EQ(last, inner->WorldRect().width);
}

TEST_F(LoadingViewTest, StatusLineSaysWhatTheBootDoesAndWhyItStopped) {
  auto& trace = BootTrace::Get();
  trace.Step("settings");
  MainLoop::Get().RunFrame();
  const std::string preparing = view_->StatusText();
  trace.Step("master");
  MainLoop::Get().RunFrame();
  EXPECT_EQ(view_->StatusText(), LoadingView::StatusOf("master"));
  EXPECT_NE(view_->StatusText(), preparing);
  trace.Step("offline_popup");
  trace.SetStoppedAt("offline");
  MainLoop::Get().RunFrame();
  EXPECT_EQ(view_->StatusText(), LoadingView::StatusOf("offline_popup", "offline"));
  EXPECT_NE(view_->StatusText(), LoadingView::StatusOf("master"));
}

// The parts in canvas units: the title above the ant above the bar above the status line, all
// inside the screen, at a phone's portrait, a tall phone's and a desktop's landscape size.
class LoadingViewLayoutTest : public LoadingViewTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(LoadingViewLayoutTest, PartsStayOnScreenAndApart) {
  Screen::SetCurrentSize(GetParam());
  BootTrace::Get().Step("settings");
  MainLoop::Get().RunFrame();
  const UiRect screen = view_->GetGameObject().GetComponent<Canvas>()->Rect();
  auto rectOf = [](const GameObject* o) { return o->GetComponent<RectTransform>()->WorldRect(); };
  const UiRect title = rectOf(view_->Title());
  const UiRect ant = view_->Ant()->GetComponent<RectTransform>()->WorldRect();
  const UiRect bar = view_->BarFill()->ParentRect()->ParentRect()->WorldRect();
  const UiRect status = rectOf(view_->Status());
  for (const UiRect& r : {title, ant, bar, status}) {
    EXPECT_GE(r.x, screen.x);
    EXPECT_GE(r.y, screen.y);
    EXPECT_LE(r.x + r.width, screen.x + screen.width);
    EXPECT_LE(r.y + r.height, screen.y + screen.height);
  }
  EXPECT_GE(title.y, ant.y + ant.height);
  EXPECT_GE(ant.y, bar.y + bar.height);
  EXPECT_GE(bar.y, status.y + status.height);
  // Big enough to read: the title keeps at least a tenth of the screen's height in pixels.
  const float scale = view_->GetGameObject().GetComponent<Canvas>()->ScaleFactor();
  EXPECT_GE(title.height * scale, GetParam().y * 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoadingViewLayoutTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 2340),
                                           glm::ivec2(1280, 720), glm::ivec2(2560, 1080)));

}  // namespace
}  // namespace af
