#pragma once
// The way into the box game: the game screen shows the player's keys (one is earned for each stage
// order cleared), and a session that starts with three or more keys opens the box game, with the
// next leader skin (or, when all are owned, the next item) hidden in one of the boxes. A skin won
// there is presented by its award dialog.
#include <functional>
#include <optional>

#include "data/records/SkinRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace af {

class BoxCell;
class SelectBoxPopup;
class SkinAwardPopup;

class BoxGameOpener : public Component {
 public:
  static constexpr int kKeysToOpen = 3;
  // Seconds after the session's start, once the opening camera move has played.
  static constexpr float kOpenDelay = 1.5f;

  // While true (the first stage's tutorial) neither the keys nor the box game show.
  std::function<bool()> IsHidden;
  // The worn skin or item changed (the game scene dresses its leader again).
  std::function<void()> OnLookChanged;

  // The skin the next box game hides: the next leader skin, else the next item, else none.
  static std::optional<SkinEntity> HiddenSkin();
  // Opens the box game now; null when its template is missing.
  SelectBoxPopup* Open();
  SelectBoxPopup* Current() const { return current_.Get(); }
  SkinAwardPopup* Award() const { return award_.Get(); }

 protected:
  void Start() override;

 private:
  Routine OpenLater();
  Routine PresentAward(SkinEntity skin);
  Ref<SelectBoxPopup> current_;
  Ref<SkinAwardPopup> award_;
};

}  // namespace af
