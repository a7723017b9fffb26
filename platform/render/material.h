#pragma once
// Materials: a shader kind plus colour, main texture, emission (lit only while the keyword
// "_EMISSION" is on), named texture properties and a few named numbers and colours for skies.
// Named materials come from content/materials.json through the MaterialLibrary; renderers hold
// shared ones and make their own instance the first time one is changed through them.

#include <map>
#include <memory>
#include <set>
#include <vector>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"

namespace og {

class Engine;
class Log;
class Texture;

/// What draws a material.
enum class ShaderKind {
  Standard,  // lit by sun, point and spot lights, with shadows and fog
  Unlit,     // colour × texture, fog
  Sky,       // gradient sky with sun disc and clouds, drawn behind everything
  Mirror,    // lit base blended with "_ReflectionTex" sampled in screen space
};

class Material {
 public:
  Material() = default;
  explicit Material(std::string name, ShaderKind shader = ShaderKind::Standard);

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  ShaderKind shader() const { return shader_; }
  void setShader(ShaderKind s) { shader_ = s; }

  /// Base colour (RGBA, linear 0..1). Alpha below 1 draws blended after the opaque objects.
  Vec4 color{1.f};
  /// Emitted colour, added while the keyword "_EMISSION" is on.
  Vec3 emissionColor{0.f};
  /// 0 matte .. 1 glossy.
  float smoothness = 0.3f;
  /// Mirror materials: how much of the reflection shows over the base colour.
  float reflectivity = 0.8f;
  /// Mirror materials: where a screen position (0..1) lands in "_ReflectionTex": scale in x, y,
  /// then offset in z, w. A mirror whose reflection fills only part of its texture sets it.
  Vec4 reflectionUv{1.f, 1.f, 0.f, 0.f};
  /// Texture coordinate scale for the main texture.
  Vec2 tiling{1.f};
  /// Drawn blended (also implied by color.a < 1).
  bool transparent = false;

  void enableKeyword(const std::string& k) { keywords_.insert(k); }
  void disableKeyword(const std::string& k) { keywords_.erase(k); }
  bool isKeywordEnabled(const std::string& k) const { return keywords_.count(k) > 0; }

  /// The main texture, property "_MainTex".
  std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
  void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }
  /// True when the shader reads the named texture ("_MainTex"; "_ReflectionTex" on mirrors).
  bool hasProperty(const std::string& name) const;
  void setTexture(const std::string& name, std::shared_ptr<Texture> t);
  std::shared_ptr<Texture> getTexture(const std::string& name) const;
  /// Texture file (relative to the content folder) or built-in texture ("checker", "grid",
  /// "noise", "stripes") for "_MainTex", loaded when first drawn.
  std::string mainTexturePath;

  /// Named numbers and colours (sky: "_SunSize", "_Clouds", "_Exposure"; "_SkyTop", "_SkyHorizon",
  /// "_Ground", "_SunColor").
  void setFloat(const std::string& name, float v) { floats_[name] = v; }
  float getFloat(const std::string& name, float fallback = 0.f) const;
  void setColor(const std::string& name, Vec4 v) { colors_[name] = v; }
  Vec4 getColor(const std::string& name, Vec4 fallback = Vec4(0.f)) const;

 private:
  std::string name_;
  ShaderKind shader_ = ShaderKind::Standard;
  std::set<std::string> keywords_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::map<std::string, float> floats_;
  std::map<std::string, Vec4> colors_;
};

/// The named materials of the game and the textures they load, shared by every scene.
class MaterialLibrary {
 public:
  /// Reads a materials file; bad entries are logged and skipped. False when the file is unreadable.
  bool loadFile(const std::string& path, Log& log);
  /// Reads materials from JSON text; `source` names it in log lines.
  bool loadText(const std::string& text, const std::string& source, Log& log);
  /// Every fault of a parsed materials file, each naming the file and the material; the game's
  /// reading refuses the same entries. Texture files are looked for under `contentDir`.
  static std::vector<std::string> check(const nlohmann::json& doc, const std::string& file, const std::string& contentDir);
  /// The shared material of that name; null when there is none.
  std::shared_ptr<Material> find(const std::string& name) const;
  /// The shared material, or the default one with a log line when the name is unknown.
  std::shared_ptr<Material> get(const std::string& name, Log& log) const;
  /// The grey material drawn when none is given.
  std::shared_ptr<Material> defaultMaterial() const { return default_; }
  void add(std::shared_ptr<Material> m);
  std::vector<std::string> names() const;

  /// Folder that texture paths are relative to.
  void setContentDir(std::string dir) { contentDir_ = std::move(dir); }
  /// The texture for a path or built-in name, made on first use; null without a GL context.
  std::shared_ptr<Texture> texture(const std::string& pathOrBuiltin, Log& log);

  /// The engine's library, made on first use from materials.json in the run's content folder
  /// (platform/core/content_folder.h) so that components can always look materials up.
  static MaterialLibrary& of(Engine& engine);

  MaterialLibrary();

 private:
  std::map<std::string, std::shared_ptr<Material>> materials_;
  std::shared_ptr<Material> default_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::string contentDir_ = "content";
};

/// A scene's shared material by name through the engine's library (logs unknown names).
std::shared_ptr<Material> findMaterial(Engine& engine, const std::string& name);

}  // namespace og
