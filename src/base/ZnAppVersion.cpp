/*
 * Returns the version text compiled into the build unless a non-empty override, held in a
 * function-local static, takes its place.
 */
#include "base/ZnAppVersion.h"

namespace af {

namespace {
std::string& Override() {
  static std::string v;
  return v;
}
}  // namespace

std::string ZnAppVersion::GetAppVersion() {
  return Override().empty() ? std::string(ANTFEAST_VERSION) : Override();
}
void ZnAppVersion::SetOverride(std::string version) {
  Override() = std::move(version);
}

}  // namespace af
