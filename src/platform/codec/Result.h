#pragma once
// A value or the text of what went wrong, for operations whose caller must know why they failed
// (a corrupt archive, a tampered file, a missing tag). Result<void> carries only the failure.
#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace af {

// The failure side of a Result; `return Fail("...")` converts into any Result<T>.
struct Failure {
  std::string Message;
};

inline Failure Fail(std::string message) {
  return Failure{std::move(message)};
}

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  // Reading the value of a failed result is a programmer error.
  T& Value() & {
    assert(Ok() && "Value() of a failed Result");
    return std::get<0>(state_);
  }
  const T& Value() const& {
    assert(Ok() && "Value() of a failed Result");
    return std::get<0>(state_);
  }
  T&& Value() && {
    assert(Ok() && "Value() of a failed Result");
    return std::get<0>(std::move(state_));
  }
  // Empty for a successful result.
  const std::string& Error() const {
    static const std::string kNone;
    return Ok() ? kNone : std::get<1>(state_).Message;
  }

 private:
  std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failed_(true), error_(std::move(failure.Message)) {}

  bool Ok() const { return !failed_; }
  explicit operator bool() const { return Ok(); }
  const std::string& Error() const { return error_; }

 private:
  bool failed_ = false;
  std::string error_;
};

}  // namespace af
