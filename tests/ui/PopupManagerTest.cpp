// The popup manager with the packaged templates: counting, stacking, the input-block panel, the
// buttons that act once, the close order and the overlays.
#include <gtest/gtest.h>

#include <vector>

#include "app/Components.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "support/HeadlessEngine.h"
#include "ui/CommonPopup.h"
#include "ui/ErrorPopupManager.h"
#include "ui/KeyPanel.h"
#include "ui/ZnPopupManager.h"

namespace af {
namespace {

// Starts each test with a freshly reset engine that holds just the two managers. Time stands still
// unless a test calls Frames or Settle, so whatever needs a frame (wiring, animation, destruction)
// must be given one before it is checked.
class PopupManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetHeadlessEngine();
    // The component types are registered before either manager is created, because the packaged
    // templates are built from them.
    RegisterAllComponents();
    GameObject::Create("ZnPopupManager")->AddComponent<ZnPopupManager>();
    GameObject::Create("ErrorPopupManager")->AddComponent<ErrorPopupManager>();
    Frames(1);
  }
  void TearDown() override { ProcessState::Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) MainLoop::Get().RunFrame();
  }
  // Enough frames for any show or hide animation to end.
  void Settle() { Frames(30); }
  // Dereferences Instance() unchecked, so it may be used only after SetUp has added the manager.
  ZnPopupManager& Manager() { return *ZnPopupManager::Instance(); }
  CommonPopup* Make(const char* title) {
    auto* p = Manager().Create<CommonPopup>(Popup::Common);
    // EXPECT_NE records a failure without leaving the function, so a null can still reach the
    // caller; the test bodies add their own ASSERT_TRUE before going on.
    EXPECT_NE(p, nullptr);
    if (p) p->Init(title, "body", "OK");
    return p;
  }
};

TEST_F(PopupManagerTest, CountsStacksAndKeepsInputBlockedWhileAnyPopupIsOpen) {
  EXPECT_FALSE(Manager().IsInputBlocked());
  auto* a = Make("first");
  auto* b = Make("second");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(Manager().PopupCount(), 2);
  EXPECT_EQ(Manager().Top(), b);
  EXPECT_TRUE(Manager().IsInputBlocked());
  // Popups are placed under the popup root, newest last (drawn on top).
  EXPECT_TRUE(b->GetTransform().IsChildOf(*Manager().Root()));
  EXPECT_EQ(b->GetTransform().GetSiblingIndex(), a->GetTransform().GetSiblingIndex() + 1);

  b->Hide();
  Settle();
  EXPECT_EQ(Manager().PopupCount(), 1);
  EXPECT_EQ(Manager().Top(), a);
  EXPECT_TRUE(Manager().IsInputBlocked()) << "the first popup is still open";
  a->Hide();
  Settle();
  EXPECT_EQ(Manager().PopupCount(), 0);
  EXPECT_FALSE(Manager().IsInputBlocked());
  // One decrease too many: the count must stop at 0, since at -1 the next popup would bring it
  // only to 0 and leave the input open.
  Manager().DecreaseCount();
  EXPECT_EQ(Manager().PopupCount(), 0);
}

TEST_F(PopupManagerTest, ClosingRunsTheHideCallbackThenOnHideThenDestroys) {
  auto* p = Make("closing");
  ASSERT_TRUE(p);
  Settle();
  std::vector<std::string> order;
  auto sub = p->OnHide().Subscribe([&] { order.push_back("OnHide"); });
  // Taken while the popup still exists, because p itself must not be touched once the popup is
  // destroyed; the weak handle can still be asked.
  WeakLife life(p->Life());
  p->Hide([&] { order.push_back("HideCB"); });
  p->Hide([&] { order.push_back("second HideCB"); });  // a second hide closes nothing more
  EXPECT_TRUE(IsAlive(life)) << "the hide animation plays first";
  Settle();
  // Comparing the whole list checks the order and also that the second hide's callback was
  // dropped.
  EXPECT_EQ(order, (std::vector<std::string>{"HideCB", "OnHide"}));
  EXPECT_FALSE(IsAlive(life));
  EXPECT_EQ(Manager().PopupCount(), 0);
}

