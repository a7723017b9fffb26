#pragma once
// How one field value travels between a content file (JSON) and a component member.
//
// Supported member types: bool, int, float, double, std::string, Vec2, Vec3, Vec4, Quat (JSON
// [x, y, z] Euler degrees or [x, y, z, w]), enums (by name where EnumNames is specialised, else
// integer), Ref<SceneObject>, Ref<T> for a component type T (the path of an object carrying a T),
// std::vector of any of these, and records: any struct with a static `fields` visitor
//
//   struct WheelData {
//     Ref<SceneObject> wheel; float rotation = 0;
//     template <class V> static void fields(V& v) { v("wheel", &WheelData::wheel); v("rotation", &WheelData::rotation); }
//   };
//
// Object paths: "/A/B" starts at the scene root; "A/B" and "." start at the root of the prefab
// instance being read (the scene root outside prefabs), and each leading "../" climbs one level
// from there; "" or null is an empty reference.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"

namespace og {

using Json = nlohmann::json;

/// Where a value is being read from, and where errors and late reference fix-ups go.
struct DecodeContext {
  Scene* scene = nullptr;
  SceneObject* base = nullptr;  // root that relative paths start at
  std::string file;
  std::string pointer;          // JSON pointer of the value being read
  std::vector<std::string>* errors = nullptr;
  /// Reference fix-ups, run after every object of the file exists. Each returns an error or "".
  std::vector<std::function<std::string()>>* fixups = nullptr;

  void error(const std::string& what) const;
  /// A copy pointing one level deeper.
  DecodeContext at(const std::string& key) const;
  DecodeContext at(size_t index) const;
  /// Resolves an object path against the scene root or `base`; nullptr when there is none.
  SceneObject* resolve(const std::string& path) const;
};

/// Human name of a JSON value's type, for error messages.
std::string jsonTypeName(const Json& j);

struct AnyFieldVisitor {
  template <class S, class M>
  void operator()(const char*, M S::*) {}
};
template <class T, class = void>
struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(T::fields(std::declval<AnyFieldVisitor&>()))>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

/// Decodes `j` into `out`; false (with an error in ctx) when the value does not fit.
template <class T>
bool decodeValue(const Json& j, T& out, const DecodeContext& ctx);
/// Encodes a value back to JSON (references as paths).
template <class T>
Json encodeValue(const T& v);
/// Short type description for errors and the schema listing ("float", "list of Vec3").
template <class T>
std::string typeDescription();

namespace detail {
bool decodeFloats(const Json& j, float* out, int n, bool allowFour, const DecodeContext& ctx, const char* what);
/// True when `v` stays finite stored as a float.
bool fitsFloat(double v);
std::string objectPath(const SceneObject* o);
}  // namespace detail

template <class T>
std::string typeDescription() {
  if constexpr (std::is_same_v<T, Json>) return "any value";
  else if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, int>) return "int";
  else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) return "float";
  else if constexpr (std::is_same_v<T, std::string>) return "text";
  else if constexpr (std::is_same_v<T, Vec2>) return "Vec2 [x, y]";
  else if constexpr (std::is_same_v<T, Vec3>) return "Vec3 [x, y, z]";
  else if constexpr (std::is_same_v<T, Vec4>) return "Vec4 [x, y, z, w]";
  else if constexpr (std::is_same_v<T, Quat>) return "rotation [x, y, z] degrees or [x, y, z, w]";
  else if constexpr (std::is_enum_v<T>) return EnumNames<T>::kNamed ? "name" : "int";
  else if constexpr (IsRef<T>::value) return "object path";
  else if constexpr (IsVector<T>::value) return "list of " + typeDescription<typename IsVector<T>::Element>();
  else if constexpr (HasFields<T>::value) return "record";
  else static_assert(sizeof(T) == 0, "no content codec for this field type");
}

template <class S>
struct RecordDecoder {
  const Json& j;
  S& out;
  const DecodeContext& ctx;
  bool ok = true;
  template <class M>
  void operator()(const char* name, M S::*member) {
    auto it = j.find(name);
    if (it != j.end()) ok = decodeValue(*it, out.*member, ctx.at(name)) && ok;
  }
};

template <class S>
struct RecordEncoder {
  const S& in;
  Json& j;
  template <class M>
  void operator()(const char* name, M S::*member) { j[name] = encodeValue(in.*member); }
};

template <class S>
struct RecordKeys {
  std::vector<std::string> names;
  template <class M>
  void operator()(const char* name, M S::*) { names.emplace_back(name); }
};

