#pragma once
// The running session's access point: every in-game part reaches the session's presenter and the
// leader through InGameInstance::I(). A new instance replaces the old one at every session start.
#include "platform/core/Ref.h"

namespace af {

class InGamePresenter;
class CharacterPresenter;

class InGameInstance {
 public:
  // The current instance; null before the first session and after Reset.
  static InGameInstance* I();
  // Creates a new instance holding `presenter` and makes it the current one.
  static void Initialize(::af::InGamePresenter* presenter);
  // Stores the leader in the current instance (the leader's Init calls it); nothing before Initialize.
  static void SetPlayerPresenter(::af::CharacterPresenter* leader);
  // Forgets the instance; for tests.
  static void Reset();

  // Handles rather than pointers: once the scene that holds them is unloaded they read null, so no
  // late callback reaches a destroyed presenter or leader.
  Ref<::af::InGamePresenter> InGamePresenter;
  Ref<::af::CharacterPresenter> PlayerPresenter;
};

}  // namespace af
