/*
 * Turns prefab properties into live UI components: RegisterUiComponents gives the registry one
 * builder per type name, and each builder puts its component on the object and copies the
 * properties in. For most properties the component's present value is the fallback, so an absent
 * key keeps the class's default. References can't be followed while the instance is still being
 * built, so ResolveLater queues them on the PrefabContext and a callback assigns them afterwards.
 * Those callbacks hold a Ref to the component and test it before writing. Toggle and Slider then
 * set their value a second time, as the first time came before their references.
 */
#include "platform/ui/UiComponents.h"

#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace af {

namespace {

// A component reference by path; an absent key leaves the reference as it is, a path that names
// nothing is logged.
template <class T, class Assign>
void ResolveLater(const PrefabProps& props, std::string_view key, PrefabContext& ctx, Assign assign) {
  if (!props.Has(key)) return;
  // The path and name are copied into strings because the callback outlives this call, while key
  // is only a view. The context itself is captured by reference, so it must still exist when the
  // queued callbacks run.
  const std::string path = props.String(key);
  const std::string name(key);
  ctx.AfterBuild([&ctx, path, name, assign] {
    GameObject* target = ctx.Find(path);
    if (!target) {
      Log::Warn("prefab reference " + name + " = \"" + path + "\" names no object");
      return;
    }
    // A GameObject is not one of its own components, so that case takes the target itself. The
    // choice is made at compile time, which keeps GetComponent from being instantiated for
    // GameObject.
    if constexpr (std::is_same_v<T, GameObject>) {
      assign(target);
    } else if (T* c = target->GetComponent<T>()) {
      assign(c);
    } else {
      Log::Warn("prefab reference " + name + " = \"" + path + "\" has no such component");
    }
  });
}

// Finds or adds the RectTransform, so a prefab may list its components in either order. If "Image"
// comes first, it creates the rectangle here and a later "RectTransform" entry fills in that same
// one instead of adding a second.
RectTransform* Rect(GameObject& owner) {
  if (auto* r = owner.GetComponent<RectTransform>()) return r;
  return owner.AddComponent<RectTransform>();
}

// The nested fallback sets the precedence: "tintColor" wins, then "color", then the value the
// graphic already has.
void ReadGraphic(Graphic& g, const PrefabProps& p) {
  // "color" is accepted beside "tintColor": it is what a prefab author reaches for.
  g.TintColor = p.ColorValue("tintColor", p.ColorValue("color", g.TintColor));
  g.RaycastTarget = p.Bool("raycastTarget", g.RaycastTarget);
}

// Reads what the Selectable types share, before the caller reads its own properties. The target
// graphic may sit on an object not built yet, so it alone is left for the callback.
void ReadSelectable(Selectable& s, const PrefabProps& p, PrefabContext& ctx) {
  s.NormalColor = p.ColorValue("normalColor", s.NormalColor);
  s.PressedColor = p.ColorValue("pressedColor", s.PressedColor);
  s.DisabledColor = p.ColorValue("disabledColor", s.DisabledColor);
  s.PressedScale = p.Float("pressedScale", s.PressedScale);
  s.SetInteractable(p.Bool("interactable", s.Interactable()));
  // The callback runs after the build, when the component could be gone; a null Get then makes it
  // do nothing. The other builders use the same pattern.
  Ref<Selectable> self(&s);
  ResolveLater<Graphic>(p, "targetGraphic", ctx, [self](Graphic* g) {
    if (Selectable* s = self.Get()) s->TargetGraphic = g;
  });
}

// Turns a name into its Align value by position: the index in kNames is cast straight to the enum,
// so both must keep the same order and the loop bound must match the table. "MiddleCenter" and
// "middleCenter" both give index 4. Only the first letter may differ in case, so "middlecenter"
// matches nothing and gives the fallback.
Text::Align ParseAlign(const std::string& name, Text::Align fallback) {
  static constexpr const char* kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                           "LowerLeft",  "LowerCenter",  "LowerRight"};
  for (int i = 0; i < 9; ++i) {
    std::string lower = kNames[i];
    // Lowers one ASCII capital by its offset in the alphabet: 'M' is 12 past 'A', which gives 'm'.
    // It relies on every name in the table starting with a capital.
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    if (name == kNames[i] || name == lower) return static_cast<Text::Align>(i);
  }
  return fallback;
}

}  // namespace

