/*
 * Turns JSON text into shared materials and hands these out by name, together with the textures
 * they name. Text is parsed whole, then each entry goes through readMaterial, which gives back a
 * finished material or reports its faults through a callback: loading logs them, check() collects
 * them and stores nothing. The library keeps materials by name and textures by path, and of()
 * keeps one library among the engine's services. The content folder has to be set before entries
 * are read or textures made, because both resolve file names against it.
 */
#include "platform/render/material.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/content/json_reader.h"
#include "platform/core/content_folder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/graphics_context.h"
#include "platform/render/texture.h"
#include "platform/render/texture_kit.h"

namespace og {

namespace {

using Json = nlohmann::json;

// Accepts minSize to 4 numbers and writes just the components that are present, so what the caller
// put in `out` fills the rest: with (0, 0, 0, 1) going in, [0.2, 0.4, 0.6] comes out with alpha 1.
// A non-number halfway leaves the earlier components overwritten, so `out` is usable only after
// true.
bool readVec(const Json& j, Vec4& out, int minSize) {
  if (!j.is_array() || int(j.size()) < minSize || j.size() > 4) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[int(i)] = j[i].get<float>();
  }
  return true;
}

// Matching is exact, capitals included. On false `out` is left untouched, so the caller must not
// read it then.
bool parseShader(const std::string& s, ShaderKind& out) {
  if (s == "Standard") out = ShaderKind::Standard;
  else if (s == "Unlit") out = ShaderKind::Unlit;
  else if (s == "Sky") out = ShaderKind::Sky;
  else if (s == "Mirror") out = ShaderKind::Mirror;
  else return false;
  return true;
}

// Small procedural textures so that the game needs no image files.
std::vector<uint8_t> builtinPixels(const std::string& name, int n) {
  // Starting at 255 leaves alpha opaque, as the loop writes only the three colour bytes of each
  // pixel.
  std::vector<uint8_t> px(size_t(n) * n * 4, 255);
  // A fixed seed makes the noise the same in every run.
  uint32_t seed = 12345;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float v = 1.f;
      // Cells are n / 8 pixels wide, so n must be at least 8 or this divides by zero. With n = 128
      // a cell is 16 pixels: (20, 5) gives 1 + 0, odd, and stays white, while (5, 5) gives 0 and
      // becomes 0.6, stored as 153.
      if (name == "checker") v = ((x / (n / 8)) + (y / (n / 8))) % 2 ? 1.f : 0.6f;
      else if (name == "grid") v = (x % (n / 8) < 2 || y % (n / 8) < 2) ? 0.45f : 1.f;
      else if (name == "stripes") v = ((x + y) / (n / 8)) % 2 ? 1.f : 0.15f;
      else if (name == "noise") {
        // Unsigned overflow wraps and serves as the generator's modulus. The low bits of such a
        // generator repeat quickly, so the top byte is used, which puts v between 0.8 and 1.
        seed = seed * 1664525u + 1013904223u;
        v = 0.8f + 0.2f * float(seed >> 24) / 255.f;
      }
      uint8_t* p = &px[(size_t(y) * n + x) * 4];
      p[0] = p[1] = p[2] = uint8_t(std::lround(v * 255.f));
    }
  return px;
}

}  // namespace

Material::Material(std::string name, ShaderKind shader) : name_(std::move(name)), shader_(shader) {}

// The shader kind alone settles the three fixed names: a sky answers false for "_MainTex" even
// with a texture stored under it. Other names count as soon as setTexture has stored an entry;
// named numbers and colours are not consulted.
bool Material::hasProperty(const std::string& n) const {
  if (n == "_MainTex" || n == "_Color") return shader_ != ShaderKind::Sky;
  if (n == "_ReflectionTex") return shader_ == ShaderKind::Mirror;
  return textures_.count(n) > 0;
}

void Material::setTexture(const std::string& n, std::shared_ptr<Texture> t) { textures_[n] = std::move(t); }

std::shared_ptr<Texture> Material::getTexture(const std::string& n) const {
  auto it = textures_.find(n);
  return it == textures_.end() ? nullptr : it->second;
}

float Material::getFloat(const std::string& n, float fallback) const {
  auto it = floats_.find(n);
  return it == floats_.end() ? fallback : it->second;
}

Vec4 Material::getColor(const std::string& n, Vec4 fallback) const {
  auto it = colors_.find(n);
  return it == colors_.end() ? fallback : it->second;
}

// default_ holds its own reference beside the map entry, so get() has a material to fall back on
// whatever the map holds later.
MaterialLibrary::MaterialLibrary() {
  default_ = std::make_shared<Material>("Default");
  default_->color = Vec4(0.75f, 0.75f, 0.75f, 1.f);
  materials_["Default"] = default_;
  // A sky that exists even without a materials file; the file's entry replaces it.
  materials_["SkyClearDay"] = std::make_shared<Material>("SkyClearDay", ShaderKind::Sky);
}

