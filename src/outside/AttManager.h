#pragma once
// Tracking consent. The boot waits on ShowAttPopup; a consent request's outcome reaches the
// subscribers of AttPopupAsObservable. The platform answers with a status name; on this platform the
// answer comes from a setting ("tracking_consent": authorized, denied, restricted or not_determined),
// so each outcome can be tried.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/ZnSingletonComponent.h"
#include "platform/codec/Result.h"
#include "platform/core/Disposable.h"
#include "platform/core/Routine.h"
#include "platform/core/Subject.h"
#include "platform/sdk/ITrackingConsent.h"

namespace af {

enum class AttStatus { AUTHORIZED = 0, DENIED = 1, OTHER = 2 };

std::string_view ToString(AttStatus status);

struct AttStatusDto {
  AttStatus attStatus = AttStatus::AUTHORIZED;
  bool isAuthorizationTriggered = false;
};

// Scene-singleton base: I() is the live instance, or one made from the resource template
// T::kTemplatePath when there is none; as with every scene singleton, a second instance destroys its
// own object and the kept one survives scene loads.
template <class T>
class AttSingletonComponent : public ZnSingletonComponent<T> {
 public:
  static T* I() {
    if (T* found = ZnSingletonComponent<T>::Instance()) return found;
    return T::CreateFromTemplate();
  }
  // The live instance, or null; never makes one.
  static T* Existing() { return ZnSingletonComponent<T>::Instance(); }
};

class AttManager : public AttSingletonComponent<AttManager> {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/AttManager";
  static AttManager* CreateFromTemplate();

  // The platform's consent service; a desktop one answering "authorized" until one is set. Null
  // restores that default.
  static void SetPlatform(std::shared_ptr<ITrackingConsent> platform);
  static ITrackingConsent& Platform();

  // Waits a frame, then asks the platform for consent; ends once the request was made.
  Routine ShowAttPopup();
  AttStatus GetAttStatus() const { return _attStatus; }
  std::string GetIdfa();
  float GetIosVersion();
  // Opens the system's tracking settings; the flag stays up until the app comes back.
  void OpenTrackingSettings();
  bool IsOpenTrackingSettings() const { return _isOpenTrackingSettings; }
  // Asks the platform; its answer goes to OnRequestAuthorizationFinished.
  void OnAttRequest();
  // The platform's answer by name: stored and reported to the subscribers. A name that is no
  // status is refused with the reason; the stored status stays and nothing is reported.
  Result<AttStatus> OnRequestAuthorizationFinished(const std::string& status);

  // Read-only view of the outcomes of consent requests.
  class AttPopupStream {
   public:
    explicit AttPopupStream(Subject<AttStatusDto>& subject) : subject_(subject) {}
    [[nodiscard]] Disposable Subscribe(std::function<void(const AttStatusDto&)> onNext) {
      return subject_.Subscribe(std::move(onNext));
    }

   private:
    Subject<AttStatusDto>& subject_;
  };
  AttPopupStream AttPopupAsObservable() { return AttPopupStream(_attPopupSubject); }

  // The app went to the background (true) or came back (false).
  void OnApplicationPause(bool paused);

 private:
  AttStatus _attStatus = AttStatus::AUTHORIZED;
  bool _isOpenTrackingSettings = false;
  Subject<AttStatusDto> _attPopupSubject;
};

// The component factory of the "Prefabs/AttManager" template.
void RegisterOutsideComponents();

}  // namespace af
