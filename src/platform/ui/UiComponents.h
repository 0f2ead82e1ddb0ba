#pragma once
// Registers the canvas components with the prefab registry under their type names, so that prefab
// files can build screens: RectTransform, Canvas, Image, Text, Button, Toggle, Slider, CanvasGroup,
// ScrollRect and FixedJoystick. Properties are the public fields in lowerCamel ("anchorMin",
// "fontSize", "value" for a Text's string); references to other objects are paths below the
// prefab's root, resolved once the whole instance is built.
namespace af {

void RegisterUiComponents();

}  // namespace af
