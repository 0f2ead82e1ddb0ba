/*
 * Holds one ground height in file scope, shared by all shadows.
 */
#include "platform/render/BlobShadow.h"

namespace af {

namespace {
float groundHeight = 0.f;
}  // namespace

float BlobShadow::GroundHeight() {
  return groundHeight;
}

void BlobShadow::SetGroundHeight(float y) {
  groundHeight = y;
}

}  // namespace af
