#pragma once
// Records of what is bought: the shop levels and the in-app products (the latter loaded and kept only).
#include <cstdint>
#include <string_view>

#include "data/records/FieldTable.h"
#include "data/records/OptionalText.h"
#include "data/records/ZnEntityMaster.h"

namespace af {

struct IapProductEntity : ZnEntityMaster {
#define AF_IAP_PRODUCT_ENTITY_FIELDS(F)               \
  F(int32_t, Id, "id")                                \
  F(int32_t, IapId, "iap_id")                         \
  F(OptionalText, ProductId, "product_id")            \
  F(OptionalText, ProductIdDebug, "product_id_debug") \
  F(int32_t, Amount, "amount")
  AF_RECORD_FIELDS(AF_IAP_PRODUCT_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "iap_product";
  AF_RECORD_FIELD_TABLE(IapProductEntity, AF_IAP_PRODUCT_ENTITY_FIELDS)
#undef AF_IAP_PRODUCT_ENTITY_FIELDS
};

// One shop speed level and its price.
struct ShopSpeedEntity : ZnEntityMaster {
#define AF_SHOP_SPEED_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")                 \
  F(int32_t, Coin, "coin")             \
  F(float, Speed, "speed")
  AF_RECORD_FIELDS(AF_SHOP_SPEED_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "shop_speed";
  AF_RECORD_FIELD_TABLE(ShopSpeedEntity, AF_SHOP_SPEED_ENTITY_FIELDS)
#undef AF_SHOP_SPEED_ENTITY_FIELDS
};

// One shop capacity level and its price.
struct ShopCapacityEntity : ZnEntityMaster {
#define AF_SHOP_CAPACITY_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")                    \
  F(int32_t, Coin, "coin")                \
  F(int32_t, CapacityCount, "capacity_count")
  AF_RECORD_FIELDS(AF_SHOP_CAPACITY_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "shop_capacity";
  AF_RECORD_FIELD_TABLE(ShopCapacityEntity, AF_SHOP_CAPACITY_ENTITY_FIELDS)
#undef AF_SHOP_CAPACITY_ENTITY_FIELDS
};

}  // namespace af
