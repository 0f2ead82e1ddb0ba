// The skin screen in the real game, headless: it opens on the worn skin's tab and page; wearing an
// owned entry, the ordered and random unlock buttons and the special-skin purchase each record and
// wear the entry in one commit that is stored before the screen moves on (a restart finds it); the
// unlock buttons are free, as they say, and go when nothing is left; a purchase gives nothing unless
// its payment went through; locked normal skins and items cannot be tapped; back returns to the game
// scene with the stage's progress kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/Service.h"
#include "data/ZnDataManagerModel.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/stack/Block.h"
#include "ingame/stack/TruckStack.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"
#include "services/StageService.h"
#include "skin/SkinEntryButton.h"
#include "skin/SkinPresenter.h"
#include "skin/SkinScrollView.h"
#include "skin/SkinTabButton.h"
#include "skin/SkinView.h"
#include "skin/SpecialSkinPopup.h"
#include "support/GameFixture.h"
#include "ui/KeyPanel.h"
#include "ui/ZnPopupManager.h"

namespace af {
namespace {

// Boot and Open are the two steps before a check. Open stores pointers to the objects of the run
// then going, so after another Boot they must be taken again with Open before view_, presenter_,
// Cell or ModelName is used.
class SkinScreen : public test::GameFixture {
 protected:
  // Boots, leaves the tutorial behind and opens the skin screen through the HUD's button.
  void Open() {
    PlayerService& player = Service::Player();
    // A test that has already moved to stage 2 keeps the session it prepared; only a player still
    // on an earlier stage is moved on and the scene loaded again.
    if (player.PlayerStageOrderId() < 2) {
      player.SetPlayerStageOrderId(2);
      player.SetCurrentStageNum(2);
      SceneManager::LoadScene("InGame");
      Frames(3);
    }
    auto* entry = World::Get().FindObjectOfType<SkinEntryButton>();
    // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore wrap
    // Open in ASSERT_NO_FATAL_FAILURE, or they would go on with null pointers.
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->IsShown());
    entry->Open();
    Frames(3);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Skin");
    presenter_ = World::Get().FindObjectOfType<SkinPresenter>();
    ASSERT_NE(presenter_, nullptr);
    view_ = presenter_->_view.Get();
    ASSERT_NE(view_, nullptr);
  }
  // Searches the cells of all pages of the tab now shown. An id that belongs to another tab gives
  // null, so a test switches tabs before it asks for that cell.
  SkinCell* Cell(int32_t id) {
    for (SkinCell* cell : view_->_scrollView->Cells())
      if (cell->Skin().Id == id) return cell;
    return nullptr;
  }
  // With no model on the stage this gives an empty name, so a comparison fails cleanly instead of
  // reading through null.
  std::string ModelName() {
    GameObject* model = presenter_->Model()->SkinObject.Get();
    return model ? model->Name() : std::string();
  }
  // Changes the rows in memory, so it belongs between Boot and the action that reads the
  // parameter. A keyword without a row changes nothing and reports nothing.
  void SetParam(const char* keyword, float value) {
    for (auto& row : GD::M().ParameterList)
      if (row.Keyword.value_or("") == keyword) row.Number = value;
  }
  SkinPresenter* presenter_ = nullptr;
  SkinView* view_ = nullptr;
};

TEST_F(SkinScreen, OpensOnTheWornSkinsTabAndPageWithTheWalletAndWithoutTheKeys) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  // Worn: a special skin (its tab shows although the view drew the normal tab first).
  Service::Skin().CreatePlayerSkin(15);
  Service::Player().SetPlayerSkinId(15);
  // The key panel is put up on purpose, so that finding it hidden later shows that the skin screen
  // took it away.
  ZnPopupManager::Instance()->ShowKey(2);
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(view_->ShownTab(), SkinType::Special);
  EXPECT_EQ(ModelName(), "RobotAnt");
  EXPECT_TRUE(ZnPopupManager::Instance()->IsWalletShown());
  EXPECT_FALSE(ZnPopupManager::Instance()->Key()->IsShown());
  ASSERT_NE(Cell(15), nullptr);
  EXPECT_TRUE(Cell(15)->IsWorn());
  EXPECT_FALSE(Cell(15)->IsLockedLook());
  // Entry 16 was never given to the player, so it is the locked counterpart to 15 on the same tab.
  EXPECT_TRUE(Cell(16)->IsLockedLook());
  EXPECT_FALSE(view_->UnlockSkinBtn->GetGameObject().ActiveSelf()) << "no unlock button on the special tab";
  EXPECT_FALSE(view_->UnlockItemBtn->GetGameObject().ActiveSelf());
}

