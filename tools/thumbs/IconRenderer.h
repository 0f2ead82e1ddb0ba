#pragma once
// Draws one prefab alone into a square picture with a transparent background: the model is framed
// from a 3/4 view slightly from above, lit from over the camera's left shoulder, rendered at a
// multiple of the icon's size and averaged down so that its edges come out smooth, then given a
// dark outline so that it reads on a badge of its own colour.
//
// A prefab may say from where it wants to be seen, in an object its icon tool alone reads:
// "icon": {"yaw": 145, "pitch": 20}.
#include <string>
#include <vector>

#include "platform/core/Types.h"
#include "platform/render/Bitmap.h"
#include "platform/render/GlesRenderer.h"

namespace af::thumbs {

struct IconView {
  int Size = 256;        // the written icon's width and height in pixels
  int Supersample = 4;   // rendered at Size * Supersample, then averaged down
  float Yaw = -35.f;     // degrees round the model from its front (+z), positive toward its +x side
  float Pitch = 22.f;    // degrees above the horizon
  bool KeepYaw = false;  // ignore the prefab's own "icon" yaw (and pitch) when set
  bool KeepPitch = false;
  float Fill = 0.9f;  // the share of the square the outlined model's larger side spans
  float FieldOfView = 25.f;
  float Outline = 5.f;  // outline width in icon pixels; 0 for none
  Color OutlineColor{0.231f, 0.165f, 0.078f, 1.f};
  // Children (names or paths below the root) switched off before drawing: the helpers that are
  // not part of the item itself, such as the glow ring an item lies in on the field.
  std::vector<std::string> Hidden{"Ring"};
};

class IconRenderer {
 public:
  IconRenderer() = default;
  IconRenderer(const IconRenderer&) = delete;
  IconRenderer& operator=(const IconRenderer&) = delete;
  ~IconRenderer();

  // Opens the offscreen GLES renderer for icons of `view`; an error text, empty on success.
  std::string Start(const IconView& view);
  // Instantiates the prefab of `resourcePath`, draws it and removes it again; an error text, empty
  // on success.
  std::string Render(const std::string& resourcePath, Bitmap& icon);
  void Stop();

 private:
  IconView view_;
  GlesRenderer renderer_;
  bool started_ = false;
};

// Averages `factor` x `factor` blocks into one pixel, weighting colour by coverage so that the
// transparent background leaves no dark fringe on the model's edge.
Bitmap Downsample(const Bitmap& image, int factor);
// Puts a band of `color`, `width` pixels wide with a smooth edge, round everything the picture
// covers, behind it.
void AddOutline(Bitmap& image, float width, const Color& color);

}  // namespace af::thumbs
