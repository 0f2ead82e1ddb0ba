/*
 * Sorts trigger contacts by the other object's tag and passes each to the part that acts on it. An
 * entering contact runs down one chain of tag tests and takes a single branch; a tag without its
 * own branch is looked up as a GimmickType name and published as a HitGimmick message. Fragments
 * that hold when pushed are kept in a list that drives the body tint: a new entry tints, and the
 * loss of the last one, by exit or by the sweep in Update, restores the colour. Init has to supply
 * the model first, since the trigger handlers return at once without it.
 */
#include "ingame/character/CharacterCollider.h"

#include <algorithm>

#include "ingame/ants/MinionAnts.h"
#include "ingame/character/CharacterHooks.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterView.h"
#include "ingame/exchange/BaseExchange.h"
#include "ingame/exchange/Exchange.h"
#include "ingame/exchange/Nest.h"
#include "ingame/food/Food.h"
#include "ingame/shared/HitGimmick.h"
#include "ingame/stack/TradeManager.h"
#include "ingame/stack/TruckStack.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageBroker.h"

namespace af {

namespace {

using GimmickType = GlobalAntEnum::GimmickType;
using HitType = GlobalAntEnum::HitType;

// The gimmick a tag names exactly; "None" names no area.
std::optional<GimmickType> GimmickOf(const std::string& tag) {
  std::optional<GimmickType> type = EnumFromName<GimmickType>(tag);
  if (type && *type == GimmickType::None) return std::nullopt;
  return type;
}

void Publish(GimmickType type, HitType hit, GameObject* object) {
  MessageBroker::Default().Publish(HitGimmick(type, hit, object));
}

GameObject& TopmostAncestor(GameObject& object) {
  return object.GetTransform().Root().GetGameObject();
}

}  // namespace

void CharacterCollider::Init(std::shared_ptr<CharacterModel> model) {
  _model = std::move(model);
}

void CharacterCollider::OnTriggerEnter(Component& other) {
  if (!_model) return;
  GameObject& obj = other.GetGameObject();
  const std::string& tag = obj.Tag();
  if (tag == "FoodFragment") {
    EnterFragment(obj);
  } else if (tag == "FoodFake") {
    // The food's placeholder gives way to its group of fragments.
    obj.SetActive(false);
    // The group is found by position, as the parent's first child, so the order of siblings under
    // the food matters.
    if (Transform* parent = obj.GetTransform().Parent())
      if (parent->ChildCount() > 0) parent->GetChild(0)->GetGameObject().SetActive(true);
  } else if (tag == "RewardItem") {
    if (CharacterHooks::PublishRewardItem) CharacterHooks::PublishRewardItem(obj);
  } else if (tag == "Block") {
    // Without a stack or a TradeManager the block stays where it is, and no message goes out for
    // it.
    TruckStack* stack = _model->Stack.Get();
    TradeManager* trade = TradeManager::Instance();
    if (stack && trade) trade->TryTradeBlock(&obj, &stack->GetGameObject());
  } else if (tag == "Upgrade") {
    if (CharacterHooks::ShowCamera) CharacterHooks::ShowCamera(GlobalAntEnum::CameraType::Upgrade);
    // The state changes before the message is published, so a receiver that reads the model
    // already finds Upgrade, provided that state was registered.
    _model->SetCharacterState(GlobalAntEnum::CharacterStateType::Upgrade);
    Publish(GimmickType::Upgrade, HitType::Enter, &obj);
  } else if (tag == "Exchange") {
    StartExchange(obj);
    Publish(GimmickType::Exchange, HitType::Enter, &obj);
  } else if (tag == "Trolley") {
    Transform* parentTransform = obj.GetTransform().Parent();
    // The hook and the message both get the parent of the touched object, or the object itself
    // when it has no parent.
    GameObject* parent = parentTransform ? &parentTransform->GetGameObject() : &obj;
    TruckStack* stack = _model->Stack.Get();
    const bool unloading =
        stack && CharacterHooks::UnloadIntoTrolley && CharacterHooks::UnloadIntoTrolley(*parent, *stack);
    // Enter is published only when no unloading began: there is no stack, the hook is empty, or
    // the trolley answered false.
    if (!unloading) Publish(GimmickType::Trolley, HitType::Enter, parent);
  } else if (std::optional<GimmickType> type = GimmickOf(tag)) {
    Publish(*type, HitType::Enter, &obj);
  }
}

void CharacterCollider::OnTriggerStay(Component& other) {
  if (!_model) return;
  GameObject& obj = other.GetGameObject();
  // This repeats the request for a trolley that refused on entry, such as one unlocked while the
  // leader stands at it. The answer is ignored and no message is published from here.
  if (!obj.CompareTag("Trolley") || !CharacterHooks::UnloadIntoTrolley) return;
  // The trolley's own routine refuses to run twice at once, so asking every step is safe.
  Transform* parentTransform = obj.GetTransform().Parent();
  GameObject* parent = parentTransform ? &parentTransform->GetGameObject() : &obj;
  if (TruckStack* stack = _model->Stack.Get()) CharacterHooks::UnloadIntoTrolley(*parent, *stack);
}

void CharacterCollider::OnTriggerExit(Component& other) {
  if (!_model) return;
  GameObject& obj = other.GetGameObject();
  if (std::optional<GimmickType> type = GimmickOf(obj.Tag())) Publish(*type, HitType::Exit, &obj);
  // While the flag is on, a fragment left behind stays listed until Update finds it destroyed or
  // inactive.
  if (obj.CompareTag("FoodFragment") && !CharacterHooks::BreakableFragmentWhenZeroSpeed()) ExitFragment(obj);
}

void CharacterCollider::EnterFragment(GameObject& fragment) {
  // Crush is requested even for a fragment that breaks at once; the model ignores the request when
  // Crush is already the current state.
  _model->SetCharacterState(GlobalAntEnum::CharacterStateType::Crush);
  // The food is looked for on the root of the hierarchy first, then among the fragment's parents,
  // which covers a food placed below another object.
  Food* food = TopmostAncestor(fragment).GetComponent<Food>();
  if (!food) food = fragment.GetComponentInParent<Food>(true);
  // A fragment without a food, or one that broke, is never listed and causes no tint; only one
  // that held goes on.
  if (!food || food->Break(fragment, *_model)) return;
  const bool touching = std::any_of(_touchingfragmentList.begin(), _touchingfragmentList.end(),
                                    [&fragment](const Ref<GameObject>& f) { return f.Get() == &fragment; });
  if (touching) return;
  SetTint(false);
  _touchingfragmentList.emplace_back(&fragment);
}

void CharacterCollider::ExitFragment(GameObject& fragment) {
  const size_t before = _touchingfragmentList.size();
  // Destroyed fragments are dropped along with the one being left. With A alive and B destroyed in
  // the list, leaving A takes it from 2 entries to 0 and restores the colour.
  std::erase_if(_touchingfragmentList,
                [&fragment](const Ref<GameObject>& f) { return !f || f.Get() == &fragment; });
  // The earlier size is checked so that leaving a fragment that was never listed does not touch
  // the colour.
  if (before > 0 && _touchingfragmentList.empty()) SetTint(true);
}

void CharacterCollider::Update() {
  if (_touchingfragmentList.empty()) return;
  const size_t removed = std::erase_if(_touchingfragmentList, [](const Ref<GameObject>& f) {
    GameObject* o = f.Get();
    return !o || !o->ActiveInHierarchy();
  });
  // The colour returns only in the frame that removes the last entry, not in each frame with an
  // empty list.
  if (removed > 0 && _touchingfragmentList.empty() && !CharacterHooks::BreakableFragmentWhenZeroSpeed())
    SetTint(true);
}

void CharacterCollider::SetTint(bool normal) {
  if (::af::CharacterView* view = _model->CharacterView.Get()) view->ChangeBodyColor(normal);
  if (::af::MinionAnts* ants = _model->MinionAnts.Get()) ants->SetBodyColor(normal);
}

void CharacterCollider::StartExchange(GameObject& area) {
  TruckStack* stack = _model->Stack.Get();
  // When no nest or exchange is found nothing is unloaded, yet OnTriggerEnter still publishes the
  // Exchange message.
  Nest* nest = TopmostAncestor(area).GetComponent<Nest>();
  if (!nest) nest = area.GetComponentInParent<Nest>(true);
  BaseExchange* exchange = nest ? nest->Exchange.Get() : nullptr;
  // The unloading runs on the exchange, so it ends with the nest and not with the leader.
  if (stack && exchange) exchange->StartRoutine(exchange->ExchangeBlockBlockToCoin(*stack));
}

}  // namespace af
