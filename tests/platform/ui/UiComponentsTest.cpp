// Canvas screens from prefab files: every widget is built by name, its fields come from the
// lowerCamel properties, and references to other objects of the instance are resolved by path.
#include "platform/ui/UiComponents.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "UiTestSupport.h"
#include "platform/assets/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace af {
namespace {

// Points Resources at a scratch folder for the length of one test, so that a prefab written as
// text is loaded through the same call as a packaged one.
class UiPrefabs : public uitest::UiWorld {
 protected:
  void SetUp() override {
    UiWorld::SetUp();
    // The process id keeps test processes running at the same time out of each other's folder. The
    // id can come round again, so anything left under that name is cleared first.
    root_ = std::filesystem::temp_directory_path() / ("af_ui_prefabs_" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    Resources::SetRoot(root_);
    RegisterUiComponents();
  }
  void TearDown() override {
    // The world goes first, while its resource root still exists. The default root is restored
    // before the folder is deleted, so Resources is not left pointing at a missing directory.
    UiWorld::TearDown();
    Resources::UseDefaultRoot();
    std::filesystem::remove_all(root_);
  }
  // Takes the path without its extension, so the same string can be given to
  // Resources::Instantiate. Parent folders are created because a stream does not make them.
  void Write(const std::string& path, const std::string& text) {
    const auto file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // prefab is read.
    std::ofstream(file) << text;
  }
  std::filesystem::path root_;
};

TEST_F(UiPrefabs, BuildsWidgetsWithTheirFieldsAndReferences) {
  // Reference paths start below the instance's root: "Panel/Yes", not "Popup/Panel/Yes". Several
  // widgets point at the same two objects, and the type of the field decides what it receives: the
  // object itself, its Image or its RectTransform.
  Write("Prefabs/Popup/Test", R"({
    "name": "Popup",
    "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 7, "matchWidthOrHeight": 1}],
    "children": [
      {"name": "Panel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]},
        {"type": "Image", "shape": "rounded", "cornerRadius": 30, "color": "#203040", "outlineWidth": 4}],
       "children": [
        {"name": "Title", "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
           "anchoredPosition": [0, -20], "sizeDelta": [600, 100]},
          {"type": "Text", "value": "Error", "fontSize": 64, "alignment": "upperCenter", "bestFit": true}]},
        {"name": "Yes", "components": [
          {"type": "RectTransform", "sizeDelta": [300, 120]},
          {"type": "Image"},
          {"type": "Button", "targetGraphic": "Panel/Yes", "interactable": false}]},
        {"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image", "shape": "circle"}]},
        {"name": "Share", "components": [{"type": "Toggle", "isOn": true, "onGraphic": "Panel/Check"}]},
        {"name": "Volume", "components": [
          {"type": "Slider", "minValue": 0, "maxValue": 2, "value": 1.5, "fill": "Panel/Check"}]},
        {"name": "Stick", "components": [
          {"type": "FixedJoystick", "background": "Panel/Check", "handle": "Panel/Yes", "radius": 90}]}
      ]}
    ]})");
  GameObject* popup = Resources::Instantiate("Prefabs/Popup/Test");
  ASSERT_NE(popup, nullptr);
  auto* canvas = popup->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->SortOrder, 7);
  EXPECT_EQ(canvas->MatchWidthOrHeight, 1.f);

  Transform& t = popup->GetTransform();
  auto* panel = t.Find("Panel")->GetGameObject().GetComponent<Image>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->ImageShape, Image::Shape::Rounded);
  EXPECT_EQ(panel->CornerRadius, 30.f);
  // Green is the middle pair of "#203040": 0x30 is 48, and 48 / 255 is about 0.188.
  EXPECT_NEAR(panel->TintColor.g, 0x30 / 255.f, 1e-3f);
  const UiRect pr = panel->Rect()->WorldRect();
  // The file gives no pivot or position for the panel, so this also checks their defaults. A size
  // offset of -40 spread about a centre pivot leaves 20 on each side; a pivot at the left edge
  // would give x = 0.
  EXPECT_NEAR(pr.x, 20.f, 1e-3f);
  EXPECT_NEAR(pr.width, canvas->Rect().width - 40.f, 1e-3f);

  auto* title = t.Find("Panel/Title")->GetGameObject().GetComponent<Text>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Value, "Error");
  EXPECT_EQ(title->Alignment, Text::Align::UpperCenter);
  EXPECT_TRUE(title->BestFit);
  // Anchor and pivot both lie on the top edge, so the offset of -20 is exactly the gap between the
  // two top edges.
  EXPECT_NEAR(title->Rect()->WorldRect().Max().y, pr.Max().y - 20.f, 1e-3f);

  GameObject& yes = t.Find("Panel/Yes")->GetGameObject();
  auto* button = yes.GetComponent<Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->Interactable());
  // The path leads back to the button's own object, so a reference may name the object that holds
  // it.
  EXPECT_EQ(button->TargetGraphic.Get(), yes.GetComponent<Image>());

  GameObject& check = t.Find("Panel/Check")->GetGameObject();
  auto* toggle = t.Find("Panel/Share")->GetGameObject().GetComponent<Toggle>();
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->IsOn());
  // This field holds the GameObject, where the slider's fill, given by the same path, holds the
  // Image.
  EXPECT_EQ(toggle->OnGraphic.Get(), &check);
  EXPECT_NE(t.Find("Panel/Share")->GetGameObject().GetComponent<RectTransform>(), nullptr)
      << "a widget gets a rectangle even when the file forgot it";

  auto* slider = t.Find("Panel/Volume")->GetGameObject().GetComponent<Slider>();
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->Value(), 1.5f);
  EXPECT_EQ(slider->Fill.Get(), check.GetComponent<Image>());
  // The value 1.5 in the range 0 to 2 fills 1.5 / 2 = 0.75. Nothing runs between Instantiate and
  // this check, so the fill must be up to date once loading is done.
  EXPECT_NEAR(check.GetComponent<Image>()->FillAmount, 0.75f, 1e-5f);

  auto* stick = t.Find("Panel/Stick")->GetGameObject().GetComponent<FixedJoystick>();
  ASSERT_NE(stick, nullptr);
  EXPECT_EQ(stick->Radius, 90.f);
  // The same two paths again, this time resolved to rectangles.
  EXPECT_EQ(stick->Background.Get(), check.GetComponent<RectTransform>());
  EXPECT_EQ(stick->Handle.Get(), yes.GetComponent<RectTransform>());
}

}  // namespace
}  // namespace af
