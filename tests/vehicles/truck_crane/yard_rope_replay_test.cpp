// The yard's crane works a load for a minute (content/replays/yard_load_swing.json): the rope
// keeps its length at every sampled frame, through a rest long enough for the hook to fall
// asleep and through slewing, luffing and telescoping with the load on the hook.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/register_all.h"
#include "platform/app/headless.h"

namespace og::test {
namespace {

const std::string kTip = "/CraneTruck/Turntable/Boom/Section0/Section1/Section2/Section3/BoomTip";
constexpr double kAnchorY = 0.62;  // the rope's end on the hook, in the hook's frame

std::string contentDir() {
  const char* c = std::getenv("OUTRIGGER_CONTENT");
  return c ? c : "content";
}

// Distance from the boom tip to the rope's end on the hook, `frames` frames into the replay.
double ropeAt(long frames) {
  RunOptions o;
  o.scene = "yard";
  o.sceneGiven = true;
  o.frames = frames;
  o.contentDir = contentDir();
  o.replay = contentDir() + "/replays/yard_load_swing.json";
  o.watches = {kTip, "/CraneTruck/Hook"};
  HeadlessResult r = runHeadless(o, gameHooks());
  EXPECT_EQ(r.exitCode, 0);
  const auto& tip = r.report["watch"][kTip]["position"];
  const auto& hook = r.report["watch"]["/CraneTruck/Hook"];
  const auto& p = hook["position"];
  const auto& q = hook["rotation"];
  const double x = q[0], y = q[1], z = q[2], w = q[3];
  // The hook's up axis, rotated from (0, 1, 0).
  const std::array<double, 3> up{2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
  double d2 = 0;
  for (int i = 0; i < 3; ++i) {
    const double e = p[i].get<double>() + kAnchorY * up[i] - tip[i].get<double>();
    d2 += e * e;
  }
  return std::sqrt(d2);
}

TEST(YardRopeReplay, TheRopeKeepsItsLengthWhileTheBoomWorksTheLoad) {
  struct Stretch {
    const char* what;
    long from, to, every;
  };
  // Frames from the replay's script (tools/replays.py): the rest and the telescope on the
  // released hook, then the minute of work with the load.
  const Stretch stretches[] = {
      {"hook at rest, then telescoping", 900, 1230, 55},
      {"a minute with the load on the hook", 1700, 4670, 110},
  };
  for (const Stretch& s : stretches) {
    SCOPED_TRACE(s.what);
    const double rope = ropeAt(s.from);
    for (long f = s.from + s.every; f <= s.to; f += s.every) EXPECT_NEAR(ropeAt(f), rope, 0.1) << "frame " << f;
  }
}

}  // namespace
}  // namespace og::test
