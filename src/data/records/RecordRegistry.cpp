/*
 * Expands AllRecordTypes once into a fixed array of table entries, which the name lookup scans and
 * the full listing exposes whole. The array keeps the order of the type list, because RecordInfoOf
 * picks an entry by its type's position there.
 */
#include "data/records/RecordRegistry.h"

#include <array>

namespace af {
namespace {

template <class R>
constexpr bool InVersionMaster = std::is_same_v<R, VersionEntity> || std::is_same_v<R, ReleasedMasterEntity>;

template <class... R>
std::array<RecordInfo, sizeof...(R)> MakeInfos(RecordTypeList<R...>) {
  return {
      RecordInfo{R::TableName, std::is_base_of_v<ZnPlayerEntityBase, R>, InVersionMaster<R>, R::Fields()}...};
}

template <class... R>
consteval bool TableNamesAreUnique(RecordTypeList<R...>) {
  constexpr std::array<std::string_view, sizeof...(R)> names{R::TableName...};
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      if (names[i] == names[j]) return false;
    }
  }
  return true;
}

static_assert(AllRecordTypes::Size == 37, "the game keeps 32 master tables and 5 player tables");
static_assert(TableNamesAreUnique(AllRecordTypes{}), "two record types share a table name");

const std::array<RecordInfo, AllRecordTypes::Size>& Infos() {
  // Built on the first call and kept until the program exits, so the pointers and spans handed out
  // stay valid between calls.
  static const auto infos = MakeInfos(AllRecordTypes{});
  return infos;
}

}  // namespace

const RecordInfo* FindRecordInfo(std::string_view tableName) {
  for (const auto& info : Infos()) {
    if (info.TableName == tableName) return &info;
  }
  return nullptr;
}

std::span<const RecordInfo> AllRecordInfos() {
  return Infos();
}

}  // namespace af
