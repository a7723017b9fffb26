#pragma once
// Stand-in for the scene-loading screen package: a list of named scene entries, a loading panel
// with title, tip and a progress bar, and two ways to load (Async: the next scene takes over as
// soon as it is ready; Fake: simulated progress first, then the switch). The game adds the family
// entry points: each checks a chosen level against the family's unlocked count, stores it and
// loads the family's scene entry.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace og {

class Image;
class Registry;
class Text;

/// How an entry loads: Async = 0 (switch when ready), Fake = 1 (simulated progress first).
enum class LoadingType { Async = 0, Fake = 1 };

template <>
struct EnumNames<LoadingType> {
  static constexpr bool kNamed = true;
  static std::optional<LoadingType> parse(std::string_view s);
  static std::string name(LoadingType t);
};

/// One named scene the loading screen can open.
struct SceneEntry {
  /// Name the game looks the entry up by ("vinc").
  std::string name;
  /// Scene file to load; the entry's name when empty.
  std::string scene;
  /// Shown on the loading panel.
  std::string title;
  std::string tip;
  LoadingType loadingType = LoadingType::Async;

  template <class V>
  static void fields(V& v) {
    v("name", &SceneEntry::name);
    v("scene", &SceneEntry::scene);
    v("title", &SceneEntry::title);
    v("tip", &SceneEntry::tip);
    v("loadingType", &SceneEntry::loadingType);
  }
};

class LoadingScreen : public Component {
 public:
  /// The scene list; must hold "dozer", "vinc", "forklift" and "traktor" for the family menus.
  std::vector<SceneEntry> scenes;
  /// Panel shown while a scene loads (hidden at wake-up).
  Ref<SceneObject> loadingPanel;
  /// Filled from the left as the load progresses.
  Ref<Image> progressBar;
  /// Reads the progress as "NN%".
  Ref<Text> progressText;
  Ref<Text> titleText;
  Ref<Text> tipText;
  /// Length of the simulated progress of Fake entries, in real seconds.
  float fakeSeconds = 1.5f;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  /// The entry registered under `name`, or nullptr.
  const SceneEntry* findEntry(std::string_view name) const;
  /// The entry being loaded, or nullptr.
  const SceneEntry* currentEntry() const;
  /// Readies the panel for `entry`: shown, texts set, progress 0.
  void prepare(const SceneEntry& entry);
  /// Progress of the current load, 0..1.
  float progress() const { return progress_; }
  /// Lets the app report how far the next scene has loaded (0..1).
  void setProgress(float p);
  /// Opens the entry named `name` (menus that are not a family's).
  void LoadScene(std::string name);

  // The family entry points: accept an index up to the unlocked count read at wake-up.
  void SelectLevel(int id);
  void SelectLevelvinc(int idvinc);
  void SelectLevelForklift(int idforklift);
  void SelectLevelTraktor(int idTraktor);
  // Open a family's scene entry.
  void dozersahneac();
  void vincsahneac();
  void forkliftsahneac();
  void traktorsahneac();

 private:
  Routine loadRoutine();
  Routine fakeRoutine();
  void open(std::string_view entryName);
  void showProgress();

  // Unlocked counts read at wake-up, and the last accepted index per family.
  int temp = 0;
  int tempvinc = 0;
  int tempforklift = 0;
  int tempTraktor = 0;
  int tempID = 0;
  int tempIDvinc = 0;
  int tempIDforklift = 0;
  int tempIDTraktor = 0;

  int current_ = -1;
  float progress_ = 0.f;
  bool fakeDone_ = false;
};

/// Declares the loading screen for content.
void registerLoadingScreenComponents(Registry& r);

}  // namespace og
