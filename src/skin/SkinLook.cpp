/*
 * Reads looks from prefab data, merges them and puts them on an ant model. FromProps turns
 * properties into a look; Read feeds it from a template's JSON without instantiating the template.
 * Combine and ForCrowd return new looks and leave their inputs alone. Dress applies a look, and
 * Awake does so for the template's own model.
 */
#include "skin/SkinLook.h"

#include <string>

#include "platform/assets/PrefabProps.h"
#include "platform/assets/Resources.h"
#include "platform/codec/JsonValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "services/ResourcesData.h"

namespace af {

namespace {

// Both arrays are indexed like SkinSlot and Parts, so a new slot needs an entry at the same place
// in each.
constexpr std::array<const char*, SkinLookData::kSlotCount> kSlotKeys{"hat", "face", "neck", "back"};
// The hat and the face part sit on the head (and nod with it), the others on the body.
constexpr std::array<const char*, SkinLookData::kSlotCount> kSlotParents{"Head", "Head", "Body", "Body"};

void Tint(GameObject& model, const char* part, Color color) {
  Transform* t = model.GetTransform().Find(part);
  if (!t) return;
  if (auto* renderer = t->GetGameObject().GetComponent<MeshRenderer>()) renderer->Tint = color;
}

}  // namespace

SkinLookData SkinLookData::FromProps(const PrefabProps& props) {
  SkinLookData look;
  look.HasColors = props.Has("body") || props.Has("head");
  look.Body = props.ColorValue("body");
  // Without a head colour of its own, the head takes the body's.
  look.Head = props.ColorValue("head", look.Body);
  look.Crowd = props.Bool("crowd");
  for (size_t i = 0; i < kSlotKeys.size(); ++i) look.Parts[i] = props.String(kSlotKeys[i]);
  return look;
}

SkinLookData SkinLookData::Combine(const SkinLookData& skin, const SkinLookData* item) {
  SkinLookData look = skin;
  if (!item) return look;
  // A skin with a hat and a back part, combined with an item that has a hat, gives the item's hat
  // and the skin's back part. Colours and the crowd flag stay the skin's.
  for (size_t i = 0; i < look.Parts.size(); ++i)
    if (!item->Parts[i].empty()) look.Parts[i] = item->Parts[i];
  return look;
}

SkinLookData SkinLookData::ForCrowd() const {
  SkinLookData crowd;
  crowd.HasColors = HasColors;
  crowd.Body = Body;
  crowd.Head = Head;
  // Set without looking at this look's own flag; whether to dress the crowd at all is left to the
  // caller.
  crowd.Crowd = true;
  crowd.Parts[static_cast<size_t>(SkinSlot::Hat)] = Part(SkinSlot::Hat);
  return crowd;
}

std::optional<SkinLookData> SkinLook::Read(std::string_view name) {
  if (name.empty()) return std::nullopt;
  const std::string path = std::string(ResourcesData::SkinPath) + "/" + std::string(name);
  if (!Resources::Exists(path)) return std::nullopt;
  const std::shared_ptr<const JsonValue> json = Resources::LoadJson(path);
  if (!json) return std::nullopt;
  for (const PrefabProps& component : PrefabProps(json.get()).Objects("components"))
    if (component.String("type") == "SkinLook") return SkinLookData::FromProps(component);
  return std::nullopt;
}

void SkinLook::Dress(GameObject& model, const SkinLookData& look) {
  // Without colours, the tints already on the model stay, including those of an earlier look.
  if (look.HasColors) {
    Tint(model, "Body", look.Body);
    Tint(model, "Head", look.Head);
  }
  for (size_t i = 0; i < look.Parts.size(); ++i) {
    Transform* parent = model.GetTransform().Find(kSlotParents[i]);
    if (!parent) continue;
    const std::string name = std::string(kPartName) + "." + kSlotKeys[i];
    // What an earlier look put in this slot goes first, so dressing again never piles parts up.
    if (Transform* old = parent->Find(name)) {
      // Hidden and renamed first, so a part whose destruction takes effect later is neither seen
      // nor found by the next Dress.
      old->GetGameObject().SetActive(false);
      old->GetGameObject().SetName(name + ".old");
      World::Get().Destroy(&old->GetGameObject());
    }
    // The old part is already gone here, so an empty slot takes off what was worn.
    if (look.Parts[i].empty()) continue;
    if (GameObject* part = Resources::Instantiate(look.Parts[i], parent)) part->SetName(name);
  }
}

void SkinLook::Awake() {
  if (Transform* model = GetTransform().Find("Model")) Dress(model->GetGameObject(), Look);
}

}  // namespace af
