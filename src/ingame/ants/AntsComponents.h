#pragma once
// Registers the ants' prefab components: AntAnimator (an animation controller with the ant
// motions), MinionAnts, MinionAnt and TruckAnt.
namespace af {

void RegisterAntsComponents();

}  // namespace af
