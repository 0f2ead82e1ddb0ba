#pragma once
// The catalogue of the run: the master lists and the player rows in their change-tracking
// wrappers. Filled by the data manager; services read the lists and change player rows through
// the wrappers' Value.
#include "data/EntityObserver.h"
#include "data/records/Records.h"

namespace af {

class ZnDataManagerModel {
 public:
  EntityObserver<::af::PlayerEntity> PlayerEntity;
  EntityObserver<::af::PlayerAnalyticsEntity> PlayerAnalyticsEntity;
  ::af::VersionEntity VersionEntity;
};

}  // namespace af
