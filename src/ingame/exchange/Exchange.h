#pragma once
// The nest's exchange: the model of the nest's visual type with its receiving stack, its normal and
// locked looks, and what follows each finished exchange (the tutorial, the interstitial timer).
#include <functional>
#include <vector>

#include "ingame/exchange/BaseExchange.h"

namespace af {

class GameObject;

class Exchange : public BaseExchange {
 public:
  // The largest number the receiving stack holds: it is never full.
  static constexpr int32_t kUnlimited = 2'147'483'647;

  // Tutorial.CheckShopTutorial, after each finished exchange; the tutorial fills it in.
  static inline std::function<void()> CheckShopTutorialHook;

  // One model per nest visual type, and the objects of the two looks.
  std::vector<Ref<GameObject>> _models;
  std::vector<Ref<GameObject>> _normal;
  std::vector<Ref<GameObject>> _locked;

  void Init();
  void ShowNormal();
  void ShowLocked();
  void FinishExchange() override;

  // "nest_visual_type" as an index into `count` models: truncated, and 0 when it names none.
  static int32_t VisualType(int32_t count);
};

}  // namespace af