TEST_F(SkinScreen, AWornIdWithoutAnEntryOpensOnAnOwnedLeaderSkinAndGivesNothingAway) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  Service::Player().SetPlayerSkinId(99);
  // Counted after the bad id is set and before the screen opens, so an entry given away while
  // falling back to an owned skin would show as a difference.
  const int owned = Service::Skin().GetPlayerSkinListCount();
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(Service::Player().PlayerSkinId(), 2) << "the leader skin the player owns";
  EXPECT_EQ(Service::Skin().GetPlayerSkinListCount(), owned);
  EXPECT_EQ(ModelName(), "Worker");
}

TEST_F(SkinScreen, PagesOfSixWithADotEachTheWornPagesDotWhiteAndTabsJumpToTheSkinWornAtOpening) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  // The seventh leader skin (Chef) is on the second page.
  Service::Skin().CreatePlayerSkin(8);
  // Pages count from 0. The seventh skin has index 6, and 6 / 6 = 1, so the screen must open on
  // page 1; seven skins at six a page make two pages.
  Service::Player().SetPlayerSkinId(8);
  ASSERT_NO_FATAL_FAILURE(Open());
  SkinScrollView* scroll = view_->_scrollView.Get();
  EXPECT_EQ(view_->ShownTab(), SkinType::Normal);
  EXPECT_EQ(scroll->PageCount(), 2);
  ASSERT_EQ(scroll->_pageList.size(), 2u);
  EXPECT_EQ(scroll->CurrentPage(), 1);
  // Comparing red is enough to tell the dots apart: it is 1 on the current page's dot and lower on
  // the other.
  EXPECT_EQ(scroll->_pageList[1]->TintColor.r, 1.f);
  EXPECT_LT(scroll->_pageList[0]->TintColor.r, 1.f);
  EXPECT_EQ(scroll->Page(0)->_skinCells.size(), 6u);
  EXPECT_EQ(scroll->Cells().size(), 7u) << "six on the first page, one on the second";
  // The arrows (and a swipe, which ends the same way) turn the page, and the dots follow.
  EXPECT_FALSE(scroll->_nextBtn->GetGameObject().ActiveSelf()) << "no page after the last";
  ASSERT_TRUE(scroll->_prevBtn->Click());
  // The turn gets 15 frames to finish before the page and the dots are read.
  Frames(15);
  EXPECT_EQ(scroll->CurrentPage(), 0);
  EXPECT_EQ(scroll->_pageList[0]->TintColor.r, 1.f);
  EXPECT_LT(scroll->_pageList[1]->TintColor.r, 1.f);
  ASSERT_TRUE(scroll->_nextBtn->Click());
  Frames(15);
  EXPECT_EQ(scroll->CurrentPage(), 1);

  // A selection on the first page, then the item tab and back: the normal tab opens on the page of
  // the skin worn when the screen opened.
  presenter_->ChangeSkin(*Service::Skin().GetSkinEntity(2));
  // Selecting skin 2 moves to its page at once, with no frames between.
  EXPECT_EQ(scroll->CurrentPage(), 0);
  view_->_itemTabBtn->_btn->Click();
  EXPECT_EQ(view_->ShownTab(), SkinType::Item);
  view_->_normalTabBtn->_btn->Click();
  // Skin 2 is worn by now, yet page 1 is right: the tab goes by skin 8, worn at opening, and not
  // by the later selection.
  EXPECT_EQ(scroll->CurrentPage(), 1);
}

