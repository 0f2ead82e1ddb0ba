#pragma once
// Master records of the outside services: local notifications, partner privacy links and the stage
// orders that send an attribution event when cleared.
#include <cstdint>
#include <string_view>

#include "data/records/FieldTable.h"
#include "data/records/OptionalText.h"
#include "data/records/ZnEntityMaster.h"

namespace af {

// A local notification: delay in seconds, title and body.
struct PushEntity : ZnEntityMaster {
#define AF_PUSH_ENTITY_FIELDS(F)  \
  F(int32_t, Id, "id")            \
  F(int32_t, Time, "time")        \
  F(OptionalText, Title, "title") \
  F(OptionalText, Desc, "desc")
  AF_RECORD_FIELDS(AF_PUSH_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "push";
  AF_RECORD_FIELD_TABLE(PushEntity, AF_PUSH_ENTITY_FIELDS)
#undef AF_PUSH_ENTITY_FIELDS
};

struct GDPRPartnerLinkEntity : ZnEntityMaster {
#define AF_GDPR_PARTNER_LINK_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")                        \
  F(OptionalText, Title, "title")             \
  F(OptionalText, Url, "url")
  AF_RECORD_FIELDS(AF_GDPR_PARTNER_LINK_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "gdpr_partner_link";
  AF_RECORD_FIELD_TABLE(GDPRPartnerLinkEntity, AF_GDPR_PARTNER_LINK_ENTITY_FIELDS)
#undef AF_GDPR_PARTNER_LINK_ENTITY_FIELDS
};

struct TenjinEventEntity : ZnEntityMaster {
#define AF_TENJIN_EVENT_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")                   \
  F(int32_t, OrderId, "order_id")
  AF_RECORD_FIELDS(AF_TENJIN_EVENT_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "tenjin_event";
  AF_RECORD_FIELD_TABLE(TenjinEventEntity, AF_TENJIN_EVENT_ENTITY_FIELDS)
#undef AF_TENJIN_EVENT_ENTITY_FIELDS
};

}  // namespace af
