/*
 * Raises width and height to at least 1 and numbers the textures upward from 1.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace af {

namespace {
int nextId = 1;
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(1, width)), height_(std::max(1, height)), depthBits_(depthBits), id_(nextId++) {}

}  // namespace af
