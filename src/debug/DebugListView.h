#pragma once
// One open debug list: a scrolling column of entries and a close button. Every entry closes the list
// once its work is done; the close button closes it at once.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {
class Button;
class ScrollRect;
class Transform;
}  // namespace af

namespace af::debug_menu {

class DebugItem;
class DebugToggleItem;
class DebugInputFIeldItem;
class DebugChangeValueItem;

class DebugListView : public Component {
 public:
  Ref<ScrollRect> _scroll;
  Ref<Button> _closeBtn;

  // An entry that closes the list first, then runs `callback` (which opens a page).
  DebugItem* AddMenu(std::string_view title, std::function<void()> callback);
  // A button: runs `callback` (if any), then closes the list.
  DebugItem* AddItem(std::string_view title, std::function<void()> callback);
  // A switch shown at `isOn`: a tap flips it, runs `callback` with the new state, then closes.
  DebugToggleItem* AddToggleItem(std::string_view title, std::function<void(bool)> callback, bool isOn);
  // A number entry: a tap with a whole number in the field runs `callback` with it, then closes;
  // an empty field does nothing and anything else is refused, the list staying open for both.
  DebugInputFIeldItem* AddInputFieldItem(std::string_view title, std::function<void(int32_t)> callback);
  // Plus and minus: `callback`(true) or `callback`(false), then closes.
  DebugChangeValueItem* AddChangeValueItem(std::string_view title, std::function<void(bool)> callback);

  // Destroys the list with its entries (at the end of the frame; from now on it counts as closed).
  void Close();
  bool IsClosed() const;
  int EntryCount() const { return entries_; }

 protected:
  void Awake() override;

 private:
  // A new entry from the template `prefab` below the list's content, placed under the others.
  template <class T>
  T* AddEntry(std::string_view prefab, std::string_view title);
  Transform* Content();
  // `callback`, then the list's closing.
  template <class... A>
  std::function<void(A...)> ThenClose(std::function<void(A...)> callback);

  int entries_ = 0;
  float contentHeight_ = 0.f;
};

}  // namespace af::debug_menu