template <class T>
bool decodeValue(const Json& j, T& out, const DecodeContext& ctx) {
  auto mismatch = [&] {
    ctx.error("expected " + typeDescription<T>() + ", found " + jsonTypeName(j));
    return false;
  };
  if constexpr (std::is_same_v<T, Json>) {
    out = j;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return mismatch();
    out = j.get<bool>();
  } else if constexpr (std::is_same_v<T, int>) {
    if (!j.is_number_integer()) return mismatch();
    auto v = j.get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) {
      ctx.error("integer " + std::to_string(v) + " is out of range");
      return false;
    }
    out = static_cast<int>(v);
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    if (!j.is_number()) return mismatch();
    if (!detail::fitsFloat(j.get<double>())) {
      ctx.error("number " + j.dump() + " is beyond the range of a float");
      return false;
    }
    out = static_cast<T>(j.get<double>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return mismatch();
    out = j.get<std::string>();
  } else if constexpr (std::is_same_v<T, Vec2>) {
    return detail::decodeFloats(j, &out.x, 2, false, ctx, "Vec2 [x, y]");
  } else if constexpr (std::is_same_v<T, Vec3>) {
    return detail::decodeFloats(j, &out.x, 3, false, ctx, "Vec3 [x, y, z]");
  } else if constexpr (std::is_same_v<T, Vec4>) {
    return detail::decodeFloats(j, &out.x, 4, false, ctx, "Vec4 [x, y, z, w]");
  } else if constexpr (std::is_same_v<T, Quat>) {
    float v[4] = {0, 0, 0, 1};
    if (!detail::decodeFloats(j, v, 3, true, ctx, "rotation [x, y, z] degrees or [x, y, z, w]")) return false;
    out = j.size() == 4 ? glm::normalize(Quat(v[3], v[0], v[1], v[2])) : Euler(v[0], v[1], v[2]);
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (EnumNames<T>::kNamed) {
      if (j.is_string()) {
        auto v = EnumNames<T>::parse(j.get<std::string>());
        if (!v) {
          ctx.error("unknown name \"" + j.get<std::string>() + "\"");
          return false;
        }
        out = *v;
        return true;
      }
    }
    if (!j.is_number_integer()) return mismatch();
    auto n = j.get<long long>();
    T v = static_cast<T>(static_cast<int>(n));
    if constexpr (EnumNames<T>::kNamed) {
      // A value with a name reads back as itself; any other integer is no value of the enum.
      auto back = EnumNames<T>::parse(EnumNames<T>::name(v));
      if (n < INT32_MIN || n > INT32_MAX || !back || *back != v) {
        ctx.error("integer " + std::to_string(n) + " is none of the names' values");
        return false;
      }
    }
    out = v;
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    if (j.is_null()) {
      out = T();
      return true;
    }
    if (!j.is_string()) return mismatch();
    std::string path = j.get<std::string>();
    if (path.empty()) {
      out = T();
      return true;
    }
    if (!ctx.fixups) return true;
    DecodeContext where = ctx;
    T* slot = &out;
    ctx.fixups->push_back([slot, path, where]() -> std::string {
      SceneObject* o = where.resolve(path);
      if (!o) return where.file + ": " + where.pointer + ": no object at path \"" + path + "\"";
      if constexpr (std::is_same_v<Target, SceneObject>) {
        *slot = T(o);
      } else {
        Target* c = o->getComponent<Target>();
        if (!c) return where.file + ": " + where.pointer + ": object \"" + path + "\" has no component of the expected type";
        *slot = T(c);
      }
      return "";
    });
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return mismatch();
    out.clear();
    out.resize(j.size());  // sized once: fix-ups keep pointers to the elements
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) ok = decodeValue(j[i], out[i], ctx.at(i)) && ok;
    return ok;
  } else if constexpr (HasFields<T>::value) {
    if (!j.is_object()) return mismatch();
    RecordKeys<T> keys;
    T::fields(keys);
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::find(keys.names.begin(), keys.names.end(), it.key()) == keys.names.end()) {
        ctx.at(it.key()).error("unknown field \"" + it.key() + "\"");
        ok = false;
      }
    RecordDecoder<T> d{j, out, ctx};
    T::fields(d);
    return ok && d.ok;
  } else {
    static_assert(sizeof(T) == 0, "no content codec for this field type");
  }
  return true;
}

template <class T>
Json encodeValue(const T& v) {
  if constexpr (std::is_same_v<T, Vec2>) return Json::array({v.x, v.y});
  else if constexpr (std::is_same_v<T, Vec3>) return Json::array({v.x, v.y, v.z});
  else if constexpr (std::is_same_v<T, Vec4>) return Json::array({v.x, v.y, v.z, v.w});
  else if constexpr (std::is_same_v<T, Quat>) return Json::array({v.x, v.y, v.z, v.w});
  else if constexpr (std::is_enum_v<T>) {
    if constexpr (EnumNames<T>::kNamed) return EnumNames<T>::name(v);
    else return static_cast<int>(v);
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    auto* t = v.get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<Target, SceneObject>) return detail::objectPath(t);
    else return detail::objectPath(&t->object());
  } else if constexpr (IsVector<T>::value) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(encodeValue(e));
    return a;
  } else if constexpr (HasFields<T>::value) {
    Json j = Json::object();
    RecordEncoder<T> e{v, j};
    T::fields(e);
    return j;
  } else {
    return Json(v);
  }
}

}  // namespace og
