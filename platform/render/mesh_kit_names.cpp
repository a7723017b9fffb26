/*
 * Turns a text name such as "tube radius=0.3 length=2" into a mesh. The first word picks an entry
 * in a fixed table, the remaining key=value words are parsed into lists of floats and laid over
 * that entry's defaults, and the entry's function reads them through Params and calls the matching
 * kit builder. Checks made while reading don't stop the build: they leave a message in Params, and
 * makeKitMesh discards the mesh if it finds one. The same defaults text supplies missing values,
 * decides which keys are accepted and serves as the help text.
 */
#include "platform/render/mesh_kit_names.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "platform/render/mesh_kit.h"

namespace og {

namespace {

using Values = std::vector<float>;

// Typed access to one shape's numbers. A failed check records a message and still returns a value,
// so a build function runs to its end even with rejected input, and error must be read before its
// mesh is used.
class Params {
 public:
  std::map<std::string, Values> values;
  std::string error;

  float num(const char* key) { return at(key, 1)[0]; }
  // A wrong number of values is reported by at(), which then yields 0. With "segments=1,2" the
  // range test here fails as well, but the message kept is "segments needs 1 number".
  int count(const char* key, int lo, int hi) {
    const float v = num(key);
    if (std::floor(v) != v || v < float(lo) || v > float(hi)) fail(std::string(key) + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return int(v);
  }
  float positive(const char* key) {
    const float v = num(key);
    // Written as a negated comparison so that NaN would fail too.
    if (!(v > 0.f)) fail(std::string(key) + " must be above 0");
    return v;
  }
  float nonNegative(const char* key) {
    const float v = num(key);
    if (!(v >= 0.f)) fail(std::string(key) + " must not be negative");
    return v;
  }
  Vec2 vec2(const char* key) {
    const Values& v = at(key, 2);
    return {v[0], v[1]};
  }
  Vec3 vec3(const char* key) {
    const Values& v = at(key, 3);
    return {v[0], v[1], v[2]};
  }
  Vec3 size3(const char* key) {
    const Vec3 v = vec3(key);
    if (!(v.x > 0.f && v.y > 0.f && v.z > 0.f)) fail(std::string(key) + " must be above 0 in every axis");
    return v;
  }
  Vec2 size2(const char* key) {
    const Vec2 v = vec2(key);
    if (!(v.x > 0.f && v.y > 0.f)) fail(std::string(key) + " must be above 0 in both axes");
    return v;
  }
  // A list of points, `per` numbers each.
  const Values& list(const char* key, size_t per, size_t minItems) {
    // operator[] turns an absent key into an empty list, so absent and empty are treated alike.
    // Adding a key to a std::map leaves references to other entries valid, so a caller may hold
    // two lists at once.
    const Values& v = values[key];
    // Seven numbers with per = 2 fail on the remainder; four numbers with minItems = 3 fail
    // because they make just two points. The list is returned either way, so callers must bound
    // their own loops.
    if (v.size() % per != 0 || v.size() / per < minItems)
      fail(std::string(key) + " needs " + (minItems ? "at least " + std::to_string(minItems) + " " : "") + "groups of " +
           std::to_string(per) + " numbers");
    return v;
  }
  void fail(const std::string& e) {
    // The first message wins, since later ones are often consequences of it. When several
    // arguments of one call are bad, which is first depends on the order the compiler evaluates
    // them in.
    if (error.empty()) error = e;
  }

 private:
  const Values& at(const char* key, size_t n) {
    // Static because a reference to it is returned. Its four entries cover the largest n asked
    // for, which is 3; a reader of more numbers needs it longer.
    static const Values zeros(4, 0.f);
    auto it = values.find(key);
    if (it == values.end() || it->second.size() != n) {
      fail(std::string(key) + " needs " + std::to_string(n) + (n == 1 ? " number" : " numbers"));
      return zeros;
    }
    return it->second;
  }
};

struct Shape {
  // A key left out here is refused in names. "bar" lists no chamfer, so its bars get kitBar's own
  // default.
  const char* defaults;  // "key=value ..." with every key the shape knows
  std::function<MeshData(Params&)> build;
};

// Built on first use and kept for the whole run, so iterators and references into it stay valid.
// The map sorts by name, which also orders the help lines.
const std::map<std::string, Shape>& shapes() {
  static const std::map<std::string, Shape> table = {
      {"bevelBox", {"size=1,1,1 bevel=0.05 segments=3",
                    [](Params& p) { return kitBevelBox(p.size3("size"), p.nonNegative("bevel"), p.count("segments", 1, 16)); }}},
      {"chamferBox", {"size=1,1,1 bevel=0.05", [](Params& p) { return kitChamferBox(p.size3("size"), p.nonNegative("bevel")); }}},
      {"taperBox", {"size0=1,1 size1=0.8,0.8 length=4 wall=0 chamfer=0",
                    [](Params& p) {
                      return kitTaperBox(p.size2("size0"), p.size2("size1"), p.positive("length"), p.nonNegative("wall"),
                                         p.nonNegative("chamfer"));
                    }}},
      {"cylinder", {"radius=0.5 length=1 segments=24",
                    [](Params& p) { return kitCylinder(p.positive("radius"), p.positive("length"), p.count("segments", 3, 128)); }}},
      {"tube", {"radius=0.5 inner=0.4 length=1 segments=24",
                [](Params& p) {
                  // Read into locals first because the two radii have to be compared with each
                  // other, which the single-key checks can't do.
                  const float r = p.positive("radius"), in = p.nonNegative("inner");
                  if (in >= r) p.fail("inner must be below radius");
                  return kitTube(r, in, p.positive("length"), p.count("segments", 3, 128));
                }}},
      {"tyre", {"radius=0.55 width=0.45 inner=0.33 lugs=20 segments=40",
                [](Params& p) {
                  const float r = p.positive("radius"), in = p.positive("inner");
                  // Leaves at least some carcass between bead and tread: with radius 0.55 the bead
                  // must stay under 0.5225, and the default 0.33 does.
                  if (in >= r * 0.95f) p.fail("inner must be well below radius");
                  return kitTyre(r, p.positive("width"), in, p.count("lugs", 0, 128), p.count("segments", 8, 128));
                }}},
      {"rim", {"radius=0.33 width=0.4 bolts=10 segments=32",
               [](Params& p) {
                 return kitRim(p.positive("radius"), p.positive("width"), p.count("bolts", 0, 32), p.count("segments", 8, 128));
               }}},
      {"hydraulicBarrel", {"radius=0.1 length=1.5 segments=16",
                           [](Params& p) {
                             return kitHydraulicBarrel(p.positive("radius"), p.positive("length"), p.count("segments", 6, 64));
                           }}},
      {"hydraulicRod", {"radius=0.06 length=1.5 segments=16",
                        [](Params& p) { return kitHydraulicRod(p.positive("radius"), p.positive("length"), p.count("segments", 6, 64)); }}},
      {"winch", {"radius=0.2 width=0.6 segments=24",
                 [](Params& p) { return kitWinch(p.positive("radius"), p.positive("width"), p.count("segments", 6, 64)); }}},
      {"handrail", {"length=2 height=1 posts=3 radius=0.025",
                    [](Params& p) {
                      return kitHandrail(p.positive("length"), p.positive("height"), p.count("posts", 2, 64), p.positive("radius"));
                    }}},
      {"ladder", {"height=2 width=0.4 rungs=6 radius=0.02",
                  [](Params& p) {
                    return kitLadder(p.positive("height"), p.positive("width"), p.count("rungs", 1, 64), p.positive("radius"));
                  }}},
      {"lattice", {"length=4 height=1 depth=0.1 bays=4 bar=0.06 chamfer=0.12",
                   [](Params& p) {
                     return kitLattice(p.positive("length"), p.positive("height"), p.positive("depth"), p.count("bays", 1, 64),
                                       p.positive("bar"), p.nonNegative("chamfer"));
                   }}},
      {"grille", {"width=1 height=0.6 depth=0.05 slats=6 frame=0.05 chamfer=0.2",
                  [](Params& p) {
                    return kitGrille(p.positive("width"), p.positive("height"), p.positive("depth"), p.count("slats", 0, 64),
                                     p.positive("frame"), p.nonNegative("chamfer"));
                  }}},
      {"bar", {"from=0,0,0 to=0,1,0 thickness=0.05",
               [](Params& p) { return kitBar(p.vec3("from"), p.vec3("to"), p.positive("thickness")); }}},
      {"extrude", {"outline= holes= depth=0.05",
                   [](Params& p) {
                     const Values& o = p.list("outline", 2, 3);
                     // No minimum here, so the empty default means a plate without openings.
                     const Values& h = p.list("holes", 4, 0);
                     std::vector<Vec2> outline;
                     // The i + 1 bound keeps a list of odd length from being read past its end;
                     // list() has already recorded the error by then.
                     for (size_t i = 0; i + 1 < o.size(); i += 2) outline.push_back({o[i], o[i + 1]});
                     std::vector<Vec4> holes;
                     for (size_t i = 0; i + 3 < h.size(); i += 4) holes.push_back({h[i], h[i + 1], h[i + 2], h[i + 3]});
                     return kitExtrude(outline, holes, p.positive("depth"));
                   }}},
      {"revolve", {"profile= segments=24 smooth=30",
                   [](Params& p) {
                     const Values& v = p.list("profile", 2, 3);
                     std::vector<Vec2> prof;
                     for (size_t i = 0; i + 1 < v.size(); i += 2) prof.push_back({v[i], v[i + 1]});
                     return kitRevolve(prof, p.count("segments", 3, 128), p.nonNegative("smooth"));
                   }}},
  };
  return table;
}

// Empty text gives an empty list and succeeds, which lets defaults such as "holes=" parse. Whether
// empty is acceptable for a key is decided later by Params.
bool parseValues(const std::string& text, Values& out) {
  out.clear();
  if (text.empty()) return true;
  size_t start = 0;
  // The <= makes a trailing comma fail. For "1,2" start goes 0, 2, 4 and the loop ends past size
  // 3; for "1," start reaches 2, equal to the size, and the empty piece is rejected.
  while (start <= text.size()) {
    const size_t end = std::min(text.find(',', start), text.size());
    float v = 0.f;
    const char* b = text.data() + start;
    const char* e = text.data() + end;
    const auto r = std::from_chars(b, e, v);
    // Checking r.ptr refuses leftovers such as "1x", and isfinite refuses "inf" and "nan", which
    // from_chars accepts.
    if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) return false;
    out.push_back(v);
    start = end + 1;
  }
  return true;
}

// Splits "shape k=v k=v" into words; false with a reason on a malformed pair.
bool parse(const std::string& name, std::string& shape, std::map<std::string, Values>& kv, std::string& error) {
  std::istringstream in(name);
  in >> shape;
  std::string word;
  while (in >> word) {
    const size_t eq = word.find('=');
    // Splits at the first '=', so "a=1=2" passes here and fails as a value.
    if (eq == std::string::npos || eq == 0) {
      error = "'" + word + "' is not key=value";
      return false;
    }
    Values v;
    if (!parseValues(word.substr(eq + 1), v)) {
      error = "'" + word + "' has a value that is not numbers joined by commas";
      return false;
    }
    // A key given twice keeps its last value.
    kv[word.substr(0, eq)] = std::move(v);
  }
  return true;
}

}  // namespace

// Looks at the first word alone, so a name with bad parameters still counts as a kit shape and
// gets its reason from makeKitMesh.
bool isKitShape(const std::string& name) {
  std::istringstream in(name);
  std::string shape;
  in >> shape;
  return shapes().count(shape) > 0;
}

// On failure out is left untouched and error holds the reason, prefixed with the full name.
bool makeKitMesh(const std::string& name, MeshData& out, std::string& error) {
  std::string shape;
  std::map<std::string, Values> given;
  if (!parse(name, shape, given, error)) {
    error = "mesh \"" + name + "\": " + error;
    return false;
  }
  auto it = shapes().find(shape);
  if (it == shapes().end()) {
    error = "mesh \"" + name + "\": no primitive or kit shape called '" + shape + "'";
    return false;
  }
  Params p;
  std::map<std::string, Values> defaults;
  std::string ignored;
  // Defaults hold pairs without a shape word, so "x" fills the place parse() reads first.
  parse(std::string("x ") + it->second.defaults, ignored, defaults, error);
  p.values = defaults;
  for (auto& [k, v] : given) {
    // Tested against defaults, so a misspelt key is reported instead of silently leaving the
    // default in force.
    if (!defaults.count(k)) {
      error = "mesh \"" + name + "\": " + shape + " has no key '" + k + "' (keys: " + it->second.defaults + ")";
      return false;
    }
    p.values[k] = v;
  }
  MeshData m = it->second.build(p);
  // Comes before the empty-mesh test so that a bad parameter is named as the cause.
  if (!p.error.empty()) {
    error = "mesh \"" + name + "\": " + p.error;
    return false;
  }
  if (m.indices.empty()) {
    error = "mesh \"" + name + "\": the shape has no surface";
    return false;
  }
  m.computeBounds();
  out = std::move(m);
  return true;
}

std::vector<std::string> kitShapeHelp() {
  std::vector<std::string> lines;
  for (const auto& [n, s] : shapes()) lines.push_back(n + " " + s.defaults);
  return lines;
}

}  // namespace og
