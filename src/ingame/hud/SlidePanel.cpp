#include "ingame/hud/SlidePanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace af {

namespace {

const std::string kEmpty;

}  // namespace

void SlidePanel::SetWidgets(RectTransform* rect, Text* title, Text* desc, Button* action, Text* actionText) {
  _rect = rect;
  _title = title;
  _desc = desc;
  _action = action;
  _actionText = actionText;
}

void SlidePanel::Show(Vector2 position, const std::string& title, const std::string& desc) {
  if (Text* t = _title.Get()) t->Value = title;
  if (Text* t = _desc.Get()) t->Value = desc;
  GetGameObject().SetActive(true);
  _isOpen = true;
  Slide(position, false);
}

void SlidePanel::Hide() {
  if (!_isOpen) {
    // Never shown (or already gone): nothing slides, and it stays where a hidden panel waits.
    _slide.Kill();
    if (RectTransform* r = _rect.Get()) r->AnchoredPosition = HiddenPosition;
    GetGameObject().SetActive(false);
    return;
  }
  _isOpen = false;
  Slide(HiddenPosition, true);
}

void SlidePanel::SetAction(const std::string& label, std::function<void()> onClick) {
  _onAction = std::move(onClick);
  if (Text* t = _actionText.Get()) t->Value = label;
  Button* button = _action.Get();
  if (!button) return;
  button->GetGameObject().SetActive(static_cast<bool>(_onAction));
  if (_actionBound) return;
  _actionBound = true;
  Ref<SlidePanel> self(this);
  Disposables().Add(button->OnClick().Subscribe([self] {
    if (SlidePanel* p = self.Get(); p && p->_onAction) p->_onAction();
  }));
}

const std::string& SlidePanel::Title() const {
  return _title ? _title.Get()->Value : kEmpty;
}
const std::string& SlidePanel::Desc() const {
  return _desc ? _desc.Get()->Value : kEmpty;
}

void SlidePanel::Slide(Vector2 to, bool deactivateAtEnd) {
  RectTransform* rect = _rect.Get();
  _slide.Kill();
  if (!rect) {
    if (deactivateAtEnd) GetGameObject().SetActive(false);
    return;
  }
  Ref<RectTransform> r(rect);
  Ref<SlidePanel> self(this);
  _slide = To<Vector2>([r] { return r ? r.Get()->AnchoredPosition : Vector2(0.f); },
                       [r](const Vector2& p) {
                         if (RectTransform* t = r.Get()) t->AnchoredPosition = p;
                       },
                       to, kSlideTime)
               .SetEase(Ease::OutQuad)
               .SetTarget(WeakLife(rect->Life()));
  if (deactivateAtEnd)
    _slide.OnComplete([self] {
      if (SlidePanel* p = self.Get(); p && !p->_isOpen) p->GetGameObject().SetActive(false);
    });
}

}  // namespace af
