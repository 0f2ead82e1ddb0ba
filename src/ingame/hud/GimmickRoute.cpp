/*
 * Turns a trigger area's kind and the kind of contact into the one panel or camera action that
 * answers it. For is a plain switch over its two arguments and keeps no state, so the same pair
 * gives the same route and calls may come in any order. The titles and descriptions are views of
 * string literals, which live as long as the program.
 */
#include "ingame/hud/GimmickRoute.h"

namespace af {

namespace {

GimmickRoute Route(GimmickRoute::Action what, std::string_view title = {}, std::string_view desc = {}) {
  GimmickRoute route;
  route.What = what;
  route.Title = title;
  route.Desc = desc;
  return route;
}

}  // namespace

GimmickRoute GimmickRoute::For(GlobalAntEnum::GimmickType gimmick, GlobalAntEnum::HitType hit) {
  using G = GlobalAntEnum::GimmickType;
  using A = Action;
  const bool enter = hit == GlobalAntEnum::HitType::Enter;
  const bool exit = hit == GlobalAntEnum::HitType::Exit;
  // A hit that is neither an entry nor an exit stops here, so below a false enter means an exit.
  if (!enter && !exit) return Route(A::None);
  switch (gimmick) {
    case G::Upgrade:
      return enter ? Route(A::ShowUpgradePopup) : Route(A::None);
    case G::Map:
      return Route(enter ? A::ShowMapPopup : A::HideMapPopup);
    case G::Entrance:
      return enter ? Route(A::ShowNestCamera) : Route(A::None);
    case G::Exit:
      return enter ? Route(A::ShowPlayerCamera) : Route(A::None);
    case G::Shop:
      return enter ? Route(A::ShowLockedPopup, "Shop", "Level 10") : Route(A::HideLockedPopup);
    case G::Factory:
      return enter ? Route(A::ShowLockedPopup, "Factory", "Level 20") : Route(A::HideLockedPopup);
    case G::RewardItem:
      // The pickup opens its own popup when touched; leaving the area only closes it.
      return exit ? Route(A::HideRewardItemPopup) : Route(A::None);
    case G::Trolley:
      return Route(enter ? A::ShowTrolleyPopup : A::HideTrolleyPopup);
    default:
      return Route(A::None);
  }
}

}  // namespace af