TEST_F(SkinScreen, WearingAnOwnedCellIsStoredAndLockedNormalSkinsAndItemsCannotBeTapped) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  Service::Skin().CreatePlayerSkin(4);
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NE(Cell(4), nullptr);
  Cell(4)->_skinBtn->Click();
  EXPECT_EQ(Service::Player().PlayerSkinId(), 4);
  EXPECT_EQ(ModelName(), "Soldier");
  EXPECT_TRUE(Cell(4)->IsWorn());
  // The cell worn before must lose its mark in the same step, or two cells would look worn.
  EXPECT_FALSE(Cell(2)->IsWorn());

  // A locked leader skin: its button does nothing.
  EXPECT_FALSE(Cell(5)->_skinBtn->Interactable());
  EXPECT_FALSE(Cell(5)->_skinBtn->Click());
  view_->_itemTabBtn->_btn->Click();
  ASSERT_NE(Cell(10), nullptr);
  EXPECT_FALSE(Cell(10)->_skinBtn->Click());
  EXPECT_TRUE(Cell(10)->_quetion->ActiveSelf());
  // The refused click must leave the worn item as it was, and the next check makes sure that it
  // did not unlock item 10 either.
  EXPECT_EQ(Service::Player().PlayerItemId(), 3);
  EXPECT_FALSE(Service::Skin().IsPlayerUnlock(10));

  // The test saves nothing itself. The new run reads the same data directory, so skin 4 can only
  // come from what the click stored.
  ASSERT_NO_FATAL_FAILURE(Boot());
  EXPECT_EQ(Service::Player().PlayerSkinId(), 4) << "the wearing was stored";
}

TEST_F(SkinScreen, TheOrderedUnlockIsFreeWearsEachNextSkinStoredAtOnceAndGoesWhenNoneIsLeft) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_NO_FATAL_FAILURE(Open());
  // Taken before the first unlock and compared after the last one, so the balance covers the
  // restart and every unlock between.
  const int32_t coins = Service::Player().Coin();
  Button* unlock = view_->UnlockSkinBtn.Get();
  ASSERT_TRUE(unlock->GetGameObject().ActiveSelf());
  // Release order 1 first (Soldier), in master order.
  ASSERT_TRUE(unlock->Click());
  EXPECT_EQ(Service::Player().PlayerSkinId(), 4);
  EXPECT_TRUE(Service::Skin().IsPlayerUnlock(4));
  EXPECT_EQ(ModelName(), "Soldier");
  EXPECT_TRUE(Cell(4)->IsWorn());
  EXPECT_FALSE(Cell(4)->IsLockedLook());

  ASSERT_NO_FATAL_FAILURE(Boot());
  EXPECT_EQ(Service::Player().PlayerSkinId(), 4) << "stored before anything else happened";
  EXPECT_TRUE(Service::Skin().IsPlayerUnlock(4));
  ASSERT_NO_FATAL_FAILURE(Open());
  // Skin 4 was unlocked in the run before and is still owned, so it is counted from the start. Of
  // the seven leader skins, skin 2 was owned already, which leaves five clicks: 1 + 5 = 6 ids.
  std::set<int32_t> got{4};
  // The bound of 10 lets a button that stays visible fail the check below instead of looping
  // forever.
  for (int i = 0; i < 10 && view_->UnlockSkinBtn->GetGameObject().ActiveSelf(); ++i) {
    view_->UnlockSkinBtn->Click();
    got.insert(Service::Player().PlayerSkinId());
  }
  EXPECT_FALSE(view_->UnlockSkinBtn->GetGameObject().ActiveSelf()) << "nothing left to unlock";
  EXPECT_EQ(got.size(), 6u) << "every leader skin but the first one owned";
  for (const SkinEntity& skin : Service::Skin().GetSkinTypeList(SkinType::Normal))
    EXPECT_TRUE(Service::Skin().IsPlayerUnlock(skin.Id)) << skin.Id;
  EXPECT_EQ(Service::Player().Coin(), coins) << "the button says free and is free";
  // Calls the unlock past its hidden button: with nothing left to give, it must still take no
  // coins.
  presenter_->UnlockSkin();
  EXPECT_EQ(Service::Player().Coin(), coins);
}

TEST_F(SkinScreen, TheRandomItemUnlockWearsAnUnownedItemAndKeepsTheModel) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  // With a random pick the order of the items is not known, so the checks below look at type and
  // repetition and not at particular ids.
  SetParam("is_random_release_skin_gacha", 1.f);
  ASSERT_NO_FATAL_FAILURE(Open());
  view_->_itemTabBtn->_btn->Click();
  const std::string model = ModelName();
  std::set<int32_t> worn;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(view_->UnlockItemBtn->Click());
    const int32_t item = Service::Player().PlayerItemId();
    EXPECT_EQ(Service::Skin().GetSkinEntity(item)->SkinType, SkinType::Item);
    // insert reports false in second for an id already in the set, so an item given twice fails
    // here.
    EXPECT_TRUE(worn.insert(item).second) << "each unlock gives an item not owned before";
    EXPECT_EQ(ModelName(), model) << "an item leaves the model on the stage";
  }
  // Five unlocks use up the unowned items, and the button goes with the last one.
  EXPECT_FALSE(view_->UnlockItemBtn->GetGameObject().ActiveSelf());
  ASSERT_NO_FATAL_FAILURE(Boot());
  for (int32_t item : worn) EXPECT_TRUE(Service::Skin().IsPlayerUnlock(item));
}

