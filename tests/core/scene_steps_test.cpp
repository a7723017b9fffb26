// Frame order, lifecycle rules and timed sequences of the component model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

// Shared by the tests in this file, so the fixture empties it before each of its tests.
std::vector<std::string> g_trace;  // test-only: the steps in the order they ran

// Records its hooks as "id.step", which lets a test compare whole frames with a list. On an active
// object outside a load, addComponent runs awake and onEnable before it returns, so those two
// entries carry the default "a". An id set afterwards shows from the next hook on, unless
// inactivity or a load has held the waking back.
class Tracer : public Component {
 public:
  std::string id = "a";
  void awake() override { g_trace.push_back(id + ".awake"); }
  void onEnable() override { g_trace.push_back(id + ".enable"); }
  void onDisable() override { g_trace.push_back(id + ".disable"); }
  void start() override {
    g_trace.push_back(id + ".start");
    // The routine's body runs at once up to its first co_await, so "routine0" directly follows
    // "start" in the trace.
    startRoutine("r", run());
  }
  void fixedUpdate() override { g_trace.push_back(id + ".fixed"); }
  void update() override { g_trace.push_back(id + ".update"); }
  void lateUpdate() override { g_trace.push_back(id + ".late"); }
  void onDestroy() override { g_trace.push_back(id + ".destroy"); }
  // Parks twice: nextFrame resumes it between the update and lateUpdate phases of the following
  // frame, and endOfFrame resumes it after lateUpdate of that same frame.
  Routine run() {
    g_trace.push_back(id + ".routine0");
    co_await nextFrame();
    g_trace.push_back(id + ".routine1");
    co_await endOfFrame();
    g_trace.push_back(id + ".eof");
  }
};

struct SceneFixture : ::testing::Test {
  test::SceneRig rig{"test"};
  Engine& engine = rig.engine;
  Scene& scene = *rig.scene;
  void SetUp() override {
    g_trace.clear();
    // Equal to the default frame length in frames(), so a frame at normal time scale holds one
    // fixed step and the expected traces can list a single "fixed" per frame.
    engine.time.fixedDeltaTime = 0.02f;
  }
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) scene.runFrame(dt);
  }
};

TEST_F(SceneFixture, OneFrameRunsStepsInOrder) {
  auto& o = scene.createObject("o");
  auto& t = o.addComponent<Tracer>();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.awake", "a.enable"}));
  g_trace.clear();
  frames(1);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.start", "a.routine0", "a.fixed", "a.update", "a.late"}));
  g_trace.clear();
  frames(1);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.fixed", "a.update", "a.routine1", "a.late", "a.eof"}));
  g_trace.clear();
  // This destroy is deferred: the object still gets its full next frame, and onDisable and
  // onDestroy come after lateUpdate. destroyImmediate, used further down, doesn't wait.
  scene.destroy(o);
  frames(1);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.fixed", "a.update", "a.late", "a.disable", "a.destroy"}));
  (void)t;
}

// Steps met only through a base class, or kept out of reach in a private section.
class UpdatesOnly : public Component {
 public:
  void update() override { g_trace.push_back("base.update"); }
};
class ThroughItsBase : public UpdatesOnly {};
class HiddenSteps : public Component {
 private:
  // Private here, yet still an override: a virtual call through Component reaches it, because
  // access is checked against the type the caller names.
  void lateUpdate() override { g_trace.push_back("hidden.late"); }
};

TEST_F(SceneFixture, ComponentsWaitingInactiveRunTheStepsTheyHaveWhenActivated) {
  auto& o = scene.createObject("o");
  o.setActive(false);
  o.addComponent<ThroughItsBase>();
  o.addComponent<HiddenSteps>();
  // The object is inactive, so awake has not run yet and will already see this id.
  o.addComponent<Tracer>().id = "t";
  frames(3);
  EXPECT_TRUE(g_trace.empty());
  o.setActive(true);
  // Activation itself runs awake and onEnable; clearing here leaves just the steps of the two
  // frames.
  g_trace.clear();
  frames(2);
  // Within a phase the components run in the order they were attached, so the inherited update
  // precedes the tracer's. One phase finishes for all three before the next begins, which is why
  // "routine1" falls between the updates and the lates.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"t.start", "t.routine0", "t.fixed", "base.update", "t.update", "hidden.late",
                                               "t.late", "t.fixed", "base.update", "t.update", "t.routine1", "hidden.late",
                                               "t.late", "t.eof"}));
}

