#pragma once
// Names of the text messages on the process-wide message bus; publishers and subscribers compare them
// exactly, so the spelling (note the capital L of UnLockStage) is part of the contract.
#include <string_view>

namespace af {

struct GlobalEventName {
  // Published after an upgrade is bought: the capacity bar, the trolleys and the leader re-read their values.
  static constexpr std::string_view ChangePlayerParam = "ChangePlayerParam";
  // Published each time a block is created: the session counts it.
  static constexpr std::string_view Block = "Block";
  // Published when a progress reward unlocks the next stage.
  static constexpr std::string_view UnLockStage = "UnLockStage";
};

}  // namespace af
