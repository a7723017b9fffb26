#include "platform/render/material.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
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

bool readVec(const Json& j, Vec4& out, int minSize) {
  if (!j.is_array() || int(j.size()) < minSize || j.size() > 4) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[int(i)] = j[i].get<float>();
  }
  return true;
}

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
  std::vector<uint8_t> px(size_t(n) * n * 4, 255);
  uint32_t seed = 12345;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float v = 1.f;
      if (name == "checker") v = ((x / (n / 8)) + (y / (n / 8))) % 2 ? 1.f : 0.6f;
      else if (name == "grid") v = (x % (n / 8) < 2 || y % (n / 8) < 2) ? 0.45f : 1.f;
      else if (name == "stripes") v = ((x + y) / (n / 8)) % 2 ? 1.f : 0.15f;
      else if (name == "noise") {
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
    auto bad = [&, material = std::string(name)](const std::string& what) {
      log.line("render", source + ": material \"" + material + "\": " + what);
    };
    if (!j.is_object()) {
      bad("expected an object");
      continue;
    }
    auto m = std::make_shared<Material>(name);
    bool ok = true;
    for (auto& [key, v] : j.items()) {
      Vec4 c(0.f, 0.f, 0.f, 1.f);
      if (key == "shader") {
        ShaderKind k;
        if (!v.is_string() || !parseShader(v.get<std::string>(), k)) {
          bad("shader must be one of Standard, Unlit, Sky, Mirror");
          ok = false;
        } else {
          m->setShader(k);
        }
      } else if (key == "color" || key == "emission") {
        if (!readVec(v, c, 3)) {
          bad(key + " must be [r, g, b] or [r, g, b, a]");
          ok = false;
        } else if (key == "color") {
          m->color = c;
        } else {
          m->emissionColor = Vec3(c);
        }
      } else if (key == "keywords") {
        if (!v.is_array()) {
          bad("keywords must be a list of names");
          ok = false;
        } else {
          for (const auto& k : v)
            if (k.is_string()) m->enableKeyword(k.get<std::string>());
        }
      } else if (key == "texture") {
        if (!v.is_string()) {
          bad("texture must be a file path or a built-in name");
          ok = false;
        } else if (std::string why; isKitTextureName(v.get<std::string>()) && !checkKitTextureName(v.get<std::string>(), why)) {
          bad(why);
          ok = false;
        } else {
          m->mainTexturePath = v.get<std::string>();
        }
      } else if (key == "tiling") {
        Vec4 t(1.f);
        if (!readVec(v, t, 2)) {
          bad("tiling must be [u, v]");
          ok = false;
        } else {
          m->tiling = Vec2(t);
        }
      } else if (key == "smoothness" || key == "reflectivity") {
        if (!v.is_number()) {
          bad(key + " must be a number");
          ok = false;
        } else {
          (key == "smoothness" ? m->smoothness : m->reflectivity) = v.get<float>();
        }
      } else if (key == "transparent") {
        m->transparent = v.is_boolean() && v.get<bool>();
      } else if (key.size() > 1 && key[0] == '_') {
        // Named shader values: numbers or colours.
        if (v.is_number()) m->setFloat(key, v.get<float>());
        else if (readVec(v, c, 3)) m->setColor(key, c);
        else {
          bad(key + " must be a number or a colour");
          ok = false;
        }
      } else {
        bad("unknown key \"" + key + "\"");
        ok = false;
      }
    }
    if (ok) materials_[name] = m;
  }
  return true;
}

std::shared_ptr<Material> MaterialLibrary::find(const std::string& name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

std::shared_ptr<Material> MaterialLibrary::get(const std::string& name, Log& log) const {
  if (name.empty()) return default_;
  if (auto m = find(name)) return m;
  log.line("render", "unknown material \"" + name + "\", drawing the default");
  return default_;
}

void MaterialLibrary::add(std::shared_ptr<Material> m) { materials_[m->name()] = std::move(m); }

std::vector<std::string> MaterialLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [n, m] : materials_) out.push_back(n);
  return out;
}

std::shared_ptr<Texture> MaterialLibrary::texture(const std::string& path, Log& log) {
  if (path.empty() || !GraphicsContext::available()) return nullptr;
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second;
  std::shared_ptr<Texture> t;
  if (path == "checker" || path == "grid" || path == "noise" || path == "stripes" || path == "white") {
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
  if (t) t->setWrapRepeat(true);
  textures_[path] = t;  // a failed load is remembered so it is reported once
  return t;
}

MaterialLibrary& MaterialLibrary::of(Engine& engine) {
  if (auto* lib = engine.services.find<MaterialLibrary>()) return *lib;
  auto lib = std::make_unique<MaterialLibrary>();
  const std::string dir = contentFolder(engine).string();
  lib->setContentDir(dir);
  std::ifstream probe(dir + "/materials.json");
  if (probe) lib->loadFile(dir + "/materials.json", engine.log);
  return engine.services.set(std::move(lib));
}

std::shared_ptr<Material> findMaterial(Engine& engine, const std::string& name) {
  return MaterialLibrary::of(engine).get(name, engine.log);
}

}  // namespace og
