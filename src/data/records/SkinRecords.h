#pragma once
// Records of the skin screen and the gacha: the skins and the coin contents of the gacha box.
#include <cstdint>
#include <string_view>

#include "base/SharedEnums.h"
#include "data/records/FieldTable.h"
#include "data/records/OptionalText.h"
#include "data/records/ZnEntityMaster.h"

namespace af {

// A skin or item. The field named SkinType hides the enumeration inside the class, so the enumeration
// is always written ::af::SkinType there.
struct SkinEntity : ZnEntityMaster {
#define AF_SKIN_ENTITY_FIELDS(F)            \
  F(int32_t, Id, "id")                      \
  F(::af::OptionalText, Name, "name")       \
  F(::af::SkinType, SkinType, "skin_type")  \
  F(int32_t, SortOrder, "sort_order")       \
  F(int32_t, ReleaseOrder, "release_order") \
  F(int32_t, Coin, "coin")
  AF_RECORD_FIELDS(AF_SKIN_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "skin";
  AF_RECORD_FIELD_TABLE(SkinEntity, AF_SKIN_ENTITY_FIELDS)
#undef AF_SKIN_ENTITY_FIELDS
};

struct BoxCoinEntity : ZnEntityMaster {
#define AF_BOX_COIN_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")               \
  F(int32_t, Coin, "coin")
  AF_RECORD_FIELDS(AF_BOX_COIN_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "box_coin";
  AF_RECORD_FIELD_TABLE(BoxCoinEntity, AF_BOX_COIN_ENTITY_FIELDS)
#undef AF_BOX_COIN_ENTITY_FIELDS
};

}  // namespace af