TEST_F(SceneFixture, LoadWakesParentFirstAndDisabledGetNoSteps) {
  scene.beginLoad();
  auto& p = scene.createObject("p");
  auto& c = scene.createObject("c", &p);
  // The child gets its component before the parent does, so the order checked below can't come
  // from attach order. Between beginLoad and endLoad nothing wakes, which also lets the ids be set
  // in time.
  c.addComponent<Tracer>().id = "child";
  p.addComponent<Tracer>().id = "parent";
  auto& off = scene.createObject("off");
  auto& offT = off.addComponent<Tracer>();
  offT.id = "off";
  // Disabled before endLoad, so it is woken but never enabled: "off.awake" appears without
  // "off.enable".
  offT.setEnabled(false);
  scene.endLoad();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"parent.awake", "parent.enable", "child.awake", "child.enable", "off.awake"}));
  g_trace.clear();
  frames(1);
  // rfind with position 0 tests the start of the string alone, so npos means the entry doesn't
  // begin with "off.".
  for (auto& s : g_trace) EXPECT_EQ(s.rfind("off.", 0), std::string::npos) << s;
}

TEST_F(SceneFixture, ALaterLoadWakesOnlyWhatItMade) {
  auto& first = scene.createObject("first");
  first.addComponent<Tracer>().id = "first";
  // "first" has already woken by now. Without this clear its own entries would look like a second
  // waking by endLoad.
  g_trace.clear();
  scene.beginLoad();
  scene.createObject("second").addComponent<Tracer>().id = "second";
  scene.endLoad();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"second.awake", "second.enable"}));
}

TEST_F(SceneFixture, DeactivationEndsRoutinesAndHidesFromLookups) {
  auto& o = scene.createObject("o");
  o.setTag("Player");
  o.addComponent<Tracer>();
  frames(1);
  // The routine is parked at nextFrame after one frame, so it counts as live.
  EXPECT_EQ(scene.routineCount(), 1u);
  EXPECT_EQ(scene.findWithTag("Player"), &o);
  EXPECT_NE(scene.findFirst<Tracer>(), nullptr);
  o.setActive(false);
  // Deactivation drops the routine rather than pausing it.
  EXPECT_EQ(scene.routineCount(), 0u);
  EXPECT_EQ(scene.findWithTag("Player"), nullptr);
  EXPECT_EQ(scene.findFirst<Tracer>(), nullptr);
  EXPECT_EQ(scene.find("o"), nullptr);
  // The full path still reaches an inactive object, unlike the lookups by name, tag and type
  // above.
  EXPECT_EQ(scene.findPath("/o"), &o);
}

// The per-type index is what frame-by-frame callers use instead of a search: it must follow
// every change a search would see, in scene order, and include inactive objects.
TEST_F(SceneFixture, TypeIndexFollowsAttachDestroyAndParentInSceneOrder) {
  auto& a = scene.createObject("a");
  auto& b = scene.createObject("b");
  auto& ta = a.addComponent<Tracer>();
  auto& tb = b.addComponent<Tracer>();
  EXPECT_EQ(scene.indexOf<Tracer>(), (std::vector<Tracer*>{&ta, &tb}));
  b.setActive(false);
  EXPECT_EQ(scene.indexOf<Tracer>(), (std::vector<Tracer*>{&ta, &tb})) << "inactive objects stay listed";
  a.node().setParent(&b.node());
  EXPECT_EQ(scene.indexOf<Tracer>(), (std::vector<Tracer*>{&tb, &ta})) << "a now comes after its new parent";
  auto& c = scene.createObject("c");
  auto& tc = c.addComponent<Tracer>();
  EXPECT_EQ(scene.indexOf<Tracer>(), (std::vector<Tracer*>{&tb, &ta, &tc}));
  // Destroys the component alone; object a stays in the scene under b.
  scene.destroyImmediate(ta);
  EXPECT_EQ(scene.indexOf<Tracer>(), (std::vector<Tracer*>{&tb, &tc}));
  // Takes a along as b's child, but a's tracer has already left the index, so tb is the one entry
  // that goes.
  scene.destroyImmediate(b);
  EXPECT_EQ(scene.indexOf<Tracer>(), (std::vector<Tracer*>{&tc}));
}

TEST_F(SceneFixture, RefsEmptyAfterDestroy) {
  auto& o = scene.createObject("o");
  auto& t = o.addComponent<Tracer>();
  Ref<SceneObject> ro(&o);
  Ref<Tracer> rt(&t);
  scene.destroyImmediate(o);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rt);
  frames(1);
  auto& again = scene.createObject("again");  // reuses the slot with a new generation
  // The old reference must compare generations. Going by the slot alone, it would now resolve to
  // the new object.
  EXPECT_FALSE(ro);
  EXPECT_EQ(Ref<SceneObject>(&again).get(), &again);
}

class Waiter : public Component {
 public:
  int stage = 0;
  // Read when start runs in the first frame, so a test can still set it after addComponent.
  float wait = 0.f;
  void start() override { startRoutine("w", run()); }
  Routine run() {
    stage = 1;
    co_await seconds(wait);
    stage = 2;
  }
};

