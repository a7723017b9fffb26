/*
 * Supplies the non-template half of decoding content values: error texts tagged with file and JSON
 * pointer, object lookup by path, and checked reading of float lists. A context is copied one
 * level deeper for each key or index, so the pointer grows with the descent while the copies share
 * one error list. A float list that does not fit is both logged there and returned as false, so a
 * caller can go on and gather further errors.
 */
#include "platform/content/field_codec.h"

#include <cmath>
#include <limits>

namespace og {

void DecodeContext::error(const std::string& what) const {
  if (errors) errors->push_back(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + what);
}

static std::string escapePointer(const std::string& key) {
  // The key "a/b" becomes "a~1b", so its slash is not taken for another pointer level.
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

DecodeContext DecodeContext::at(const std::string& key) const {
  DecodeContext c = *this;
  c.pointer += "/" + escapePointer(key);
  return c;
}

DecodeContext DecodeContext::at(size_t index) const {
  DecodeContext c = *this;
  c.pointer += "/" + std::to_string(index);
  return c;
}

SceneObject* DecodeContext::resolve(const std::string& path) const {
  if (!scene) return nullptr;
  if (!path.empty() && path.front() == '/') return scene->findPath(path);
  if (path == ".") return base;
  if (!base) return scene->findPath(path);
  // "../" climbs from the instance root, so a prefab can name the objects placed beside it;
  // climbing past a root object lands on the scene root.
  std::string_view rest = path;
  SceneObject* from = base;
  bool sceneRoot = false;
  while (rest == ".." || rest.rfind("../", 0) == 0) {
    if (sceneRoot) return nullptr;
    // A bare ".." has only two characters, and removing more than the view holds is undefined.
    rest.remove_prefix(std::min<size_t>(3, rest.size()));
    if (Node* up = from->node().parent()) from = &up->object();
    else sceneRoot = true;
  }
  if (rest.rfind("./", 0) == 0) rest.remove_prefix(2);
  // The scene root is no object itself, so a path that ends there finds nothing.
  if (sceneRoot) return rest.empty() ? nullptr : scene->findPath(rest);
  if (rest.empty()) return from;
  Node* n = from->node().find(rest);
  return n ? &n->object() : nullptr;
}

std::string jsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "int";
    case Json::value_t::number_float: return "float";
    case Json::value_t::string: return "text";
    case Json::value_t::array: return "list";
    case Json::value_t::object: return "object";
    default: return "value";
  }
}

namespace detail {

// With `allowFour`, `out` needs room for four floats even when `n` is 3. Elements before a bad one
// are already written when this returns false.
bool decodeFloats(const Json& j, float* out, int n, bool allowFour, const DecodeContext& ctx, const char* what) {
  bool sizeOk = j.is_array() && (static_cast<int>(j.size()) == n || (allowFour && j.size() == 4));
  if (!sizeOk) {
    ctx.error(std::string("expected ") + what + ", found " + jsonTypeName(j) +
              (j.is_array() ? " of " + std::to_string(j.size()) : std::string()));
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      ctx.at(i).error("expected a number, found " + jsonTypeName(j[i]));
      return false;
    }
    if (!fitsFloat(j[i].get<double>())) {
      ctx.at(i).error("number " + j[i].dump() + " is beyond the range of a float");
      return false;
    }
    out[i] = static_cast<float>(j[i].get<double>());
  }
  return true;
}

// Checked before narrowing: 1e39 is refused, while 1e-50 passes and becomes 0.
bool fitsFloat(double v) { return std::isfinite(v) && std::abs(v) <= static_cast<double>(std::numeric_limits<float>::max()); }

std::string objectPath(const SceneObject* o) { return o ? o->path() : std::string(); }

}  // namespace detail
}  // namespace og
