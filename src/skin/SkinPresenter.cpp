#include "skin/SkinPresenter.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "base/Service.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "services/GlobalSceneName.h"
#include "services/PlayerService.h"
#include "services/ResourcesData.h"
#include "services/SkinService.h"
#include "skin/SkinView.h"
#include "ui/ZnPopupManager.h"

namespace af {

namespace {

// The worn leader skin; an id without an entry (a master that dropped it) falls back to the first
// leader skin the player owns (the first of all only when none is owned), so the screen can still
// open without handing out a skin.
SkinEntity OpeningSkin() {
  auto& skins = Service::Skin();
  if (auto skin = skins.GetSkinEntity(Service::Player().PlayerSkinId());
      skin && skin->SkinType != SkinType::Item)
    return *skin;
  const auto normal = skins.GetSkinTypeList(SkinType::Normal);
  for (const SkinEntity& skin : normal)
    if (skins.IsPlayerUnlock(skin.Id)) return skin;
  if (!normal.empty()) return normal.front();
  Log::Error("skin screen: the worn skin has no entry and there is no leader skin");
  return SkinEntity{};
}

}  // namespace

void SkinPresenter::Start() {
  if (auto* popups = ZnPopupManager::Instance()) {
    popups->HideKey();
    popups->ShowWallet();
  }
  _model = std::make_unique<SkinSceneModel>(OpeningSkin());
  Ref<SkinPresenter> self(this);
  SkinView* view = _view.Get();
  if (view)
    view->Init(_model->Skin(), [self](const SkinEntity& skin) {
      if (SkinPresenter* p = self.Get()) p->ChangeSkin(skin);
    });
  // Runs at once for the opening entry, then for every change.
  Disposables().Add(_model->SkinReactiveProperty().Subscribe([self](const SelectedSkin& selected) {
    if (SkinPresenter* p = self.Get()) p->OnSelect(selected.Skin);
  }));
  if (!view) return;
  if (Button* b = view->UnlockSkinBtn.Get())
    Disposables().Add(b->OnClick().Subscribe([self] {
      if (SkinPresenter* p = self.Get()) p->UnlockSkin();
    }));
  if (Button* b = view->UnlockItemBtn.Get())
    Disposables().Add(b->OnClick().Subscribe([self] {
      if (SkinPresenter* p = self.Get()) p->UnlockItem();
    }));
  if (Button* b = view->BackBtn.Get())
    Disposables().Add(b->OnClick().Subscribe([self] {
      if (SkinPresenter* p = self.Get()) p->Back();
    }));
}

void SkinPresenter::ChangeSkin(const SkinEntity& skin) {
  if (_model) _model->SetSkin(skin);
}

void SkinPresenter::UnlockSkin() {
  if (auto gacha = Service::Skin().GetGachaSkin(SkinType::Normal)) ChangeSkin(*gacha);
}

void SkinPresenter::UnlockItem() {
  if (auto gacha = Service::Skin().GetGachaSkin(SkinType::Item)) ChangeSkin(*gacha);
}

void SkinPresenter::Back() {
  if (leaving_) return;
  leaving_ = true;
  SceneManager::LoadScene(std::string(GlobalSceneName::InGame));
}

void SkinPresenter::OnSelect(const SkinEntity& skin) {
  auto& player = Service::Player();
  {
    // Owning and wearing are one commit: a process that dies in between keeps neither.
    auto action = player.BeginAction();
    Service::Skin().CreatePlayerSkin(skin.Id);
    if (skin.SkinType == SkinType::Item)
      player.SetPlayerItemId(skin.Id);
    else
      player.SetPlayerSkinId(skin.Id);
  }
  SkinView* view = _view.Get();
  switch (skin.SkinType) {
    case SkinType::Special:
      MakeSkinObject(skin);
      if (view) view->UpdateSpecialSkinView(skin);
      break;
    case SkinType::Normal:
      MakeSkinObject(skin);
      if (view) view->UpdateNormalSkinView(skin);
      break;
    default:
      // An item changes what is worn, not the model on the stage.
      if (view) view->UpdateItemView(skin);
      break;
  }
}

void SkinPresenter::MakeSkinObject(const SkinEntity& skin) {
  if (!_model) return;
  if (GameObject* old = _model->SkinObject.Get()) World::Get().Destroy(old);
  _model->SkinObject = nullptr;
  GameObject* stage = _stage.Get();
  const std::string path = std::string(ResourcesData::SkinPath) + "/" + skin.Name.value_or("");
  GameObject* obj = Resources::Instantiate(path, stage ? &stage->GetTransform() : nullptr);
  if (!obj) return;
  // Facing the camera, turned a little to one side so the model shows its shape.
  obj->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(205.f), Vector3(0.f, 1.f, 0.f)));
  _model->SkinObject = Ref<GameObject>(obj);
}

}  // namespace af
