#include "app/scenes/Scenes.h"

#include <string>

#include "app/scenes/InGameScene.h"
#include "app/scenes/SkinScene.h"
#include "boot/LoadingPresenter.h"
#include "boot/LoadingView.h"
#include "boot/ZnGameManager.h"
#include "data/ZnDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "services/GlobalSceneName.h"
#include "ui/ErrorPopupManager.h"
#include "ui/ZnPopupManager.h"

namespace af {

namespace {

void BuildLoading() {
  // The managers live on their own objects so that a second copy, brought in when the Loading
  // scene is loaded again, removes only itself.
  GameObject::Create("ZnGameManager")->AddComponent<ZnGameManager>();
  GameObject::Create("ZnDataManager")->AddComponent<ZnDataManager>();
  GameObject::Create("ZnPopupManager")->AddComponent<ZnPopupManager>();
  GameObject::Create("ErrorPopupManager")->AddComponent<ErrorPopupManager>();
  GameObject::Create("LoadingPresenter")->AddComponent<LoadingPresenter>();
  LoadingView::Create();
}

void BuildInGame() {
  GameObject::Create("InGame");
  InGameScene::Build();
}

void BuildSkin() {
  GameObject::Create("Skin");
  SkinScene::Build();
}

}  // namespace

void RegisterGameScenes() {
  SceneManager::RegisterScene(std::string(GlobalSceneName::Loading), BuildLoading);
  SceneManager::RegisterScene(std::string(GlobalSceneName::InGame), BuildInGame);
  SceneManager::RegisterScene(std::string(GlobalSceneName::Skin), BuildSkin);
}

}  // namespace af
