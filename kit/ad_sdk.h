#pragma once
// Stand-in for the ad SDK and the ad-mediation SDK: a local provider that shows house
// advertisements. Banners sit at the top of the screen, an interstitial covers it with a close
// button, a rewarded video is a countdown the player watches to the end (rewarded) or closes
// early (not). Loads take `loadSeconds` of real time and fail when `failLoads` is set, so tests
// and settings can script both. Unit identifiers and the application key are logged masked.

#include <memory>
#include <string>
#include <vector>

#include "kit/ad_event.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace og {

class Engine;
class Registry;
class Scene;

struct AdSettings {
  std::string bannerUnit;
  std::string interstitialUnit;
  std::string rewardedUnit;
  std::string mediationKey;
  float loadSeconds = 1.f;      ///< real seconds from a load request to loaded
  bool failLoads = false;       ///< every load fails (offline, no fill)
  float rewardedSeconds = 5.f;  ///< length of the rewarded countdown
};

/// An identifier as it may appear in a log: its first and last four characters.
std::string maskedId(const std::string& id);

/// The empty request every placement loads with.
struct AdRequest {};
/// What a watched rewarded video grants; the game does not read it.
struct AdReward {
  std::string type = "coins";
  double amount = 1.0;
};
enum class AdPosition { Top, Bottom };
enum class AdUnitKind { RewardedVideo, Interstitial, Offerwall, Banner };

class LocalAdSdk;

/// A placement's load state, measured on the provider's clock.
class AdLoad {
 public:
  void request(const LocalAdSdk& sdk);
  bool loaded(const LocalAdSdk& sdk) const;
  void clear() { requested_ = false; }

 private:
  bool requested_ = false;
  bool failed_ = false;
  double readyAt_ = 0.0;
};

class BannerView {
 public:
  BannerView(LocalAdSdk& sdk, std::string unit, AdPosition position);
  ~BannerView();
  void load(const AdRequest&);
  /// Shows the house banner in `scene` (once loaded; a banner that failed shows nothing).
  void show(Scene& scene);
  bool isShowing() const;

 private:
  LocalAdSdk& sdk_;
  std::string unit_;
  AdPosition position_;
  AdLoad load_;
  Ref<SceneObject> view_;
};

class InterstitialAd {
 public:
  InterstitialAd(LocalAdSdk& sdk, std::string unit);
  ~InterstitialAd();
  AdEvent<> closed;
  void load(const AdRequest&);
  bool isLoaded() const;
  /// Covers `scene` with the interstitial; nothing unless loaded.
  void show(Scene& scene);
  bool isShowing() const { return bool(view_); }
  /// The player closed it (the overlay's button).
  void close();

 private:
  LocalAdSdk& sdk_;
  std::string unit_;
  AdLoad load_;
  Ref<SceneObject> view_;
};

class RewardedVideo {
 public:
  explicit RewardedVideo(LocalAdSdk& sdk) : sdk_(sdk) {}
  AdEvent<> closed;
  AdEvent<const AdReward&> rewarded;
  void load(const AdRequest&, const std::string& unit);
  bool isLoaded() const;
  /// Starts the countdown in `scene`; a show with nothing loaded is ignored with a log line.
  void show(Scene& scene);
  bool isShowing() const { return bool(view_); }
  /// The countdown ended (`watched`) or the player closed it early.
  void finish(bool watched);
  /// The overlay went away with its scene: nothing fires.
  void forget() { view_ = nullptr; }

 private:
  LocalAdSdk& sdk_;
  AdLoad load_;
  Ref<SceneObject> view_;
};

class MediationAgent {
 public:
  explicit MediationAgent(LocalAdSdk& sdk) : sdk_(sdk) {}
  void init(const std::string& appKey, const std::vector<AdUnitKind>& kinds);
  bool initialised() const { return initialised_; }

 private:
  LocalAdSdk& sdk_;
  bool initialised_ = false;
};

/// Held by the engine's services for the whole run, as an SDK lives across scenes.
class LocalAdSdk {
 public:
  LocalAdSdk(Engine& engine, AdSettings settings);
  /// The provider of `engine`, made from the content's settings the first time it is asked for.
  static LocalAdSdk& of(Engine& engine);

  void initialize(const std::function<void()>& done);
  std::unique_ptr<BannerView> createBanner(const std::string& unit, AdPosition position);
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unit);
  /// The one rewarded-video object every rewarded placement shares.
  RewardedVideo& rewardedVideo() { return rewarded_; }
  MediationAgent& mediation() { return mediation_; }

  AdSettings& settings() { return settings_; }
  const AdSettings& settings() const { return settings_; }
  /// The provider's clock: real seconds, so a paused game still loads.
  double now() const;
  void log(const std::string& text) const;
  Engine& engine() { return engine_; }

 private:
  Engine& engine_;
  AdSettings settings_;
  RewardedVideo rewarded_{*this};
  MediationAgent mediation_{*this};
  bool initialised_ = false;
};

/// The on-screen part of a shown advertisement; its close button and the rewarded countdown
/// report back to the placement that made it.
class AdOverlay : public Component {
 public:
  enum class Kind { Banner, Interstitial, Rewarded };
  Kind kind = Kind::Banner;
  InterstitialAd* interstitial = nullptr;  ///< set for an interstitial
  RewardedVideo* rewarded = nullptr;       ///< set for a rewarded video
  float secondsLeft = 0.f;                 ///< rewarded countdown
  Ref<SceneObject> countdownText;

  void update() override;
  void onDestroy() override;
  /// The close button.
  void Close();

  /// Builds the overlay's objects in `scene`.
  static SceneObject& build(Scene& scene, Kind kind, const std::string& title, bool atBottom = false);

 private:
  bool finished_ = false;
};

void registerAdSdkComponents(Registry& r);

}  // namespace og
