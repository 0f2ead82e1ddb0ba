#include "app/ProcessState.h"

#include "app/BackgroundSpells.h"
#include "app/FrameTimes.h"
#include "app/bot/AutoplayStats.h"
#include "base/Service.h"
#include "base/ZnAppVersion.h"
#include "base/ZnTimeUtil.h"
#include "boot/BootTrace.h"
#include "boot/ServerTime.h"
#include "boot/ZnGameManager.h"
#include "data/ZnDataManager.h"
#include "ingame/character/CharacterHooks.h"
#include "ingame/exchange/Exchange.h"
#include "ingame/food/Food.h"
#include "ingame/pool/ResourcePool.h"
#include "ingame/shared/InGameInstance.h"
#include "ingame/stack/Block.h"
#include "ingame/vehicles/Trolley.h"
#include "outside/AttManager.h"
#include "platform/assets/Resources.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TimerManager.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/Input.h"
#include "platform/net/Reachability.h"
#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/SpriteCache.h"
#include "progression/Tutorial.h"

namespace af {

void ProcessState::Reset() {
  // Objects first: their OnDestroy runs while the services and the session still exist.
  World::Get().Reset();
  SceneManager::Reset();
  Service::Reset();
  InGameInstance::Reset();

  RoutineScheduler::Default().Reset();
  TimerManager::Default().Reset();
  TweenManager::Default().Reset();
  MessageBroker::Default().Reset();
  MainLoop::Get().Reset();
  MainLoop::Get().ClearHooks();
  Time::Reset();
  Physics::Reset();
  Input::Reset();
  EventSystem::Reset();
  Screen::Reset();
  // Sprite pixels are dropped once uploaded: a later renderer (a new GL context) reads them again.
  SpriteCache::Clear();
  UrlOpener::Reset();
  UrlOpener::SetRecordOnly(false);
  Application::ResetQuit();
  // A boot switches the log off (a shipped build prints nothing); the next run or test starts with
  // it on and writing to stderr again.
  Log::SetEnabled(true);
  Log::SetSink(nullptr);
  Random::InitState(Random::kDefaultSeed);
  Resources::UseDefaultRoot();
  auto& pool = ResourcePool::Instance();
  pool.ClearObjectPool();
  pool.ClearLoadedMaterial();
  pool.ClearLoadedTemplate();

  // What a run was configured with: factories, overrides, the clock's server offset.
  ZnGameManager::SetServiceFactory({});
  ZnGameManager::KeepLogOutput = false;
  ZnDataManager::SetBackendFactory(nullptr);
  ServerTime::SetServerTimeUrl("");
  ZnTimeUtil::SetDiffTimeFromServer(0);
  ZnTimeUtil::SetLocalClockForTests(nullptr);
  ZnTimeUtil::UseSimulatedClock(false);
  ZnTimeUtil::SetManualOffset(0);
  BackgroundSpells::Get().Reset();
  AttManager::SetPlatform(nullptr);
  ZnAppVersion::SetOverride("");
  Reachability::SetOverride(std::nullopt);
  Trolley::QaUnlockAllTrolleys = false;

  CharacterHooks::Reset();
  Food::BreakableFragmentWhenZeroSpeedHook = nullptr;
  Exchange::CheckShopTutorialHook = nullptr;
  Tutorial::BreakableFragmentWhenZeroSpeed = false;
  Block::ResetSharedValues();
  AutoplayStats::Reset();
  BootTrace::Get().Reset();
  FrameTimes::Get().Reset();
}

}  // namespace af
