#pragma once
// The master load of a start: download the version master, decide whether the game master must be
// fetched again, download it if so, check each download whole (its form, then its meaning) and write
// its tables in one transaction, then run the boot's caching step. Any failure calls the failure
// callback once and ends the load with nothing written for that download; a refused game master
// leaves the stored game version, so the next start asks for it again.
#include <cstdint>
#include <functional>
#include <string>

#include "data/master/MasterParser.h"
#include "platform/codec/Result.h"
#include "platform/core/Routine.h"

namespace af {

class ZnDataManagerModel;

enum class DownloadType : int32_t { Version = 1, Game = 2 };

struct MasterLoaderConfig {
  std::string BaseUrl;      // the content base address: file://..., http://..., https://...
  uint8_t ScrambleKey = 0;  // the build's scrambling constant
  double TimeOutSeconds = 30;
};

class MasterLoader {
 public:
  // Writes a checked download's tables in one transaction.
  using TableWriter = std::function<Result<void>(const MasterDocument&)>;
  // Called after each successful write: the version data are read back, the ready bits set.
  using ParseEnd = std::function<void(DownloadType)>;

  MasterLoader(MasterLoaderConfig config, TableWriter writer)
      : config_(std::move(config)), writer_(std::move(writer)) {}

  // The address of one master download, with its cache-breaking time stamp; empty when the
  // environment or the release's version text is not safe to put into an address.
  static std::string GetDownloadURL(const std::string& baseUrl, DownloadType type, std::string_view env,
                                    std::string_view releaseAppVersion);
  // Environment names are letters, digits, '_' and '-' (1 to 32); anything else reads as "prd".
  static std::string SafeEnvironment(std::string_view env);

  // One download: fetch, check, unpack, parse, write. Ends with the outcome in `ok`.
  Routine GetMasterDataAsync(DownloadType type, std::string url, bool* ok);

  // Unzip and unscramble a downloaded body.
  Result<std::string> GetUnzipData(const std::vector<uint8_t>& body) const;

  const std::string& LastError() const { return lastError_; }
  // The addresses requested, in order (for the report and the tests).
  const std::vector<std::string>& Requested() const { return requested_; }

 private:
  MasterLoaderConfig config_;
  TableWriter writer_;
  std::string lastError_;
  std::vector<std::string> requested_;
};

}  // namespace af
