#include "platform/storage/Durability.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

// The copying itself is the page's (platform/web/pre.js): one copy at a time, since two at once could
// interleave and store a mix, and one more after it when writes came in meanwhile.
// clang-format off
EM_JS(void, af_durability_sync, (), { Module['afPersist'](); });
// clang-format on

namespace af::Durability {

void FilesChanged() {
  af_durability_sync();
}

}  // namespace af::Durability

#else

namespace af::Durability {

void FilesChanged() {}

}  // namespace af::Durability

#endif
