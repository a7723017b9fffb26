#pragma once
// The interface's files, loaded once per run and shared by every scene: textures by file name
// under the content folder, fonts by name from content/fonts/<name>.ttf. An engine service.
// The generated pictures (icons, dial, compass, the rounding disc) share atlas pages, so a HUD
// full of icons binds one texture for all of them.

#include <map>
#include <memory>
#include <string>

#include "platform/render/texture_atlas.h"

namespace og {

class Font;
class Log;
class Texture;

class UiAssets {
 public:
  /// `contentRoot` is the content folder; empty reads OUTRIGGER_CONTENT, else "content".
  explicit UiAssets(std::string contentRoot = "");
  ~UiAssets();

  const std::string& contentRoot() const { return root_; }
  /// A texture from a file under the content folder ("ui/panel.png") or a generated picture
  /// ("icon:hook", see ui_art.h); null (logged once) when it is missing or broken.
  const Texture* texture(const std::string& file, Log& log);
  /// The same picture as drawn: a generated one's place on its atlas page, a file's whole
  /// texture. No texture (logged once) when it is missing or broken.
  AtlasSprite sprite(const std::string& file, Log& log);
  /// A font by name ("DejaVuSans"); falls back to the default font, null only when none loads.
  Font* font(const std::string& name, Log& log);

  /// "" when `file` is a generated picture or a file under the content folder, else what is wrong.
  std::string textureProblem(const std::string& file);
  /// "" when fonts/<name>.ttf is there, else what is wrong.
  std::string fontProblem(const std::string& name) const;

  /// The font used when a text names none.
  static constexpr const char* kDefaultFont = "DejaVuSans";

 private:
  std::string root_;
  std::map<std::string, std::unique_ptr<Texture>> textures_;
  std::map<std::string, std::unique_ptr<Font>> fonts_;
  // Pages of 512 hold the pictures a screen shows on one or two, in under half the memory of a
  // page of 1024 that stays mostly empty; a batch binds several pages at once.
  TextureAtlas art_{512};
  std::map<std::string, AtlasSprite> sprites_;
  std::map<std::string, std::string> artVerdicts_;
};

/// The engine's UiAssets, made on first use.
class Engine;
UiAssets& uiAssets(Engine& engine);

}  // namespace og
