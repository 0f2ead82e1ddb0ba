#include "app/scenes/InstallSkinLook.h"

#include <optional>

#include "base/Service.h"
#include "ingame/ants/MinionAnt.h"
#include "ingame/ants/MinionAnts.h"
#include "ingame/character/CharacterView.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "progression/Tutorial.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"
#include "services/StageService.h"
#include "skin/BoxGameOpener.h"
#include "skin/SkinEntryButton.h"
#include "skin/SkinLook.h"
#include "ui/SafeAreaPadding.h"
#include "ui/WideScreenResize.h"

namespace af {

namespace {

std::optional<SkinLookData> LookOf(int32_t skinId, SkinType type) {
  const std::optional<SkinEntity> skin = Service::Skin().GetSkinEntity(skinId);
  if (!skin) return std::nullopt;
  // An item id that names a leader skin (or the other way round) dresses nothing from the wrong slot.
  const bool isItem = skin->SkinType == SkinType::Item;
  if (isItem != (type == SkinType::Item)) return std::nullopt;
  return SkinLook::Read(skin->Name.value_or(""));
}

// Dresses the leader in the worn look; the crowd's ants already out are dressed again, and those taken
// from the pool later on their way out.
void DressLeader(GameObject& leader) {
  auto& player = Service::Player();
  const std::optional<SkinLookData> skin = LookOf(player.PlayerSkinId(), SkinType::Normal);
  const std::optional<SkinLookData> item = LookOf(player.PlayerItemId(), SkinType::Item);
  if (!skin && !item) return;
  const SkinLookData look = SkinLookData::Combine(skin.value_or(SkinLookData{}), item ? &*item : nullptr);

  if (auto* view = leader.GetComponentInChildren<CharacterView>(true)) {
    if (GameObject* model = view->_ant.Get()) SkinLook::Dress(*model, look);
    if (look.HasColors) {
      view->NormalBodyColor = look.Body;
      view->NormalHeadColor = look.Head;
    }
  }
  auto* crowd = World::Get().FindObjectOfType<MinionAnts>(true);
  if (!crowd) return;
  if (!look.Crowd) {
    crowd->DressAnt = nullptr;
    return;
  }
  const SkinLookData crowdLook = look.ForCrowd();
  crowd->DressAnt = [crowdLook](MinionAnt& ant) {
    if (GameObject* model = ant._ant.Get()) SkinLook::Dress(*model, crowdLook);
    if (!crowdLook.HasColors) return;
    ant.NormalBodyColor = crowdLook.Body;
    ant.NormalHeadColor = crowdLook.Head;
  };
  for (const auto& ref : crowd->AntList())
    if (MinionAnt* ant = ref.Get()) crowd->DressAnt(*ant);
}

}  // namespace

void InstallSkinLook(const InGameScene::Built& built) {
  if (GameObject* leader = built.Leader) DressLeader(*leader);
}

SkinEntryButton* InstallSkinEntry(InGamePresenter& presenter, Tutorial* tutorial, GameObject* leader) {
  // Over the HUD, under the progression panels, inside the safe area.
  auto* canvasObj = GameObject::Create("SkinEntryCanvas");
  canvasObj->AddComponent<Canvas>()->SortOrder = 21;
  canvasObj->AddComponent<RectTransform>()->StretchToParent();
  canvasObj->AddComponent<WideScreenResize>();
  auto* safeObj = GameObject::Create("SafeArea", &canvasObj->GetTransform());
  safeObj->AddComponent<RectTransform>()->StretchToParent();
  safeObj->AddComponent<SafeAreaPadding>();
  SkinEntryButton* entry = SkinEntryButton::Build(safeObj->GetTransform(), presenter);
  Ref<Tutorial> ref(tutorial);
  auto hidden = [ref] {
    const Tutorial* t = ref.Get();
    return t && !t->_isFinish;
  };
  // The session that comes back from the skin screen starts over, and a reward item runs only in the
  // session that started it: the way there waits for the item to end.
  entry->IsHidden = [hidden] { return hidden() || Service::Stage().IsRunningReward(); };
  auto* opener = canvasObj->AddComponent<BoxGameOpener>();
  opener->IsHidden = hidden;
  Ref<GameObject> leaderRef(leader);
  Ref<SkinEntryButton> entryRef(entry);
  opener->OnLookChanged = [leaderRef, entryRef] {
    if (GameObject* l = leaderRef.Get()) DressLeader(*l);
    if (SkinEntryButton* e = entryRef.Get()) e->Refresh();
  };
  return entry;
}

}  // namespace af
