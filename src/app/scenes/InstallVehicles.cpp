/*
 * Gives the stage factory and the character hooks captureless callbacks that find the trolley on
 * the object passed to them, so no scene pointer is held between calls.
 */
#include "app/scenes/InstallVehicles.h"

#include "ingame/character/CharacterHooks.h"
#include "ingame/construction/InGameFactory.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/vehicles/Trolley.h"
#include "platform/core/GameObject.h"

namespace af {

namespace {

// A trolley on the object itself wins over one on a child; null means neither has one, and the
// hooks then do nothing.
Trolley* TrolleyOf(GameObject& built) {
  if (Trolley* t = built.GetComponent<Trolley>()) return t;
  return built.GetComponentInChildren<Trolley>(true);
}

}  // namespace

void InstallVehicles(InGameFactory& factory) {
  factory.InitTrolleyHook = [](GameObject& built) {
    if (Trolley* t = TrolleyOf(built)) t->Init();
  };
  factory.SetTrolleyParamHook = [](GameObject& built) {
    if (Trolley* t = TrolleyOf(built)) t->SetParam();
  };
  CharacterHooks::UnloadIntoTrolley = &Trolley::UnloadInto;
}

void InstallVehicles(InGamePresenter& presenter) {
  if (InGameFactory* factory = presenter._factory.Get()) InstallVehicles(*factory);
}

}  // namespace af
