#pragma once
// One entry of the skin grid: its thumbnail in a frame of its tab's colour, black while locked (with
// a question mark on a locked item, and the price on a locked special skin), a mark while worn. A
// tap on an owned entry selects it; a locked special skin opens its purchase.
#include <functional>

#include "data/records/SkinRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"

namespace af {

class Button;
class GameObject;
class Image;
class Text;
class Transform;

class SkinCell : public Component {
 public:
  using OnClick = std::function<void(const SkinEntity&)>;

  Ref<Image> _skinImage;
  Ref<Button> _skinBtn;
  Ref<GameObject> _selectImage;
  Ref<Image> _outLine;
  Ref<GameObject> _quetion;
  Ref<Text> _price;
  SkinEntity _skin;
  OnClick _onClick;

  static SkinCell* Build(Transform& parent, int index);
  void Init(const SkinEntity& skin, OnClick onClick);

  const SkinEntity& Skin() const { return _skin; }
  bool IsOwned() const { return owned_; }
  bool IsWorn() const;
  bool IsLockedLook() const;
  // A tap, as the button gives it (tests tap through the button).
  void Tap();

 private:
  Disposable click_;
  bool owned_ = false;
};

}  // namespace af