bool MaterialLibrary::loadFile(const std::string& path, Log& log) {
  std::ifstream in(path);
  if (!in) {
    log.line("render", "cannot read materials file " + path);
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return loadText(ss.str(), path, log);
}

namespace {

// Must list the names that builtinPixels can draw, because texture() and readMaterial take a name
// outside this list and the kit's as a file. "white" matches no branch there and comes out as
// plain 255.
bool isBuiltinTexture(const std::string& name) {
  return name == "checker" || name == "grid" || name == "noise" || name == "stripes" || name == "white";
}

// A JSON number such as 1e300 fits a double but turns infinite as a float in readVec; this test
// catches it.
bool finiteVec(const Vec4& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w); }
// The range test is negated so that NaN, which fails both comparisons, is refused too.
bool unitVec(const Vec4& v) {
  for (int i = 0; i < 4; ++i)
    if (!(v[i] >= 0.f && v[i] <= 1.f)) return false;
  return true;
}

// One entry of a materials file; null, with every fault told to `bad`, when it is refused. The
// game's reading and the content check both come here, so they refuse the same entries.
std::shared_ptr<Material> readMaterial(const std::string& name, const Json& j, const std::string& contentDir,
                                       const std::function<void(const std::string&)>& bad) {
  if (!j.is_object()) {
    bad("expected an object");
    return nullptr;
  }
  auto m = std::make_shared<Material>(name);
  // A fault clears this flag but the loop goes on, so one pass also reports faults in later keys;
  // the partly filled material is dropped at the end.
  bool ok = true;
  auto refuse = [&](const std::string& what) {
    bad(what);
    ok = false;
  };
  for (auto& [key, v] : j.items()) {
    // Made anew for each key, so a three-number colour gets alpha 1 and nothing carries over from
    // the key before.
    Vec4 c(0.f, 0.f, 0.f, 1.f);
    if (key == "shader") {
      ShaderKind k;
      if (!v.is_string() || !parseShader(v.get<std::string>(), k)) refuse("shader must be one of Standard, Unlit, Sky, Mirror");
      else m->setShader(k);
    } else if (key == "color" || key == "emission") {
      // Emission may exceed 1 while colour may not: [2, 1.5, 0] passes as emission and is refused
      // as colour. A fourth emission number has to be finite but is then dropped by Vec3(c).
      if (!readVec(v, c, 3) || !finiteVec(c)) refuse(key + " must be [r, g, b] or [r, g, b, a]");
      else if (key == "color" && !unitVec(c)) refuse("color channels must lie in 0 to 1");
      else if (key == "emission" && !(c.x >= 0.f && c.y >= 0.f && c.z >= 0.f)) refuse("emission must not be negative");
      else if (key == "color") m->color = c;
      else m->emissionColor = Vec3(c);
    } else if (key == "keywords") {
      if (!v.is_array()) {
        refuse("keywords must be a list of names");
      } else {
        for (const auto& k : v)
          if (k.is_string()) m->enableKeyword(k.get<std::string>());
      }
    } else if (key == "texture") {
      std::string why;
      // Given an error code, is_regular_file answers false on a filesystem error instead of
      // throwing, so an unreadable path is reported like a missing file.
      std::error_code ec;
      if (!v.is_string() || v.get_ref<const std::string&>().empty()) refuse("texture must be a file path or a built-in name");
      else if (isKitTextureName(v.get<std::string>()) && !checkKitTextureName(v.get<std::string>(), why)) refuse(why);
      else if (!isKitTextureName(v.get<std::string>()) && !isBuiltinTexture(v.get<std::string>()) &&
               !std::filesystem::is_regular_file(contentDir + "/" + v.get<std::string>(), ec))
        refuse("no texture \"" + v.get<std::string>() + "\" (neither a built-in name nor a file in the content folder)");
      else m->mainTexturePath = v.get<std::string>();
    } else if (key == "tiling") {
      Vec4 t(1.f);
      if (!readVec(v, t, 2) || !finiteVec(t)) refuse("tiling must be [u, v]");
      else m->tiling = Vec2(t);
    } else if (key == "smoothness" || key == "reflectivity") {
      // Compared as double, because narrowing to float first could round a value just above 1 down
      // to 1 and let it through.
      if (!v.is_number() || !(v.get<double>() >= 0.0 && v.get<double>() <= 1.0)) refuse(key + " must be a number from 0 to 1");
      else (key == "smoothness" ? m->smoothness : m->reflectivity) = v.get<float>();
    } else if (key == "transparent") {
      if (!v.is_boolean()) refuse("transparent must be true or false");
      else m->transparent = v.get<bool>();
    } else if (key.size() > 1 && key[0] == '_') {
      // Named shader values: numbers or colours.
      if (v.is_number() && std::isfinite(v.get<float>())) m->setFloat(key, v.get<float>());
      else if (!v.is_number() && readVec(v, c, 3) && finiteVec(c)) m->setColor(key, c);
      else refuse(key + " must be a number or a colour");
    } else {
      // An unknown key costs the whole material, not just the key. Longer keys with a leading
      // underscore were already taken as shader values above.
      refuse("unknown key \"" + key + "\"");
    }
  }
  return ok ? m : nullptr;
}

}  // namespace

