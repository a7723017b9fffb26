#pragma once
// Finds clips by name and keeps them: a file <name>.wav or <name>.ogg in the sounds folder
// wins, else the recipe of that name in the folder's sounds.json is synthesised on first use.
// A name that cannot be had is logged once and then answered with nullptr.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/clip.h"

namespace og {

class Log;

class ClipLibrary {
 public:
  /// `soundsDir` is content/sounds; a missing or broken sounds.json is logged, not fatal.
  ClipLibrary(std::filesystem::path soundsDir, Log& log);

  /// Every fault of a parsed sounds.json (its layout and each recipe), naming the file and the clip.
  static std::vector<std::string> check(const nlohmann::json& doc, const std::string& file);

  /// The clip named `name`, or nullptr (logged the first time) when there is none.
  std::shared_ptr<const AudioClip> find(std::string_view name);
  /// True when `name` is a sound file, a recipe or a clip made in code (nothing is rendered).
  bool has(std::string_view name) const;
  /// Adds or replaces a clip made in code.
  void add(AudioClip clip);
  /// Names of the recipes in sounds.json, sorted.
  std::vector<std::string> recipeNames() const;
  /// The raw recipe of `name`, or nullptr.
  const nlohmann::json* recipe(std::string_view name) const;
  /// Sample rate recipes use unless they set their own.
  int recipeSampleRate() const { return sampleRate_; }

 private:
  std::shared_ptr<const AudioClip> load(const std::string& name);

  std::filesystem::path dir_;
  Log& log_;
  nlohmann::json recipes_ = nlohmann::json::object();
  int sampleRate_ = 44100;
  // nullptr entries remember names that failed, so each is reported once.
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache_;
};

}  // namespace og
