#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/SpriteCache.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"

namespace af {

void UiDrawList::Clear() {
  vertices.clear();
  batches.clear();
}

void UiDrawList::Add(const UiQuad& q, const bool clipped, const Vector2& clipMin, const Vector2& clipMax) {
  UiBatch key;
  key.texture = q.texture;
  key.clipped = clipped;
  if (clipped) {
    const int x0 = static_cast<int>(std::floor(std::max(0.f, clipMin.x)));
    const int x1 = static_cast<int>(std::ceil(std::min(static_cast<float>(width), clipMax.x)));
    const int y0 = static_cast<int>(std::floor(std::max(0.f, clipMin.y)));
    const int y1 = static_cast<int>(std::ceil(std::min(static_cast<float>(height), clipMax.y)));
    key.clipX = x0;
    key.clipY = height - y1;
    key.clipWidth = std::max(0, x1 - x0);
    key.clipHeight = std::max(0, y1 - y0);
  }
  const bool sameClip =
      !batches.empty() && batches.back().clipped == key.clipped &&
      (!key.clipped ||
       (batches.back().clipX == key.clipX && batches.back().clipY == key.clipY &&
        batches.back().clipWidth == key.clipWidth && batches.back().clipHeight == key.clipHeight));
  const bool sameTexture =
      !batches.empty() && (q.texture == kNoTexture || batches.back().texture == kNoTexture ||
                           batches.back().texture == q.texture);
  if (sameClip && sameTexture) {
    if (batches.back().texture == kNoTexture) batches.back().texture = q.texture;
    ++batches.back().quadCount;
  } else {
    key.firstQuad = QuadCount();
    key.quadCount = 1;
    batches.push_back(key);
  }
  const float mode = static_cast<float>(static_cast<int>(q.shape) + 4 * static_cast<int>(q.texel));
  const Vector2 corners[4] = {{q.min.x, q.min.y}, {q.max.x, q.min.y}, {q.max.x, q.max.y}, {q.min.x, q.max.y}};
  const Vector2 uvs[4] = {
      {q.uvMin.x, q.uvMin.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMin.x, q.uvMax.y}};
  for (int k = 0; k < 4; ++k) {
    const Vector2 local = corners[k] - q.centre;
    vertices.push_back({corners[k].x, corners[k].y, uvs[k].x, uvs[k].y, q.color.r, q.color.g, q.color.b,
                        q.color.a, q.outlineColor.r, q.outlineColor.g, q.outlineColor.b, q.outlineColor.a,
                        local.x, local.y, q.half.x, q.half.y, q.radius, q.outline, mode});
  }
}

namespace {

struct Frame {
  UiDrawList& list;
  float scale;   // screen pixels per canvas unit
  float height;  // screen height in pixels
  bool clipped = false;
  Vector2 clipMin{0, 0}, clipMax{0, 0};

