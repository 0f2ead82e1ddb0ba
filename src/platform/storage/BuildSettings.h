#pragma once
// The build settings: addresses, keys and texts that differ between builds and never live in
// code. Read once at start-up from one flat JSON object of text values.
#include <map>
#include <string>
#include <string_view>

namespace af {

class BuildSettings {
 public:
  static BuildSettings& Get();
  // Reads the file; returns an error text, empty on success. Values already loaded stay on error.
  std::string Load(const std::string& path);
  // Parses a JSON object of text values; returns an error text, empty on success.
  std::string LoadFromText(std::string_view json);
  std::string Value(std::string_view key, std::string_view fallback = {}) const;
  bool Has(std::string_view key) const;
  void Clear() { values_.clear(); }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace af
