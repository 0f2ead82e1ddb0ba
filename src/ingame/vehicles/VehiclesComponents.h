#pragma once
// Registers the vehicles' prefab components: Truck (replacing the leader's stand-in under the same
// name, so it must run after the character components), Trolley and SplineRoute.
namespace af {

void RegisterVehiclesComponents();

}  // namespace af
