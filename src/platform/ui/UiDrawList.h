#pragma once
// One frame of the canvases as quads in screen pixels (origin top left, y down), in drawing order,
// grouped into batches that share a texture and a clip. The canvas side builds it without GL; the
// GL side (UiDrawer) only streams it out.
#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

namespace af {

struct UiVertex {
  float x, y;             // screen pixels
  float u, v;             // texture coordinates
  float r, g, b, a;       // fill colour, straight alpha
  float or_, og, ob, oa;  // outline colour
  float lx, ly;           // pixel position from the shape's centre
  float hw, hh;           // the shape's half size in pixels
  float radius, outline;  // corner radius and outline width in pixels
  float mode;             // shape + 4 * texture kind
};

struct UiBatch {
  int texture = 0;  // kNoTexture, kGlyphTexture or kFirstSprite + sprite id
  bool clipped = false;
  int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;  // GL scissor: pixels from the lower left
  int firstQuad = 0, quadCount = 0;
};

// What a quad's fragment does: its outline shape, and what it reads from its texture.
enum class UiShape { Rounded = 0, Circle = 1, Plain = 3 };
enum class UiTexel { None = 0, Colour = 1, Coverage = 2 };

struct UiQuad {
  Vector2 min{0, 0}, max{0, 0};  // screen pixels, y down
  Vector2 uvMin{0, 0}, uvMax{1, 1};
  Color color{1, 1, 1, 1};
  Color outlineColor{0, 0, 0, 0};
  // The whole shape's centre and half size in pixels (a partly filled bar's quad covers less).
  Vector2 centre{0, 0}, half{0, 0};
  float radius = 0, outline = 0;
  UiShape shape = UiShape::Plain;
  UiTexel texel = UiTexel::None;
  int texture = 0;
};

struct UiDrawList {
  static constexpr int kNoTexture = 0;
  static constexpr int kGlyphTexture = 1;
  static constexpr int kFirstSprite = 2;
  // Pictures of render textures, by their id, after every sprite id.
  static constexpr int kFirstRenderTarget = 1 << 24;

  int width = 0, height = 0;
  std::vector<UiVertex> vertices;  // four per quad
  std::vector<UiBatch> batches;

  void Clear();
  int QuadCount() const { return static_cast<int>(vertices.size() / 4); }
  // Adds a quad under the clip (in screen pixels, y down) or none; a quad that needs no texture
  // joins any batch with the same clip.
  void Add(const UiQuad& q, const bool clipped, const Vector2& clipMin, const Vector2& clipMax);
};

// Fills `list` with every active canvas for a screen of `width` x `height` pixels.
void BuildUiDrawList(UiDrawList& list, int width, int height);

}  // namespace af
