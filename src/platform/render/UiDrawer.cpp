#include "platform/render/UiDrawer.h"

namespace af {

UiDrawer::UiDrawer() = default;
UiDrawer::~UiDrawer() = default;
void UiDrawer::Draw(int, int) {}
void UiDrawer::Release() {}

}  // namespace af
