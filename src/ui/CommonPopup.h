#pragma once
// The template popup with a title, a body and up to two captioned buttons.
#include <string>

#include "ui/BasePopup.h"

namespace af {

class CommonPopup : public BasePopup {
 public:
  // What the popup shows, kept beside the labels for reports and tests.
  std::string Title, Desc, YesCaption, NoCaption;

  using BasePopup::Init;
  void Init(std::string title, std::string desc);
  void Init(std::string title, std::string desc, std::string yes);
  void Init(std::string title, std::string desc, std::string yes, std::string no);
  void HideCloseBtn();
};

}  // namespace af
