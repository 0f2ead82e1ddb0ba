#pragma once
// The master records that make up the stage about to be played: its stage order, its stage, the foods
// placed on it and its field. Built once when a session starts and read-only afterwards; it holds
// copies, so it stays valid whatever later happens to the catalogue's lists.
#include <optional>
#include <utility>
#include <vector>

#include "data/records/StageRecords.h"

namespace af {

class StageConfiguration {
 public:
  StageConfiguration() = default;
  StageConfiguration(StageOrderEntity stageOrder, StageEntity stage, std::vector<StageContentEntity> contents,
                     std::optional<FieldEntity> field)
      : stageOrder_(std::move(stageOrder)),
        stage_(std::move(stage)),
        stageContentList_(std::move(contents)),
        field_(std::move(field)) {}

  // The stage order played. For a random stage past the last designed one its Id is the id that was
  // asked for, so the session counts on from there.
  const StageOrderEntity& StageOrder() const { return stageOrder_; }
  const StageEntity& Stage() const { return stage_; }
  // Every food of the stage, in master-list order.
  const std::vector<StageContentEntity>& StageContentList() const { return stageContentList_; }
  // Absent when no field has the stage's field id.
  const std::optional<FieldEntity>& Field() const { return field_; }

 private:
  StageOrderEntity stageOrder_{};
  StageEntity stage_{};
  std::vector<StageContentEntity> stageContentList_;
  std::optional<FieldEntity> field_;
};

}  // namespace af
