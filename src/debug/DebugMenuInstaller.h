#pragma once
// Puts the debug menu into the running app: an overlay of its own, above the game, the popups and the
// advert cards, kept across scene loads, with a small button in the top left corner that opens the
// list of pages, and the keyboard shortcuts. Development builds only.
#include <memory>

namespace af {

class GameObject;
class ICrashReportingSdk;

namespace debug_menu {

// The canvas order of the overlay.
inline constexpr int kSortOrder = 2000;

// Builds the overlay once (a second call returns the first one's) and returns its root object. The
// test crash goes to `crashReporting`, or to the desktop's crash_reports.jsonl in the data directory.
// The prefab factories (RegisterDebugComponents) must be registered first.
GameObject* Install(std::shared_ptr<ICrashReportingSdk> crashReporting = nullptr);

}  // namespace debug_menu
}  // namespace af
