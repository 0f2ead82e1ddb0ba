#pragma once
// One box of the box game: a closed box that sways while it waits, over what it holds (coins, or the
// hidden skin's preview). Opening it spends one of the player's keys and gives its content in one
// commit, then the box bursts open; an opened box, or a box with no key left to open it, does nothing.
#include <functional>
#include <memory>
#include <optional>

#include "data/records/SkinRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

namespace af {

class BaseAnimationPlayer;
class Button;
class GameObject;
class RawImage;
class RenderTexture;
class Text;
class Transform;

class BoxCell : public Component {
 public:
  Ref<BaseAnimationPlayer> _animator;
  Ref<Button> _btn;
  bool _isClick = false;
  Ref<Text> _coin;
  Ref<GameObject> _skinItem, _coinItem;
  Ref<RawImage> _skinImage;
  // Whether a key is left in the turn; a box asks before it opens.
  std::function<bool()> CanOpen;

  static BoxCell* Build(Transform& parent, Vector2 position);
  // `skin` is what the skin box holds; this box holds it when `isSkinBox`, otherwise `coin` coins
  // (which may be 0).
  void Init(int32_t coin, std::function<void()> onClick, std::optional<SkinEntity> skin, bool isSkinBox);
  void SetSkin(const std::shared_ptr<RenderTexture>& target);
  void SetInteractableBtn(bool enable);
  // The box's button; false when the tap did nothing.
  bool Tap();

  bool IsSkinBox() const { return isSkinBox_; }
  int32_t Coin() const { return coin_; }

 private:
  Routine Idle();
  int32_t coin_ = 0;
  bool isSkinBox_ = false;
  std::optional<SkinEntity> skin_;
  std::function<void()> onClick_;
};

}  // namespace af
