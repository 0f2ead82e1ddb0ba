#pragma once
// The server-time answer of "/api/fst": {"st": Base64(AES-256-CBC(decimal UTC seconds)), "mn": bool}.
// A good answer sets the game clock's offset and the maintenance flag; anything malformed changes
// nothing and is a failure.
#include <functional>
#include <string>
#include <string_view>

#include "platform/codec/Result.h"
#include "platform/core/Routine.h"

namespace af {

struct ServerTimeAnswer {
  double ServerTime = 0;
  bool Maintenance = false;
};

struct ServerTime {
  // Reads an answer with the key and vector given as hex texts.
  static Result<ServerTimeAnswer> Parse(std::string_view body, std::string_view keyHex,
                                        std::string_view ivHex);
  // Reads an answer with the key file's key and vector and applies it: the clock's offset and the
  // game manager's maintenance flag. Returns the maintenance flag.
  static Result<bool> ParseServerTimeData(std::string_view body);
  // Requests the server time from the build's server-time address; `after` gets the maintenance
  // flag, `failed` is called when the request or the answer fails.
  static Routine GetServerTimeAsync(std::function<void(bool)> after, std::function<void()> failed);
  static std::string ServerTimeUrl();
  static void SetServerTimeUrl(std::string url);
};

}  // namespace af
