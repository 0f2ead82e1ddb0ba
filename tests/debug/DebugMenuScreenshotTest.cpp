// The debug menu drawn for real over the game scene, offscreen, in a portrait and a landscape window:
// the list of pages, the clock page, the adverts' switches, the manual time's plus and minus, and the
// player page with digits typed into a number entry. Each
// picture is kept as debug_menu_*.png in the test temporary folder for a person to look at. Every
// character of every page's texts has a glyph in the font it is drawn with (no empty boxes), the
// lists lie inside the window, and the labels are drawn (light pixels on the dark rows).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DebugMenuTestSupport.h"
#include "boot/DebugService.h"
#include "debug/DebugInputFIeldItem.h"
#include "debug/ManualTimeMenu.h"
#include "debug/Time.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "support/ScreenshotGame.h"

namespace af::debug_test {
namespace {

struct Window {
  int Width, Height;
  const char* Suffix;
};

class GlesRendererDebugMenu : public ::testing::TestWithParam<Window> {
 protected:
  void SetUp() override {
    if (auto err = game_.Boot(GetParam().Width, GetParam().Height); !err.empty())
      GTEST_SKIP() << "no game drawn here: " << err;
    RegisterDebugComponents();
    overlay_ = Install(std::make_shared<RecordingCrashReporting>());
    game_.Frames(2);
  }
  MainMenu& Menu() { return *overlay_->GetComponent<MainMenu>(); }
  Bitmap Capture(const std::string& name) {
    game_.Frames(2);
    return game_.Capture("debug_menu_" + name + GetParam().Suffix + ".png");
  }
  void CloseAll() {
    while (DebugListView* open = Menu().OpenList()) open->Close();
    game_.Frames(1);
  }

  // Characters of the list's texts that the font draws as the empty box.
  static std::vector<std::string> MissingGlyphs(DebugListView* list) {
    std::vector<std::string> missing;
    FontLibrary& fonts = FontLibrary::Get();
    for (Text* text : list->GetGameObject().GetComponentsInChildren<Text>()) {
      const int face = fonts.Face(text->Font);
      if (face < 0) {
        missing.push_back("no face " + text->Font);
        continue;
      }
      for (char32_t c : DecodeUtf8(text->Value))
        if (c > U' ' && fonts.Glyph(face, c).index == 0)
          missing.push_back(text->Value + " U+" + std::to_string(static_cast<unsigned>(c)));
    }
    return missing;
  }
  // Whether the list and every entry lie inside the canvas, and the entries' labels show light
  // pixels on their dark rows.
  void ExpectDrawnInside(DebugListView* list, const Bitmap& image) {
    auto* rect = list->GetGameObject().GetComponent<RectTransform>();
    const Canvas* canvas = Canvas::Of(*rect);
    const UiRect screen = canvas->Rect();
    const UiRect r = rect->WorldRect();
    EXPECT_GE(r.x, screen.x);
    EXPECT_GE(r.y, screen.y);
    EXPECT_LE(r.x + r.width, screen.x + screen.width);
    EXPECT_LE(r.y + r.height, screen.y + screen.height);
    const UiRect view = list->_scroll.Get()->GetGameObject().GetComponent<RectTransform>()->WorldRect();
    int labelled = 0, visible = 0;
    for (DebugItem* item : Entries(list)) {
      const UiRect row = item->GetGameObject().GetComponent<RectTransform>()->WorldRect();
      if (row.y < view.y || row.y + row.height > view.y + view.height) continue;  // scrolled away
      ++visible;
      const UiRect title = item->_title.Get()->GetGameObject().GetComponent<RectTransform>()->WorldRect();
      // Along the label's middle line, pixel by pixel.
      const Vector2 from = canvas->CanvasToScreen({title.x, title.y + title.height * 0.5f});
      const Vector2 to =
          canvas->CanvasToScreen({title.x + title.width * 0.6f, title.y + title.height * 0.5f});
      bool light = false;
      for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x) && !light; ++x) {
        const uint8_t* px = image.At(x, static_cast<int>(from.y));
        light = px[0] > 170 && px[1] > 170 && px[2] > 170;
      }
      labelled += light;
      if (!light) ADD_FAILURE() << "no label drawn for " << item->Title();
    }
    EXPECT_GT(visible, 0);
    EXPECT_EQ(labelled, visible) << "every visible entry shows its label";
  }

