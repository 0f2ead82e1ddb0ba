#pragma once
// The JSON document a run writes at exit (--report FILE). Every part of the game that reports
// something adds it here, so the key names stay in one place: scripts and tests read them.
#include <string>

#include "app/AppOptions.h"

namespace af {

struct RunReport {
  // The report of the run so far, as JSON text.
  static std::string Build(const AppOptions& options, int64_t framesRun);
  // Writes it through a temporary file; returns an error text, empty on success.
  static std::string Write(const std::string& path, const AppOptions& options, int64_t framesRun);
};

}  // namespace af
