#pragma once
// The adverts page: the banners, an interstitial and a rewarded video on demand, and the stored
// switch for playing without adverts.
#include "debug/Menu.h"

namespace af::debug_menu {

class Ad : public Menu {
 public:
  Ad() { Title = "広告"; }
  void Show() override;
};

}  // namespace af::debug_menu
