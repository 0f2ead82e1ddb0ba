/*
 * Keeps one process-wide table of text settings, filled from JSON and looked up by key. Load reads
 * the whole file and hands its text to LoadFromText, which does the parsing and replaces the
 * table.
 */
#include "platform/storage/BuildSettings.h"

#include <simdjson.h>

#include <fstream>
#include <sstream>

namespace af {

BuildSettings& BuildSettings::Get() {
  static BuildSettings settings;
  return settings;
}

std::string BuildSettings::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read the build settings " + path;
  std::stringstream ss;
  ss << in.rdbuf();
  auto err = LoadFromText(ss.str());
  return err.empty() ? err : path + ": " + err;
}

std::string BuildSettings::LoadFromText(std::string_view json) {
  simdjson::dom::parser parser;
  simdjson::dom::element doc;
  if (auto error = parser.parse(json.data(), json.size()).get(doc)) return simdjson::error_message(error);
  simdjson::dom::object obj;
  if (doc.get(obj)) return "the build settings are not a JSON object";
  std::map<std::string, std::string, std::less<>> parsed;
  for (auto field : obj) {
    std::string_view text;
    if (field.value.get(text)) continue;  // comments and non-text entries are not settings
    // emplace does not overwrite, so when a key occurs twice the first text value stays.
    parsed.emplace(std::string(field.key), std::string(text));
  }
  // Swapped in whole after parsing: keys absent from the new text disappear, and an error return
  // above leaves the old table untouched.
  values_ = std::move(parsed);
  return {};
}

std::string BuildSettings::Value(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

bool BuildSettings::Has(std::string_view key) const {
  return values_.find(key) != values_.end();
}

}  // namespace af
