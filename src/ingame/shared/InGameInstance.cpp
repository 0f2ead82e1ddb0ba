/*
 * Owns the single current session instance in a function-local static, which Initialize replaces,
 * Reset empties and the other calls reach through I().
 */
#include "ingame/shared/InGameInstance.h"

#include <memory>
#include <utility>

namespace af {

namespace {
std::unique_ptr<InGameInstance>& Current() {
  static std::unique_ptr<InGameInstance> instance;
  return instance;
}
}  // namespace

InGameInstance* InGameInstance::I() {
  return Current().get();
}

void InGameInstance::Initialize(Ref<::af::InGamePresenter> presenter) {
  auto next = std::make_unique<InGameInstance>();
  next->InGamePresenter = std::move(presenter);
  // This destroys the previous instance, so no pointer from I() may be kept across it.
  Current() = std::move(next);
}

void InGameInstance::SetPlayerPresenter(Ref<::af::CharacterPresenter> presenter, Ref<ILeader> leader) {
  if (auto* instance = I()) {
    instance->PlayerPresenter = std::move(presenter);
    instance->Leader = std::move(leader);
  }
}

void InGameInstance::Reset() {
  Current().reset();
}

}  // namespace af
