#pragma once
// A popup-like canvas for the drawing tests, built in its own file: the canvas image type and the
// renderer's picture type are both af::Image, so one file cannot name both.
#include "platform/core/Types.h"

namespace af::uitest {

// Screen-pixel boxes (x, y of the top-left corner, y down) of what the scene draws.
struct PixelBox {
  float x = 0, y = 0, width = 0, height = 0;
};

struct PopupScene {
  PixelBox panel;          // the rounded panel
  PixelBox message;        // the message text's rectangle
  PixelBox title;          // the title text's rectangle
  PixelBox button;         // the button under the message
  float cornerRadius = 0;  // pixels
  Color panelColor;
  Color textColor;
};

// A canvas with a dark rounded panel, the title "Error", the message "Network is unstable..." and
// an OK button, on the current Screen size.
PopupScene BuildPopupScene();

// Many small widgets (panels, texts, icons), about `widgets` in all, for batching checks.
void BuildBusyScene(int widgets);

// A half-transparent rounded panel and a circle above it, both with an outline, over a white
// backdrop, as a dimmed card and a round button are drawn: their boxes in screen pixels, and the
// corner radius and outline width in pixels.
struct PanelScene {
  PixelBox panel, circle;
  float cornerRadius = 0, outline = 0;
};
PanelScene BuildTranslucentPanel();

// A text with a thick outline over a grey panel, in the middle of the screen; or, with
// `asCopies`, the same picture made the long way: the text drawn eight times without an outline,
// shifted by the outline's width in the eight directions of the compass in the outline's colour,
// then once in its own colour on top.
void BuildOutlinedText(bool asCopies);

}  // namespace af::uitest
