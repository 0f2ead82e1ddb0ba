#include "platform/core/Application.h"

#include <atomic>

namespace af {

namespace {
// Atomic so that a signal handler or a worker thread may ask for the quit.
std::atomic<bool> g_quitRequested{false};
}  // namespace

void Application::Quit() {
  g_quitRequested = true;
}
bool Application::IsQuitRequested() {
  return g_quitRequested;
}
void Application::ResetQuit() {
  g_quitRequested = false;
}

}  // namespace af
