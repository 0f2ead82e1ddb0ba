#pragma once
// The meaning of a parsed master, checked whole before anything is written: every table the game
// keeps is there (and only those), with its columns and at least the rows the game needs; ids are
// unique; every reference resolves (stage order to stage, content to stage, food and block, stage to
// field, background and trolleys, drops to stage order and reward item, formations to ant-number
// levels, the default skins to skins); every number is finite and inside the range the game is built
// and tested for. The game refuses a download with any problem; masterpack reports them for a source.
#include <string>
#include <vector>

#include "data/master/MasterDocument.h"
#include "data/master/MasterParser.h"

namespace af {

// One thing wrong with a master. Row is the 1-based position among the table's rows (0: not about one
// row); Column a column name (empty: not about one column).
struct MasterProblem {
  std::string Table;
  int Row = 0;
  std::string Column;
  std::string Message;
};

// "table "t", row 3, column "c": message".
std::string FormatMasterProblem(const MasterProblem& problem);

struct MasterMeaning {
  // A stage's foods together yield at most this many blocks (the largest designed stage has 2,943):
  // every block is a pooled scene object with its own body and flight, alive until it is carried home.
  static constexpr int64_t kMaxStageBlocks = 5000;
  // One food yields at most this many blocks (the designed ones 26 to 480).
  static constexpr int64_t kMaxFoodBlocks = 2000;

  // Every problem of the document, in table order; empty when the master means something playable.
  static std::vector<MasterProblem> Check(const MasterDocument& document, MasterKind kind);
};

}  // namespace af
