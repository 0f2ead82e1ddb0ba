#include "outside/AttManager.h"

namespace af {

Routine AttManager::ShowAttPopup() {
  co_await WaitFrames(1);
}

}  // namespace af
