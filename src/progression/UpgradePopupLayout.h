#pragma once
// Builds the upgrade popup's panel under a canvas: the window with its yellow header and title, the
// three tab buttons, the three tabs with their seven cells, and the close button; returns the popup
// with every part wired. The panel starts hidden below the screen.
namespace af {

class Transform;
class UpgradePopup;

UpgradePopup* BuildUpgradePopup(Transform& canvas);

}  // namespace af
