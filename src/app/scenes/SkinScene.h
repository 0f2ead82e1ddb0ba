#pragma once
// The skin screen "Skin": the room with the stage the selected skin's model stands on, its camera,
// the screen's canvas with the tabs, the grid and the buttons, and the presenter.
namespace af {

class SkinPresenter;

struct SkinScene {
  static SkinPresenter* Build();
};

}  // namespace af
