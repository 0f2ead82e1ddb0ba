/*
 * Builds a column of entries from templates and decides when a tap closes the list. Each Add
 * method creates its entry through AddEntry and then gives it a handler: ThenClose runs the
 * callback before closing, while AddMenu closes first. contentHeight_ carries the height used so
 * far from one entry to the next, so entries stand in the order they were added.
 */
#include "debug/DebugListView.h"

#include <string>

#include "debug/DebugChangeValueItem.h"
#include "debug/DebugInputFIeldItem.h"
#include "debug/DebugItem.h"
#include "debug/DebugToggleItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "services/ResourcesData.h"
#include "ui/ZnResource.h"

namespace af::debug_menu {

namespace {
// Canvas units between the entries, and around them.
constexpr float kGap = 12.f;
}  // namespace

void DebugListView::Awake() {
  Ref<DebugListView> self(this);
  if (Button* close = _closeBtn.Get())
    Disposables().Add(close->OnClick().Subscribe([self] {
      if (DebugListView* list = self.Get()) list->Close();
    }));
}

void DebugListView::Close() {
  // The check keeps a second Close in the same frame from asking for destruction again, for
  // example when a callback has already closed the list.
  if (!IsClosed()) World::Get().Destroy(&GetGameObject());
}

bool DebugListView::IsClosed() const {
  return GetGameObject().IsDestroyed();
}

// Falls back to the list's own transform when there is no scroll content, so entries still get a
// parent.
Transform* DebugListView::Content() {
  if (ScrollRect* scroll = _scroll.Get())
    if (RectTransform* content = scroll->Content.Get()) return &content->GetTransform();
  return &GetTransform();
}

template <class T>
T* DebugListView::AddEntry(std::string_view prefab, std::string_view title) {
  const std::string path = std::string(ResourcesData::Debug) + "/" + std::string(prefab);
  GameObject* obj = ZnResource::Instantiate(path, LoadType::BuildIn, Content());
  T* entry = obj ? obj->GetComponent<T>() : nullptr;
  // Reached when the template gives no object or when its object lacks a T. In the second case the
  // object is destroyed, so no dead entry stays in the list.
  if (!entry) {
    Log::Error("debug menu: the template " + path + " gives no entry");
    if (obj) World::Get().Destroy(obj);
    return nullptr;
  }
  entry->SetTitle(title, ColorEnum::White);
  // Entries are anchored at the top of the content, each below the one before.
  if (auto* rect = obj->GetComponent<RectTransform>()) {
    // Offsets are negative because y grows upward. With entries 100 high, the first sits at -12
    // and leaves contentHeight_ at 112; the second sits at -124 and leaves 224.
    rect->AnchoredPosition.y = -(contentHeight_ + kGap);
    contentHeight_ += kGap + rect->SizeDelta.y;
  }
  // The extra gap is the margin under the last entry: two entries 100 high make the content 236.
  if (ScrollRect* scroll = _scroll.Get())
    if (RectTransform* content = scroll->Content.Get()) content->SizeDelta.y = contentHeight_ + kGap;
  ++entries_;
  return entry;
}

DebugItem* DebugListView::AddMenu(std::string_view title, std::function<void()> callback) {
  DebugItem* item = AddEntry<DebugItem>("DebugItem", title);
  if (!item) return nullptr;
  Ref<DebugListView> self(this);
  item->SetOnTap([self, callback] {
    // Closing first means this list already counts as closed when the callback opens the next
    // page.
    if (DebugListView* list = self.Get()) list->Close();
    if (callback) callback();
  });
  return item;
}

// The callback runs while the list is still open. It may close the list itself, so the list is
// looked up through the Ref afterwards. The argument pack lets one wrapper serve plain taps,
// switches and numbers.
template <class... A>
std::function<void(A...)> DebugListView::ThenClose(std::function<void(A...)> callback) {
  Ref<DebugListView> self(this);
  return [self, callback](A... args) {
    if (callback) callback(args...);
    if (DebugListView* list = self.Get()) list->Close();
  };
}

DebugItem* DebugListView::AddItem(std::string_view title, std::function<void()> callback) {
  DebugItem* item = AddEntry<DebugItem>("DebugItem", title);
  if (item) item->SetOnTap(ThenClose(std::move(callback)));
  return item;
}

DebugToggleItem* DebugListView::AddToggleItem(std::string_view title, std::function<void(bool)> callback,
                                              bool isOn) {
  auto* item = AddEntry<DebugToggleItem>("DebugToggleItem", title);
  // The wrapper is a real function even around an empty callback, so a switch given nullptr still
  // closes the list.
  if (item) item->Init(isOn, ThenClose(std::move(callback)));
  return item;
}

DebugInputFIeldItem* DebugListView::AddInputFieldItem(std::string_view title,
                                                      std::function<void(int32_t)> callback) {
  auto* item = AddEntry<DebugInputFIeldItem>("DebugInputFIeldItem", title);
  // Submit calls this handler just for an accepted number, which is why refused text leaves the
  // list open.
  if (item) item->Init(ThenClose(std::move(callback)));
  return item;
}

DebugChangeValueItem* DebugListView::AddChangeValueItem(std::string_view title,
                                                        std::function<void(bool)> callback) {
  auto* item = AddEntry<DebugChangeValueItem>("DebugChangeValueItem", title);
  if (item) item->Init(ThenClose(std::move(callback)));
  return item;
}

}  // namespace af::debug_menu
