// A result that carries its error: either what a step made, or why it made
// nothing.  Every step that can fail across a module's edge returns one, so
// that the reason travels with the failure instead of waiting in a getter
// for whichever call came last.  Much as std::expected, which C++20 lacks.
#ifndef CULTURE_ENGINE_RESULT_H_
#define CULTURE_ENGINE_RESULT_H_

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

// The error half of a Result, as it is returned: return Failure{why}.
template <typename E>
struct Failure {
  E error;
};
template <typename E>
Failure(E) -> Failure<E>;

// A T, or an E that says why there is none.  The error is most often the
// system's own words; a seam that needs more (which step, which file)
// gives a struct of its own.
template <typename T, typename E = std::string>
class [[nodiscard]] Result {
 public:
  // Anything that converts to T, as a std::unique_ptr of a derived class.
  template <typename U>
  requires std::is_convertible_v<U, T> Result(U value)
      : held_(std::in_place_index<0>, std::move(value)) {}
  template <typename F>
  Result(Failure<F> failure) : held_(std::in_place_index<1>, E(std::move(failure.error))) {}

  bool ok() const { return held_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(held_); }
  const T& value() const& { return std::get<0>(held_); }
  T&& value() && { return std::get<0>(std::move(held_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // The value, or other where there is none.
  template <typename U>
  T value_or(U&& other) && {
    return ok() ? std::move(value()) : static_cast<T>(std::forward<U>(other));
  }

  const E& error() const { return std::get<1>(held_); }

 private:
  std::variant<T, E> held_;
};

// A step that makes nothing: it went well, or here is why not.
template <typename E>
class [[nodiscard]] Result<void, E> {
 public:
  Result() = default;
  template <typename F>
  Result(Failure<F> failure) : error_(E(std::move(failure.error))) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }

  const E& error() const { return *error_; }

 private:
  std::optional<E> error_;
};

}  // namespace engine

#endif  // CULTURE_ENGINE_RESULT_H_
