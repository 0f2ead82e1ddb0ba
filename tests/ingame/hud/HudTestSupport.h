#pragma once
// A headless HUD: the field fixture's engine and services, and a session view with the whole HUD
// layout built on its canvas, made without a stage so each widget can be driven on its own.
#include <utility>
#include <vector>

#include "ingame/food/FieldTestSupport.h"
#include "ingame/session/HudLayout.h"
#include "ingame/session/InGameModel.h"
#include "ingame/session/InGameView.h"

namespace af::hud_test {

class HudTest : public field_test::FieldTest {
 protected:
  InGameView* MakeView() {
    auto* obj = GameObject::Create("InGamePresenter");
    view_ = obj->AddComponent<InGameView>();
    hud_ = HudLayout::Build(*view_);
    return view_;
  }

  // A stage of `total` blocks with a coin reward at 30 %, none at slot 2 and a stage unlock at 90 %.
  static StageConfiguration Stage(int32_t total) {
    StageOrderEntity order{};
    order.Id = 2;
    order.StageId = 2;
    order.ProgressRate1 = 0.3f;
    order.RewardType1 = ProgressRewardType::Coin;
    order.Count1 = 100;
    order.ProgressRate2 = 0.6f;
    order.RewardType2 = ProgressRewardType::None;
    order.ProgressRate3 = 0.9f;
    order.RewardType3 = ProgressRewardType::Stage;
    StageEntity stage{};
    stage.Id = 2;
    StageContentEntity c{};
    c.StageId = 2;
    c.BlockCount = total;
    return StageConfiguration(order, stage, {c}, std::nullopt);
  }

  static std::unique_ptr<InGameModel> SessionModel(int32_t total, int32_t savedTenths) {
    InGameModel::Setup s;
    s.StageConfig = Stage(total);
    s.PlayerStageOrderId = 2;
    s.PlayerStageProgress = savedTenths;
    s.NextStageButtonShowProgress = 0.5f;
    s.NextStageButtonEmphasisProgress = 0.9f;
    auto model = std::make_unique<InGameModel>(std::move(s), InGameModel::Links{});
    model->StageNum = 2;
    return model;
  }

  InGameView* view_ = nullptr;
  HudLayout::Built hud_;
};

}  // namespace af::hud_test
