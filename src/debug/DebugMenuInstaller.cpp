#include "debug/DebugMenuInstaller.h"

#include "debug/Ad.h"
#include "debug/Crashlytics.h"
#include "debug/DebugPresenter.h"
#include "debug/InGame.h"
#include "debug/MainMenu.h"
#include "debug/ManualTimeMenu.h"
#include "debug/MasterData.h"
#include "debug/Player.h"
#include "debug/Time.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/sdk/DesktopCrashReportingSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/SafeAreaPadding.h"

namespace af::debug_menu {

namespace {

RectTransform* AddRect(GameObject& obj) {
  return obj.AddComponent<RectTransform>();
}

// The opening button: small, dim, in the top left corner, out of the way of the HUD.
Button* MakeButton(GameObject& parent) {
  GameObject* obj = GameObject::Create("DebugButton", &parent.GetTransform());
  RectTransform* rect = AddRect(*obj);
  rect->AnchorMin = rect->AnchorMax = rect->Pivot = {0.f, 1.f};
  rect->AnchoredPosition = {16.f, -16.f};
  rect->SizeDelta = {84.f, 84.f};
  auto* image = obj->AddComponent<Image>();
  image->ImageShape = Image::Shape::Rounded;
  image->CornerRadius = 18.f;
  image->TintColor = {0.1f, 0.1f, 0.12f, 0.45f};
  auto* button = obj->AddComponent<Button>();

  GameObject* label = GameObject::Create("Label", &obj->GetTransform());
  AddRect(*label)->StretchToParent();
  auto* text = label->AddComponent<Text>();
  text->Value = "≡";
  text->Font = "LatinBold";
  text->FontSize = 56.f;
  text->TintColor = {1.f, 1.f, 1.f, 0.8f};
  return button;
}

template <class T>
T* AddPage(GameObject& overlay, const char* name) {
  return GameObject::Create(name, &overlay.GetTransform())->AddComponent<T>();
}

}  // namespace

GameObject* Install(std::shared_ptr<ICrashReportingSdk> crashReporting) {
  if (auto* existing = World::Get().FindObjectOfType<DebugPresenter>()) return &existing->GetGameObject();

  GameObject* overlay = GameObject::Create("DebugMenu");
  World::Get().DontDestroyOnLoad(*overlay);
  auto* canvas = overlay->AddComponent<Canvas>();
  canvas->SortOrder = kSortOrder;
  // Halfway between matching the width and the height, so the lists keep a usable size in a
  // portrait and a landscape window alike.
  canvas->MatchWidthOrHeight = 0.5f;

  // The button and the lists keep clear of notches and system bars.
  GameObject* safeArea = GameObject::Create("SafeArea", &overlay->GetTransform());
  AddRect(*safeArea)->StretchToParent();
  safeArea->AddComponent<SafeAreaPadding>();
  Button* button = MakeButton(*safeArea);
  // The lists go above the button; the root itself takes no presses, so the game stays playable.
  GameObject* root = GameObject::Create("Root", &safeArea->GetTransform());
  AddRect(*root)->StretchToParent();

  auto* manual = AddPage<ManualTimeMenu>(*overlay, "ManualTimeMenu");
  manual->SetRoot(root);
  auto* time = AddPage<Time>(*overlay, "Time");
  time->_manualTimeMenu = manual;
  auto* crash = AddPage<Crashlytics>(*overlay, "Crashlytics");
  crash->Reporter = crashReporting ? std::move(crashReporting) : std::make_shared<DesktopCrashReportingSdk>();

  auto* menu = overlay->AddComponent<MainMenu>();
  menu->_btn = button;
  menu->SetRoot(root);
  menu->Menus = {AddPage<Ad>(*overlay, "Ad"),
                 crash,
                 AddPage<InGame>(*overlay, "InGame"),
                 time,
                 AddPage<MasterData>(*overlay, "MasterData"),
                 AddPage<Player>(*overlay, "Player")};
  overlay->AddComponent<DebugPresenter>();
  return overlay;
}

}  // namespace af::debug_menu
