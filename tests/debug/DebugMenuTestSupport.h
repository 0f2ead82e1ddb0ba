#pragma once
// A headless world with the debug menu installed: the headless stage (a clean engine on a fixed step,
// the packaged templates, a player store in a temporary directory, the game's services) over a data
// directory of its own for the stored settings and the save file, a game clock the test sets, an
// advert service that records what it is asked, a game manager, stand-in scenes "Loading" and
// "InGame" that count their loads, and the window's part of a frame (pointer events to the canvas,
// the frame's keys cleared after it), so taps and keys go the way a player's do.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Globals.h"
#include "base/Service.h"
#include "base/ZnTimeUtil.h"
#include "boot/ZnGameManager.h"
#include "debug/DebugComponents.h"
#include "debug/DebugItem.h"
#include "debug/DebugListView.h"
#include "debug/DebugMenuInstaller.h"
#include "debug/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/sdk/ICrashReportingSdk.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/BuildSettings.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFrame.h"
#include "support/HeadlessStage.h"
#include "support/OutsideDoubles.h"

namespace af::debug_test {

using namespace debug_menu;

// 2026-12-26 09:30:00 on the game clock.
inline constexpr int64_t kStartClock = 1798277400;

class RecordingAd : public test::NullAd {
 public:
  int BannerShows = 0, BannerHides = 0, FullScreen = 0, Rewarded = 0;
  bool ShouldShowAtCall = false;
  void ShowBannerBottom(std::function<void()> = nullptr) override { ++BannerShows; }
  void HideBannerBottom() override { ++BannerHides; }
  void ShowFullScreenAd(std::function<void()>, std::function<void()>) override {
    ++FullScreen;
    ShouldShowAtCall = ShouldShowFullScreenAd;
  }
  using IAdService::ShowFullScreenAd;
  void ShowRewardVideoAd(std::function<void()>, std::function<void()>, std::function<void()>) override {
    ++Rewarded;
  }
};

class RecordingCrashReporting : public ICrashReportingSdk {
 public:
  std::vector<std::string> Reports;
  bool RecordTestCrash(std::string_view message) override {
    Reports.emplace_back(message);
    return true;
  }
};

// A widget of a list entry scrolled into view, as a tester would before tapping it.
inline void ScrollIntoView(const GameObject& widget) {
  auto* item = widget.GetComponentInParent<DebugItem>();
  auto* list = item ? item->GetGameObject().GetComponentInParent<DebugListView>() : nullptr;
  ScrollRect* scroll = list ? list->_scroll.Get() : nullptr;
  if (!scroll) return;
  scroll->SetVerticalOffset(-item->GetGameObject().GetComponent<RectTransform>()->AnchoredPosition.y);
}

// A press and release at the middle of a widget, as the window would deliver them; the next frame
// takes them.
inline void PushTap(const GameObject& widget) {
  ScrollIntoView(widget);
  auto* rect = widget.GetComponent<RectTransform>();
  ASSERT_NE(rect, nullptr);
  const Canvas* canvas = Canvas::Of(*rect);
  ASSERT_NE(canvas, nullptr);
  const Vector2 at = canvas->CanvasToScreen(rect->WorldRect().Center());
  Input::PushPointer({PointerEvent::Type::Down, 0, at});
  Input::PushPointer({PointerEvent::Type::Up, 0, at});
}

// The entries of a list in order, their titles, and the entry of type T whose title starts with `title`.
inline std::vector<DebugItem*> Entries(DebugListView* list) {
  if (!list) return {};
  return list->GetGameObject().GetComponentsInChildren<DebugItem>();
}
inline std::vector<std::string> Titles(DebugListView* list) {
  std::vector<std::string> titles;
  for (DebugItem* item : Entries(list)) titles.push_back(item->Title());
  return titles;
}
template <class T = DebugItem>
T* Entry(DebugListView* list, std::string_view title) {
  for (DebugItem* item : Entries(list))
    if (item->Title().rfind(title, 0) == 0)
      if (auto* t = dynamic_cast<T*>(item)) return t;
  ADD_FAILURE() << "no entry " << title;
  return nullptr;
}

class DebugMenuTest : public test::HeadlessStageTest {
 protected:
  void SetUp() override {
    HeadlessStageTest::SetUp();
    previousDataDir_ = AppPaths::DataDir();
    ASSERT_TRUE(AppPaths::SetDataDir(dir_.Path()).empty());
    ASSERT_TRUE(BuildSettings::Get().LoadFromText(R"({"tagged_file_password": "debug-menu-test"})").empty());
    clock_ = kStartClock;
    ZnTimeUtil::SetLocalClockForTests([] { return clock_; });
    ZnTimeUtil::SetDiffTimeFromServer(0);

    test::AddCatalogueOnlyDataManager();
    GameObject::Create("ZnGameManager")->AddComponent<ZnGameManager>();
    test::FillServices(Model());
    ads_ = std::make_shared<RecordingAd>();
    Service::Slots().Ad = ads_;
    for (const char* name : {"Loading", "InGame", "Title"})
      SceneManager::RegisterScene(name, [this, name] { ++loads_[name]; });
    SceneManager::LoadSceneImmediately("Title");
    loads_.clear();

    auto& loop = MainLoop::Get();
    loop.AddHook(MainLoop::Phase::Input, [] { UiFrame(); });
    loop.AddHook(MainLoop::Phase::Render, [] { Input::BeginFrame(); });

    RegisterDebugComponents();
    crash_ = std::make_shared<RecordingCrashReporting>();
    overlay_ = Install(crash_);
    ASSERT_NE(overlay_, nullptr);
    Frames(1);
  }
  void TearDown() override {
    HeadlessStageTest::TearDown();
    ZnTimeUtil::SetLocalClockForTests(nullptr);
    ZnTimeUtil::SetDiffTimeFromServer(0);
    BuildSettings::Get().Clear();
    AppPaths::SetDataDir(previousDataDir_);
  }