TEST_F(SkinScreen, ASpecialSkinIsBoughtOnlyWithItsPriceAndTheBuyIsStoredAsOneCommit) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  const int32_t price = Service::Skin().GetSkinEntity(14)->Coin;
  // With a price of 0 there would be no balance one coin short, and the first half of the test
  // would prove nothing.
  ASSERT_GT(price, 0);
  // Adds the difference, so the balance ends one below the price whatever was held before. For
  // example, with a price of 500 and 120 coins held, 500 - 1 - 120 = 379 is added, which makes
  // 499.
  Service::Player().AddCoin(price - 1 - Service::Player().Coin());
  ASSERT_NO_FATAL_FAILURE(Open());
  view_->_specialTabBtn->_btn->Click();
  ASSERT_NE(Cell(14), nullptr);
  Cell(14)->_skinBtn->Click();
  auto* popup = dynamic_cast<SpecialSkinPopup*>(ZnPopupManager::Instance()->Top());
  // The cast gives null when nothing or another kind of popup is on top, so this also checks that
  // the tap opened the purchase.
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->_getCoinBtn->Interactable()) << "one coin short: greyed out";
  EXPECT_TRUE(popup->_getCoinBtn->GetGameObject().ActiveSelf());
  // Called directly, past the greyed button: the purchase must refuse by itself as well.
  EXPECT_FALSE(popup->Buy());
  EXPECT_FALSE(Service::Skin().IsPlayerUnlock(14));
  popup->Hide();
  Frames(15);

  // Exactly the price: bought, worn, 0 coins left, the popup closes after the model's cheer.
  Service::Player().AddCoin(1);
  // The dialog is opened anew after the extra coin, so its button is judged against the new
  // balance.
  Cell(14)->_skinBtn->Click();
  popup = dynamic_cast<SpecialSkinPopup*>(ZnPopupManager::Instance()->Top());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->_getCoinBtn->Interactable());
  popup->_getCoinBtn->Click();
  EXPECT_TRUE(popup->IsBought());
  EXPECT_EQ(Service::Player().Coin(), 0);
  EXPECT_TRUE(Service::Skin().IsPlayerUnlock(14));
  EXPECT_EQ(Service::Player().PlayerSkinId(), 14);
  EXPECT_FALSE(popup->_getCoinBtn->GetGameObject().ActiveSelf());
  EXPECT_EQ(ModelName(), "GoldenAnt");
  // The Ref turns false once the popup is destroyed. The raw pointer would not show that, and must
  // not be used after the wait.
  Ref<SpecialSkinPopup> open(popup);
  Seconds(3.f);
  EXPECT_FALSE(open) << "the popup closed when the cheer ended";
  EXPECT_FALSE(Cell(14)->IsLockedLook());

  ASSERT_NO_FATAL_FAILURE(Boot());
  // Balance, ownership and worn skin are read together after the restart, so a payment stored
  // without its skin, or a skin without its payment, would show.
  EXPECT_EQ(Service::Player().Coin(), 0);
  EXPECT_TRUE(Service::Skin().IsPlayerUnlock(14));
  EXPECT_EQ(Service::Player().PlayerSkinId(), 14);
}

TEST_F(SkinScreen, APaymentRefusedAfterTheDialogOpenedGivesNothing) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  const int32_t price = Service::Skin().GetSkinEntity(14)->Coin;
  Service::Player().AddCoin(price);
  ASSERT_NO_FATAL_FAILURE(Open());
  view_->_specialTabBtn->_btn->Click();
  Cell(14)->_skinBtn->Click();
  auto* popup = dynamic_cast<SpecialSkinPopup*>(ZnPopupManager::Instance()->Top());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->_getCoinBtn->Interactable());
  // The coins go elsewhere while the dialog is open.
  ASSERT_TRUE(Service::Player().PayCoin(Service::Player().Coin()));
  // The button was enabled for the old balance, so Buy has to depend on the payment itself and not
  // on what the dialog showed when it opened.
  EXPECT_FALSE(popup->Buy());
  EXPECT_FALSE(popup->IsBought());
  EXPECT_FALSE(Service::Skin().IsPlayerUnlock(14));
  EXPECT_NE(Service::Player().PlayerSkinId(), 14);
  EXPECT_FALSE(popup->_getCoinBtn->Interactable());
}

