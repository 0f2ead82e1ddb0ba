#pragma once
// The canvas's part of the input phase: after the window's events are in Input, pointer events go
// to the widgets (EventSystem::Process), and what no widget took is left for the joystick.
namespace af {

void UiFrame();

}  // namespace af
