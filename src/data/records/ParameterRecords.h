#pragma once
// The keyword tables of the game master: tuning numbers, texts, A/B switches and advert unit ids.
#include <cstdint>
#include <string_view>

#include "data/records/FieldTable.h"
#include "data/records/OptionalText.h"
#include "data/records/ZnEntityMaster.h"

namespace af {

// Keyword to tuning number.
struct ParameterEntity : ZnEntityMaster {
#define AF_PARAMETER_ENTITY_FIELDS(F) \
  F(int32_t, Id, "id")                \
  F(OptionalText, Keyword, "keyword") \
  F(float, Number, "number")
  AF_RECORD_FIELDS(AF_PARAMETER_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "parameter";
  AF_RECORD_FIELD_TABLE(ParameterEntity, AF_PARAMETER_ENTITY_FIELDS)
#undef AF_PARAMETER_ENTITY_FIELDS
};

// Keyword to text. The field named Text hides the type inside the class, hence the qualified type.
struct WordEntity : ZnEntityMaster {
#define AF_WORD_ENTITY_FIELDS(F)            \
  F(int32_t, Id, "id")                      \
  F(::af::OptionalText, Keyword, "keyword") \
  F(::af::OptionalText, Text, "text")
  AF_RECORD_FIELDS(AF_WORD_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "word";
  AF_RECORD_FIELD_TABLE(WordEntity, AF_WORD_ENTITY_FIELDS)
#undef AF_WORD_ENTITY_FIELDS
};

// Keyword to feature switch, for A/B variants.
struct ABTestEntity : ZnEntityMaster {
#define AF_AB_TEST_ENTITY_FIELDS(F)   \
  F(int32_t, Id, "id")                \
  F(OptionalText, Keyword, "keyword") \
  F(bool, IsTest, "is_test")
  AF_RECORD_FIELDS(AF_AB_TEST_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "ab_test";
  AF_RECORD_FIELD_TABLE(ABTestEntity, AF_AB_TEST_ENTITY_FIELDS)
#undef AF_AB_TEST_ENTITY_FIELDS
};

// Advert unit ids per platform, by keyword.
struct SdkIdsEntity : ZnEntityMaster {
#define AF_SDK_IDS_ENTITY_FIELDS(F)   \
  F(int32_t, Id, "id")                \
  F(OptionalText, Keyword, "keyword") \
  F(OptionalText, IOS, "ios")         \
  F(OptionalText, Android, "android")
  AF_RECORD_FIELDS(AF_SDK_IDS_ENTITY_FIELDS)

  static constexpr std::string_view TableName = "sdk_ids";
  AF_RECORD_FIELD_TABLE(SdkIdsEntity, AF_SDK_IDS_ENTITY_FIELDS)
#undef AF_SDK_IDS_ENTITY_FIELDS
};

}  // namespace af