  MainMenu& Menu() { return *overlay_->GetComponent<MainMenu>(); }
  GameObject& Root() { return *Menu().Root.Get(); }
  DebugListView* OpenList() { return Menu().OpenList(); }
  // Opens page `index` (0: the first) as its digit key would, and gives its list.
  DebugListView* OpenPage(int index) {
    EXPECT_TRUE(Menu().OpenPage(index));
    return OpenList();
  }
  // The index of the page titled `title` in the menu.
  int PageIndex(std::string_view title) {
    for (size_t i = 0; i < Menu().Menus.size(); ++i)
      if (Menu().Menus[i].Get() && Menu().Menus[i].Get()->Title == title) return static_cast<int>(i);
    ADD_FAILURE() << "no page " << title;
    return -1;
  }
  DebugListView* OpenPage(std::string_view title) { return OpenPage(PageIndex(title)); }

  void TapScreen(const GameObject& widget) {
    PushTap(widget);
    Frames(1);
  }
  void PressKey(int code) {
    Input::PushKeyDown(code);
    Frames(1);
  }

  int Loads(const std::string& scene) { return loads_[scene]; }
  RecordingAd& Ads() { return *ads_; }
  RecordingCrashReporting& Crashes() { return *crash_; }
  const std::filesystem::path& DataDir() const { return dir_.Path(); }
  static void SetClock(int64_t seconds) { clock_ = seconds; }

 private:
  static inline int64_t clock_ = kStartClock;
  test::TempDir dir_{"debugmenu"};
  std::filesystem::path previousDataDir_;
  std::shared_ptr<RecordingAd> ads_;
  std::shared_ptr<RecordingCrashReporting> crash_;
  std::map<std::string, int> loads_;
  GameObject* overlay_ = nullptr;
};

}  // namespace af::debug_test
