/*
 * Plays the part of an ad network locally: placements pretend to load on a timer, then draw a
 * house advertisement as UI objects in the scene. LocalAdSdk supplies the settings and the clock,
 * AdLoad tracks one load, and AdOverlay is the component on the drawn advertisement. Interstitials
 * and rewarded videos must be loaded, waited for and then shown, and showing uses the load up.
 * Their overlay reports its end to the placement, which destroys the view before it fires its
 * events.
 */
#include "kit/ad_sdk.h"

#include <cmath>
#include <cstdio>

#include "kit/ad_settings.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_widget.h"
#include "platform/ui/text.h"

namespace og {

// Ids of up to 8 characters become all stars, as their first and last four would give them away
// whole. "abcdefghijkl" becomes "abcd…ijkl".
std::string maskedId(const std::string& id) {
  if (id.size() <= 8) return std::string(id.size(), '*');
  return id.substr(0, 4) + "…" + id.substr(id.size() - 4);
}

// --- loads -------------------------------------------------------------------------------------

void AdLoad::request(const LocalAdSdk& sdk) {
  requested_ = true;
  // The outcome is settled at request time, so a later change of settings does not affect this
  // load. With loadSeconds 1.5 requested at 10, loaded turns true at 11.5; a negative delay counts
  // as 0.
  failed_ = sdk.settings().failLoads;
  readyAt_ = sdk.now() + std::max(0.f, sdk.settings().loadSeconds);
}

bool AdLoad::loaded(const LocalAdSdk& sdk) const { return requested_ && !failed_ && sdk.now() >= readyAt_; }

// --- the provider -------------------------------------------------------------------------------

LocalAdSdk::LocalAdSdk(Engine& engine, AdSettings settings) : engine_(engine), settings_(std::move(settings)) {}

// One instance per engine, made on first use with the settings read at that moment.
LocalAdSdk& LocalAdSdk::of(Engine& engine) {
  if (LocalAdSdk* sdk = engine.services.find<LocalAdSdk>()) return *sdk;
  return engine.services.set(std::make_unique<LocalAdSdk>(engine, readAdSettings(engine)));
}

// Unscaled, so loads still finish while the game's time scale is zero.
double LocalAdSdk::now() const { return engine_.time.unscaledTime; }

void LocalAdSdk::log(const std::string& text) const { engine_.log.line("ad SDK stand-in", text); }

// `done` runs before this returns, on repeat calls too; only the first call logs.
void LocalAdSdk::initialize(const std::function<void()>& done) {
  if (!initialised_) log("initialised (local house advertisements)");
  initialised_ = true;
  if (done) done();
}

// The caller owns the banner, and dropping it takes the banner off the screen.
std::unique_ptr<BannerView> LocalAdSdk::createBanner(const std::string& unit, AdPosition position) {
  return std::make_unique<BannerView>(*this, unit, position);
}

std::unique_ptr<InterstitialAd> LocalAdSdk::createInterstitial(const std::string& unit) {
  return std::make_unique<InterstitialAd>(*this, unit);
}

void MediationAgent::init(const std::string& appKey, const std::vector<AdUnitKind>& kinds) {
  initialised_ = true;
  sdk_.log("mediation initialised with key " + maskedId(appKey) + " for " + std::to_string(kinds.size()) + " unit kinds");
}

// --- banner ------------------------------------------------------------------------------------

BannerView::BannerView(LocalAdSdk& sdk, std::string unit, AdPosition position)
    : sdk_(sdk), unit_(std::move(unit)), position_(position) {}

BannerView::~BannerView() {
  if (SceneObject* v = view_.get()) v->scene().destroy(*v);
}

void BannerView::load(const AdRequest&) {
  // The banner's show never asks load_, so it need not wait for this.
  load_.request(sdk_);
  sdk_.log("banner " + maskedId(unit_) + (sdk_.settings().failLoads ? " failed to load" : " loading"));
}

void BannerView::show(Scene& scene) {
  // The house banner needs nothing from a server; only a scripted failure keeps it away.
  if (view_ || sdk_.settings().failLoads) return;
  // Any position other than Bottom goes to the top edge.
  view_ = &AdOverlay::build(scene, AdOverlay::Kind::Banner, "New machines in the next update",
                            position_ == AdPosition::Bottom);
}

bool BannerView::isShowing() const { return bool(view_); }

// --- interstitial ------------------------------------------------------------------------------

InterstitialAd::InterstitialAd(LocalAdSdk& sdk, std::string unit) : sdk_(sdk), unit_(std::move(unit)) {}

InterstitialAd::~InterstitialAd() {
  if (SceneObject* v = view_.get()) {
    // The overlay's pointer back is cut first, so nothing it does while being destroyed can reach
    // this ad.
    if (auto* o = v->getComponent<AdOverlay>()) o->interstitial = nullptr;
    v->scene().destroy(*v);
  }
}

void InterstitialAd::load(const AdRequest&) {
  load_.request(sdk_);
  sdk_.log("interstitial " + maskedId(unit_) + (sdk_.settings().failLoads ? " failed to load" : " loading"));
}

// False while the ad is up, and afterwards until a new load is ready.
bool InterstitialAd::isLoaded() const { return !view_ && load_.loaded(sdk_); }

void InterstitialAd::show(Scene& scene) {
  if (!isLoaded()) return;
  SceneObject& root = AdOverlay::build(scene, AdOverlay::Kind::Interstitial, "Outrigger: try the tow truck levels");
  // Linked both ways: Close on the overlay reports through this pointer, and view_ lets the ad
  // remove the overlay.
  root.getComponent<AdOverlay>()->interstitial = this;
  view_ = &root;
  load_.clear();  // shown once; a new load is needed for the next show
}

void InterstitialAd::close() {
  if (SceneObject* v = view_.get()) v->scene().destroy(*v);
  // Cleared before the event, so a handler that loads again is not held back by the old view.
  view_ = nullptr;
  // Last: a closed handler may destroy this interstitial (it replaces it with a new one).
  closed.fire();
}

// --- rewarded video ----------------------------------------------------------------------------

void RewardedVideo::load(const AdRequest&, const std::string& unit) {
  load_.request(sdk_);
  sdk_.log("rewarded video " + maskedId(unit) + (sdk_.settings().failLoads ? " failed to load" : " loading"));
}

bool RewardedVideo::isLoaded() const { return !view_ && load_.loaded(sdk_); }

void RewardedVideo::show(Scene& scene) {
  if (!isLoaded()) {
    sdk_.log("rewarded video shown before one loaded: ignored");
    return;
  }
  SceneObject& root = AdOverlay::build(scene, AdOverlay::Kind::Rewarded, "Watch to the end for your reward");
  auto* overlay = root.getComponent<AdOverlay>();
  overlay->rewarded = this;
  // At zero or less the reward comes on the overlay's first update.
  overlay->secondsLeft = std::max(0.f, sdk_.settings().rewardedSeconds);
  view_ = &root;
  load_.clear();
}

// The overlay passes true when the countdown ends and false when closed early. The reward fires
// before `closed`, so a closed handler can count on the reward handlers having run.
void RewardedVideo::finish(bool watched) {
  if (SceneObject* v = view_.get()) v->scene().destroy(*v);
  view_ = nullptr;
  if (watched) rewarded.fire(AdReward{});
  closed.fire();
}

// --- overlay -----------------------------------------------------------------------------------

namespace {

RectWidget& rect(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position = Vec2(0.f)) {
  auto& r = o.addComponent<RectWidget>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.size = size;
  r.position = position;
  return r;
}

Text& label(Scene& scene, SceneObject& parent, const char* name, const std::string& text, float size,
            Vec2 anchorMin, Vec2 anchorMax, Vec2 rectSize, Vec2 position = Vec2(0.f)) {
  SceneObject& o = scene.createObject(name, &parent);
  rect(o, anchorMin, anchorMax, rectSize, position);
  auto& t = o.addComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = Vec4(1.f);
  t.alignment = TextAnchor::MiddleCenter;
  return t;
}

}  // namespace

// Only builds the objects. The show methods then set the back pointer, and for a rewarded video
// the seconds, before the overlay's next update.
SceneObject& AdOverlay::build(Scene& scene, Kind kind, const std::string& title, bool atBottom) {
  SceneObject& root = scene.createObject(kind == Kind::Banner ? "AdBanner" : "AdOverlay");
  auto& canvas = root.addComponent<Canvas>();
  canvas.sortingOrder = kind == Kind::Banner ? 90 : 100;
  auto& overlay = root.addComponent<AdOverlay>();
  overlay.kind = kind;

  SceneObject& panel = scene.createObject("Panel", &root);
  const bool banner = kind == Kind::Banner;
  const float edge = atBottom ? 0.f : 1.f;
  // A banner is a fixed box at the middle of one edge; the other kinds stretch over the whole
  // canvas.
  rect(panel, banner ? Vec2(0.5f, edge) : Vec2(0.f), banner ? Vec2(0.5f, edge) : Vec2(1.f),
       banner ? Vec2(320.f, 50.f) : Vec2(0.f));  // the standard banner size
  // The pivot sits on the same edge as the anchor, so the banner lies wholly on the screen.
  if (banner) panel.getComponent<RectWidget>()->pivot = Vec2(0.5f, edge);
  auto& bg = panel.addComponent<Image>();
  bg.color = banner ? Vec4(0.96f, 0.62f, 0.09f, 0.92f) : Vec4(0.05f, 0.07f, 0.1f, 0.94f);
  label(scene, panel, "Title", title, banner ? 14.f : 36.f, Vec2(0.f, banner ? 0.35f : 0.55f), Vec2(1.f), Vec2(0.f));
  label(scene, panel, "Notice", "House advertisement (local stand-in)", banner ? 10.f : 14.f, Vec2(0.f), Vec2(1.f, banner ? 0.3f : 0.45f),
        Vec2(0.f));
  // A banner gets neither countdown nor Close button, so the player cannot dismiss it.
  if (banner) return root;

  if (kind == Kind::Rewarded) {
    Text& countdown = label(scene, panel, "Countdown", "", 28.f, Vec2(0.5f, 0.35f), Vec2(0.5f, 0.35f), Vec2(600.f, 60.f));
    overlay.countdownText = &countdown.object();
  }
  SceneObject& close = scene.createObject("Close", &panel);
  rect(close, Vec2(1.f), Vec2(1.f), Vec2(140.f, 56.f), Vec2(-90.f, -48.f));
  close.addComponent<Image>().color = Vec4(0.85f, 0.2f, 0.15f, 1.f);
  auto& button = close.addComponent<Button>();
  OperationCall call;
  call.target = &root;
  // Type and op must match the strings in registerAdSdkComponents, or the click finds nothing to
  // call.
  call.type = "AdOverlay";
  call.op = "Close";
  button.onClick.push_back(call);
  label(scene, close, "Label", "Close", 20.f, Vec2(0.f), Vec2(1.f), Vec2(0.f));
  return root;
}

void AdOverlay::update() {
  if (kind != Kind::Rewarded || finished_ || !rewarded) return;
  secondsLeft -= engine().time.unscaledDeltaTime;
  if (SceneObject* t = countdownText.get()) {
    if (auto* text = t->getComponent<Text>()) {
      char buf[64];
      // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when time is out. The max keeps
      // a long frame from showing a negative number.
      std::snprintf(buf, sizeof buf, "Reward in %d s", static_cast<int>(std::ceil(std::max(0.f, secondsLeft))));
      text->text = buf;
    }
  }
  if (secondsLeft <= 0.f) {
    // State is settled and the pointer copied out first, because finish destroys this overlay's
    // object. No member may be used after that call.
    finished_ = true;
    RewardedVideo* r = rewarded;
    rewarded = nullptr;
    r->finish(true);
  }
}

// finished_ lets only one ending report: a click after the countdown has ended does nothing, and
// neither does a second click.
void AdOverlay::Close() {
  if (finished_) return;
  finished_ = true;
  if (InterstitialAd* i = interstitial) {
    interstitial = nullptr;
    i->close();
  } else if (RewardedVideo* r = rewarded) {
    rewarded = nullptr;
    r->finish(false);  // closed early: no reward
  }
}

// Close and the countdown set finished_ before the view is destroyed, so a normal ending passes
// through here without effect.
void AdOverlay::onDestroy() {
  // Gone with its scene: the placement forgets it without firing anything.
  if (finished_) return;
  finished_ = true;
  if (rewarded) rewarded->forget();
}

void registerAdSdkComponents(Registry& r) {
  r.add<AdOverlay>("AdOverlay").op("Close", &AdOverlay::Close);
}

}  // namespace og
