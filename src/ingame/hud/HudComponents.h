#pragma once
// The HUD's components that prefabs name: "RewardItem" (the field pickup of a dropped reward item).
namespace af {

void RegisterHudComponents();

}  // namespace af
