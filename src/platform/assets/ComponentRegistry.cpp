#include "platform/assets/ComponentRegistry.h"

#include <map>

namespace af {

namespace {

// Registrations happen at start, from the thread that builds scenes; no lock is needed.
std::map<std::string, ComponentFactory, std::less<>>& Table() {
  static std::map<std::string, ComponentFactory, std::less<>> table;
  return table;
}

}  // namespace

void ComponentRegistry::Register(std::string name, ComponentFactory factory) {
  Table()[std::move(name)] = std::move(factory);
}

const ComponentFactory* ComponentRegistry::Find(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Table()) names.push_back(name);
  return names;
}

}  // namespace af
