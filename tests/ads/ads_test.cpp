/*
 * Checks interstitials, rewarded videos, banners and the ads-off setting by running a small scene
 * frame by frame against LocalAdSdk. AdScene wires the rig, an in-memory preference store and the
 * ad provider together; each test adds components, runs frames so that they can start and load,
 * then checks what is on show, stored, logged or still registered. Timing matters: a load takes
 * 0.1 s unless a test sets another value, so a check means something different before and after
 * that span.
 */
#include <gtest/gtest.h>

#include "ads/banner.h"
#include "ads/odullu.h"
#include "ads/odulluiki.h"
#include "ads/reklam_interstitial.h"
#include "ads/ron_src.h"
#include "kit/ad_sdk.h"
#include "platform/content/registry.h"
#include "platform/prefs/pref_store.h"
#include "progress/keys.h"
#include "tests/support/scene_rig.h"

namespace og::test {
namespace {

// A scene whose ad provider loads in `loadSeconds` and whose preference store is real.
struct AdScene {
  SceneRig r;
  // Declared after the rig because it is built with the rig's log; the engine gets only a raw
  // pointer to it.
  std::unique_ptr<PrefStore> prefs = PrefStore::inMemory(r.engine.log);
  LocalAdSdk* sdk = nullptr;

  // The default scene name "vinc" is the crane family's scene entry, so rewards are expected under
  // the crane's keys.
  explicit AdScene(float loadSeconds = 0.1f, std::string sceneName = "vinc") {
    r.installAudio();
    r.engine.prefs = prefs.get();
    r.engine.setActiveSceneName(std::move(sceneName));
    AdSettings s;
    s.interstitialUnit = "ca-app-pub-0000000000000000/1111111111";
    s.rewardedUnit = "ca-app-pub-0000000000000000/2222222222";
    s.mediationKey = "0123456789abcdef";
    s.loadSeconds = loadSeconds;
    s.rewardedSeconds = 1.f;
    // The engine's services own the provider; sdk is only a borrowed pointer to it.
    sdk = &r.engine.services.set(std::make_unique<LocalAdSdk>(r.engine, s));
  }
  // Counts in steps of 0.02 s; adding 0.5 rounds to the nearest frame, so 0.2 s is 10 frames and
  // 1.2 s is 60.
  void seconds(float s) { r.frames(static_cast<int>(s / 0.02f + 0.5f)); }
  SceneObject* overlay() const { return r.scene->find("AdOverlay"); }
};

TEST(ReklamInterstitial, ClosingLoadsANewOneThatTheNextRequestShows) {
  AdScene a;
  auto& ad = a.r.object("Ads").addComponent<ReklamInterstitial>();
  a.r.frame();
  const InterstitialAd* first = ad.current();
  ASSERT_NE(first, nullptr);
  ad.ReklamAc(true);
  ad.ReklamAc(true);  // a second request while one waits adds no second wait
  a.r.frame();
  EXPECT_EQ(a.overlay(), nullptr) << "not loaded yet: the request waits";
  a.seconds(0.2f);
  ASSERT_NE(a.overlay(), nullptr);
  // Exactly one overlay shows that the two requests above ended in a single wait.
  EXPECT_EQ(a.r.scene->findAll<AdOverlay>().size(), 1u);

  a.overlay()->getComponent<AdOverlay>()->Close();
  a.r.frame();
  EXPECT_EQ(a.overlay(), nullptr);
  EXPECT_NE(ad.current(), nullptr);
  EXPECT_FALSE(ad.current()->isLoaded()) << "the replacement is loading";

  ad.ReklamAc(false);
  // 15 frames outlast the 5-frame load, so the replacement is ready and only the false argument
  // keeps it from showing. That is also why the next request needs just one frame.
  a.seconds(0.3f);
  EXPECT_EQ(a.overlay(), nullptr) << "ReklamAc(false) does nothing";
  ad.ReklamAc(true);
  a.r.frame();
  EXPECT_NE(a.overlay(), nullptr) << "the new interstitial shows";
  EXPECT_TRUE(a.r.engine.log.contains("Çalıştı"));
}

TEST(ReklamInterstitial, AShowRequestEndsWithItsScene) {
  AdScene a(1000.f);  // never loads
  auto& ad = a.r.object("Ads").addComponent<ReklamInterstitial>();
  a.r.frame();
  ad.ReklamAc(true);
  a.r.frame();
  EXPECT_TRUE(ad.isRoutineRunning("ReklamiGoster"));
  a.r.scene->destroy(ad.object());
  a.r.frame();
  EXPECT_EQ(a.r.scene->routineCount(), 0u);
}

TEST(RewardedVideo, OneWatchedVideoRewardsBothPlacementsAndAnEarlyCloseRewardsNothing) {
  AdScene a;
  // Starting from index 1 and count 2 makes a double reward visible: one step gives 2 and 3, two
  // steps would give 3 and 4.
  a.prefs->setInt(keys::levelId(keys::family(keys::FamilyId::Crane)), 1);
  a.prefs->setInt(keys::levelNum(keys::family(keys::FamilyId::Crane)), 2);
  auto& ads = a.r.object("Ads");
  auto& first = ads.addComponent<odullu>();
  auto& second = ads.addComponent<odulluiki>();
  auto& gift = a.r.object("Gift");
  gift.setActive(false);
  second.gir = &gift;
  a.r.frames(10);

  second.ac();  // watched to the end
  // The video lasts 1 s, so 1.2 s runs past its end.
  a.seconds(1.2f);
  EXPECT_TRUE(gift.activeSelf());
  const auto& crane = keys::family(keys::FamilyId::Crane);
  EXPECT_EQ(a.prefs->getInt(keys::levelId(crane)), 2) << "the crane scene's family moves on";
  EXPECT_EQ(a.prefs->getInt(keys::levelNum(crane)), 3);
  EXPECT_EQ(a.prefs->getInt(keys::levelId(keys::family(keys::FamilyId::Dozer))), 0) << "not the dozer family";
  EXPECT_TRUE(a.r.engine.log.contains("levelsuan3"));

  // Hidden again so that a reward from the second video would be noticed.
  gift.setActive(false);
  a.seconds(0.2f);  // the closed handler asked for the next video
  first.ac();
  a.r.frame();
  ASSERT_NE(a.overlay(), nullptr);
  a.overlay()->getComponent<AdOverlay>()->Close();
  // Waits longer than the whole video, so a reward still arriving at its normal end would be
  // caught.
  a.seconds(1.2f);
  EXPECT_FALSE(gift.activeSelf()) << "closed early: no reward";
  EXPECT_EQ(a.prefs->getInt(keys::levelId(crane)), 2);
  first.ceza();
}

TEST(RewardedVideo, EndedPlacementsTakeTheirHandlersWithThem) {
  AdScene a;
  RewardedVideo& video = a.sdk->rewardedVideo();
  {
    auto& o = a.r.object("Ads");
    o.addComponent<odullu>();
    a.r.frame();
    EXPECT_EQ(video.rewarded.handlerCount(), 1u);
    a.r.scene->destroy(o);
    a.r.frame();
  }
  EXPECT_EQ(video.rewarded.handlerCount(), 0u) << "a reloaded scene must not reward twice";
  EXPECT_EQ(video.closed.handlerCount(), 0u);
}

TEST(Ads, NothingShowsWhileTheyAreSwitchedOff) {
  // With a load time of 0, an empty screen comes from the setting below and not from an ad that is
  // still loading.
  AdScene a(0.f);
  a.prefs->setInt(keys::ads(), 1);
  auto& o = a.r.object("Ads");
  auto& b = o.addComponent<banner>();
  auto& i = o.addComponent<ReklamInterstitial>();
  auto& v = o.addComponent<odullu>();
  a.r.frames(3);
  i.ReklamAc(true);
  v.ac();
  a.r.frames(3);
  EXPECT_EQ(b.view(), nullptr);
  EXPECT_EQ(a.overlay(), nullptr);
  EXPECT_EQ(a.r.scene->find("AdBanner"), nullptr);
}

TEST(Ads, TheBannerGoesWithItsComponentAndIdentifiersAreLoggedMasked) {
  AdScene a;
  auto& o = a.r.object("Ads");
  o.addComponent<banner>();
  o.addComponent<RonSrc>();
  a.r.frame();
  EXPECT_NE(a.r.scene->find("AdBanner"), nullptr);
  EXPECT_TRUE(a.sdk->mediation().initialised());
  EXPECT_FALSE(a.r.engine.log.contains("0123456789abcdef")) << "the key is never logged in full";
  // The logged form keeps the first four and last four characters of the key around an ellipsis.
  EXPECT_TRUE(a.r.engine.log.contains("0123…cdef"));
  a.r.scene->destroy(o);
  a.r.frames(2);
  EXPECT_EQ(a.r.scene->find("AdBanner"), nullptr);
}

TEST(Ads, LoadFailuresShowNothing) {
  AdScene a;
  // Set before the first frame, so the loads the components ask for from then on fail.
  a.sdk->settings().failLoads = true;
  auto& o = a.r.object("Ads");
  auto& i = o.addComponent<ReklamInterstitial>();
  o.addComponent<banner>();
  a.r.frame();
  i.ReklamAc(true);
  // Five times the load time, so nothing is merely still pending when the checks run.
  a.seconds(0.5f);
  EXPECT_EQ(a.overlay(), nullptr);
  EXPECT_EQ(a.r.scene->find("AdBanner"), nullptr);
}

}  // namespace
}  // namespace og::test
