// thumbs: renders prefabs into square icon PNGs with a transparent background, by default the four
// reward items into the sprites their popup shows.
//
//   thumbs [--assets assets] [--out assets/Sprites/RewardItem] [--size 256] [Magnet ...]
//
// A prefab is named by file name within --folder (Prefabs/RewardItem) or by a resource path
// ("Prefabs/Food/Cookie"); the icon is written to OUT/<file name>.png. With no prefabs named,
// every prefab of the folder is drawn. A prefab's "icon": {"yaw", "pitch"} turns its own view
// unless --yaw or --pitch is given.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetComponents.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "thumbs/IconRenderer.h"

namespace {

using namespace af;
namespace fs = std::filesystem;

// Exit code when no GLES context can be had here (no display, no driver): nothing was drawn.
constexpr int kNoRenderer = 3;

std::vector<std::string> PrefabsIn(const fs::path& assets, const std::string& folder) {
  std::vector<std::string> paths;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(assets / folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      paths.push_back(folder + "/" + entry.path().stem().string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

bool ParseColor(const std::string& text, Color& color) {
  if (text.size() != 7 || text[0] != '#') return false;
  float channels[3];
  for (int i = 0; i < 3; ++i) {
    const std::string pair = text.substr(1 + 2 * i, 2);
    if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    channels[i] = static_cast<float>(std::stoi(pair, nullptr, 16)) / 255.f;
  }
  color = Color(channels[0], channels[1], channels[2], 1.f);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Renders prefabs into square icon PNGs with a transparent background."};
  fs::path assets = AF_THUMBS_ASSETS_DIR;
  fs::path out;
  std::string folder = "Prefabs/RewardItem";
  thumbs::IconView view;
  std::vector<std::string> prefabs;
  bool verbose = false;
  app.add_option("--assets", assets, "the resources root the prefabs are read from")
      ->check(CLI::ExistingDirectory);
  app.add_option("--out", out, "where the PNGs go (default: ASSETS/Sprites/RewardItem)");
  app.add_option("--folder", folder, "the prefab folder that bare names and the default list come from");
  app.add_option("--size", view.Size, "icon width and height in pixels")->check(CLI::Range(16, 2048));
  app.add_option("--supersample", view.Supersample, "rendered at SIZE times this, then averaged down")
      ->check(CLI::Range(1, 8));
  app.add_option("--yaw", view.Yaw, "degrees round the model from its front, toward its +x side");
  app.add_option("--pitch", view.Pitch, "degrees above the horizon")->check(CLI::Range(-80.f, 80.f));
  app.add_option("--fill", view.Fill, "the share of the square the model spans")
      ->check(CLI::Range(0.1f, 1.f));
  app.add_option("--hide", view.Hidden, "children switched off before drawing (default: Ring)");
  float outline = -1.f;
  std::string outlineColor = "#3B2A14";
  app.add_option("--outline", outline, "outline width in icon pixels, 0 for none (default: SIZE / 48)")
      ->check(CLI::Range(0.f, 64.f));
  app.add_option("--outline-color", outlineColor, "the outline's colour, #RRGGBB");
  app.add_flag("--verbose", verbose, "also print the engine's warnings about the game's own components");
  app.add_option("prefabs", prefabs, "prefab names in FOLDER or resource paths (default: all of FOLDER)");
  CLI11_PARSE(app, argc, argv);

  view.KeepYaw = app.count("--yaw") > 0;
  view.KeepPitch = app.count("--pitch") > 0;
  view.Outline = outline >= 0.f ? outline : static_cast<float>(view.Size) / 48.f;
  if (!ParseColor(outlineColor, view.OutlineColor)) {
    std::cerr << "thumbs: --outline-color reads #RRGGBB, not " << outlineColor << "\n";
    return 1;
  }
  if (out.empty()) out = assets / "Sprites" / "RewardItem";
  if (prefabs.empty()) prefabs = PrefabsIn(assets, folder);
  if (prefabs.empty()) {
    std::cerr << "thumbs: no prefabs in " << (assets / folder).string() << "\n";
    return 1;
  }
  for (std::string& prefab : prefabs)
    if (prefab.find('/') == std::string::npos) prefab = folder + "/" + prefab;

  // The game's own components (the item's behaviour) are not registered here and change nothing
  // of its looks; the warnings about them are noise unless asked for.
  if (!verbose)
    Log::SetSink([](Log::Level level, std::string_view text) {
      if (text.find("unknown component") != std::string_view::npos) return;
      std::cerr << (level == Log::Level::Error ? "error: " : "warning: ") << text << "\n";
    });
  Resources::SetRoot(assets);
  RegisterAssetComponents();

  thumbs::IconRenderer renderer;
  if (std::string error = renderer.Start(view); !error.empty()) {
    std::cerr << "thumbs: no GLES renderer: " << error << "\n";
    return kNoRenderer;
  }
  std::error_code dirError;
  fs::create_directories(out, dirError);
  if (dirError) {
    std::cerr << "thumbs: cannot make " << out.string() << ": " << dirError.message() << "\n";
    return 1;
  }
  int failures = 0;
  for (const std::string& prefab : prefabs) {
    Bitmap icon;
    if (std::string error = renderer.Render(prefab, icon); !error.empty()) {
      std::cerr << "thumbs: " << error << "\n";
      ++failures;
      continue;
    }
    const fs::path file = out / (fs::path(prefab).filename().string() + ".png");
    if (std::string error = WritePng(icon, file.string()); !error.empty()) {
      std::cerr << "thumbs: " << error << "\n";
      ++failures;
      continue;
    }
    std::cout << file.string() << " (" << icon.Width << "x" << icon.Height << ")\n";
  }
  renderer.Stop();
  Resources::UseDefaultRoot();
  Log::SetSink({});
  return failures == 0 ? 0 : 1;
}
