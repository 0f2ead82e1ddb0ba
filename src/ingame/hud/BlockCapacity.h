#pragma once
// The HUD's bar of the leader's load: count against the stack's capacity as a filled bar and a
// "12/30" text, green until the fill reaches "block_capacity_change_color" and red from there, and
// the ∞ mark that covers the number while InfinityCapacity runs.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace af {

class BaseStack;
class GameObject;
class Image;
class Text;

class BlockCapacity : public Component {
 public:
  static constexpr Color kNormalColor{0.30f, 0.80f, 0.31f, 1.f};
  static constexpr Color kWarningColor{0.93f, 0.23f, 0.21f, 1.f};

  Ref<GameObject> _normal;
  Ref<GameObject> _infinity;
  Ref<Image> _bar;
  Ref<Text> _blockCapacityText;
  float _changeColorRate = 0.f;
  // The leader's stack, whose capacity the bar measures against.
  Ref<BaseStack> _stack;

  // The bar, its count text and the two marks that take turns, for a bar built in code.
  void SetWidgets(Image* bar, Text* blockCapacityText, GameObject* normal, GameObject* infinity);
  // The stack to measure against; the session gives the leader's before Init.
  void SetStack(BaseStack* stack);
  void Init();
  void UpdateCapacityBar(int32_t count);
  void SetInfinityCapacityUI(bool active);

  float Fill() const;
  bool IsWarning() const;
  bool IsInfinityShown() const;
};

}  // namespace af
