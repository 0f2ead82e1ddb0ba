#pragma once
// The shape of things that unlock from an app version on. It has no table of its own; the build is for
// Android, so Version() is the Android version and the iOS text is only carried.
#include "data/records/OptionalText.h"
#include "data/records/ZnEntityMaster.h"

namespace af {

struct CommonUnlockEntity : ZnEntityMaster {
  OptionalText VersionIOS;
  OptionalText VersionAndroid;

  const OptionalText& Version() const { return VersionAndroid; }
};

}  // namespace af
