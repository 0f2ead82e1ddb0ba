/*
 * Fits the concrete outside services to the interfaces that the slots hold. ServiceSlot supplies
 * ownership and access, and each class below adds only the overrides its interface asks for,
 * passing arguments and results through unchanged. No state is kept here besides the owned
 * service.
 */
#pragma once
// The real outside services behind the game manager's interface slots. Each adapter owns its
// service and forwards the operations the boot calls; `Impl()` reaches the whole service.
#include <memory>

#include "boot/ServiceInterfaces.h"
#include "outside/AnalyticsService.h"
#include "outside/FirebaseService.h"
#include "outside/PushService.h"
#include "outside/ReviewService.h"
#include "outside/ads/AdService.h"
#include "ui/GDPRService.h"

namespace af {

// Derives from the interface itself, so one object is both the slot's content and the service's
// owner. Destroying it through the interface's virtual destructor destroys the service too.
template <class Interface, class T>
class ServiceSlot : public Interface {
 public:
  // The pointer must not be null: Impl() and the forwarding calls dereference it without a test.
  explicit ServiceSlot(std::unique_ptr<T> impl) : impl_(std::move(impl)) {}
  T& Impl() { return *impl_; }

 protected:
  std::unique_ptr<T> impl_;
};

class AnalyticsSlot : public ServiceSlot<IAnalyticsService, AnalyticsService> {
 public:
  using ServiceSlot::ServiceSlot;
  void InitAnalyticsSDK() override { impl_->InitAnalyticsSDK(); }
  void SendEvent(std::string_view name) override { impl_->SendEvent(name); }
  // Hands the service's own routine to the caller, who does the waiting; the adapter adds no
  // time-out.
  Routine RemoteConfigsReady() override { return impl_->RemoteConfigsReady(); }
  void IncreaseAppStartCount() override { impl_->IncreaseAppStartCount(); }
  std::string GetRemoteConfigValue(std::string_view key, std::string_view def) override {
    return impl_->GetRemoteConfigValue(key, def);
  }
  void SetMasterEnvCustomDimension01(std::string_view env) override { impl_->SetMasterEnvCustomDimension01(env); }
  void SetMasterEnvCustomDimension02(std::string_view env) override { impl_->SetMasterEnvCustomDimension02(env); }
};

class FirebaseSlot : public ServiceSlot<IFirebaseService, FirebaseService> {
 public:
  using ServiceSlot::ServiceSlot;
  void InitFirebaseSDK() override { impl_->InitFirebaseSDK(); }
  Routine RemoteConfigsReady() override { return impl_->RemoteConfigsReady(); }
  std::string GetRemoteConfigValue(std::string_view key) override { return impl_->GetRemoteConfigValue(key); }
};

class PushSlot : public ServiceSlot<IPushService, PushService> {
 public:
  using ServiceSlot::ServiceSlot;
  void DeleteLocalPush() override { impl_->DeleteLocalPush(); }
  void SetSubscribe(bool s) override { impl_->SetSubscribe(s); }
  void SetLocalPush() override { impl_->SetLocalPush(); }
};

// The interface declares no operations, so the inherited constructor and Impl() are all this one
// needs.
class ReviewSlot : public ServiceSlot<IReviewService, ReviewService> {
 public:
  using ServiceSlot::ServiceSlot;
};

class AdSlot : public ServiceSlot<IAdService, AdService> {
 public:
  using ServiceSlot::ServiceSlot;
  void LoadAdOnBoot() override { impl_->LoadAdOnBoot(); }
  void SetUserConsent(bool share) override { impl_->SetUserConsent(share); }
};

class GDPRSlot : public ServiceSlot<IGDPRService, GDPRService> {
 public:
  using ServiceSlot::ServiceSlot;
  // May be const because a const unique_ptr still gives access to a non-const service.
  bool IsGDPRTimeZone() const override { return impl_->IsGDPRTimeZone(); }
};

}  // namespace af