  Vector2 ToScreen(Vector2 c) const { return {c.x * scale, height - c.y * scale}; }
  void Add(const UiQuad& q) { list.Add(q, clipped, clipMin, clipMax); }
};

Color Tinted(const Graphic& g, float groupAlpha) {
  const Color t = g.TintColor, s = g.StateTint;
  return {t.r * s.r, t.g * s.g, t.b * s.b, t.a * s.a * groupAlpha};
}

// An untextured rounded box or circle whose middle is large: the middle, where neither the rim nor
// the outline reaches, as a plain quad of the fill colour, and only the four bands around it worked
// out as a shape, pixel by pixel. The picture is the same; the shape's sums are left out where they
// would come to the fill anyway.
void AddShapeInParts(Frame& f, const UiQuad& q) {
  Vector2 lo, hi;
  if (q.shape == UiShape::Circle) {
    // The square inside the circle, half a pixel clear of the outline's inner edge.
    const float reach = (std::min(q.half.x, q.half.y) - q.outline - 1.f) * 0.70710678f;
    lo = q.centre - Vector2(reach);
    hi = q.centre + Vector2(reach);
  } else {
    // Deeper inside than the corner radius and half a pixel past the outline, a pixel is the fill.
    const float inset = std::ceil(std::max(q.radius, q.outline + 0.5f)) + 1.f;
    lo = q.min + Vector2(inset);
    hi = q.max - Vector2(inset);
  }
  // A draw call more costs about what the shape's sums over this many pixels do: smaller middles
  // (a bar, a button) are drawn as one shape.
  constexpr float kLeastMiddleArea = 128.f * 128.f;
  if (hi.x <= lo.x || hi.y <= lo.y || (hi.x - lo.x) * (hi.y - lo.y) < kLeastMiddleArea) {
    f.Add(q);
    return;
  }
  UiQuad middle = q;
  middle.min = lo;
  middle.max = hi;
  middle.shape = UiShape::Plain;
  f.Add(middle);
  auto band = [&](Vector2 min, Vector2 max) {
    UiQuad part = q;  // keeps the whole shape's centre and half size
    part.min = min;
    part.max = max;
    f.Add(part);
  };
  band(q.min, {q.max.x, lo.y});
  band({q.min.x, hi.y}, q.max);
  band({q.min.x, lo.y}, {lo.x, hi.y});
  band({hi.x, lo.y}, {q.max.x, hi.y});
}

void EmitImage(Frame& f, const Image& image, const UiNode& node) {
  const Color color = Tinted(image, node.alpha);
  if (color.a <= 0.f) return;
  UiRect r = node.world;
  int sprite = -1;
  if (!image.Sprite.empty()) sprite = SpriteCache::Id(image.Sprite);
  if (sprite >= 0 && image.PreserveAspect) {
    const SpriteCache::Entry* e = SpriteCache::Get(sprite);
    if (e && e->width > 0 && e->height > 0 && r.width > 0 && r.height > 0) {
      const float aspect = static_cast<float>(e->width) / static_cast<float>(e->height);
      if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
      } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
      }
    }
  }
  if (r.width <= 0 || r.height <= 0) return;
  const float fill = std::clamp(image.FillAmount, 0.f, 1.f);
  if (fill <= 0.f) return;
  UiQuad q;
  const Vector2 topLeft = f.ToScreen({r.x, r.y + r.height});
  const Vector2 bottomRight = f.ToScreen({r.x + r.width, r.y});
  q.min = topLeft;
  q.max = bottomRight;
  q.centre = (topLeft + bottomRight) * 0.5f;
  q.half = (bottomRight - topLeft) * 0.5f;
  q.max.x = q.min.x + (bottomRight.x - topLeft.x) * fill;
  q.uvMax.x = fill;
  q.color = color;
  q.outlineColor = image.OutlineColor;
  q.outlineColor.a *= node.alpha * image.StateTint.a;
  const float unit = f.scale * node.space.scale.x;  // pixels per own unit
  q.outline = std::max(0.f, image.OutlineWidth * unit);
  switch (image.ImageShape) {
    case Image::Shape::Rect:
      q.shape = q.outline > 0 ? UiShape::Rounded : UiShape::Plain;
      break;
    case Image::Shape::Rounded:
      q.shape = UiShape::Rounded;
      q.radius = std::clamp(image.CornerRadius * unit, 0.f, std::min(q.half.x, q.half.y));
      break;
    case Image::Shape::Circle:
      q.shape = UiShape::Circle;
      break;
  }
  if (sprite >= 0) {
    q.texel = UiTexel::Colour;
    q.texture = UiDrawList::kFirstSprite + sprite;
  }
  if (const auto* raw = dynamic_cast<const RawImage*>(&image); raw && raw->PictureId() > 0) {
    // A render texture's rows start at the bottom.
    q.texel = UiTexel::Colour;
    q.texture = UiDrawList::kFirstRenderTarget + raw->PictureId();
    q.uvMin.y = 1.f;
    q.uvMax.y = 0.f;
  }
  if (q.shape != UiShape::Plain && q.texel == UiTexel::None && fill >= 1.f)
    AddShapeInParts(f, q);
  else
    f.Add(q);
}

