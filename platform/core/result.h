#pragma once
// A value, or the message saying why there is none. Whatever can fail on bad input or a failing
// disk hands one of these back; the caller has to look at it.
//
//   Result<Json> doc = parseJsonFile(file);
//   if (!doc) return Error{doc.error()};
//   use(*doc);
//
//   Result<void> writeReport(...);   // nothing to hand back but success

#include <cassert>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace og {

/// The failing half of a Result: what went wrong, in words for a player or a modder.
struct Error {
  std::string message;
};

template <class T>
class [[nodiscard]] Result {
 public:
  template <class U = T, class = std::enable_if_t<std::is_convertible_v<U&&, T> && !std::is_same_v<std::decay_t<U>, Error>>>
  Result(U&& value) : v_(std::in_place_index<0>, std::forward<U>(value)) {}
  Result(Error e) : v_(std::in_place_index<1>, std::move(e)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & {
    assert(ok() && "a failed Result has no value");
    return std::get<0>(v_);
  }
  const T& value() const& {
    assert(ok() && "a failed Result has no value");
    return std::get<0>(v_);
  }
  T&& value() && {
    assert(ok() && "a failed Result has no value");
    return std::get<0>(std::move(v_));
  }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  /// The message; empty when there is a value.
  const std::string& error() const {
    static const std::string none;
    return ok() ? none : std::get<1>(v_).message;
  }

 private:
  std::variant<T, Error> v_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error e) : error_(std::move(e.message)), failed_(true) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  /// The message; empty on success.
  const std::string& error() const { return error_; }

 private:
  std::string error_;
  bool failed_ = false;
};

}  // namespace og
