#pragma once
// The skin screen's controller: opens on the worn leader skin, records and wears each entry the
// player selects (a tap on an owned cell, an unlock button, a bought special skin), stands the
// selected leader skin's model on the stage, and goes back to the game scene.
#include <memory>

#include "data/records/SkinRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "skin/SkinSceneModel.h"

namespace af {

class GameObject;
class SkinView;

class SkinPresenter : public Component {
 public:
  Ref<SkinView> _view;
  std::unique_ptr<SkinSceneModel> _model;
  // Where the selected skin's model stands, in front of the scene's camera.
  Ref<GameObject> _stage;

  void ChangeSkin(const SkinEntity& skin);
  // The unlock buttons' and the back button's actions (the buttons call them; so may tests and the bot).
  void UnlockSkin();
  void UnlockItem();
  void Back();

  SkinSceneModel* Model() const { return _model.get(); }

 protected:
  void Start() override;

 private:
  void OnSelect(const SkinEntity& skin);
  void MakeSkinObject(const SkinEntity& skin);
  bool leaving_ = false;
};

}  // namespace af
