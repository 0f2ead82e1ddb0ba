#pragma once
// How a skin dresses an ant model (an instance of "Prefabs/InGame/Ant"): the colours of its body and
// head, and what it wears in four slots (a hat, something on the face, round the neck, on the back).
// The template of every skin ("Prefabs/Skin/" + name) carries one on its root and dresses its own
// ant; the game scene reads the looks of the worn skin and item and dresses the leader with them, and
// the crowd too where the skin says so.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Types.h"

namespace af {

class GameObject;
class PrefabProps;

enum class SkinSlot { Hat = 0, Face = 1, Neck = 2, Back = 3 };

struct SkinLookData {
  static constexpr int kSlotCount = 4;
  // An item names no colours: it leaves the ant's own.
  bool HasColors = false;
  Color Body{1, 1, 1, 1};
  Color Head{1, 1, 1, 1};
  // The crowd wears the colours and the hat too.
  bool Crowd = false;
  // The template of the part in each slot ("Prefabs/Skin/Parts/..."), empty for none.
  std::array<std::string, kSlotCount> Parts;

  static SkinLookData FromProps(const PrefabProps& props);
  const std::string& Part(SkinSlot slot) const { return Parts[static_cast<size_t>(slot)]; }
  // The leader's look: the skin's colours and parts, with the item's parts in the slots it fills.
  static SkinLookData Combine(const SkinLookData& skin, const SkinLookData* item);
  // What the crowd wears of it: the colours and the hat, nothing else.
  SkinLookData ForCrowd() const;
};

class SkinLook : public Component {
 public:
  static constexpr std::string_view kPartName = "SkinPart";

  SkinLookData Look;

  // The look the template of the skin named `name` describes; none when it has no template or no
  // look on its root.
  static std::optional<SkinLookData> Read(std::string_view name);
  // Tints the model's body and head (when the look has colours) and puts the look's parts on it,
  // replacing whatever an earlier look left there.
  static void Dress(GameObject& model, const SkinLookData& look);

 protected:
  // The template's own ant ("Model") is dressed as soon as it exists.
  void Awake() override;
};

}  // namespace af
