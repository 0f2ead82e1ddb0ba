/*
 * Keeps the current session's instance in one function-local owner, through which it is created,
 * read, given its leader and reset.
 */
#include "ingame/session/InGameInstance.h"

#include <memory>

#include "ingame/character/CharacterPresenter.h"
#include "ingame/session/InGamePresenter.h"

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

void InGameInstance::Initialize(::af::InGamePresenter* presenter) {
  // The new instance has its presenter before it becomes current, and starts without a leader.
  // Replacing destroys the old one, so pointers from I() must not be kept.
  auto next = std::make_unique<InGameInstance>();
  next->InGamePresenter = Ref<::af::InGamePresenter>(presenter);
  Current() = std::move(next);
}

void InGameInstance::SetPlayerPresenter(::af::CharacterPresenter* leader) {
  if (auto* instance = I()) instance->PlayerPresenter = Ref<::af::CharacterPresenter>(leader);
}

void InGameInstance::Reset() {
  Current().reset();
}

}  // namespace af
