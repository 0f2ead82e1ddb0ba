#pragma once
// The checks of a master source, in two groups. The structural checks find what would make the game
// refuse or misread a packed file, so the packer refuses to pack with them. The content checks find
// what the game would read as defaults or use wrongly: missing tables and keywords, gaps in the
// level ids, repeated word keywords. The check mode runs both.
#include <string>
#include <vector>

#include "masterpack/MasterSource.h"

namespace af::masterpack {

// Unknown and player tables, columns that differ from the record's, rows of the wrong width, values
// that do not fit their column (kind, int32 range, float range, null), repeated ids, a version
// master without its row 1 or a release, and app versions that are not safe in a file name.
void CheckStructure(const SourceEnvironment& env, std::vector<Problem>& problems);

// Master tables the environment lacks, keywords the game reads that are missing, ids of the level
// tables ("upgrade_*", "shop_*") that do not run 1, 2, ... without gaps, repeated word keywords.
void CheckContent(const SourceEnvironment& env, std::vector<Problem>& problems);

// What the game's own check of meaning finds in the environment's version and game masters, as packed
// (missing or empty tables, references that do not resolve, numbers outside the ranges the game is
// built for, ...). It needs a structurally sound environment: with structural problems it reports
// only that it did not run.
void CheckMeaning(const SourceEnvironment& env, std::vector<Problem>& problems);

// The column attribute text the game's tables are created with, from the record's field kind.
std::string ColumnAttribute(const FieldInfo& field);

// App versions become file names: 1 to 32 of [0-9A-Za-z._-], not starting with a dot, no "..".
bool IsValidAppVersion(std::string_view version);

}  // namespace af::masterpack
