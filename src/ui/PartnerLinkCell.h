#pragma once
// One row of the partner privacy links in the data settings: a button captioned with the partner's
// name that opens its privacy page. Pages come from master data and open only when they are https.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {

class Button;
class Text;

class PartnerLinkCell : public Component {
 public:
  Ref<Button> _linkBtn;
  Ref<Text> _btnText;
  std::string _url;
  float InputInterval = 0.5f;

  void Init(std::string title, std::string url);
  // Opens the page; returns whether it was opened.
  bool OnClickLink();

 protected:
  void Awake() override;
};

}  // namespace af