  test::ScreenshotGame game_;
  GameObject* overlay_ = nullptr;
};

TEST_P(GlesRendererDebugMenu, ThePagesTheClockAndANumberEntryAreDrawnWithTheirJapaneseTexts) {
  // Every page's texts have their glyphs.
  for (int i = 0; i < static_cast<int>(Menu().Menus.size()); ++i) {
    ASSERT_TRUE(Menu().OpenPage(i));
    DebugListView* page = Menu().OpenList();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(MissingGlyphs(page), std::vector<std::string>{}) << Menu().Menus[i].Get()->Title;
    CloseAll();
  }

  Menu().Show();
  DebugListView* main = Menu().OpenList();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(MissingGlyphs(main), std::vector<std::string>{});
  ExpectDrawnInside(main, Capture("main"));
  CloseAll();

  ASSERT_TRUE(Menu().OpenPage(3));
  DebugListView* clock = Menu().OpenList();
  ExpectDrawnInside(clock, Capture("clock"));
  // With the manual time on, the clock's label is drawn green.
  DebugService::SetManualDateTime(true, 3600);
  const Bitmap manualOn = Capture("clock_manual");
  DebugService::SetManualDateTime(false, 0);
  const UiRect label =
      Entries(clock).at(0)->_title.Get()->GetGameObject().GetComponent<RectTransform>()->WorldRect();
  const Canvas* clockCanvas = Canvas::Of(*clock);
  int green = 0;
  for (float fx = 0.f; fx < 0.6f; fx += 0.002f) {
    const Vector2 p =
        clockCanvas->CanvasToScreen({label.x + label.width * fx, label.y + label.height * 0.5f});
    const uint8_t* px = manualOn.At(static_cast<int>(p.x), static_cast<int>(p.y));
    green += px[1] > 170 && px[0] < 150 && px[2] < 150;
  }
  EXPECT_GT(green, 0) << "green while the manual time is on";
  CloseAll();

  // The switches and the plus and minus buttons, for a person to look at.
  ASSERT_TRUE(Menu().OpenPage(0));
  ExpectDrawnInside(Menu().OpenList(), Capture("adverts"));
  CloseAll();
  auto* time = dynamic_cast<debug_menu::Time*>(Menu().Menus[3].Get());
  ASSERT_NE(time, nullptr);
  time->_manualTimeMenu.Get()->Show();
  DebugListView* manual = Menu().OpenList();
  EXPECT_EQ(MissingGlyphs(manual), std::vector<std::string>{});
  ExpectDrawnInside(manual, Capture("manual_time"));
  CloseAll();

  ASSERT_TRUE(Menu().OpenPage(5));
  DebugListView* player = Menu().OpenList();
  auto* coins = Entry<DebugInputFIeldItem>(player, "所持コイン数の変更");
  ASSERT_NE(coins, nullptr);
  PushTap(coins->_input.Get()->GetGameObject());
  game_.Frames(1);
  Input::PushText("500");
  game_.Frames(1);
  EXPECT_EQ(coins->_input.Get()->GetText(), "500");
  const Bitmap typed = Capture("number_entry");
  ExpectDrawnInside(player, typed);
  // The typed digits are drawn: dark pixels inside the white field.
  const UiRect field = coins->_input.Get()->GetGameObject().GetComponent<RectTransform>()->WorldRect();
  const Canvas* canvas = Canvas::Of(*coins);
  int dark = 0;
  for (float fx = 0.05f; fx < 0.5f; fx += 0.01f) {
    const Vector2 p = canvas->CanvasToScreen({field.x + field.width * fx, field.y + field.height * 0.5f});
    const uint8_t* px = typed.At(static_cast<int>(p.x), static_cast<int>(p.y));
    dark += px[0] < 100 && px[1] < 100 && px[2] < 100;
  }
  EXPECT_GT(dark, 0) << "the digits show in the field";
}

INSTANTIATE_TEST_SUITE_P(Windows, GlesRendererDebugMenu,
                         ::testing::Values(Window{540, 960, ""}, Window{1280, 720, "_landscape"}));

}  // namespace
}  // namespace af::debug_test
