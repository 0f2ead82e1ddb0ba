#pragma once
// The text forms of numbers as the stored data and the master files write them: the invariant
// ("en-US") form, never the locale's. Parsing takes the whole text (surrounding blanks and a leading "+"
// allowed) and fails on anything else, on overflow and on infinities and NaN.
#include <cstdint>
#include <string>
#include <string_view>

namespace af::number_text {

bool ParseInteger(std::string_view text, int64_t& out);
bool ParseReal(std::string_view text, double& out);
std::string FormatInteger(int64_t value);
// The shortest text that reads back as the same float. A non-finite value is written as "0": the tables
// declare real columns NOT NULL, and a text there would make the row unreadable.
std::string FormatFloat(float value);

}  // namespace af::number_text
