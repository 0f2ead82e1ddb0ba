// The data settings: the data-sharing switch and the three controls that follow it, the stored
// choice, the deletion mail, and the partner rows with their pages.
#include "ui/GDPRConfigPopup.h"

#include <gtest/gtest.h>

#include "GdprUiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/PlayerService.h"
#include "ui/PartnerLinkCell.h"

namespace af::gdpr_test {
namespace {

class GDPRConfigPopupTest : public GdprUiTest {
 protected:
  GDPRConfigPopup* Open(bool sharing, Options o = {}) {
    Start(o);
    Service::Player().SetShareMyData(sharing);
    auto* popup = Manager().Create<GDPRConfigPopup>(Popup::GDPRConfigPopup);
    Frames(1);
    return popup;
  }
  struct Look {
    bool yesShown, disableImageShown, deleteWorks;
    friend bool operator==(const Look&, const Look&) = default;
  };
  static Look LookOf(const GDPRConfigPopup& p) {
    return {p._yesBtn.Get()->GetGameObject().ActiveInHierarchy(),
            p._disableImageObject.Get()->ActiveInHierarchy(), p._deleteAllMyDataBtn.Get()->Interactable()};
  }
  bool StoredSharing() { return Stored()->model.PlayerEntity.Peek().IsShareMyData; }
};

TEST_F(GDPRConfigPopupTest, TheSwitchDrivesYesButtonDisableImageDeleteButtonAndTheStoredChoice) {
  GDPRConfigPopup* opened = Open(false);
  ASSERT_NE(opened, nullptr);
  GDPRConfigPopup& popup = *opened;
  Toggle& toggle = *popup._shareMyDataToggle.Get();
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_EQ(LookOf(popup), (Look{false, true, true})) << "a first start cannot go on before sharing is on";

  toggle.SetIsOn(true);
  EXPECT_EQ(LookOf(popup), (Look{true, false, false}));
  EXPECT_TRUE(StoredSharing()) << "stored at once";

  toggle.SetIsOn(false);
  EXPECT_EQ(LookOf(popup), (Look{false, true, true}));
  EXPECT_FALSE(StoredSharing());
}

TEST_F(GDPRConfigPopupTest, TheStoredChoiceIsWhereTheSwitchStarts) {
  GDPRConfigPopup* opened = Open(true);
  ASSERT_NE(opened, nullptr);
  GDPRConfigPopup& popup = *opened;
  EXPECT_TRUE(popup._shareMyDataToggle.Get()->IsOn());
  EXPECT_EQ(LookOf(popup), (Look{true, false, false}));
  EXPECT_TRUE(StoredSharing());
}

TEST_F(GDPRConfigPopupTest, TheDeletionMailCanBeAskedForOnlyWhileSharingIsOff) {
  GDPRConfigPopup* opened = Open(false);
  ASSERT_NE(opened, nullptr);
  GDPRConfigPopup& popup = *opened;
  ASSERT_TRUE(popup._deleteAllMyDataBtn.Get()->Click());
  EXPECT_EQ(
      Opened(),
      (std::vector<std::string>{
          "mailto:privacy@antfeast.example.invalid?subject=Delete%20all%20my%20data&body=ID%3A%20ad-id-42"}));
  popup._shareMyDataToggle.Get()->SetIsOn(true);
  Frames(20);
  EXPECT_FALSE(popup._deleteAllMyDataBtn.Get()->Click());
  EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(GDPRConfigPopupTest, PartnerRowsFollowTheCatalogueAndOpenOnlyHttpsPages) {
  Options o;
  o.partnerLinks = {{"Ad mediation", "https://partners.example.invalid/ads"},
                    {"Analytics", "http://partners.example.invalid/analytics"},
                    {"Attribution", "javascript:alert(1)"},
                    {"Remote configuration", "https://partners.example.invalid/config"}};
  GDPRConfigPopup* opened = Open(false, o);
  ASSERT_NE(opened, nullptr);
  GDPRConfigPopup& popup = *opened;
  const auto& cells = popup.Cells();
  ASSERT_EQ(cells.size(), 4u);
  float previousY = 1e9f;
  for (size_t i = 0; i < cells.size(); ++i) {
    PartnerLinkCell* cell = cells[i].Get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->_btnText.Get()->Value, o.partnerLinks[i].first);
    EXPECT_EQ(cell->_url, o.partnerLinks[i].second);
    EXPECT_TRUE(cell->GetTransform().IsChildOf(popup._scrollViewContent.Get()->GetTransform()));
    // Rows stack downwards without overlapping.
    const UiRect r = cell->GetGameObject().GetComponent<RectTransform>()->WorldRect();
    EXPECT_LE(r.y + r.height, previousY) << "row " << i;
    previousY = r.y;
    cell->_linkBtn.Get()->Click();
  }
  EXPECT_EQ(Opened(), (std::vector<std::string>{"https://partners.example.invalid/ads",
                                                "https://partners.example.invalid/config"}));
}

}  // namespace
}  // namespace af::gdpr_test
