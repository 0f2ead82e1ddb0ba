/*
 * Asks the platform for tracking consent and turns its text answer into a status that is stored
 * and published. Requests go through one platform service shared by the whole process, and the
 * answer comes back by callback, possibly after the manager is gone. The manager is built from a
 * resource template, with a bare object as the fallback.
 */
#include "outside/AttManager.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/DesktopTrackingConsent.h"

namespace af {

namespace {
// A function-local static is created on first use, so a platform can be set before any manager
// exists.
std::shared_ptr<ITrackingConsent>& PlatformSlot() {
  static std::shared_ptr<ITrackingConsent> platform;
  return platform;
}
}  // namespace

std::string_view ToString(AttStatus status) {
  switch (status) {
    case AttStatus::AUTHORIZED:
      return "AUTHORIZED";
    case AttStatus::DENIED:
      return "DENIED";
    case AttStatus::OTHER:
      return "OTHER";
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return "?";
}

AttManager* AttManager::CreateFromTemplate() {
  GameObject* object = Resources::Instantiate(kTemplatePath);
  AttManager* manager = object ? object->GetComponent<AttManager>() : nullptr;
  // Null covers both cases: the template could not be instantiated, or its object has no such
  // component.
  if (!manager) {
    // The template is part of the packaged resources; without it the manager still has to exist.
    Log::Error("the template " + std::string(kTemplatePath) + " holds no AttManager; making a bare one");
    manager = GameObject::Create("AttManager")->AddComponent<AttManager>();
  }
  return manager;
}

void AttManager::SetPlatform(std::shared_ptr<ITrackingConsent> platform) {
  PlatformSlot() = std::move(platform);
}

// The reference is good only while the slot holds this platform; SetPlatform may destroy it, so
// fetch it anew for each use.
ITrackingConsent& AttManager::Platform() {
  auto& slot = PlatformSlot();
  if (!slot) slot = std::make_shared<DesktopTrackingConsent>();
  return *slot;
}

Routine AttManager::ShowAttPopup() {
  co_await WaitFrames(1);
  OnAttRequest();
}

std::string AttManager::GetIdfa() {
  return Platform().AdvertisingIdentifier();
}

float AttManager::GetIosVersion() {
  return Platform().SystemVersion();
}

void AttManager::OpenTrackingSettings() {
  _isOpenTrackingSettings = true;
  Platform().OpenTrackingSettings();
}

void AttManager::OnAttRequest() {
  WeakLife life = WeakLife(GetGameObject().Life());
  Platform().RequestAuthorization([this, life](const std::string& status) {
    // The callback holds a raw this, so the object's life is checked before any member is touched.
    if (!IsAlive(life)) return;
    if (auto parsed = OnRequestAuthorizationFinished(status); !parsed)
      Log::Error("tracking consent: " + parsed.Error());
  });
}

Result<AttStatus> AttManager::OnRequestAuthorizationFinished(const std::string& status) {
  AttStatus parsed;
  if (status == "AUTHORIZED")
    parsed = AttStatus::AUTHORIZED;
  else if (status == "DENIED")
    parsed = AttStatus::DENIED;
  else if (status == "OTHER")
    parsed = AttStatus::OTHER;
  else
    return Fail("the platform answered \"" + status +
                "\", which is no tracking status (AUTHORIZED, DENIED, OTHER)");
  // Stored before the subscribers are told, so one that calls GetAttStatus from its handler sees
  // the new status. The second field of the report is true only for AUTHORIZED.
  _attStatus = parsed;
  _attPopupSubject.OnNext(AttStatusDto{parsed, parsed == AttStatus::AUTHORIZED});
  return parsed;
}

void AttManager::OnApplicationPause(bool paused) {
  // Going to the background leaves the flag up, as opening the settings can itself cause that; the
  // return lowers it.
  if (!paused && _isOpenTrackingSettings) _isOpenTrackingSettings = false;
}

void RegisterOutsideComponents() {
  ComponentRegistry::Register("AttManager",
                              [](GameObject& owner, const PrefabProps&, PrefabContext&) -> Component* {
                                return owner.AddComponent<AttManager>();
                              });
}

}  // namespace af