TEST_F(SkinScreen, BackReturnsToTheGameWithTheProgressAndTheNewSkinKept) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  PlayerService& player = Service::Player();
  player.SetPlayerStageOrderId(2);
  player.SetCurrentStageNum(2);
  player.SetPlayerStageProgress(3);
  SceneManager::LoadScene("InGame");
  Frames(3);
  ASSERT_NE(Leader(), nullptr);
  const int32_t coins = player.Coin();
  ASSERT_NO_FATAL_FAILURE(Open());
  // At least, not equal: leaving the game scene pays out any load the leader carries, so the
  // balance may have grown.
  EXPECT_GE(player.Coin(), coins);
  view_->UnlockSkinBtn->Click();
  // Read after the unlock, so the check at the end follows whichever skin was given.
  const int32_t worn = player.PlayerSkinId();
  view_->BackBtn->Click();
  Frames(4);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "InGame");
  ASSERT_NE(Presenter(), nullptr);
  EXPECT_EQ(player.PlayerStageOrderId(), 2);
  EXPECT_EQ(player.PlayerStageProgress(), 3) << "the stage's progress is kept";
  EXPECT_EQ(player.PlayerSkinId(), worn);
}

TEST_F(SkinScreen, GoingToTheSkinScreenPaysTheCarriedLoadInOneCommit) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  Service::Player().SetPlayerStageOrderId(2);
  Service::Player().SetCurrentStageNum(2);
  // The bot fills the load.
  ASSERT_NO_FATAL_FAILURE(Boot(true));
  TruckStack* stack = Leader()->Model->Stack.Get();
  // Stops as soon as three blocks are carried, and gives up after 30 * 60 = 1800 frames so that a
  // bot that gathers nothing fails the next check.
  for (int i = 0; i < 30 * 60 && stack->StackCount() < 3; ++i) Frames(1);
  ASSERT_GE(stack->StackCount(), 3);
  // The rates are added as floats and cut to whole coins once. Three blocks of 1.5 make 4.5 and
  // pay 4, where cutting each block first would pay 3.
  float sum = 0.f;
  for (const auto& block : stack->StackList)
    if (Block* b = block.Get()) sum += b->CoinRate;
  const int32_t coins = Service::Player().Coin();
  auto* entry = World::Get().FindObjectOfType<SkinEntryButton>();
  ASSERT_TRUE(entry && entry->IsShown());
  entry->Open();
  // Checked before another frame runs, so the bot cannot change the load and the payment must come
  // from Open itself.
  EXPECT_EQ(Service::Player().Coin(), coins + static_cast<int32_t>(sum)) << "paid as the exchange would";
  EXPECT_EQ(stack->StackCount(), 0);
  Frames(3);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Skin");
  const int32_t paid = Service::Player().Coin();
  ASSERT_NO_FATAL_FAILURE(Boot());
  EXPECT_EQ(Service::Player().Coin(), paid) << "stored";
}

TEST_F(SkinScreen, TheHudButtonIsHiddenDuringTheTutorialAndWhileARewardItemRuns) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  Frames(2);
  auto* entry = World::Get().FindObjectOfType<SkinEntryButton>();
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->IsShown()) << "the first stage's tutorial is running";
  // Opening must refuse by itself while the button is hidden. The two frames give a wrongly
  // requested scene change time to show.
  entry->Open();
  Frames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "InGame");

  Service::Player().SetPlayerStageOrderId(2);
  Service::Player().SetCurrentStageNum(2);
  SceneManager::LoadScene("InGame");
  Frames(3);
  // The scene was loaded again, so the button is looked up anew instead of using the pointer from
  // the old scene.
  entry = World::Get().FindObjectOfType<SkinEntryButton>();
  ASSERT_TRUE(entry && entry->IsShown());
  // A running reward item belongs to this session: the way out waits for its end.
  Service::Stage().SetRewardItem(GlobalAntEnum::RewardType::Magnet, true);
  Frames(1);
  EXPECT_FALSE(entry->IsShown());
  entry->Open();
  Frames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "InGame");
  Service::Stage().SetRewardItem(GlobalAntEnum::RewardType::Magnet, false);
  // The button gets one frame to follow the change, and it comes back without the scene being
  // loaded again.
  Frames(1);
  EXPECT_TRUE(entry->IsShown());
}

}  // namespace
}  // namespace af