TEST_F(PopupManagerTest, AButtonActsOnceAndAReplacedActionKeepsThePopupOpen) {
  auto* p = Make("append");
  ASSERT_TRUE(p);
  int appended = 0;
  p->YesEvent.Append([&] { ++appended; });
  Frames(1);  // the buttons are wired on the popup's first frame
  ASSERT_NE(p->_yesBtn.Get(), nullptr);
  // Both clicks come with no frame between them, so a count of 1 shows that the first click itself
  // locks the button, not the end of the animation.
  p->_yesBtn.Get()->Click();
  p->_yesBtn.Get()->Click();
  EXPECT_EQ(appended, 1);
  Settle();
  EXPECT_EQ(Manager().PopupCount(), 0) << "the default action still hides";

  auto* q = Make("replace");
  ASSERT_TRUE(q);
  int replaced = 0;
  // Replace drops the default hide along with the default action, so only the given function runs
  // and the popup stays open.
  q->YesEvent.Replace([&] { ++replaced; });
  Frames(1);
  q->_yesBtn.Get()->Click();
  Settle();
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(Manager().PopupCount(), 1) << "a replaced action does not hide";
  q->_yesBtn.Get()->Click();
  EXPECT_EQ(replaced, 2) << "the button stays usable while its popup stays";
}

TEST_F(PopupManagerTest, TheNetworkErrorPopupIsShownAtMostOnce) {
  auto* errors = ErrorPopupManager::Instance();
  int yes = 0;
  errors->ShowNetworkError([&] { ++yes; });
  auto* first = errors->Current();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Title, "Error");
  EXPECT_EQ(first->Desc, "Network is unstable...");
  errors->ShowNetworkError([&] { ++yes; });
  // Gives the replaced popup time to finish hiding; only then can the count fall from 2 to 1.
  Settle();
  EXPECT_EQ(Manager().PopupCount(), 1) << "the second call replaced the first";
  Frames(1);
  errors->Current()->_yesBtn.Get()->Click();
  Settle();
  // Both calls passed a callback that raises the same counter, so 1 means the replaced popup's
  // callback never ran.
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(Manager().PopupCount(), 0) << "hidden by its button and its manager, counted down once";
  EXPECT_EQ(errors->Current(), nullptr);
}

TEST_F(PopupManagerTest, RemoveAllDestroysWhatIsStillOpen) {
  Make("a");
  Make("b");
  // This one is gone after Settle, so RemoveAll meets a list with a closed popup already taken out
  // and must account for "a" and "b" alone.
  Make("c")->Hide();
  Settle();
  Manager().RemoveAll();
  Frames(1);
  EXPECT_EQ(Manager().PopupCount(), 0);
  EXPECT_TRUE(Manager().OpenPopups().empty());
  EXPECT_FALSE(Manager().IsInputBlocked());
}

TEST_F(PopupManagerTest, KeyPanelLightsAtMostThreeSlots) {
  auto* key = Manager().Key();
  ASSERT_TRUE(key);
  // Pairs of keys asked for and slots lit: 5 is capped at 3 and -1 counts as 0. The same panel
  // serves all four cases, so going from 3 lit to 2 also proves that Init puts slots out.
  for (auto [count, lit] : std::vector<std::pair<int, int>>{{5, 3}, {2, 2}, {0, 0}, {-1, 0}}) {
    key->Init(count);
    EXPECT_EQ(key->LitCount(), lit) << count;
  }
}

TEST_F(PopupManagerTest, TheDiagnosticsButtonWorksForThirtySecondsOnly) {
  auto* button = Manager().DiagnosticsButton();
  ASSERT_TRUE(button);
  // Turns 31 seconds, one more than the limit, into frames, taking each frame as one fixed step; a
  // step of 0.02 s would give about 1550 frames.
  Frames(static_cast<int>(31.f / Time::FixedDeltaTime()));
  EXPECT_FALSE(Manager().IsDiagnosticsValid());
  EXPECT_FALSE(button->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace af
