/*
 * Breaks a food piece by piece and turns each piece's share of blocks into pooled objects. Init
 * counts the active pieces and deals the shares; a break takes one share, queues it, and a
 * producer routine starts GenerateBlock for each block under the in-flight cap. A leader's touch
 * goes through GetPlayerResistance first, which sets the speed and can refuse the break, while the
 * overload without a leader skips that step. _fragmentCount ties it together: it is both the
 * number of pieces left and the position of the next share, so Init must run before any break.
 */
#include "ingame/food/Food.h"

#include <algorithm>
#include <string>

#include "audio/ZnVibrateManager.h"
#include "base/Globals.h"
#include "base/Service.h"
#include "data/ZnDataManagerModel.h"
#include "ingame/food/CrushEffect.h"
#include "ingame/food/ICrusher.h"
#include "ingame/pool/ResourcePool.h"
#include "ingame/stack/Block.h"
#include "platform/assets/MaterialLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TimerManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSettings.h"
#include "platform/render/ParticleSystem.h"
#include "services/ParameterService.h"
#include "services/ResourcesData.h"
#include "services/ShopService.h"
#include "util/ZnUtil.h"

namespace af {

namespace {

void Vibrate(VibrateType type) {
  if (ZnVibrateManager* haptics = ZnVibrateManager::Instance()) haptics->PlayVibrate(type);
}

std::string Joined(std::string_view folder, std::string_view name) {
  return std::string(folder) + "/" + std::string(name);
}

}  // namespace

std::vector<int32_t> Food::ShareBlocks(int32_t blockCount, int32_t fragmentCount, Random& random) {
  if (fragmentCount <= 0) return {};
  std::vector<int32_t> shares(static_cast<size_t>(fragmentCount), 0);
  if (blockCount <= 0) return shares;
  // Round the fragments one block at a time: every share is N / F or one more.
  const int32_t base = blockCount / fragmentCount;
  // With 10 blocks over 4 fragments, base is 2 and extra is 2, so the shares are 3, 3, 2, 2 before
  // the shuffle and still add up to 10.
  const int32_t extra = blockCount % fragmentCount;
  for (int32_t i = 0; i < fragmentCount; ++i) shares[static_cast<size_t>(i)] = base + (i < extra ? 1 : 0);
  // Fisher-Yates with the game's seeded generator, so the larger shares fall on random fragments.
  for (int32_t i = fragmentCount - 1; i > 0; --i)
    std::swap(shares[static_cast<size_t>(i)], shares[static_cast<size_t>(random.Range(0, i))]);
  return shares;
}

void Food::Init(const StageContentEntity& stageContentEntity) {
  _stageContentEntity = stageContentEntity;
  Transform& t = GetTransform();
  // Children are taken by position, not by name: SetFragment looks for the breakable pieces under
  // the first one, so reordering the template's children changes what can be broken.
  _foodFragment = t.ChildCount() > 0 ? &t.GetChild(0)->GetGameObject() : nullptr;
  _foodFake = t.ChildCount() > 1 ? &t.GetChild(1)->GetGameObject() : nullptr;
  // A fraction such as 0.25 becomes 25, the scale of the roll it is compared with in
  // GenerateBlock.
  _effectRate = ParameterService::ToInt32(_stageContentEntity.EffectRate * 100.f);

  // The pieces must be counted before the deal, because ShareBlocks makes one share per piece. The
  // starting count is kept apart since _fragmentCount falls with each break.
  SetFragment();
  _fragmentsAtStart = _fragmentCount;
  _blockList = ShareBlocks(_stageContentEntity.BlockCount, _fragmentCount, Random::Default());

  const auto& blocks = GD::M().BlockList;
  auto it = std::find_if(blocks.begin(), blocks.end(),
                         [&](const BlockEntity& b) { return b.Id == _stageContentEntity.BlockId; });
  // An unknown block id falls back to the first block in the table; with an empty table _block
  // keeps the value it had.
  if (it != blocks.end())
    _block = *it;
  else if (!blocks.empty())
    _block = blocks.front();
  _blockColor = ZnUtil::GetColorFromCode(_block.Color.value_or(""));

  _resetSpeedTime = Param("reset_speed_time");
  SetMaterial();
}

void Food::SetFragment() {
  _fragmentCount = 0;
  GameObject* group = _foodFragment.Get();
  if (group) {
    for (Collider* shape : group->GetComponentsInChildren<Collider>(false)) {
      // A mesh collider takes over the mesh its renderer draws, so the touched shape matches the
      // visible one. Other collider types count as they are. The count is of colliders, so each
      // piece should carry exactly one.
      if (auto* meshShape = dynamic_cast<MeshCollider*>(shape)) {
        if (auto* renderer = meshShape->GetGameObject().GetComponent<MeshRenderer>())
          meshShape->SharedMesh = renderer->MeshPtr;
      }
      ++_fragmentCount;
    }
  }
  if (_fragmentCount == 0)
    Log::Error("Food '" + GetGameObject().Name() +
               "': the template has no active fragment piece, so it yields no block");
}

void Food::SetMaterial() {
  const std::shared_ptr<Material> base = MaterialLibrary::Load(Joined(ResourcesData::MaterialPath, "Block"));
  // The base material is copied before it is tinted, so other users of the loaded one keep their
  // colour. The copy is registered under the colour code, the same key GenerateBlock loads it by.
  _blockMaterial = std::make_shared<Material>(base ? *base : Material());
  _blockMaterial->BaseColor = _blockColor;
  ResourcePool::Instance().RegisterMaterial(_block.Color.value_or(""), _blockMaterial);
}

float Food::GetPlayerResistance(ICrusher& model) {
  // Cancels the end of the previous slowdown, so that repeated touches extend it instead of
  // letting an older timer restore the speed midway.
  _breakDisposable.Dispose();

  const float p = model.CrushingPower();
  const float d = model.NormalSpeed();
  const auto& c = _stageContentEntity;
  float speed = d;
  if (p < c.AntPower1) {
    speed = d * c.AntBreakSpeed1;
    Vibrate(VibrateType::Heavy);
    model.SetSpeed(speed);
  } else if (p < c.AntPower2) {
    // Interpolates linearly between two break speeds. With thresholds 10 and 20, break speeds 0.2
    // and 0.5, power 15 and normal speed 4, the result is 4 * (0.2 + 5 * 0.3 / 10) = 1.4. The
    // divisor is above 0 here, since this branch needs AntPower1 <= p < AntPower2.
    speed = d * (c.AntBreakSpeed1 +
                 (p - c.AntPower1) * (c.AntBreakSpeed2 - c.AntBreakSpeed1) / (c.AntPower2 - c.AntPower1));
    Vibrate(VibrateType::Heavy);
    model.SetSpeed(speed);
  } else if (p < c.AntPower3) {
    speed = d * (c.AntBreakSpeed2 +
                 (p - c.AntPower2) * (c.AntBreakSpeed3 - c.AntBreakSpeed2) / (c.AntPower3 - c.AntPower2));
    Vibrate(VibrateType::Medium);
    model.SetSpeed(speed);
  } else if (Random::Default().Range(0, 4) == 1) {
    Vibrate(VibrateType::Selection);
  }

  // The model lives as long as the leader, and its life tells whether the model is still there when
  // the slowdown ends.
  ICrusher* target = &model;
  WeakLife leaderLife = model.CrusherLife();
  const bool tracked = !leaderLife.expired();
  _breakDisposable =
      TimerManager::Default().Timer(_resetSpeedTime, WeakLife(Life()), [target, leaderLife, tracked] {
        if (tracked && !IsAlive(leaderLife)) return;
        target->SetCharacterState(GlobalAntEnum::CharacterStateType::Run);
        // The speed is asked for when the timer fires, so it may differ from the normal speed the
        // slowdown was worked out from.
        target->SetSpeed(Service::Shop().GetNowSpeed());
      });
  return speed;
}

bool Food::Break(GameObject& fragment, ICrusher& model) {
  const bool breakable = BreakableFragmentWhenZeroSpeed();
  // The resistance is asked for first and in every case, because the call also slows the leader
  // and restarts the timer. A refused touch therefore still has those effects.
  if (GetPlayerResistance(model) == 0.f && !breakable) return false;
  Break(fragment);
  return true;
}

void Food::Break(GameObject& fragment) {
  if (_fragmentCount <= 0) return;
  // A fragment already broken (two contacts in one step) does not take another fragment's share.
  if (!fragment.ActiveSelf()) return;
  const Vector3 where = fragment.GetTransform().Position();
  fragment.SetActive(false);
  // Shares are taken from the end of the list: with 4 pieces the first break uses index 3 and the
  // last uses index 0, whichever piece is hit.
  const int32_t k = _blockList[static_cast<size_t>(_fragmentCount - 1)];
  _fragmentCount -= 1;
  // Checked before the return for an empty share, so a big food still pops when its last piece
  // holds no blocks.
  if (_fragmentCount == 0 && _fragmentsAtStart >= kBigFoodFragments) Pop();
  if (k <= 0) return;
  _pendingBlocks.push_back({Vector3(where.x, 0.5f, where.z), k});
  // One producer serves the whole queue. A running one picks up the new entry in its loop; a
  // second would only compete for the same slots.
  if (_producer.IsDone()) _producer = StartRoutine(ProduceBlocks());
}

// The last piece of a big food goes with a bang: its crumbs and confetti burst where it stood, and a
// heavy pulse.
void Food::Pop() {
  ++_pops;
  auto* burst = GameObject::Create("FoodPop");
  burst->GetTransform().SetPosition(GetTransform().Position() + Vector3(0.f, 1.2f, 0.f));
  burst->AddComponent<ParticleSystem>(ParticleSettings::Burst(_blockColor, 60))->Play();
  burst->AddComponent<ParticleSystem>(ParticleSettings::Confetti(70))->Play();
  Ref<GameObject> ref(burst);
  Disposables().Add(TimerManager::Default().Timer(kPopSeconds, WeakLife(burst->Life()), [ref] {
    if (GameObject* b = ref.Get()) World::Get().Destroy(b);
  }));
  if (auto* vibe = ZnVibrateManager::Instance()) vibe->PlayVibrate(VibrateType::Heavy);
}

Routine Food::ProduceBlocks() {
  while (!_pendingBlocks.empty()) {
    // With nothing in flight, a share of 100 starts 64 blocks here, if none finishes meanwhile,
    // and the other 36 follow on later frames as slots come free.
    while (!_pendingBlocks.empty() && _blocksInFlight < kMaxBlocksInFlight) {
      PendingBlocks& job = _pendingBlocks.front();
      const Vector3 at = job.Position;  // copied: the job leaves the queue once it is all started
      // Counts in the queue start at 1 or more, because Break drops empty shares. An entry queued
      // with 0 would go negative here and not be removed.
      if (--job.Count == 0) _pendingBlocks.pop_front();
      ++_blocksInFlight;
      StartRoutine(GenerateBlock(at));
    }
    if (!_pendingBlocks.empty()) co_await NextFrame();
  }
}

Routine Food::GenerateBlock(Vector3 position) {
  ResourcePool& pool = ResourcePool::Instance();
  const ResourcePool::Template blockTemplate = pool.LoadTemplate(Joined(ResourcesData::Block, "Block"));
  // The random delay spreads the blocks of one break over about a tenth of a second.
  co_await WaitMilliseconds(Random::Default().Range(0, 99));

  Random& random = Random::Default();
  const Vector3 at(position.x + random.Range(-0.5f, 0.5f), 0.5f, position.z + random.Range(-0.5f, 0.5f));
  const Quaternion none(1.f, 0.f, 0.f, 0.f);
  // The pool grows by a bounded step a frame up to a ceiling; until it can give one, the block waits.
  while (!pool.CanHandOut(ResourcePool::ObjectType::Block)) co_await NextFrame();
  GameObject* obj =
      pool.CloneObjectInstance(ResourcePool::ObjectType::Block, blockTemplate, at, none, nullptr);
  // The slot is given back before the result is checked, so a failed clone cannot hold one of the
  // in-flight places for good.
  --_blocksInFlight;
  Block* block = obj ? obj->GetComponent<Block>() : nullptr;
  if (!block) {
    Log::Error("Food: the block template gives no Block");
    co_return;
  }
  const std::string key = _block.Color.value_or("");
  block->Init(_stageContentEntity.CoinRate, pool.LoadMaterial(key));

  // An effect is only decoration: when the pool cannot give one this frame, the block goes without.
  if (_effectRate >= random.Range(0, 99) && pool.CanHandOut(ResourcePool::ObjectType::CrushEffect)) {
    const ResourcePool::Template effectTemplate =
        pool.LoadTemplate(Joined(ResourcesData::EffectPath, "CrushEffect"));
    // The crumbs appear where the piece broke, not at the scattered point of the block.
    GameObject* fx = pool.CloneObjectInstance(ResourcePool::ObjectType::CrushEffect, effectTemplate, position,
                                              none, nullptr);
    if (CrushEffect* effect = fx ? fx->GetComponent<CrushEffect>() : nullptr) effect->Show(_blockColor);
  }
}

void Food::OnDestroy() {
  _breakDisposable.Dispose();
  _blockMaterial.reset();
}

}  // namespace af
