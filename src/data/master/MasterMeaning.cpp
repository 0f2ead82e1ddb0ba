#include "data/master/MasterMeaning.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "data/records/RecordRegistry.h"

namespace af {

namespace {

constexpr double kInt32Min = std::numeric_limits<int32_t>::min();
constexpr double kInt32Max = std::numeric_limits<int32_t>::max();

// The range a column's numbers must lie in, inclusive.
struct ColumnRange {
  std::string_view Table;
  std::string_view Column;
  double Min;
  double Max;
};

// Ranges of the numbers the game computes with. They are generous around the designed content
// (content/master), but bounded where the game is tested: counts become scene objects and loops,
// scales and positions become transforms, speeds and times become per-frame motion.
constexpr ColumnRange kRanges[] = {
    // A food: its thresholds are leader powers (the designed top is 200), its speed factors scale the
    // leader's speed, its rates are a chance and coins per block, its pose lies on the field.
    {"stage_content", "ant_power1", 0, 100000},
    {"stage_content", "ant_power2", 0, 100000},
    {"stage_content", "ant_power3", 0, 100000},
    {"stage_content", "ant_break_speed1", 0, 1},
    {"stage_content", "ant_break_speed2", 0, 1},
    {"stage_content", "ant_break_speed3", 0, 1},
    {"stage_content", "block_count", 1, MasterMeaning::kMaxFoodBlocks},
    {"stage_content", "effect_rate", 0, 1},
    {"stage_content", "coin_rate", 0, 1000},
    {"stage_content", "pos_x", -100, 100},
    {"stage_content", "pos_y", -100, 100},
    {"stage_content", "pos_z", -100, 100},
    {"stage_content", "scale_x", 0.01, 10},
    {"stage_content", "scale_y", 0.01, 10},
    {"stage_content", "scale_z", 0.01, 10},
    {"stage_content", "rotate_x", -360, 360},
    {"stage_content", "rotate_y", -360, 360},
    {"stage_content", "rotate_z", -360, 360},
    // A stage order: progress fractions, reward kinds (Stage 1, Coin 2, Diamond 3) and amounts, the
    // interstitial interval in seconds (0 would ask for one every frame), switches.
    {"stage_order", "progress_rate_1", 0, 1},
    {"stage_order", "progress_rate_2", 0, 1},
    {"stage_order", "progress_rate_3", 0, 1},
    {"stage_order", "reward_type_1", 1, 3},
    {"stage_order", "reward_type_2", 1, 3},
    {"stage_order", "reward_type_3", 1, 3},
    {"stage_order", "count_1", 0, 1000000},
    {"stage_order", "count_2", 0, 1000000},
    {"stage_order", "count_3", 0, 1000000},
    {"stage_order", "ingame_ads_interval", 1, 86400},
    {"stage_order", "after_upgrade_ads", 0, 1},
    {"stage_order", "after_exchange_ads", 0, 1},
    // Upgrade levels: prices, multipliers of a base value (designed 1.0 to 3.0), power shares, counts.
    {"upgrade_ant_number", "coin", 0, 100000000},
    {"upgrade_ant_number", "collider_scale", 0.1, 10},
    {"upgrade_ant_number", "power", 0, 100000},
    {"upgrade_ant_scale", "coin", 0, 100000000},
    {"upgrade_ant_scale", "scale", 0.1, 10},
    {"upgrade_ant_scale", "power", 0, 100000},
    {"upgrade_ant_animation", "coin", 0, 100000000},
    {"upgrade_ant_animation", "speed", 0.1, 10},
    {"upgrade_ant_animation", "power", 0, 100000},
    {"upgrade_player_speed", "coin", 0, 100000000},
    {"upgrade_player_speed", "speed", 0.1, 10},
    {"upgrade_player_speed", "power", 0, 100000},
    {"upgrade_player_capacity", "coin", 0, 100000000},
    {"upgrade_player_capacity", "capacity_count", 1, 10000},
    {"upgrade_trolley_speed", "coin", 0, 100000000},
    {"upgrade_trolley_speed", "speed", 0.1, 10},
    {"upgrade_trolley_capacity", "coin", 0, 100000000},
    {"upgrade_trolley_capacity", "capacity_count", 1, 10000},
    {"shop_speed", "coin", 0, 100000000},
    {"shop_speed", "speed", 0, 100},
    {"shop_capacity", "coin", 0, 100000000},
    {"shop_capacity", "capacity_count", 0, 10000},
    // Crowd slots: ring radius in world units, angle in degrees.
    {"ant_formation", "radius", 0, 50},
    {"ant_formation", "angle", -360, 360},
    // Drops: the block count of the play at which they appear, the weight of the draw (the draw
    // holds each candidate as often as its weight).
    {"drop_reward_item", "block", 0, 100000},
    {"drop_reward_item", "weight", 1, 1000},
    // Prices in coins and diamonds, gacha contents, skin kinds (Normal 1, Item 2, Special 3).
    {"reward_item", "diamond", 0, 1000000},
    {"skin", "skin_type", 1, 3},
    {"skin", "sort_order", 0, 100000},
    {"skin", "release_order", 0, 100000},
    {"skin", "coin", 0, 100000000},
    {"box_coin", "coin", 0, 100000000},
    {"iap_product", "amount", 0, 100000000},
    // Local notifications: the delay in seconds, up to a year.
    {"push", "time", 0, 31536000},
    // The version gate: a switch, and game-master versions.
    {"version_info", "every_time_update", 0, 1},
    {"released_master", "ios_master_version", 0, kInt32Max},
    {"released_master", "android_master_version", 0, kInt32Max},
};

// A column holding the id of a row of another table.
struct Reference {
  std::string_view Table;
  std::string_view Column;
  std::string_view Target;
  bool ZeroAllowed;  // 0 names "none" (the formation of ant-number level 0)
};

constexpr Reference kReferences[] = {
    {"stage_order", "stage_id", "stage", false},
    {"stage", "field_id", "field", false},
    {"stage", "bg_id", "bg", false},
    {"stage_content", "stage_id", "stage", false},
    {"stage_content", "food_id", "food", false},
    {"stage_content", "block_id", "block", false},
    {"drop_reward_item", "stage_order", "stage_order", false},
    {"drop_reward_item", "reward_item_id", "reward_item", false},
    {"ant_formation", "upgrade_ant_number_id", "upgrade_ant_number", true},
    {"tenjin_event", "order_id", "stage_order", false},
};

// Tables that must hold rows for the game to be played: the stages and what they are made of, the
// tuning numbers, every upgrade line (levels are looked up by id), and the nine boxes of the gacha.
struct TableMinimum {
  std::string_view Table;
  size_t Rows;
};

constexpr TableMinimum kMinimumRows[] = {
    {"parameter", 1},
    {"stage", 1},
    {"stage_order", 1},
    {"stage_content", 1},
    {"field", 1},
    {"food", 1},
    {"block", 1},
    {"bg", 1},
    {"skin", 1},
    {"box_coin", 9},
    {"upgrade_ant_number", 1},
    {"upgrade_ant_scale", 1},
    {"upgrade_ant_animation", 1},
    {"upgrade_player_speed", 1},
    {"upgrade_player_capacity", 1},
    {"upgrade_trolley_speed", 1},
    {"upgrade_trolley_capacity", 1},
    {"version_info", 1},
    {"released_master", 1},
};

// Tuning numbers with a meaning the game depends on. Required ones divide, move or size something, so
// the 0 the game would read in their absence is as wrong as a bad value.
struct ParameterRange {
  std::string_view Keyword;
  double Min;
  double Max;
  bool Required;
};

constexpr ParameterRange kParameterRanges[] = {
    {"default_player_move_speed", 0.1, 50, true},  // units/s (designed 5 to 8)
    {"default_player_capacity_count", 1, 10000, true},
    {"tutorial_player_capacity_count", 1, 10000, true},
    {"tutorial_exchange_block_count", 1, 10000, true},
    {"default_player_upgrade_ant_number_collider_scale", 0.1, 10, true},
    {"default_player_upgrade_ant_scale", 0.1, 10, true},
    {"default_player_upgrade_ant_animation_speed", 0.1, 10, true},
    {"default_player_upgrade_ant_number_power", 0, 100000, false},
    {"default_player_upgrade_ant_scale_power", 0, 100000, false},
    {"default_player_upgrade_ant_animation_power", 0, 100000, false},
    {"default_player_upgrade_player_speed_power", 0, 100000, false},
    {"default_player_upgrade_trolley_speed", 0.1, 100, true},  // units/s
    {"default_player_upgrade_trolley_capacity", 1, 10000, true},
    {"default_block_cache_count", 0, 1000, false},  // blocks made at stage build
    {"default_crush_effect_cache_count", 0, 1000, false},
    {"exchange_block_one_frame", 1, 1000, true},  // blocks per frame at the exchange
    {"exchange_block_effect_count", 0, 100, false},
    {"default_block_size", 0.01, 10, false},
    {"default_player_size", 0.01, 10, false},
    {"truck_ant_size", 0.01, 10, false},
    {"magnet_truck_collider_radius", 0, 100, false},
    {"default_truck_collider_radius", 0, 100, false},
    {"reward_item_collider_scale", 0, 100, false},
    {"interval_tenjin_clear_event", 1, 1000, true},           // divides
    {"random_stage_clear_ads_inteval", 1, 1000, true},        // divides
    {"show_normal_skin_popup_by_gift_param", 1, 1000, true},  // divides
    {"random_stage_ingame_ads_time", 1, 86400, true},         // seconds of an interstitial interval
    {"reward_item_duration_time", 0, 3600, false},
    {"reward_exchange_coin_rate", 0, 1000, false},
    {"multiply_gem_popup_value", 0, 1000000, false},
    {"tutorial_shop_coin", 0, 100000000, false},
};
// Any other tuning number.
constexpr double kParameterMin = -1000000;
constexpr double kParameterMax = 1000000;

constexpr std::string_view kKeywordTables[] = {"parameter", "word", "ab_test", "sdk_ids"};
constexpr std::string_view kNamedResourceTables[] = {"field", "food", "bg", "trolley", "reward_item", "skin"};

std::string Number(double v) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, p);
}

