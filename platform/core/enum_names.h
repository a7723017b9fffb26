#pragma once
// Names for enum values in content files. Specialise EnumNames<E> beside an enum to let scenes
// spell its values by name; without one an enum field reads as its integer value.

#include <optional>
#include <string>
#include <string_view>

namespace og {

template <class E>
struct EnumNames {
  static constexpr bool kNamed = false;
  // With kNamed = true a specialisation provides:
  //   static std::optional<E> parse(std::string_view name);
  //   static std::string name(E value);   // any value, even one without a name: then a name
  //                                         // of another value (content integers are checked so)
};

}  // namespace og
