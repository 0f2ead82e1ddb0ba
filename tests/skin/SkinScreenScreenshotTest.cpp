// The skin screen drawn for real, offscreen, in a portrait and a landscape window: the HUD's skin
// button, each tab with owned, locked and worn cells, and the special-skin purchase with its 3-D
// preview (skin_*.png in the test temporary folder). The preview's picture is read back: the model
// is in it.
#include <gtest/gtest.h>

#include <string>

#include "app/ProcessState.h"
#include "base/Service.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"
#include "skin/BoxCell.h"
#include "skin/BoxGameOpener.h"
#include "skin/SelectBoxPopup.h"
#include "skin/SkinAwardPopup.h"
#include "skin/SkinEntryButton.h"
#include "skin/SkinPresenter.h"
#include "skin/SkinScrollView.h"
#include "skin/SkinTabButton.h"
#include "skin/SkinView.h"
#include "skin/SpecialSkinPopup.h"
#include "support/ScreenshotGame.h"
#include "ui/ZnPopupManager.h"

namespace af {
namespace {

struct WindowSize {
  int Width, Height;
  const char* Name;
};

class GlesRendererSkinScreen : public ::testing::TestWithParam<WindowSize> {
 protected:
  void TearDown() override { ProcessState::Reset(); }
  Bitmap Shot(const std::string& name) {
    Bitmap image = game_.Capture("skin_" + name + "_" + GetParam().Name + ".png");
    EXPECT_GT(image.Width, 0) << name;
    return image;
  }
  test::ScreenshotGame game_;
};

// Pixels that are neither the clear colour nor fully transparent: something was drawn.
int DrawnPixels(const Bitmap& picture) {
  int drawn = 0;
  for (int y = 0; y < picture.Height; y += 4)
    for (int x = 0; x < picture.Width; x += 4)
      if (picture.At(x, y)[3] > 0) ++drawn;
  return drawn;
}

TEST_P(GlesRendererSkinScreen, ShowsEachTabAndTheSpecialSkinPurchaseWithItsPreview) {
  if (auto err = game_.Boot(GetParam().Width, GetParam().Height); !err.empty())
    GTEST_SKIP() << "no game drawn here: " << err;
  auto& player = Service::Player();
  auto& skins = Service::Skin();
  // Past the tutorial, with a few entries owned besides the worn ones (2 and item 3).
  player.SetPlayerStageOrderId(2);
  player.SetCurrentStageNum(2);
  for (int32_t id : {4, 9, 14}) skins.CreatePlayerSkin(id);
  player.AddCoin(1200);
  SceneManager::LoadScene("InGame");
  game_.Seconds(2.f);
  auto* entry = World::Get().FindObjectOfType<SkinEntryButton>();
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->IsShown());
  Shot("hud");

  entry->Open();
  game_.Seconds(1.f);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "Skin");
  auto* view = World::Get().FindObjectOfType<SkinView>();
  ASSERT_NE(view, nullptr);
  Shot("normal");
  view->_specialTabBtn->_btn->Click();
  game_.Frames(3);
  Shot("special");
  view->_itemTabBtn->_btn->Click();
  game_.Frames(3);
  Shot("item");

  // The second special skin is locked: its cell opens the purchase.
  view->_specialTabBtn->_btn->Click();
  game_.Frames(2);
  SkinCell* locked = nullptr;
  for (SkinCell* cell : view->_scrollView->Cells())
    if (cell->Skin().Id == 15) locked = cell;
  ASSERT_NE(locked, nullptr);
  locked->Tap();
  game_.Seconds(1.f);
  auto* popup = dynamic_cast<SpecialSkinPopup*>(ZnPopupManager::Instance()->Top());
  ASSERT_NE(popup, nullptr);
  Bitmap shot = Shot("special_popup");
  ASSERT_TRUE(popup->Preview.Target());
  EXPECT_EQ(popup->Preview.Target()->Width(), 1024);
  EXPECT_EQ(popup->Preview.Target()->DepthBits(), 24);
  Bitmap preview;
  ASSERT_TRUE(game_.App().Renderer()->ReadRenderTexture(*popup->Preview.Target(), preview));
  EXPECT_EQ(preview.Width, 1024);
  // The model fills a good part of its picture, and the rest is left clear.
  const int drawn = DrawnPixels(preview);
  EXPECT_GT(drawn, (256 * 256) / 20);
  EXPECT_LT(drawn, (256 * 256) * 9 / 10);

  // Closed again, the owned special skin worn: the special tab with a worn cell and the model on the stage.
  popup->Hide();
  game_.Seconds(0.5f);
  for (SkinCell* cell : view->_scrollView->Cells())
    if (cell->Skin().Id == 14) cell->Tap();
  game_.Frames(3);
  EXPECT_EQ(player.PlayerSkinId(), 14);
  Shot("special_worn");
}

TEST_P(GlesRendererSkinScreen, ShowsTheBoxGameBeforeAndAfterThreeBoxesAndTheAwardDialog) {
  if (auto err = game_.Boot(GetParam().Width, GetParam().Height); !err.empty())
    GTEST_SKIP() << "no game drawn here: " << err;
  auto& player = Service::Player();
  player.SetPlayerStageOrderId(2);
  player.SetCurrentStageNum(2);
  player.AddKey(3);
  SceneManager::LoadScene("InGame");
  game_.Seconds(3.f);
  auto* opener = World::Get().FindObjectOfType<BoxGameOpener>();
  ASSERT_NE(opener, nullptr);
  SelectBoxPopup* box = opener->Current();
  ASSERT_NE(box, nullptr) << "three keys open the box game";
  Shot("box_before");
  // Two coin boxes and the skin box.
  int opened = 0;
  for (auto& cell : box->_boxCells)
    if (BoxCell* c = cell.Get(); c && !c->IsSkinBox() && opened < 2 && c->Tap()) ++opened;
  for (auto& cell : box->_boxCells) {
    if (BoxCell* c = cell.Get(); c && c->IsSkinBox()) {
      ASSERT_TRUE(c->Tap());
    }
  }
  game_.Seconds(0.3f);
  Bitmap preview;
  ASSERT_TRUE(game_.App().Renderer()->ReadRenderTexture(*box->Preview.Target(), preview));
  EXPECT_GT(DrawnPixels(preview), (256 * 256) / 20) << "the hidden skin's preview";
  game_.Seconds(0.4f);
  ASSERT_NE(opener->Award(), nullptr);
  game_.Frames(1);
  box->_btnGroup->Alpha = 1.f;
  opener->Award()->GetGameObject().SetActive(false);
  Shot("box_after");
  opener->Award()->GetGameObject().SetActive(true);
  game_.Seconds(1.f);
  Shot("award");
  EXPECT_EQ(player.Key(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, GlesRendererSkinScreen,
                         ::testing::Values(WindowSize{540, 960, "portrait"},
                                           WindowSize{1280, 720, "landscape"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace af
