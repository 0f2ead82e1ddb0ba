#pragma once
// The text type of record fields. An absent text is a value of its own, distinct from "": a master
// cell or player column that holds no text reads back as absent.
#include <optional>
#include <string>

namespace af {

using OptionalText = std::optional<std::string>;

}  // namespace af