TEST_F(SceneFixture, SequenceRunsAtOnceAndZeroWaitYieldsAFrame) {
  auto& w = scene.createObject("w").addComponent<Waiter>();
  frames(1);
  EXPECT_EQ(w.stage, 1);  // ran to its first wait in the frame it started
  frames(1);
  // A wait of zero seconds still gives up the frame; stage 2 comes one frame later, not in the
  // frame that started the routine.
  EXPECT_EQ(w.stage, 2);
}

TEST_F(SceneFixture, TimeScaleZeroHoldsSecondsAndPhysics) {
  auto& o = scene.createObject("o");
  auto& w = o.addComponent<Waiter>();
  w.wait = 0.1f;
  auto& t = o.addComponent<Tracer>();
  frames(1);
  engine.time.timeScale = 0.f;
  g_trace.clear();
  // Twenty frames of 0.02 add up to 0.4 s of unscaled time, four times the wait, so stage 1 holds
  // only if the wait counts scaled time.
  frames(20);
  EXPECT_EQ(w.stage, 1);
  for (auto& s : g_trace) EXPECT_NE(s, "a.fixed");
  engine.time.timeScale = 1.f;
  // Six frames give 0.12 s, just past the 0.1 s wait. Five would land right on the limit, where
  // float rounding could decide the result.
  frames(6);
  EXPECT_EQ(w.stage, 2);
  (void)t;
}

class Spawner : public Component {
 public:
  Tracer* made = nullptr;
  bool foundAtOnce = false;
  void update() override {
    // Limits it to one spawn; otherwise each frame would add an object and overwrite the pointer
    // the test checks.
    if (made) return;
    auto& o = scene().createObject("spawned");
    made = &o.addComponent<Tracer>();
    made->id = "new";
    // Looked up from inside the update phase, to show that a new component is findable before the
    // frame is over.
    foundAtOnce = scene().findFirst<Tracer>() == made;
  }
};

class Killer : public Component {
 public:
  Ref<SceneObject> victim;
  void update() override {
    // The reference is empty once the victim is gone, so later updates do nothing instead of
    // destroying it twice.
    if (auto* v = victim.get()) scene().destroyImmediate(*v);
  }
};

TEST_F(SceneFixture, ObjectsMadeOrDestroyedInAPhaseAreSafe) {
  auto& s = scene.createObject("spawner").addComponent<Spawner>();
  frames(1);
  ASSERT_NE(s.made, nullptr);
  EXPECT_TRUE(s.foundAtOnce);
  // It woke at once (before its id was set) and starts with the next frame.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.awake", "a.enable"}));
  g_trace.clear();
  frames(1);
  EXPECT_EQ(g_trace.front(), "new.start");

  // Destroyed by an earlier component in the same phase: no more steps, memory still valid.
  auto& killer = scene.createObject("killer").addComponent<Killer>();
  // Created after the killer, so its components come later in scene order and its update is still
  // due when the killer runs.
  auto& victim = scene.createObject("victim");
  victim.addComponent<Tracer>().id = "victim";
  killer.victim = Ref<SceneObject>(&victim);
  frames(1);
  // The victim may have traced steps ahead of the killer's update, such as its start, so the first
  // frame is discarded and just the later ones count.
  g_trace.clear();
  frames(2);
  for (auto& t : g_trace) EXPECT_EQ(t.rfind("victim.", 0), std::string::npos) << t;
}

struct LateSystem : SceneSystem {
  explicit LateSystem(Scene&) {}
  int renders = 0;
  void render() override { ++renders; }
};
struct MakingSystem : SceneSystem {
  explicit MakingSystem(Scene& s) : scene(s) {}
  Scene& scene;
  // Asks for another system while the render hooks are being run, so the set of systems grows
  // during its own loop.
  void render() override { scene.system<LateSystem>(); }
};

TEST_F(SceneFixture, SystemMadeInsideAHookJoinsAfterTheLoop) {
  scene.system<MakingSystem>();
  frames(1);
  ASSERT_NE(scene.findSystem<LateSystem>(), nullptr);
  // The new system exists after this frame but was not rendered in it; its first render comes with
  // the next frame.
  EXPECT_EQ(scene.findSystem<LateSystem>()->renders, 0);
  frames(1);
  EXPECT_EQ(scene.findSystem<LateSystem>()->renders, 1);
}

TEST(SceneLoad, ResetsTimeScale) {
  Engine engine;
  engine.time.timeScale = 0.f;
  // The time scale lives in the engine, which outlasts a scene, so a pause would carry over if
  // constructing the next scene didn't put it back to 1.
  Scene next(engine, "next");
  EXPECT_EQ(engine.time.timeScale, 1.f);
}

TEST(EngineRequests, SecondSceneRequestIgnored) {
  Engine engine;
  engine.loadScene("a");
  // The request already pending wins, so a second one made before it is taken has no effect.
  engine.loadScene("b");
  EXPECT_EQ(engine.pendingScene().value(), "a");
}

}  // namespace
}  // namespace og
