#pragma once
// Wires the truck and the trolleys into a freshly built InGame scene: the stage factory initialises
// each trolley it builds and re-applies its upgrade values, and the leader's contact unloads into
// unlocked trolleys. The truck itself comes with the leader's template (Truck replaces the stand-in
// once RegisterVehiclesComponents has run).
namespace af {

class InGameFactory;
class InGamePresenter;

void InstallVehicles(InGameFactory& factory);
// The same for the presenter's factory; does nothing for a presenter without one.
void InstallVehicles(InGamePresenter& presenter);

}  // namespace af
