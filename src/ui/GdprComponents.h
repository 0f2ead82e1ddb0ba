#pragma once
// Prefab factories of the settings and consent components: the three popups, the partner-link row,
// the settings button and the two screen-fitting components. Fields that point at objects of the
// template are child paths: {"type": "GDPRConfigPopup", "_shareMyDataToggle": "Window/ShareToggle"}.
namespace af {

void RegisterGdprComponents();

}  // namespace af