void EmitText(Frame& f, const Text& text, const UiNode& node) {
  const Color color = Tinted(text, node.alpha);
  if (color.a <= 0.f || text.Value.empty()) return;
  const TextLayoutResult& layout = text.Layout(node.size);
  if (layout.glyphs.empty()) return;
  FontLibrary& fonts = FontLibrary::Get();
  const float pixelsPerUnit = f.scale * node.space.scale.y;
  const int bucket = FontLibrary::PixelBucket(layout.fontSize * pixelsPerUnit);
  const float g = layout.fontSize / static_cast<float>(bucket);  // own units per bitmap pixel
  const GlyphAtlas& atlas = fonts.Atlas();

  // The glyphs, or with `reach` > 0 (own units) their outlines, which the font library draws as
  // glyphs of their own.
  auto emit = [&](float reach, const Color& c) {
    for (const LaidGlyph& lg : layout.glyphs) {
      const FontLibrary::Raster& r = reach > 0.f
                                         ? fonts.RasterizeOutline(lg.face, lg.index, bucket, reach / g)
                                         : fonts.Rasterize(lg.face, lg.index, bucket);
      if (!r.valid) continue;
      const float x0 = lg.pen.x + static_cast<float>(r.left) * g;
      const float y1 = lg.pen.y + static_cast<float>(r.top) * g;
      UiQuad q;
      q.min = f.ToScreen(node.space.Apply(Vector2{x0, y1}));
      q.max = f.ToScreen(node.space.Apply(Vector2{x0 + r.slot.width * g, y1 - r.slot.height * g}));
      const float aw = static_cast<float>(atlas.Width()), ah = static_cast<float>(atlas.Height());
      q.uvMin = {r.slot.x / aw, r.slot.y / ah};
      q.uvMax = {(r.slot.x + r.slot.width) / aw, (r.slot.y + r.slot.height) / ah};
      q.color = c;
      q.texel = UiTexel::Coverage;
      q.texture = UiDrawList::kGlyphTexture;
      f.Add(q);
    }
  };
  if (text.OutlineWidth > 0.f && text.OutlineColor.a > 0.f) {
    Color oc = text.OutlineColor;
    // A text fading by its tint takes its outline with it.
    oc.a *= node.alpha * text.StateTint.a * text.TintColor.a;
    // Every outline under every glyph: a glyph's outline may reach over its neighbour but never
    // over the neighbour's fill.
    emit(text.OutlineWidth, oc);
  }
  emit(0.f, color);
}

void BuildOnce(UiDrawList& list, int width, int height) {
  list.Clear();
  list.width = width;
  list.height = height;
  for (Canvas* canvas : Canvas::ActiveCanvases()) {
    Frame f{list, canvas->ScaleFactor(), static_cast<float>(height)};
    UiTree::Walk(*canvas, [&](const UiNode& node) {
      if (node.graphics.empty()) return;
      f.clipped = node.clipped;
      if (node.clipped) {
        f.clipMin = f.ToScreen({node.clip.x, node.clip.y + node.clip.height});
        f.clipMax = f.ToScreen({node.clip.x + node.clip.width, node.clip.y});
        if (node.clip.width <= 0 || node.clip.height <= 0) return;
      }
      for (Graphic* g : node.graphics) {
        if (auto* image = dynamic_cast<Image*>(g))
          EmitImage(f, *image, node);
        else if (auto* text = dynamic_cast<Text*>(g))
          EmitText(f, *text, node);
      }
    });
  }
}

}  // namespace

void BuildUiDrawList(UiDrawList& list, int width, int height) {
  // The canvases follow Screen's size; the drawer passes the same one it renders at.
  const glm::ivec2 screen = Screen::CurrentSize();
  if (screen.x != width || screen.y != height) Screen::SetCurrentSize({width, height});
  const GlyphAtlas& atlas = FontLibrary::Get().Atlas();
  const uint64_t generation = atlas.Generation();
  const int atlasWidth = atlas.Width();
  BuildOnce(list, width, height);
  // Glyphs added while building may have grown or restarted the atlas under quads already made.
  if (atlas.Generation() != generation || atlas.Width() != atlasWidth) BuildOnce(list, width, height);
}

}  // namespace af
