/*
 * Works out where each UI object lies and what it inherits: box, space, clip, alpha and input
 * flags, passed from parent to child in a UiNode. Walk goes down from a canvas and visits parents
 * before children, in sibling order. Resolve gives the same kind of node for one object by
 * climbing to the topmost canvas and replaying the steps down. Both share CanvasNode, Step and
 * ClipChildren, so a layout rule changed there holds for both.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"

namespace af {

namespace {

// What Collect found on one object. A null group or scroll means absent or disabled; a
// RectTransform counts even when disabled.
struct Parts {
  RectTransform* rect = nullptr;
  CanvasGroup* group = nullptr;
  ScrollRect* scroll = nullptr;
};

// One pass over the components instead of a lookup per type.
Parts Collect(const GameObject& o, std::vector<Graphic*>* graphics) {
  Parts p;
  const int n = o.ComponentCount();
  for (int i = 0; i < n; ++i) {
    Component* c = o.GetComponentAt(i);
    if (!c || c->IsDestroyed()) continue;
    if (!p.rect)
      if (auto* r = dynamic_cast<RectTransform*>(c)) {
        p.rect = r;
        continue;
      }
    if (auto* g = dynamic_cast<Graphic*>(c)) {
      // Graphics are gathered in component order, which is the order the visitor sees. Resolve
      // passes null because it needs only the layout.
      if (graphics && g->Enabled()) graphics->push_back(g);
      continue;
    }
    if (!p.group)
      if (auto* cg = dynamic_cast<CanvasGroup*>(c)) {
        if (cg->Enabled()) p.group = cg;
        continue;
      }
    if (!p.scroll)
      if (auto* s = dynamic_cast<ScrollRect*>(c)) {
        if (s->Enabled()) p.scroll = s;
        continue;
      }
  }
  return p;
}

UiRect Intersect(const UiRect& a, const UiRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Boxes that don't overlap give zero size, not a negative one: spans 0 to 10 and 20 to 30 give
  // x0 = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Fills `node` for an object whose parent resolved to `parent`.
void Step(const GameObject& o, const UiNode& parent, const Parts& parts, UiNode& node) {
  node.object = const_cast<GameObject*>(&o);
  node.rect = parts.rect;
  node.clipped = parent.clipped;
  node.clip = parent.clip;
  node.alpha = parent.alpha;
  node.blocksRaycasts = parent.blocksRaycasts;
  node.interactable = parent.interactable;
  if (parts.rect) {
    parts.rect->Resolve(parent.size, parent.space, node.world, node.space);
    const UiRect local = parts.rect->LocalRectIn(parent.size);
    node.size = {local.width, local.height};
  } else {
    // Without a RectTransform the object is transparent to layout, and its children are placed as
    // if directly in the parent's box.
    node.world = parent.world;
    node.space = parent.space;
    node.size = parent.size;
  }
  if (parts.group) {
    // Groups add up down the tree: alpha 0.5 inside alpha 0.5 gives 0.25. A flag turned off above
    // can't be turned on again below.
    node.alpha *= parts.group->Alpha;
    node.blocksRaycasts = node.blocksRaycasts && parts.group->BlocksRaycasts;
    node.interactable = node.interactable && parts.group->Interactable;
  }
}

void CanvasNode(Canvas& canvas, const Parts& parts, UiNode& node) {
  node.object = &canvas.GetGameObject();
  node.rect = parts.rect;
  // The root's box comes from the canvas itself; its RectTransform is recorded but not resolved.
  node.world = canvas.Rect();
  node.space = {};
  node.size = {node.world.width, node.world.height};
  if (parts.group) {
    node.alpha = parts.group->Alpha;
    node.blocksRaycasts = parts.group->BlocksRaycasts;
    node.interactable = parts.group->Interactable;
  }
}

// A ScrollRect clips its descendants (not itself) to its own rectangle.
void ClipChildren(const Parts& parts, UiNode& node) {
  if (!parts.scroll) return;
  node.clip = node.clipped ? Intersect(node.clip, node.world) : node.world;
  node.clipped = true;
}

void WalkChildren(const GameObject& o, UiNode& parentForChildren,
                  const std::function<void(const UiNode&)>& visit) {
  for (const Transform* child : o.GetTransform().Children()) {
    const GameObject& co = child->GetGameObject();
    // Skips the whole subtree, not just this object.
    if (!co.ActiveInHierarchy()) continue;
    UiNode node;
    const Parts parts = Collect(co, &node.graphics);
    Step(co, parentForChildren, parts, node);
    // The visit must come before ClipChildren, which changes this same node into the parent its
    // children see.
    visit(node);
    ClipChildren(parts, node);
    WalkChildren(co, node, visit);
  }
}

}  // namespace

Canvas* UiTree::RootCanvas(const GameObject& object) {
  Canvas* found = nullptr;
  // Climbs to the top without stopping, so with nested canvases the outermost one is the last
  // stored.
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (auto* c = t->GetGameObject().GetComponent<Canvas>()) found = c;
  return found;
}

void UiTree::Walk(Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
  const GameObject& o = canvas.GetGameObject();
  if (!o.ActiveInHierarchy()) return;
  UiNode node;
  const Parts parts = Collect(o, &node.graphics);
  CanvasNode(canvas, parts, node);
  visit(node);
  ClipChildren(parts, node);
  WalkChildren(o, node, visit);
}

UiNode UiTree::Resolve(const GameObject& object) {
  std::vector<const GameObject*> chain;
  Canvas* canvas = nullptr;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    const GameObject& o = t->GetGameObject();
    // The chain runs from the object at index 0 up to its topmost ancestor or canvas.
    chain.push_back(&o);
    if (auto* c = o.GetComponent<Canvas>()) {
      canvas = c;
      // Keep walking: a canvas nested in another is laid out as an ordinary widget.
      const Canvas* above = nullptr;
      for (const Transform* u = t->Parent(); u && !above; u = u->Parent())
        above = u->GetGameObject().GetComponent<Canvas>();
      // No canvas lies higher, so the chain ends with the root canvas and objects above it play no
      // part.
      if (!above) break;
    }
  }
  UiNode node;
  size_t i = chain.size();
  if (canvas && chain.back() == &canvas->GetGameObject()) {
    CanvasNode(*canvas, Collect(*chain.back(), nullptr), node);
    // The canvas's own entry is done, so the loop starts at its child.
    --i;
  } else {
    // Outside any canvas the screen itself, in pixels, is the parent.
    const glm::ivec2 screen = Screen::CurrentSize();
    node.world = {0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)};
    node.size = {node.world.width, node.world.height};
  }
  while (i-- > 0) {
    UiNode next;
    const Parts parts = Collect(*chain[i], nullptr);
    // Clips the parent's node just before its child is stepped, so a ScrollRect that is itself the
    // object asked for doesn't clip its own result. With no canvas, the topmost object has no
    // parent in the chain and skips this.
    if (i + 1 < chain.size()) ClipChildren(Collect(*chain[i + 1], nullptr), node);
    Step(*chain[i], node, parts, next);
    node = std::move(next);
  }
  return node;
}

}  // namespace af
