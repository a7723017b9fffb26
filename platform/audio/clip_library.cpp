/*
 * Resolves clip names to audio and remembers the answers, failures included. The constructor reads
 * the recipe file once into recipes_ and sampleRate_. A lookup then goes from find() through
 * cache_ to load(), which tries sound files before it parses and renders a recipe. has() consults
 * the same sources without decoding, and check() judges a parsed document without needing a
 * library.
 */
#include "platform/audio/clip_library.h"

#include <fstream>

#include "platform/audio/clip_decoder.h"
#include "platform/audio/synth.h"
#include "platform/content/json_reader.h"
#include "platform/core/log.h"

namespace og {

// Each early return leaves recipes_ as the empty object it was initialised with, so recipe() and
// recipeNames() still work and sound files stay playable.
ClipLibrary::ClipLibrary(std::filesystem::path soundsDir, Log& log) : dir_(std::move(soundsDir)), log_(log) {
  const auto file = dir_ / "sounds.json";
  std::error_code ec;
  // The error_code overload reports a file system error as "not there" instead of throwing out of
  // the constructor.
  if (!std::filesystem::exists(file, ec)) {
    log_.line("audio", file.string() + ": not found; only sound files can be played");
    return;
  }
  Result<nlohmann::json> parsed = readJsonFile(file);
  if (!parsed) {
    log_.line("audio", parsed.error() + "; no recipes");
    return;
  }
  nlohmann::json& j = *parsed;
  if (!j.is_object()) {
    log_.line("audio", file.string() + ": expected an object with \"clips\"; no recipes");
    return;
  }
  if (auto r = j.find("sampleRate"); r != j.end()) {
    // A bad rate is logged and the 44100 default stays; the recipes are still loaded.
    if (r->is_number_integer() && r->get<int>() >= 8000 && r->get<int>() <= 96000) sampleRate_ = r->get<int>();
    else log_.line("audio", file.string() + ": sampleRate: expected a whole number from 8000 to 96000");
  }
  auto clips = j.find("clips");
  if (clips == j.end() || !clips->is_object()) {
    log_.line("audio", file.string() + ": expected an object \"clips\" of recipes by name");
    return;
  }
  recipes_ = std::move(*clips);
}

// Collects faults instead of stopping at the first, so an empty result means the document passed.
// Only a wrong overall shape ends the check early.
std::vector<std::string> ClipLibrary::check(const nlohmann::json& doc, const std::string& file) {
  std::vector<std::string> errors;
  if (!doc.is_object()) return {file + ": expected an object with \"clips\""};
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "sampleRate" && it.key() != "clips") errors.push_back(file + ": unknown key \"" + it.key() + "\"");
  // Stays at 44100 when the document's own rate is bad, so that the recipes below are still
  // checked.
  int rate = 44100;
  if (auto r = doc.find("sampleRate"); r != doc.end()) {
    if (r->is_number_integer() && r->get<int>() >= 8000 && r->get<int>() <= 96000) rate = r->get<int>();
    else errors.push_back(file + ": sampleRate: expected a whole number from 8000 to 96000");
  }
  auto clips = doc.find("clips");
  if (clips == doc.end() || !clips->is_object()) {
    errors.push_back(file + ": expected an object \"clips\" of recipes by name");
    return errors;
  }
  for (auto it = clips->begin(); it != clips->end(); ++it)
    if (Result<SynthRecipe> r = parseRecipe(*it, rate); !r) errors.push_back(file + ": clip \"" + it.key() + "\": " + r.error());
  return errors;
}

std::shared_ptr<const AudioClip> ClipLibrary::find(std::string_view name) {
  if (name.empty()) return nullptr;
  // A cached nullptr is returned as it is, which keeps a failed name from being loaded and logged
  // again.
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  std::string key(name);
  auto clip = load(key);
  cache_[key] = clip;
  return clip;
}

bool ClipLibrary::has(std::string_view name) const {
  if (name.empty()) return false;
  // The cache comes first: it holds clips from add(), which have neither file nor recipe, and
  // names that already failed to load.
  if (auto it = cache_.find(name); it != cache_.end()) return it->second != nullptr;
  if (recipe(name)) return true;
  std::error_code ec;
  for (const char* ext : {".wav", ".ogg"})
    if (std::filesystem::is_regular_file(dir_ / (std::string(name) + ext), ec)) return true;
  return false;
}

void ClipLibrary::add(AudioClip clip) {
  // The name is copied out before the clip is moved from on the next line.
  std::string key = clip.name;
  cache_[key] = std::make_shared<const AudioClip>(std::move(clip));
}

std::vector<std::string> ClipLibrary::recipeNames() const {
  std::vector<std::string> names;
  for (auto it = recipes_.begin(); it != recipes_.end(); ++it) names.push_back(it.key());
  return names;  // nlohmann's object keeps keys sorted
}

// The pointer leads into recipes_, so it must not outlive the library.
const nlohmann::json* ClipLibrary::recipe(std::string_view name) const {
  auto it = recipes_.find(std::string(name));
  return it == recipes_.end() ? nullptr : &*it;
}

std::shared_ptr<const AudioClip> ClipLibrary::load(const std::string& name) {
  for (const char* ext : {".wav", ".ogg"}) {
    auto path = dir_ / (name + ext);
    if (!std::filesystem::exists(path)) continue;
    Result<AudioClip> r = loadClipFile(path);
    if (!r) {
      log_.line("audio", r.error());
      // A file that exists but fails to decode ends the search; neither the other extension nor a
      // recipe of the same name is tried.
      return nullptr;
    }
    r->name = name;
    return std::make_shared<const AudioClip>(std::move(*r));
  }
  const nlohmann::json* j = recipe(name);
  if (!j) {
    log_.line("audio", "no sound clip named \"" + name + "\" (no file in " + dir_.string() + " and no recipe)");
    return nullptr;
  }
  // Recipes are parsed here, on first use, so one bad recipe costs only its own clip.
  Result<SynthRecipe> recipe = parseRecipe(*j, sampleRate_);
  if (!recipe) {
    log_.line("audio", (dir_ / "sounds.json").string() + ": clip \"" + name + "\": " + recipe.error());
    return nullptr;
  }
  return std::make_shared<const AudioClip>(synthesize(*recipe, name));
}

}  // namespace og