void RegisterUiComponents() {
  ComponentRegistry::Register("RectTransform",
                              [](GameObject& o, const PrefabProps& p, PrefabContext&) -> Component* {
                                RectTransform* r = Rect(o);
                                // Stretching comes first, so that explicit anchors, position or
                                // size in the same prefab override what it set. The fallbacks
                                // below then read the stretched values, not the class's defaults.
                                if (p.Bool("stretch")) r->StretchToParent();
                                r->AnchorMin = p.Vec2("anchorMin", r->AnchorMin);
                                r->AnchorMax = p.Vec2("anchorMax", r->AnchorMax);
                                r->Pivot = p.Vec2("pivot", r->Pivot);
                                r->AnchoredPosition = p.Vec2("anchoredPosition", r->AnchoredPosition);
                                r->SizeDelta = p.Vec2("sizeDelta", r->SizeDelta);
                                // Scale belongs to the object's Transform and not to the
                                // RectTransform, so it is written there, and only when the prefab
                                // gives one.
                                if (p.Has("localScale")) {
                                  const Vector3 s = p.Vec3("localScale", o.GetTransform().LocalScale());
                                  o.GetTransform().SetLocalScale(s);
                                }
                                return r;
                              });

  ComponentRegistry::Register(
      "Canvas", [](GameObject& o, const PrefabProps& p, PrefabContext&) -> Component* {
        auto* c = o.AddComponent<Canvas>();
        c->SortOrder = p.Int("sortOrder", c->SortOrder);
        c->ReferenceResolution = p.Vec2("referenceResolution", c->ReferenceResolution);
        c->MatchWidthOrHeight = p.Float("matchWidthOrHeight", c->MatchWidthOrHeight);
        return c;
      });

  ComponentRegistry::Register("Image", [](GameObject& o, const PrefabProps& p, PrefabContext&) -> Component* {
    // Makes sure the object has a rectangle before the graphic is added, even if the prefab lists
    // no RectTransform.
    Rect(o);
    auto* i = o.AddComponent<Image>();
    ReadGraphic(*i, p);
    const std::string shape = p.String("shape", "rect");
    // The match is exact and anything unknown falls back to a plain rectangle: "circle" gives
    // Circle, but "Circle" gives Rect.
    i->ImageShape = shape == "rounded"  ? Image::Shape::Rounded
                    : shape == "circle" ? Image::Shape::Circle
                                        : Image::Shape::Rect;
    i->CornerRadius = p.Float("cornerRadius", i->CornerRadius);
    i->OutlineWidth = p.Float("outlineWidth", i->OutlineWidth);
    i->OutlineColor = p.ColorValue("outlineColor", i->OutlineColor);
    i->Sprite = p.String("sprite", i->Sprite);
    i->FillAmount = p.Float("fillAmount", i->FillAmount);
    i->PreserveAspect = p.Bool("preserveAspect", i->PreserveAspect);
    return i;
  });

  ComponentRegistry::Register("Text", [](GameObject& o, const PrefabProps& p, PrefabContext&) -> Component* {
    Rect(o);
    auto* t = o.AddComponent<Text>();
    ReadGraphic(*t, p);
    t->Value = p.String("value", t->Value);
    t->Font = p.String("font", t->Font);
    t->FontSize = p.Float("fontSize", t->FontSize);
    // A name that ParseAlign doesn't know keeps the alignment the Text already has.
    t->Alignment = ParseAlign(p.String("alignment"), t->Alignment);
    t->Wrap = p.Bool("wrap", t->Wrap);
    t->BestFit = p.Bool("bestFit", t->BestFit);
    t->MinFontSize = p.Float("minFontSize", t->MinFontSize);
    t->LineSpacing = p.Float("lineSpacing", t->LineSpacing);
    t->OutlineWidth = p.Float("outlineWidth", t->OutlineWidth);
    t->OutlineColor = p.ColorValue("outlineColor", t->OutlineColor);
    return t;
  });

  ComponentRegistry::Register("Button",
                              [](GameObject& o, const PrefabProps& p, PrefabContext& ctx) -> Component* {
                                Rect(o);
                                auto* b = o.AddComponent<Button>();
                                ReadSelectable(*b, p, ctx);
                                return b;
                              });

  ComponentRegistry::Register("Toggle",
                              [](GameObject& o, const PrefabProps& p, PrefabContext& ctx) -> Component* {
                                Rect(o);
                                auto* t = o.AddComponent<Toggle>();
                                ReadSelectable(*t, p, ctx);
                                // Sets the starting state without an event. OnGraphic is assigned
                                // further down at the earliest, so this call can't yet show or
                                // hide the prefab's graphic.
                                t->SetIsOnWithoutNotify(p.Bool("isOn", false));
                                Ref<Toggle> self(t);
                                ResolveLater<GameObject>(p, "onGraphic", ctx, [self](GameObject* g) {
                                  if (Toggle* t = self.Get()) {
                                    t->OnGraphic = g;
                                    // Looks redundant, but it applies the stored state to the
                                    // graphic just assigned: a toggle that starts off hides its
                                    // check mark here. SetIsOn would not do, since it returns
                                    // early when the value is unchanged.
                                    t->SetIsOnWithoutNotify(t->IsOn());
                                  }
                                });
                                return t;
                              });

  ComponentRegistry::Register("Slider",
                              [](GameObject& o, const PrefabProps& p, PrefabContext& ctx) -> Component* {
                                Rect(o);
                                auto* s = o.AddComponent<Slider>();
                                ReadSelectable(*s, p, ctx);
                                // The range is read before the value, so SetValueWithoutNotify
                                // runs with the prefab's limits in place and not the defaults.
                                s->MinValue = p.Float("minValue", s->MinValue);
                                s->MaxValue = p.Float("maxValue", s->MaxValue);
                                s->SetValueWithoutNotify(p.Float("value", s->Value()));
                                Ref<Slider> self(s);
                                ResolveLater<Image>(p, "fill", ctx, [self](Image* i) {
                                  if (Slider* s = self.Get()) {
                                    s->Fill = i;
                                    // Hands the slider its own value again now that Fill is set,
                                    // because the call above ran before there was one. Handle gets
                                    // the same below; the two callbacks are independent, so either
                                    // reference may be left out.
                                    s->SetValueWithoutNotify(s->Value());
                                  }
                                });
                                ResolveLater<RectTransform>(p, "handle", ctx, [self](RectTransform* r) {
                                  if (Slider* s = self.Get()) {
                                    s->Handle = r;
                                    s->SetValueWithoutNotify(s->Value());
                                  }
                                });
                                return s;
                              });

  ComponentRegistry::Register(
      "InputField", [](GameObject& o, const PrefabProps& p, PrefabContext& ctx) -> Component* {
        Rect(o);
        auto* f = o.AddComponent<InputField>();
        ReadSelectable(*f, p, ctx);
        // Unlike most properties this one doesn't fall back to the field's present value: whatever
        // isn't exactly "integerNumber" sets Standard.
        f->Content = p.String("contentType") == "integerNumber" ? InputField::ContentType::IntegerNumber
                                                                : InputField::ContentType::Standard;
        f->CharacterLimit = p.Int("characterLimit", f->CharacterLimit);
        // Called after the content type and character limit are set, so the starting text meets
        // the prefab's rules and not the defaults.
        f->SetText(p.String("text"));
        Ref<InputField> self(f);
        ResolveLater<Text>(p, "textComponent", ctx, [self](Text* t) {
          if (InputField* f = self.Get()) f->TextComponent = t;
        });
        ResolveLater<Text>(p, "hintText", ctx, [self](Text* t) {
          if (InputField* f = self.Get()) f->HintText = t;
        });
        return f;
      });

  ComponentRegistry::Register("CanvasGroup",
                              [](GameObject& o, const PrefabProps& p, PrefabContext&) -> Component* {
                                // No rectangle is added here. An object with a group but no
                                // RectTransform takes its parent's box when UiTree lays it out, so
                                // the group can wrap children without changing their layout.
                                auto* g = o.AddComponent<CanvasGroup>();
                                g->Alpha = p.Float("alpha", g->Alpha);
                                g->Interactable = p.Bool("interactable", g->Interactable);
                                g->BlocksRaycasts = p.Bool("blocksRaycasts", g->BlocksRaycasts);
                                return g;
                              });

  ComponentRegistry::Register("ScrollRect",
                              [](GameObject& o, const PrefabProps& p, PrefabContext& ctx) -> Component* {
                                Rect(o);
                                auto* s = o.AddComponent<ScrollRect>();
                                // A ScrollRect takes the shared Selectable properties too, so the
                                // colours, "interactable" and "targetGraphic" work on it as on a
                                // button.
                                ReadSelectable(*s, p, ctx);
                                s->PageWidth = p.Float("pageWidth", s->PageWidth);
                                s->PageCount = p.Int("pageCount", s->PageCount);
                                s->SnapSeconds = p.Float("snapSeconds", s->SnapSeconds);
                                s->Vertical = p.Bool("vertical", s->Vertical);
                                s->WheelStep = p.Float("wheelStep", s->WheelStep);
                                Ref<ScrollRect> self(s);
                                ResolveLater<RectTransform>(p, "content", ctx, [self](RectTransform* r) {
                                  if (ScrollRect* s = self.Get()) s->Content = r;
                                });
                                return s;
                              });

  ComponentRegistry::Register("FixedJoystick",
                              [](GameObject& o, const PrefabProps& p, PrefabContext& ctx) -> Component* {
                                Rect(o);
                                auto* j = o.AddComponent<FixedJoystick>();
                                j->Radius = p.Float("radius", j->Radius);
                                j->DeadZone = p.Float("deadZone", j->DeadZone);
                                j->HideWhenReleased = p.Bool("hideWhenReleased", j->HideWhenReleased);
                                Ref<FixedJoystick> self(j);
                                // Background and handle are queued separately, so a path that
                                // fails is logged and leaves the other reference intact.
                                ResolveLater<RectTransform>(p, "background", ctx, [self](RectTransform* r) {
                                  if (FixedJoystick* j = self.Get()) j->Background = r;
                                });
                                ResolveLater<RectTransform>(p, "handle", ctx, [self](RectTransform* r) {
                                  if (FixedJoystick* j = self.Get()) j->Handle = r;
                                });
                                return j;
                              });
}

}  // namespace af
