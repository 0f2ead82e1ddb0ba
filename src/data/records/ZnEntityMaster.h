#pragma once
// The empty base of every record, master and player: it marks a type as a row of a table and adds
// nothing else, so master records stay plain aggregates.

namespace af {

struct ZnEntityMaster {};

}  // namespace af
