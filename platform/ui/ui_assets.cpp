/*
 * Hands out textures, atlas sprites and fonts by name, loading each on first request and keeping
 * the result, failures included, in a map per kind. Generated pictures are drawn in memory and
 * files are read from under the content root; sprite() passes files on to texture(), and generated
 * ones too when the atlas has no room for them. The two problem checks answer without uploading or
 * logging anything, and uiAssets() makes the one instance an engine shares.
 */
#include "platform/ui/ui_assets.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/content_folder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/ui/font.h"
#include "platform/ui/ui_art.h"

namespace og {

UiAssets::UiAssets(std::string contentRoot) : root_(std::move(contentRoot)) {
  if (root_.empty()) {
    const char* env = std::getenv("OUTRIGGER_CONTENT");
    // A variable that is set but empty counts as unset.
    root_ = env && *env ? env : "content";
  }
}

UiAssets::~UiAssets() = default;

const Texture* UiAssets::texture(const std::string& file, Log& log) {
  if (file.empty()) return nullptr;
  auto it = textures_.find(file);
  if (it != textures_.end()) return it->second.get();
  std::string error;
  std::unique_ptr<Texture> tex;
  if (isUiArtName(file)) {
    Image art;
    if (drawUiArt(file, art, error)) tex = uploadKitTexture(art, file);
  } else {
    tex = Texture::fromFile(root_ + "/" + file, &error);
  }
  if (!tex) log.line("ui", "texture \"" + file + "\" not loaded: " + error);
  else tex->setName(file);
  // A failed file is remembered as null so it is reported once, not every frame.
  return textures_.emplace(file, std::move(tex)).first->second.get();
}

AtlasSprite UiAssets::sprite(const std::string& file, Log& log) {
  if (!isUiArtName(file)) return {texture(file, log), Vec4(0.f, 0.f, 1.f, 1.f)};
  auto it = sprites_.find(file);
  if (it != sprites_.end()) return it->second;
  Image art;
  std::string error;
  AtlasSprite s;
  if (drawUiArt(file, art, error)) s = art_.add(art.width, art.height, art.rgba.data());
  else log.line("ui", "texture \"" + file + "\" not loaded: " + error);
  // A picture bigger than a page keeps a texture of its own.
  if (!s.texture && error.empty()) s = {texture(file, log), Vec4(0.f, 0.f, 1.f, 1.f)};
  // A failed name is remembered without a texture so it is reported once, not every frame.
  return sprites_.emplace(file, s).first->second;
}

std::string UiAssets::textureProblem(const std::string& file) {
  if (isUiArtName(file)) {
    // Drawn once per name: the verdict is all a check needs.
    auto it = artVerdicts_.find(file);
    if (it == artVerdicts_.end()) {
      Image art;
      std::string error;
      it = artVerdicts_.emplace(file, drawUiArt(file, art, error) ? std::string() : error).first;
    }
    return it->second;
  }
  std::error_code ec;
  // A name with ".." anywhere in it is refused before the disk is asked. Passing `ec` makes a file
  // system error count as "not there" instead of throwing.
  if (file.find("..") == std::string::npos && std::filesystem::is_regular_file(root_ + "/" + file, ec)) return "";
  return "no texture file \"" + file + "\" in the content folder";
}

std::string UiAssets::fontProblem(const std::string& name) const {
  std::error_code ec;
  if (name.find('/') == std::string::npos && std::filesystem::is_regular_file(root_ + "/fonts/" + name + ".ttf", ec)) return "";
  return "unknown font \"" + name + "\" (no fonts/" + name + ".ttf)";
}

Font* UiAssets::font(const std::string& name, Log& log) {
  // The conditional yields a temporary string, and binding it to a const reference keeps it alive
  // to the end of the function.
  const std::string& n = name.empty() ? std::string(kDefaultFont) : name;
  auto it = fonts_.find(n);
  if (it == fonts_.end()) {
    std::string error;
    auto f = Font::load(root_ + "/fonts/" + n + ".ttf", &error);
    if (!f) log.line("ui", "font \"" + n + "\" not loaded: " + error);
    it = fonts_.emplace(n, std::move(f)).first;
  }
  // Recurses at most once, because the second call asks for the default font itself. If that
  // failed too, its stored null is returned.
  if (!it->second && n != kDefaultFont) return font(kDefaultFont, log);
  return it->second.get();
}

UiAssets& uiAssets(Engine& engine) {
  if (UiAssets* a = engine.services.find<UiAssets>()) return *a;
  return engine.services.set(std::make_unique<UiAssets>(contentFolder(engine).string()));
}

}  // namespace og
