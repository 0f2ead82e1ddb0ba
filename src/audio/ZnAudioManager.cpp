#include "audio/ZnAudioManager.h"

#include "platform/core/GameObject.h"

namespace af {

ZnAudioManager* ZnAudioManager::CreateFromTemplate() {
  auto* obj = GameObject::Create("ZnAudioManager");
  return obj->AddComponent<ZnAudioManager>();
}

}  // namespace af