// True means that the text was a JSON object, not that each entry was accepted. A refused entry
// leaves an earlier material of the same name in place.
bool MaterialLibrary::loadText(const std::string& text, const std::string& source, Log& log) {
  Result<Json> parsed = readJsonText(text, source);
  if (!parsed) {
    log.line("render", parsed.error());
    return false;
  }
  Json& root = *parsed;
  if (!root.is_object()) {
    log.line("render", source + ": not a JSON object of materials");
    return false;
  }
  for (auto& [name, j] : root.items()) {
    // The name is copied under a new name, since a C++17 lambda cannot capture a structured
    // binding directly.
    auto bad = [&, material = std::string(name)](const std::string& what) {
      log.line("render", source + ": material \"" + material + "\": " + what);
    };
    // An accepted entry puts a new object in the map; whoever holds the old shared pointer keeps
    // the old material.
    if (auto m = readMaterial(name, j, contentDir_, bad)) materials_[name] = m;
  }
  return true;
}

// Runs the same readMaterial as loadText and throws the materials away, so it needs no library and
// changes none. Both agree on texture files only when given the same content folder.
std::vector<std::string> MaterialLibrary::check(const Json& doc, const std::string& file, const std::string& contentDir) {
  std::vector<std::string> errors;
  if (!doc.is_object()) {
    errors.push_back(file + ": /: expected an object of materials by name");
    return errors;
  }
  for (auto& [name, j] : doc.items())
    readMaterial(name, j, contentDir, [&, material = std::string(name)](const std::string& what) {
      errors.push_back(file + ": material \"" + material + "\": " + what);
    });
  return errors;
}

std::shared_ptr<Material> MaterialLibrary::find(const std::string& name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

// An empty name counts as no choice and gets the default silently; a name missing from the map
// gets it with a log line.
std::shared_ptr<Material> MaterialLibrary::get(const std::string& name, Log& log) const {
  if (name.empty()) return default_;
  if (auto m = find(name)) return m;
  log.once("render", "unknown material \"" + name + "\", drawing the default");
  return default_;
}

// `m` must not be null. std::move is only a cast here, so m->name() still reads a live pointer and
// the move happens in the assignment. A material already under that name is replaced, and renaming
// the material later does not move its entry.
void MaterialLibrary::add(std::shared_ptr<Material> m) { materials_[m->name()] = std::move(m); }

std::vector<std::string> MaterialLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [n, m] : materials_) out.push_back(n);
  return out;
}

// Without a graphics context this returns before the cache is touched, so that null is not
// remembered and a later call can still make the texture.
std::shared_ptr<Texture> MaterialLibrary::texture(const std::string& path, Log& log) {
  if (path.empty() || !GraphicsContext::available()) return nullptr;
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second;
  std::shared_ptr<Texture> t;
  if (isBuiltinTexture(path)) {
    const int n = 128;
    auto px = builtinPixels(path, n);
    t = Texture::fromPixels(n, n, px.data());
  } else if (isKitTextureName(path)) {
    Image img;
    std::string error;
    if (generateTexture(path, img, error)) t = uploadKitTexture(img, path);
    else log.line("render", "texture: " + error);
  } else {
    std::string error;
    t = Texture::fromFile(contentDir_ + "/" + path, &error);
    if (!t) log.line("render", "texture: " + error);
  }
  // Tiling above 1 scales coordinates past the edge of the image, where repeating carries the
  // pattern on.
  if (t) t->setWrapRepeat(true);
  textures_[path] = t;  // a failed load is remembered so it is reported once
  return t;
}

// The first call does the file work and registers the library; later calls find it there and
// return at once.
MaterialLibrary& MaterialLibrary::of(Engine& engine) {
  if (auto* lib = engine.services.find<MaterialLibrary>()) return *lib;
  auto lib = std::make_unique<MaterialLibrary>();
  const std::string dir = contentFolder(engine).string();
  // Comes before loadFile, because readMaterial looks for texture files in this folder and would
  // refuse entries that name one.
  lib->setContentDir(dir);
  // A game without a materials file is allowed: the probe skips loadFile, which would log the
  // missing file, and the constructor's materials remain.
  std::ifstream probe(dir + "/materials.json");
  if (probe) lib->loadFile(dir + "/materials.json", engine.log);
  return engine.services.set(std::move(lib));
}

std::shared_ptr<Material> findMaterial(Engine& engine, const std::string& name) {
  return MaterialLibrary::of(engine).get(name, engine.log);
}

}  // namespace og