std::optional<double> ParseNumber(std::string_view s) {
  if (s == "True") return 1.0;
  if (s == "False") return 0.0;
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string_view AttributeOf(const FieldInfo& field) {
  if (field.Column == "id") return "INTEGER PRIMARY KEY NOT NULL";
  switch (field.Kind) {
    case FieldKind::Float32:
      return "REAL NOT NULL";
    case FieldKind::Text:
      return "TEXT NOT NULL";
    default:
      return "INTEGER NOT NULL";
  }
}

bool IsResourceName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

// One table of the document, read by column name.
struct Table {
  const TableData* Data = nullptr;
  bool Usable = false;  // every record column is there with its form
  size_t Rows() const { return RowCount(*Data); }
  int Column(std::string_view name) const {
    for (size_t c = 0; c < Data->ColumnNames.size(); ++c)
      if (Data->ColumnNames[c] == name) return static_cast<int>(c);
    return -1;
  }
  std::string_view Text(int column, size_t row) const { return Data->FieldData[column][row]; }
};

class Checker {
 public:
  Checker(const MasterDocument& document, MasterKind kind) : document_(document), kind_(kind) {}

  std::vector<MasterProblem> Run() {
    CheckTables();
    for (const auto& r : kRanges) CheckRange(r);
    for (const auto& r : kReferences) CheckReference(r);
    CheckLevels();
    CheckKeywords();
    CheckParameters();
    CheckStages();
    CheckContent();
    CheckNames();
    return std::move(problems_);
  }

 private:
  void Report(std::string_view table, int row, std::string_view column, std::string message) {
    problems_.push_back({std::string(table), row, std::string(column), std::move(message)});
  }

  const Table* Usable(std::string_view name) const {
    auto it = tables_.find(name);
    return it != tables_.end() && it->second.Usable ? &it->second : nullptr;
  }

  bool Belongs(const RecordInfo& info) const {
    return !info.IsPlayer && info.InVersionMaster == (kind_ == MasterKind::Version);
  }

  // The set of tables and their columns, the row minimums and the ids.
  void CheckTables() {
    for (const auto& data : document_.Tables) {
      const RecordInfo* info = FindRecordInfo(data.Name);
      if (!info || !Belongs(*info)) {
        Report(data.Name, 0, {},
               info ? "belongs to the other master download" : "is not a table of the game");
        continue;
      }
      Table table{&data, true};
      for (const auto& field : info->Fields) {
        const int c = table.Column(field.Column);
        if (c < 0) {
          Report(data.Name, 0, field.Column, "is missing");
          table.Usable = false;
        } else if (data.ColumnAttributes[c] != AttributeOf(field)) {
          Report(data.Name, 0, field.Column,
                 "is declared \"" + data.ColumnAttributes[c] + "\", the table needs \"" +
                     std::string(AttributeOf(field)) + "\"");
          table.Usable = false;
        }
      }
      tables_.emplace(data.Name, table);
      if (!table.Usable) continue;
      CheckIds(table);
      CheckWidths(table, *info);
    }
    for (const auto& info : AllRecordInfos()) {
      if (!Belongs(info)) continue;
      if (!tables_.count(info.TableName)) {
        Report(info.TableName, 0, {}, "is missing (or has no header)");
        continue;
      }
    }
    for (const auto& m : kMinimumRows) {
      const Table* t = Usable(m.Table);
      // Named at its last row, where the missing ones would follow.
      if (t && t->Rows() < m.Rows)
        Report(m.Table, static_cast<int>(t->Rows()), {},
               "has " + std::to_string(t->Rows()) + " rows; the game needs at least " +
                   std::to_string(m.Rows) +
                   (m.Table == "box_coin" ? " (the box game deals nine boxes from it)" : ""));
    }
  }

  void CheckIds(const Table& t) {
    const int c = t.Column("id");
    std::map<double, size_t> seen;
    for (size_t r = 0; r < t.Rows(); ++r) {
      const auto id = ParseNumber(t.Text(c, r));
      if (!id || *id < 1 || *id > kInt32Max) {
        Report(t.Data->Name, int(r) + 1, "id", "the id " + std::string(t.Text(c, r)) + " is not 1 or more");
        continue;
      }
      auto [it, inserted] = seen.emplace(*id, r + 1);
      if (!inserted)
        Report(t.Data->Name, int(r) + 1, "id",
               "the id " + Number(*id) + " is also used by row " + std::to_string(it->second));
    }
  }

  // The catalogue reads integers as 32 bits and reals as floats: a wider value would come back as
  // another number.
  void CheckWidths(const Table& t, const RecordInfo& info) {
    for (const auto& field : info.Fields) {
      const bool integer = field.Kind == FieldKind::Int32;
      if (!integer && field.Kind != FieldKind::Float32) continue;
      const double limit = integer ? kInt32Max : double(std::numeric_limits<float>::max());
      const int c = t.Column(field.Column);
      for (size_t r = 0; r < t.Rows(); ++r) {
        const auto v = ParseNumber(t.Text(c, r));
        if (!v || !std::isfinite(*v) || *v > limit || *v < (integer ? kInt32Min : -limit)) {
          misfits_.insert({t.Data->Name, r, std::string(field.Column)});
          Report(t.Data->Name, int(r) + 1, field.Column,
                 "the value " + std::string(t.Text(c, r)) + " does not fit " +
                     (integer ? "a 32-bit integer" : "a float"));
        }
      }
    }
  }

  std::set<double> Ids(const Table& t) const {
    std::set<double> ids;
    const int c = t.Column("id");
    for (size_t r = 0; r < t.Rows(); ++r)
      if (auto id = ParseNumber(t.Text(c, r))) ids.insert(*id);
    return ids;
  }

  void CheckRange(const ColumnRange& range) {
    const Table* t = Usable(range.Table);
    if (!t) return;
    const int c = t->Column(range.Column);
    for (size_t r = 0; r < t->Rows(); ++r) {
      if (misfits_.count({std::string(range.Table), r, std::string(range.Column)})) continue;
      const auto v = ParseNumber(t->Text(c, r));
      if (!v || !std::isfinite(*v) || *v < range.Min || *v > range.Max)
        Report(range.Table, int(r) + 1, range.Column,
               "the value " + std::string(t->Text(c, r)) + " is outside " + Number(range.Min) + " to " +
                   Number(range.Max));
    }
  }

  void CheckReference(const Reference& ref) {
    const Table* t = Usable(ref.Table);
    const Table* target = Usable(ref.Target);
    if (!t || !target) return;  // a missing or broken table is reported already
    const auto ids = Ids(*target);
    const int c = t->Column(ref.Column);
    for (size_t r = 0; r < t->Rows(); ++r) {
      const auto v = ParseNumber(t->Text(c, r));
      if (v && ((ref.ZeroAllowed && *v == 0) || ids.count(*v))) continue;
      Report(
          ref.Table, int(r) + 1, ref.Column,
          "names " + std::string(ref.Target) + " " + std::string(t->Text(c, r)) + ", which does not exist");
    }
  }

  // Upgrade levels are looked up by id, the next level as id + 1: ids run 1, 2, 3, ... without gaps.
  void CheckLevels() {
    for (const auto& [name, table] : tables_) {
      if (!table.Usable || !std::string_view(name).starts_with("upgrade_")) continue;
      const auto ids = Ids(table);
      double expected = 1;
      for (double id : ids) {
        if (id != expected) {
          Report(name, 0, "id",
                 "the level ids must run 1, 2, 3, ... without gaps; missing " + Number(expected));
          break;
        }
        ++expected;
      }
    }
  }

  // Keyword tables are searched by keyword: each keyword is a text and appears once.
  void CheckKeywords() {
    for (std::string_view name : kKeywordTables) {
      const Table* t = Usable(name);
      if (!t) continue;
      const int c = t->Column("keyword");
      std::map<std::string_view, size_t> seen;
      for (size_t r = 0; r < t->Rows(); ++r) {
        const std::string_view keyword = t->Text(c, r);
        if (keyword.empty()) {
          Report(name, int(r) + 1, "keyword", "is empty");
          continue;
        }
        auto [it, inserted] = seen.emplace(keyword, r + 1);
        if (!inserted)
          Report(name, int(r) + 1, "keyword",
                 "the keyword \"" + std::string(keyword) + "\" is also used by row " +
                     std::to_string(it->second));
      }
    }
  }

  void CheckParameters() {
    const Table* t = Usable("parameter");
    if (!t) return;
    const int keyword = t->Column("keyword");
    const int number = t->Column("number");
    std::set<std::string_view> present;
    for (size_t r = 0; r < t->Rows(); ++r) {
      const std::string_view k = t->Text(keyword, r);
      present.insert(k);
      double min = kParameterMin, max = kParameterMax;
      for (const auto& p : kParameterRanges)
        if (p.Keyword == k) min = p.Min, max = p.Max;
      const auto v = ParseNumber(t->Text(number, r));
      if (!v || !std::isfinite(*v) || *v < min || *v > max) {
        Report("parameter", int(r) + 1, "number",
               "\"" + std::string(k) + "\": the value " + std::string(t->Text(number, r)) + " is outside " +
                   Number(min) + " to " + Number(max));
        continue;
      }
      // The skin and item a new player wears.
      if ((k == "default_skin_id" || k == "default_item_id") && Usable("skin") &&
          !Ids(*Usable("skin")).count(*v))
        Report("parameter", int(r) + 1, "number",
               "\"" + std::string(k) + "\" names skin " + Number(*v) + ", which does not exist");
    }
    for (const auto& p : kParameterRanges)
      if (p.Required && !present.count(p.Keyword))
        Report("parameter", 0, "keyword", "the keyword \"" + std::string(p.Keyword) + "\" is missing");
  }

  // A stage's trolleys: empty, or trolley ids separated by commas.
  void CheckStages() {
    const Table* t = Usable("stage");
    const Table* trolleys = Usable("trolley");
    if (!t) return;
    const auto ids = trolleys ? Ids(*trolleys) : std::set<double>{};
    const int c = t->Column("trolley_ids");
    for (size_t r = 0; r < t->Rows(); ++r) {
      std::string_view text = t->Text(c, r);
      if (text.find_first_not_of(" ") == std::string_view::npos) continue;
      while (true) {
        const size_t comma = text.find(',');
        std::string_view piece = text.substr(0, comma);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        // Read as the stage construction reads it: a whole decimal number.
        int32_t id = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        const bool whole = !piece.empty() && ec == std::errc() && end == piece.data() + piece.size();
        if (!whole || (trolleys && !ids.count(id))) {
          Report("stage", int(r) + 1, "trolley_ids",
                 "\"" + std::string(t->Text(c, r)) + "\" names trolley \"" + std::string(piece) +
                     "\", which does not exist");
          break;
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
      }
    }
  }

  // Every stage has foods, and their blocks together stay within what one stage play is built for;
  // a food's thresholds rise from the first step to the third.
  void CheckContent() {
    const Table* stages = Usable("stage");
    const Table* t = Usable("stage_content");
    if (!t) return;
    const int stage = t->Column("stage_id");
    const int count = t->Column("block_count");
    const int p1 = t->Column("ant_power1"), p2 = t->Column("ant_power2"), p3 = t->Column("ant_power3");
    std::map<double, double> blocks;
    for (size_t r = 0; r < t->Rows(); ++r) {
      const auto s = ParseNumber(t->Text(stage, r));
      const auto n = ParseNumber(t->Text(count, r));
      if (s && n && *n > 0) blocks[*s] += *n;
      const auto a = ParseNumber(t->Text(p1, r)), b = ParseNumber(t->Text(p2, r)),
                 c = ParseNumber(t->Text(p3, r));
      if (a && b && c && !(*a <= *b && *b <= *c))
        Report("stage_content", int(r) + 1, "ant_power2",
               "the thresholds " + Number(*a) + ", " + Number(*b) + ", " + Number(*c) + " do not rise");
    }
    for (const auto& [s, n] : blocks)
      if (n > MasterMeaning::kMaxStageBlocks)
        Report("stage_content", 0, "block_count",
               "stage " + Number(s) + " yields " + Number(n) + " blocks; at most " +
                   Number(MasterMeaning::kMaxStageBlocks) + " are allowed");
    if (!stages) return;
    const int id = stages->Column("id");
    for (size_t r = 0; r < stages->Rows(); ++r) {
      const auto s = ParseNumber(stages->Text(id, r));
      if (s && !blocks.count(*s)) Report("stage", int(r) + 1, "id", "stage " + Number(*s) + " has no food");
    }
  }

  // Names become resource paths.
  void CheckNames() {
    for (std::string_view name : kNamedResourceTables) {
      const Table* t = Usable(name);
      if (!t) continue;
      const int c = t->Column("name");
      for (size_t r = 0; r < t->Rows(); ++r)
        if (!IsResourceName(t->Text(c, r)))
          Report(name, int(r) + 1, "name",
                 "\"" + std::string(t->Text(c, r)) + "\" is not a resource name (A-Z, a-z, 0-9, '_', '-')");
    }
  }

  const MasterDocument& document_;
  MasterKind kind_;
  std::map<std::string, Table, std::less<>> tables_;
  std::vector<MasterProblem> problems_;
  // Cells reported as too wide for their column, so their range is not reported as well.
  std::set<std::tuple<std::string, size_t, std::string>> misfits_;
};

}  // namespace

std::string FormatMasterProblem(const MasterProblem& problem) {
  std::string out;
  const auto add = [&](const std::string& part) { out += (out.empty() ? "" : ", ") + part; };
  if (!problem.Table.empty()) add("table \"" + problem.Table + "\"");
  if (problem.Row > 0) add("row " + std::to_string(problem.Row));
  if (!problem.Column.empty()) add("column \"" + problem.Column + "\"");
  return out + ": " + problem.Message;
}

std::vector<MasterProblem> MasterMeaning::Check(const MasterDocument& document, MasterKind kind) {
  return Checker(document, kind).Run();
}

}  // namespace af
