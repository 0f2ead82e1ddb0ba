#pragma once
// UTF-8 to code points for the text layout. Malformed bytes become U+FFFD one byte at a time, so a
// broken string still shows where it breaks.
#include <string>
#include <string_view>

namespace af {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace af
