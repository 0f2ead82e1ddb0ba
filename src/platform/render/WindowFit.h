#pragma once
// Where a new window goes: the asked size, shrunk with its shape kept when it does not fit the
// display's usable area (less a margin for the window's frame and title), centred in that area.
#include <algorithm>
#include <cmath>

namespace af {

struct WindowPlacement {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

// `usableX/Y/W/H`: the display's area without panels and docks. A window never shrinks below
// `minSide` pixels on its shorter side.
inline WindowPlacement FitWindow(int width, int height, int usableX, int usableY, int usableW, int usableH,
                                 int minSide = 64) {
  constexpr float kFrameW = 0.95f;  // room left for the frame at the sides
  constexpr float kFrameH = 0.90f;  // and for the title bar
  WindowPlacement p{0, 0, width, height};
  if (width > 0 && height > 0 && usableW > 0 && usableH > 0) {
    const float scale = std::min({1.f, kFrameW * static_cast<float>(usableW) / static_cast<float>(width),
                                  kFrameH * static_cast<float>(usableH) / static_cast<float>(height)});
    p.Width = static_cast<int>(std::lround(static_cast<float>(width) * scale));
    p.Height = static_cast<int>(std::lround(static_cast<float>(height) * scale));
    const int shorter = std::min(p.Width, p.Height);
    if (shorter < minSide) {
      const float up = static_cast<float>(minSide) / static_cast<float>(std::max(shorter, 1));
      p.Width = static_cast<int>(std::lround(static_cast<float>(p.Width) * up));
      p.Height = static_cast<int>(std::lround(static_cast<float>(p.Height) * up));
    }
  }
  p.X = usableX + (usableW - p.Width) / 2;
  p.Y = usableY + (usableH - p.Height) / 2;
  return p;
}

}  // namespace af
