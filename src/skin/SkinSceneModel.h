#pragma once
// What the skin screen has selected: the entry (worn when it is a leader skin or an item) and the
// 3-D model of the selected leader skin standing in the scene.
#include "data/records/SkinRecords.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReactiveProperty.h"
#include "platform/core/Ref.h"

namespace af {

// A skin entry as a reactive value: two entries are the same when their ids are.
struct SelectedSkin {
  SkinEntity Skin;
  bool operator==(const SelectedSkin& other) const { return Skin.Id == other.Skin.Id; }
};

class SkinSceneModel {
 public:
  explicit SkinSceneModel(const SkinEntity& skin) : _skinReactiveProperty(SelectedSkin{skin}) {}

  ReactiveProperty<SelectedSkin>& SkinReactiveProperty() { return _skinReactiveProperty; }
  const SkinEntity& Skin() const { return _skinReactiveProperty.Value().Skin; }
  // Selecting the entry already selected does nothing.
  void SetSkin(const SkinEntity& skin) { _skinReactiveProperty.SetValue(SelectedSkin{skin}); }

  Ref<GameObject> SkinObject;

 private:
  ReactiveProperty<SelectedSkin> _skinReactiveProperty;
};

}  // namespace af
