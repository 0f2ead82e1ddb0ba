// The menu as a tester meets it: the corner button opens the list of pages in their fixed order, an
// entry opens its page, the digit keys open pages only while no list is open, Space closes the open
// list, R loads the running scene again, and keys typed into a field stay in the field. The overlay
// survives scene loads and sits above every other canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DebugMenuTestSupport.h"
#include "debug/DebugInputFIeldItem.h"
#include "debug/DebugPresenter.h"
#include "outside/ads/AdCardView.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "ui/ZnPopupManager.h"

namespace af::debug_test {
namespace {

const std::vector<std::string> kPageTitles{"広告",     "Crashlytics", "インゲーム",
                                           "時刻設定", "マスタ",      "プレイヤー情報"};

TEST_F(DebugMenuTest, TheButtonOpensThePagesInOrderAndAnEntryOpensItsPage) {
  ASSERT_EQ(OpenList(), nullptr) << "nothing is open until asked";
  ASSERT_NE(Menu()._btn.Get(), nullptr);
  TapScreen(Menu()._btn.Get()->GetGameObject());
  DebugListView* main = OpenList();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Titles(main), kPageTitles);

  TapScreen(Entry(main, "時刻設定")->GetGameObject());
  DebugListView* page = OpenList();
  ASSERT_NE(page, nullptr);
  EXPECT_NE(page, main);
  const std::vector<std::string> titles = Titles(page);
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_EQ(titles[0].rfind("設定時刻: ", 0), 0u);
  EXPECT_EQ(titles[1], "サーバー時刻と同期");
  EXPECT_EQ(titles[2], "手動設定");
}

TEST_F(DebugMenuTest, DigitKeysOpenTheirPageOnlyWhileNoListIsOpen) {
  for (size_t k = 0; k < kPageTitles.size(); ++k) {
    SCOPED_TRACE(kPageTitles[k]);
    PressKey(KeyCode::Alpha1 + static_cast<int>(k));
    DebugListView* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->EntryCount(), static_cast<int>(Titles(list).size()));

    // With a list open every digit does nothing.
    for (int code = '0'; code <= '9'; ++code) PressKey(code);
    EXPECT_EQ(OpenList(), list);
    EXPECT_EQ(Root().GetComponentsInChildren<DebugListView>().size(), 1u);

    PressKey(KeyCode::Space);
    EXPECT_EQ(OpenList(), nullptr) << "Space closes the open list";
    Frames(1);
  }
  // Keys that name no page: "0", one past the last page, and other keys.
  for (int code : {int{'0'}, KeyCode::Alpha1 + static_cast<int>(kPageTitles.size()), int{':'}, int{'a'},
                   KeyCode::Space}) {
    PressKey(code);
    EXPECT_EQ(OpenList(), nullptr) << "key " << code;
  }
}

TEST_F(DebugMenuTest, TheDigitKeysOpenTheSamePagesAsTheEntries) {
  PressKey('6');
  EXPECT_EQ(Titles(OpenList()).at(0), "前のステージに移動");
  PressKey(KeyCode::Space);
  PressKey('1');
  EXPECT_EQ(Titles(OpenList()).at(0), "ヘッダーバナーの表示・非表示");
}

TEST_F(DebugMenuTest, SpaceClosesOnlyTheFirstOpenList) {
  DebugListView* first = Menu().CreateList();
  DebugListView* second = Menu().CreateList();
  Ref<DebugListView> firstRef(first), secondRef(second);
  PressKey(KeyCode::Space);
  EXPECT_EQ(firstRef.Get(), nullptr);
  EXPECT_NE(secondRef.Get(), nullptr);
  PressKey(KeyCode::Space);
  EXPECT_EQ(secondRef.Get(), nullptr);
}

TEST_F(DebugMenuTest, RLoadsTheRunningSceneAgainAndTheMenuStays) {
  PressKey('6');
  PressKey(KeyCode::R);
  Frames(1);
  EXPECT_EQ(Loads("Title"), 1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Title");
  ASSERT_NE(World::Get().FindObjectOfType<DebugPresenter>(), nullptr) << "the overlay outlives the load";
  EXPECT_NE(OpenList(), nullptr) << "and so does its open list";
  PressKey(KeyCode::Space);
  PressKey('4');
  EXPECT_NE(OpenList(), nullptr) << "the keys still work after the load";
}

TEST_F(DebugMenuTest, KeysTypedIntoAFieldDoNotWorkTheMenu) {
  DebugListView* list = OpenPage("プレイヤー情報");
  auto* coins = Entry<DebugInputFIeldItem>(list, "所持コイン数の変更");
  ASSERT_NE(coins, nullptr);
  TapScreen(coins->_input.Get()->GetGameObject());
  ASSERT_TRUE(coins->_input.Get()->IsFocused());
  Input::PushText(" r");
  Input::PushKeyDown(KeyCode::Space);
  Input::PushKeyDown(KeyCode::R);
  Frames(2);
  EXPECT_EQ(OpenList(), list) << "Space stays in the field";
  EXPECT_EQ(Loads("Title"), 0) << "so does R";
  // Once the field lets go, the keys are the menu's again.
  coins->_input.Get()->Blur();
  PressKey(KeyCode::Space);
  EXPECT_EQ(OpenList(), nullptr);
}

TEST_F(DebugMenuTest, TheOverlayIsAboveEveryOtherCanvasAndInstallingTwiceKeepsOne) {
  GameObject::Create("ZnPopupManager")->AddComponent<ZnPopupManager>();
  Frames(1);
  const std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
  ASSERT_FALSE(canvases.empty());
  EXPECT_EQ(&canvases.back()->GetGameObject(), &Menu().GetGameObject()) << "drawn last, hit first";
  EXPECT_GT(kSortOrder, AdCardView::kSortOrder) << "above the advert cards too";
  EXPECT_EQ(Install(), &Menu().GetGameObject());
  EXPECT_EQ(World::Get().FindObjectsOfType<DebugPresenter>().size(), 1u);
}

}  // namespace
}  // namespace af::debug_test
