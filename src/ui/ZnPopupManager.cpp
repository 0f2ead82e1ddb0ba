#include "ui/ZnPopupManager.h"

#include <algorithm>
#include <string>

#include "base/Service.h"
#include "platform/core/Log.h"
#include "platform/core/TimerManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/PlayerService.h"
#include "services/ResourcesData.h"
#include "ui/KeyPanel.h"
#include "ui/PopupAnimations.h"
#include "ui/SettingPanel.h"
#include "ui/WalletPanel.h"
#include "ui/WideScreenResize.h"
#include "ui/ZnResource.h"

namespace af {

namespace {

constexpr int kOverlaySortOrder = 100;
#if !defined(ANTFEAST_RELEASE_BUILD)
constexpr int kDiagnosticsTaps = 30;
constexpr float kDiagnosticsSeconds = 30.f;
#endif

RectTransform* MakeRect(const char* name, Transform* parent) {
  auto* obj = GameObject::Create(name, parent);
  return obj->AddComponent<RectTransform>();
}

// Templates placed under the overlay canvas keep their local layout.
template <class T>
T* InstantiatePanel(std::string_view path, Transform* parent) {
  GameObject* obj = ZnResource::Instantiate(path, LoadType::BuildIn, parent);
  if (!obj) return nullptr;
  if (auto* panel = obj->GetComponentInChildren<T>(true)) return panel;
  Log::Error("the template " + std::string(path) + " has no panel component");
  return nullptr;
}

}  // namespace

std::string_view ZnPopupManager::TemplatePath(Popup type) {
  switch (type) {
    case Popup::Common:
      return "CmnPopup";
    case Popup::NormalSkinPopup:
      return "NormalSkinPopup";
    case Popup::SpecialSkinPopup:
      return "SpecialSkinPopup";
    case Popup::SelectBoxPopup:
      return "SelectBoxPopup";
    case Popup::ItemPopup:
      return "ItemPopup";
    case Popup::ConfirmationOfTermsPopup:
      return "GDPR/ConfirmationOfTermsPopup";
    case Popup::ConfigPopup:
      return "GDPR/ConfigPopup";
    case Popup::GDPRConfigPopup:
      return "GDPR/GDPRConfigPopup";
    case Popup::SoundPopup:
      return "SoundPopup";
  }
  return {};
}

void ZnPopupManager::Awake() {
  if (AwakeSingleton()) return;
  BuildOverlays();
}

// The overlay canvas, drawn over every screen, in drawing order: the settings button and the hidden
// diagnostics button, the lower counters layer, the input-block panel (which also dims the screen
// behind a popup), the popups, then the upper counters layer (the wallet and the key panel) and the
// loading indicator above them.
void ZnPopupManager::BuildOverlays() {
  auto* canvasObj = GameObject::Create("PopupCanvas", &GetTransform());
  auto* canvas = canvasObj->AddComponent<Canvas>();
  canvas->SortOrder = kOverlaySortOrder;
  canvasObj->AddComponent<RectTransform>()->StretchToParent();
  // On a screen wider than the portrait reference the overlays and popups scale by the height, as the
  // game's own canvases do, so none is cut off at the top or the bottom.
  canvasObj->AddComponent<WideScreenResize>();
  Transform* top = &canvasObj->GetTransform();

  _setting = Ref<SettingPanel>(
      InstantiatePanel<SettingPanel>(std::string(ResourcesData::UIPath) + "/SettingPanel", top));
  if (auto* s = _setting.Get()) s->Hide();

#if !defined(ANTFEAST_RELEASE_BUILD)
  // Development builds: thirty taps in the top-left corner within the first thirty seconds open the
  // ad network's diagnostics. Release builds have no such corner.
  auto* diag = MakeRect("ShowMaxMenuButton", top);
  diag->AnchorMin = diag->AnchorMax = {0.f, 1.f};
  diag->Pivot = {0.f, 1.f};
  diag->SizeDelta = {160, 160};
  auto* diagImage = diag->GetGameObject().AddComponent<Image>();
  diagImage->TintColor = {0, 0, 0, 0};  // invisible, but it takes the taps
  _showMaxMenuBtn = Ref<Button>(diag->GetGameObject().AddComponent<Button>());
#endif

  auto* below = MakeRect("CountersBelowPopups", top);
  below->StretchToParent();
  _countersBelow = Ref<GameObject>(&below->GetGameObject());

  auto* block = MakeRect("InputBlockPanel", top);
  block->StretchToParent();
  block->GetGameObject().AddComponent<Image>()->TintColor = {0.02f, 0.04f, 0.1f, 0.55f};
  _inputBlockPanel = Ref<GameObject>(&block->GetGameObject());
  block->GetGameObject().SetActive(false);

  auto* root = MakeRect("PopupRoot", top);
  root->StretchToParent();
  _rootObject = Ref<GameObject>(&root->GetGameObject());

  auto* above = MakeRect("CountersAbovePopups", top);
  above->StretchToParent();
  _countersAbove = Ref<GameObject>(&above->GetGameObject());
  Transform* counters = &above->GetTransform();
  _wallet = Ref<WalletPanel>(
      InstantiatePanel<WalletPanel>(std::string(ResourcesData::UIPath) + "/WalletPanel", counters));
  if (auto* w = _wallet.Get()) w->Hide();
  _key =
      Ref<KeyPanel>(InstantiatePanel<KeyPanel>(std::string(ResourcesData::UIPath) + "/KeyPanel", counters));
  if (auto* k = _key.Get()) k->Hide();

  auto* loading = MakeRect("Loading", top);
  loading->StretchToParent();
  loading->GetGameObject().AddComponent<Image>()->TintColor = {0, 0, 0, 0.35f};
  auto* ring = MakeRect("Spinner", &loading->GetTransform());
  ring->SizeDelta = {160, 160};
  auto* ringImage = ring->GetGameObject().AddComponent<Image>();
  ringImage->ImageShape = Image::Shape::Circle;
  ringImage->TintColor = {1, 1, 1, 0.0f};
  ringImage->OutlineWidth = 18;
  ringImage->OutlineColor = {1, 1, 1, 0.95f};
  auto* dot = MakeRect("Dot", &ring->GetTransform());
  dot->AnchorMin = dot->AnchorMax = {0.5f, 1.f};
  dot->SizeDelta = {40, 40};
  auto* dotImage = dot->GetGameObject().AddComponent<Image>();
  dotImage->ImageShape = Image::Shape::Circle;
  dotImage->TintColor = {1.f, 0.78f, 0.2f, 1.f};
  _loading = Ref<GameObject>(&loading->GetGameObject());
}

void ZnPopupManager::Start() {
  // The loading indicator is hidden on the first frame, and the diagnostics button works for the
  // first 30 seconds only.
  HideLoading();
#if !defined(ANTFEAST_RELEASE_BUILD)
  if (auto* b = _showMaxMenuBtn.Get())
    Disposables().Add(b->OnClick().Subscribe([this] { OnTapShowMaxMenu(); }));
  Disposables().Add(TimerManager::Default().Timer(kDiagnosticsSeconds, WeakLife(Life()), [this] {
    _isValidShowMaxMenu = false;
    if (auto* b = _showMaxMenuBtn.Get()) b->GetGameObject().SetActive(false);
  }));
#else
  _isValidShowMaxMenu = false;
#endif
}

#if !defined(ANTFEAST_RELEASE_BUILD)
void ZnPopupManager::OnTapShowMaxMenu() {
  ++_tapShowMaxMenuCount;
  if (_tapShowMaxMenuCount < kDiagnosticsTaps || !_isValidShowMaxMenu) return;
  Service::Ad().ShowMediationDebugger();
  Service::Analytics().SendShowMaxDebugMenuEvent();
}
#endif

// A popup made without the wallet gets the top of the screen to itself: the counters go under the
// dimming panel while it is the topmost, and come back above once it has gone.
void ZnPopupManager::LateUpdate() {
  BasePopup* top = Top();
  const bool below = top && !top->withWallet_;
  if (below == countersBelow_) return;
  GameObject* layer = below ? _countersBelow.Get() : _countersAbove.Get();
  if (!layer) return;
  countersBelow_ = below;
  for (GameObject* panel : {_wallet.Get() ? &_wallet.Get()->GetGameObject() : nullptr,
                            _key.Get() ? &_key.Get()->GetGameObject() : nullptr})
    if (panel) panel->GetTransform().SetParent(&layer->GetTransform(), false);
}

Transform* ZnPopupManager::Root() const {
  auto* r = _rootObject.Get();
  return r ? &r->GetTransform() : nullptr;
}

BasePopup* ZnPopupManager::CreatePopup(Popup type, bool wallet) {
  if (auto* block = _inputBlockPanel.Get()) block->SetActive(true);
  const std::string path = std::string(ResourcesData::PopupPath) + "/" + std::string(TemplatePath(type));
  if (!ZnResource::Exists(path)) {
    Log::Error("popup template " + path + " cannot be loaded");
    // Nothing opened: the panel goes again unless another popup is still up.
    if (popupCount_ == 0)
      if (auto* block = _inputBlockPanel.Get()) block->SetActive(false);
    return nullptr;
  }
  if (wallet)
    if (auto* w = _wallet.Get()) w->Show();
  GameObject* obj = ZnResource::Instantiate(path, LoadType::BuildIn, Root());
  BasePopup* popup = obj ? obj->GetComponent<BasePopup>() : nullptr;
  if (!popup) {
    Log::Error("popup template " + path + " has no popup component");
    if (obj) World::Get().Destroy(obj);
    if (popupCount_ == 0)
      if (auto* block = _inputBlockPanel.Get()) block->SetActive(false);
    return nullptr;
  }
  popup->type_ = type;
  popup->withWallet_ = wallet;
  PopupAnimations::AddDefaults(*popup);
  IncreaseCount(popup);
  return popup;
}

void ZnPopupManager::IncreaseCount(BasePopup* popup) {
  ++popupCount_;
  _displayedStack.emplace_back(popup);
  if (auto* block = _inputBlockPanel.Get()) block->SetActive(true);
}

void ZnPopupManager::DecreaseCount() {
  popupCount_ = std::max(popupCount_ - 1, 0);
  // The panel stays up while any popup is still open.
  if (popupCount_ == 0) {
    if (auto* block = _inputBlockPanel.Get()) block->SetActive(false);
  }
  ZnResource::UnloadUnusedAssets();
}

void ZnPopupManager::RemoveAll() {
  popupCount_ = 0;
  while (!_displayedStack.empty()) {
    Ref<BasePopup> p = _displayedStack.back();
    _displayedStack.pop_back();
    if (auto* popup = p.Get()) World::Get().Destroy(&popup->GetGameObject());
  }
  if (auto* block = _inputBlockPanel.Get()) block->SetActive(false);
  ZnResource::UnloadUnusedAssets();
}

void ZnPopupManager::ShowLoading() {
  if (auto* l = _loading.Get()) l->SetActive(true);
}
void ZnPopupManager::HideLoading() {
  if (auto* l = _loading.Get()) l->SetActive(false);
}
bool ZnPopupManager::IsLoading() const {
  auto* l = _loading.Get();
  return l && l->ActiveSelf();
}

void ZnPopupManager::ShowWallet() {
  auto* w = _wallet.Get();
  if (!w) return;
  w->Init(Service::Player().Coin(), Service::Player().Diamond());
  w->Show();
}
void ZnPopupManager::HideWallet() {
  if (auto* w = _wallet.Get()) w->Hide();
}
bool ZnPopupManager::IsWalletShown() const {
  auto* w = _wallet.Get();
  return w && w->IsShown();
}

void ZnPopupManager::ShowKey(int keyCount) {
  auto* k = _key.Get();
  if (!k) return;
  k->Init(keyCount);
  k->Show();
}
void ZnPopupManager::HideKey() {
  if (auto* k = _key.Get()) k->Hide();
}

void ZnPopupManager::ShowSetting() {
  if (auto* s = _setting.Get()) s->Show();
}
void ZnPopupManager::HideSetting() {
  if (auto* s = _setting.Get()) s->Hide();
}

bool ZnPopupManager::IsInputBlocked() const {
  auto* b = _inputBlockPanel.Get();
  return b && b->ActiveSelf();
}

std::vector<BasePopup*> ZnPopupManager::OpenPopups() const {
  std::vector<BasePopup*> open;
  for (const auto& p : _displayedStack)
    if (auto* popup = p.Get(); popup && !popup->IsDestroyed()) open.push_back(popup);
  return open;
}

BasePopup* ZnPopupManager::Top() const {
  auto open = OpenPopups();
  return open.empty() ? nullptr : open.back();
}

}  // namespace af
