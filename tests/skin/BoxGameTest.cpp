// The box game in the real game, headless: keys are earned by clearing stage orders and a session
// that starts with three opens the game; nine boxes are dealt from the box table (one holds the hidden
// skin, known by its place, so a 0-coin row stays a coin box); each opened box spends one stored key
// and gives its content in one commit; three keys a turn, two video retries that give three keys once
// per success; a box with no key left, or opened already, does nothing; the won skin is worn and its
// award dialog shows it; a box table of eight rows deals nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/Service.h"
#include "data/ZnDataManagerModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/character/CharacterView.h"
#include "ingame/session/InGamePresenter.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"
#include "skin/BoxCell.h"
#include "skin/BoxGameOpener.h"
#include "skin/SelectBoxPopup.h"
#include "skin/SkinAwardPopup.h"
#include "skin/SkinLook.h"
#include "support/GameFixture.h"
#include "support/OutsideDoubles.h"
#include "ui/KeyCell.h"
#include "ui/KeyPanel.h"
#include "ui/ZnPopupManager.h"

namespace af {
namespace {

class Rewards : public test::NullAnalytics {
 public:
  std::vector<RewardType> Sent;
  void SendRewardType(RewardType type) override { Sent.push_back(type); }
};

class BoxGame : public test::GameFixture {
 protected:
  void TearDown() override {
    Restore();
    GameFixture::TearDown();
  }
  // The game's own services back in their slots (the run that made them owns them).
  void Restore() {
    if (ad_) Service::Slots().Ad = std::move(ad_);
    if (analytics_) Service::Slots().Analytics = std::move(analytics_);
    ad_.reset();
    analytics_.reset();
  }
  // A restart of the program: what was stored comes back.
  void Restart() {
    Restore();
    ASSERT_NO_FATAL_FAILURE(Boot());
  }
  // A player past the tutorial holding `keys`, in a fresh session with the test's videos.
  void Start(int32_t keys) {
    ASSERT_NO_FATAL_FAILURE(Restart());
    PlayerService& player = Service::Player();
    player.SetPlayerStageOrderId(2);
    player.SetCurrentStageNum(2);
    player.AddKey(keys - player.Key());
    videos_ = std::make_shared<test::ScriptedVideos>();
    rewards_ = std::make_shared<Rewards>();
    ad_ = Service::Slots().Ad;
    analytics_ = Service::Slots().Analytics;
    Service::Slots().Ad = videos_;
    Service::Slots().Analytics = rewards_;
    SceneManager::LoadScene("InGame");
    Frames(3);
  }
  SelectBoxPopup* Game() {
    auto* opener = World::Get().FindObjectOfType<BoxGameOpener>();
    return opener ? opener->Current() : nullptr;
  }
  std::vector<BoxCell*> Boxes(SelectBoxPopup& game) {
    std::vector<BoxCell*> boxes;
    for (auto& b : game._boxCells)
      if (BoxCell* c = b.Get(); c && c->GetGameObject().ActiveSelf()) boxes.push_back(c);
    return boxes;
  }
  int LitKeys(SelectBoxPopup& game) {
    int lit = 0;
    for (auto& k : game._keyCells)
      if (KeyCell* c = k.Get(); c && c->IsLit()) ++lit;
    return lit;
  }
  std::shared_ptr<test::ScriptedVideos> videos_;
  std::shared_ptr<Rewards> rewards_;
  std::shared_ptr<IAdService> ad_;
  std::shared_ptr<IAnalyticsService> analytics_;
};

TEST_F(BoxGame, AClearedStageOrderEarnsAKeyAndThreeKeysOpenTheGameAtTheNextStart) {
  ASSERT_NO_FATAL_FAILURE(Start(2));
  Seconds(3.f);
  EXPECT_EQ(Game(), nullptr) << "two keys open nothing";
  EXPECT_TRUE(ZnPopupManager::Instance()->Key()->IsShown());
  EXPECT_EQ(ZnPopupManager::Instance()->Key()->LitCount(), 2);
  // Clearing the stage order: a key, stored with the stage change.
  Presenter()->ChangeStage(GlobalAntEnum::TransitionScene::Next);
  Seconds(3.f);
  EXPECT_EQ(Service::Player().Key(), 3);
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(Service::Player().Key(), 3) << "stored";
  Seconds(3.f);
  SelectBoxPopup* game = Game();
  ASSERT_NE(game, nullptr) << "three keys open the box game on the next start";
  EXPECT_TRUE(game->IsDealt());
  EXPECT_EQ(ZnPopupManager::Instance()->Key()->LitCount(), 3);
}

TEST_F(BoxGame, NineBoxesFromTheTableOneHidingTheSkinByItsPlaceAndAZeroRowStaysACoinBox) {
  ASSERT_NO_FATAL_FAILURE(Start(0));
  // A row of 0 coins in the table.
  GD::M().BoxCoinList[0].Coin = 0;
  auto* opener = World::Get().FindObjectOfType<BoxGameOpener>();
  ASSERT_NE(opener, nullptr);
  SelectBoxPopup* game = opener->Open();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->HiddenSkin().has_value());
  EXPECT_EQ(game->HiddenSkin()->Id, 4) << "the next leader skin of the ordered gacha";
  const std::vector<BoxCell*> boxes = Boxes(*game);
  ASSERT_EQ(boxes.size(), 9u);
  int skinBoxes = 0, zeroCoinBoxes = 0;
  std::vector<int32_t> coins;
  for (BoxCell* box : boxes) {
    if (box->IsSkinBox()) {
      ++skinBoxes;
      EXPECT_TRUE(box->_skinItem->ActiveSelf());
      EXPECT_FALSE(box->_coinItem->ActiveSelf());
      EXPECT_EQ(box->_skinImage->Texture, game->Preview.Target()) << "the box shows the preview";
    } else {
      coins.push_back(box->Coin());
      EXPECT_TRUE(box->_coinItem->ActiveSelf());
      if (box->Coin() == 0) ++zeroCoinBoxes;
    }
  }
  EXPECT_EQ(skinBoxes, 1);
  EXPECT_EQ(coins.size(), 8u);
  for (int32_t c : coins)
    EXPECT_TRUE(std::any_of(GD::M().BoxCoinList.begin(), GD::M().BoxCoinList.end(),
                            [c](const BoxCoinEntity& row) { return row.Coin == c; }));
  EXPECT_LE(zeroCoinBoxes, 1);
  ASSERT_TRUE(game->Preview.Target());
  EXPECT_EQ(game->Preview.Target()->Width(), 1024);
}

TEST_F(BoxGame, EachBoxSpendsAStoredKeyAndGivesItsCoinsInOneCommitThreeATurnAndNoneWithoutAKey) {
  ASSERT_NO_FATAL_FAILURE(Start(3));
  auto* opener = World::Get().FindObjectOfType<BoxGameOpener>();
  SelectBoxPopup* game = opener->Open();
  ASSERT_NE(game, nullptr);
  PlayerService& player = Service::Player();
  std::vector<BoxCell*> coinBoxes;
  for (BoxCell* box : Boxes(*game))
    if (!box->IsSkinBox()) coinBoxes.push_back(box);
  const int32_t coins = player.Coin();
  ASSERT_TRUE(coinBoxes[0]->_btn->Click());
  EXPECT_EQ(player.Coin(), coins + coinBoxes[0]->Coin());
  EXPECT_EQ(player.Key(), 2);
  EXPECT_EQ(LitKeys(*game), 2);
  EXPECT_FALSE(coinBoxes[0]->Tap()) << "an opened box does nothing";
  EXPECT_EQ(player.Key(), 2);
  ASSERT_TRUE(coinBoxes[1]->Tap());
  ASSERT_TRUE(coinBoxes[2]->Tap());
  const int32_t afterThree = player.Coin();
  EXPECT_EQ(player.Key(), 0);
  EXPECT_EQ(game->_keyCount, 0);
  EXPECT_FALSE(coinBoxes[3]->_btn->Interactable()) << "the boxes close with the turn";
  EXPECT_FALSE(coinBoxes[3]->Tap());
  EXPECT_EQ(player.Coin(), afterThree) << "no key left: nothing";
  Seconds(0.5f);
  EXPECT_TRUE(game->_btnGroup->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(game->_btnGroup->Alpha, 1.f);
  EXPECT_TRUE(game->_retryKeyBtn->GetGameObject().ActiveSelf());

  // A stored key missing although the turn has one (spent elsewhere): the box still gives nothing.
  videos_->Requests.clear();
  game->RetryKey();
  ASSERT_EQ(videos_->Requests.size(), 1u);
  videos_->Succeed();
  ASSERT_TRUE(player.PayKey(3));
  EXPECT_FALSE(coinBoxes[3]->Tap());
  EXPECT_EQ(player.Coin(), afterThree);

  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(Service::Player().Coin(), afterThree) << "every opening was stored";
  EXPECT_EQ(Service::Player().Key(), 0);
}

TEST_F(BoxGame, TwoVideoRetriesGiveThreeKeysOncePerSuccessAndOpenAllNineBoxes) {
  ASSERT_NO_FATAL_FAILURE(Start(3));
  SelectBoxPopup* game = World::Get().FindObjectOfType<BoxGameOpener>()->Open();
  ASSERT_NE(game, nullptr);
  PlayerService& player = Service::Player();
  std::vector<BoxCell*> boxes = Boxes(*game);
  // Keep the skin box for last.
  std::stable_partition(boxes.begin(), boxes.end(), [](BoxCell* b) { return !b->IsSkinBox(); });
  size_t next = 0;
  for (int turn = 0; turn < 3; ++turn) {
    SCOPED_TRACE(turn);
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(boxes[next++]->Tap());
    EXPECT_EQ(game->_keyCount, 0);
    if (turn == 2) break;
    game->RetryKey();
    ASSERT_EQ(videos_->Requests.size(), static_cast<size_t>(turn + 1));
    // A failed video first gives nothing; then a success, reported twice, gives three keys once.
    videos_->Fail();
    EXPECT_EQ(player.Key(), 0);
    game->RetryKey();
    ASSERT_EQ(videos_->Requests.size(), static_cast<size_t>(turn + 2));
    videos_->Requests.erase(videos_->Requests.end() - 2);
    videos_->Succeed();
    videos_->Succeed();
    EXPECT_EQ(player.Key(), 3);
    EXPECT_EQ(game->_retryCount, turn + 1);
    EXPECT_EQ(LitKeys(*game), 3);
    EXPECT_TRUE(boxes[next]->_btn->Interactable());
    Seconds(0.5f);
    EXPECT_FALSE(game->_btnGroup->GetGameObject().ActiveSelf()) << "the buttons fade out";
  }
  EXPECT_EQ(next, 9u);
  EXPECT_FALSE(game->_retryKeyBtn->GetGameObject().ActiveSelf()) << "no third retry";
  EXPECT_EQ(std::count(rewards_->Sent.begin(), rewards_->Sent.end(), RewardType::TreasureKey), 2);
  // The skin box was the ninth: the skin is owned and worn, and its award dialog shows it.
  EXPECT_TRUE(Service::Skin().IsPlayerUnlock(4));
  EXPECT_EQ(player.PlayerSkinId(), 4);
  // The leader on the field wears it at once.
  auto* view = Leader()->GetGameObject().GetComponentInChildren<CharacterView>(true);
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->NormalBodyColor.g, SkinLook::Read("Soldier")->Body.g);
  Seconds(1.f);
  auto* opener = World::Get().FindObjectOfType<BoxGameOpener>();
  ASSERT_NE(opener->Award(), nullptr);
  EXPECT_NE(dynamic_cast<NormalSkinPopup*>(opener->Award()), nullptr);
  EXPECT_EQ(opener->Award()->Skin().Id, 4);
  // The dialog closes with its button; the box game with its own.
  Ref<SkinAwardPopup> award(opener->Award());
  award->GetBtn->Click();
  Seconds(1.f);
  EXPECT_FALSE(award);
  Ref<SelectBoxPopup> open(game);
  game->CloseBtn->Click();
  Seconds(1.f);
  EXPECT_FALSE(open);
  EXPECT_EQ(ZnPopupManager::Instance()->PopupCount(), 0);
}

TEST_F(BoxGame, AnItemWonIsWornAndPresentedByTheItemDialog) {
  ASSERT_NO_FATAL_FAILURE(Start(3));
  for (const SkinEntity& skin : Service::Skin().GetSkinTypeList(SkinType::Normal))
    Service::Skin().CreatePlayerSkin(skin.Id);
  SelectBoxPopup* game = World::Get().FindObjectOfType<BoxGameOpener>()->Open();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->HiddenSkin().has_value());
  const SkinEntity item = *game->HiddenSkin();
  EXPECT_EQ(item.SkinType, SkinType::Item);
  for (BoxCell* box : Boxes(*game)) {
    if (box->IsSkinBox()) {
      ASSERT_TRUE(box->Tap());
    }
  }
  EXPECT_EQ(Service::Player().PlayerItemId(), item.Id);
  Seconds(1.f);
  auto* opener = World::Get().FindObjectOfType<BoxGameOpener>();
  EXPECT_NE(dynamic_cast<ItemPopup*>(opener->Award()), nullptr);
}

TEST_F(BoxGame, ABoxTableOfEightRowsDealsNoBoxAndSpendsNoKey) {
  ASSERT_NO_FATAL_FAILURE(Start(3));
  GD::M().BoxCoinList.resize(8);
  SelectBoxPopup* game = World::Get().FindObjectOfType<BoxGameOpener>()->Open();
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(game->IsDealt());
  EXPECT_TRUE(Boxes(*game).empty());
  EXPECT_EQ(Service::Player().Key(), 3);
  EXPECT_TRUE(game->CloseBtn->GetGameObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace af
