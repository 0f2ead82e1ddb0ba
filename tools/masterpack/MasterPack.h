#pragma once
// Turns one checked environment of the master source into the files the content server serves:
// master/<env>/version.json.encrypted.zip (the version tables), master/<env>/game.json.encrypted.zip
// (every other table) and, for "stg" and "prd", master/<env>/<app version>_and_game.json.encrypted.zip
// for each app version of the releases. Each is a one-entry zip of the scrambled master text.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "masterpack/MasterSource.h"
#include "platform/codec/Result.h"

namespace af::masterpack {

// The master text of some tables: {"gameMaster": {table: [{names}, {attributes}, {row}, ...]}}, the
// tables in the game's record order. Expects tables that passed CheckStructure.
std::string BuildMasterText(const std::vector<const SourceTable*>& tables);

// Writes the environment's files under outDir/master/<env>/ (each atomically) and removes master
// files there that this run did not write, so a dropped release leaves no stale file. Returns the
// files written.
Result<std::vector<std::filesystem::path>> PackEnvironment(const SourceEnvironment& env, uint8_t scrambleKey,
                                                           const std::filesystem::path& outDir);

}  // namespace af::masterpack
