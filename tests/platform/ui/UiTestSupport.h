#pragma once
// A small canvas world for the UI tests: a clean world, screen, input and event system, and
// helpers that make widgets the way a prefab would.
#include <gtest/gtest.h>

#include <string>

#include "app/ProcessState.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace af::uitest {

class UiWorld : public ::testing::Test {
 protected:
  void SetUp() override { ProcessState::Reset(); }
  void TearDown() override { ProcessState::Reset(); }

  Canvas* MakeCanvas(int sortOrder = 0, float match = 0.f) {
    GameObject* o = World::Get().CreateGameObject("Canvas" + std::to_string(sortOrder));
    o->AddComponent<RectTransform>();
    auto* c = o->AddComponent<Canvas>();
    c->SortOrder = sortOrder;
    c->MatchWidthOrHeight = match;
    return c;
  }
  // A widget under `parent` with the given anchors (min = max unless given), pivot, position, size.
  RectTransform* MakeRect(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pivot,
                          Vector2 pos, Vector2 size) {
    GameObject* o = World::Get().CreateGameObject(name, &parent);
    auto* r = o->AddComponent<RectTransform>();
    r->AnchorMin = r->AnchorMax = anchor;
    r->Pivot = pivot;
    r->AnchoredPosition = pos;
    r->SizeDelta = size;
    return r;
  }

  // One frame of pointer input through the event system, as the input phase runs it.
  void Pointer(PointerEvent::Type type, Vector2 screen, int id = 0) {
    Input::BeginFrame();
    Input::PushPointer({type, id, screen});
    EventSystem::Process();
  }
  void Tap(Vector2 screen, int id = 0) {
    Pointer(PointerEvent::Type::Down, screen, id);
    Pointer(PointerEvent::Type::Up, screen, id);
  }
};

}  // namespace af::uitest
