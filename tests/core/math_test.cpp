// The maths conventions: Euler order and read-back, quaternion composition, the clamped helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/math.h"

namespace og {
namespace {

void expectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct EulerCase {
  Vec3 euler;
  Vec3 point;     // turned by Euler(euler)
  Vec3 expected;  // where it lands
  Vec3 readBack;  // EulerAngles of the rotation, each in [0, 360)
};

class EulerTable : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTable, TurnsAndReadsBack) {
  const auto& c = GetParam();
  Quat q = Euler(c.euler);
  expectVec(q * c.point, c.expected);
  Vec3 back = EulerAngles(q);
  expectVec(back, c.readBack, 2e-3f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(back[i], 0.f);
    EXPECT_LT(back[i], 360.f);
  }
  // Whatever the read-back says, it builds the same rotation.
  EXPECT_LT(AngleBetween(Euler(back), q), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Conventions, EulerTable,
    ::testing::Values(
        // Left-handed: +90 about y turns forward (+z) to the right (+x).
        EulerCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}, {0, 90, 0}},
        // +90 about x tips forward down to -y.
        EulerCase{{90, 0, 0}, {0, 0, 1}, {0, -1, 0}, {90, 0, 0}},
        // +90 about z turns right (+x) to up (+y).
        EulerCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}, {0, 0, 90}},
        // Negative angles read back in [0, 360).
        EulerCase{{0, -30, 0}, {0, 0, 1}, {-0.5f, 0, 0.8660254f}, {0, 330, 0}},
        EulerCase{{-10, 0, 0}, {0, 0, 1}, {0, 0.1736482f, 0.9848077f}, {350, 0, 0}},
        // Order: z first, then x, then y, about the parent's axes.
        EulerCase{{90, 90, 0}, {0, 0, 1}, {0, -1, 0}, {90, 90, 0}},
        EulerCase{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}, {0, 90, 90}},
        EulerCase{{30, 45, 60}, {0, 0, 1}, Euler(0, 45, 0) * (Euler(30, 0, 0) * (Euler(0, 0, 60) * Vec3(0, 0, 1))), {30, 45, 60}},
        // Angles past a full turn wrap.
        EulerCase{{0, 450, 0}, {0, 0, 1}, {1, 0, 0}, {0, 90, 0}}));

TEST(Quaternions, ProductsComposeRightToLeft) {
  Quat yaw = AngleAxis(90, kUp), pitch = AngleAxis(90, kRight);
  // yaw * pitch applies pitch first: forward tips down, then the yaw leaves it pointing down.
  expectVec((yaw * pitch) * kForward, {0, -1, 0});
  // pitch * yaw applies yaw first: forward turns right, then pitching about x leaves it right.
  expectVec((pitch * yaw) * kForward, {1, 0, 0});
}

TEST(Quaternions, LookRotationFacesTargetWithUpHint) {
  Quat q = LookRotation({1, 0, 0});
  expectVec(q * kForward, {1, 0, 0});
  expectVec(q * kUp, {0, 1, 0});
  // A forward along the up hint still gives a valid rotation facing it.
  Quat straightUp = LookRotation({0, 1, 0});
  expectVec(straightUp * kForward, {0, 1, 0});
  EXPECT_TRUE(isFinite(straightUp));
  EXPECT_EQ(LookRotation({0, 0, 0}), identityQuat());
}

TEST(Helpers, ClampedInterpolationAndSteps) {
  EXPECT_FLOAT_EQ(Lerp(0.f, 10.f, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Lerp(0.f, 10.f, 2.f), 10.f);
  EXPECT_FLOAT_EQ(Lerp(0.f, 10.f, -1.f), 0.f);
  EXPECT_FLOAT_EQ(InverseLerp(10.f, 20.f, 15.f), 0.5f);
  EXPECT_FLOAT_EQ(InverseLerp(10.f, 20.f, 25.f), 1.f);
  EXPECT_FLOAT_EQ(InverseLerp(5.f, 5.f, 5.f), 0.f);
  EXPECT_FLOAT_EQ(Repeat(370.f, 360.f), 10.f);
  EXPECT_FLOAT_EQ(Repeat(-10.f, 360.f), 350.f);
  EXPECT_LT(Repeat(-1e-6f, 360.f), 360.f);  // rounds to 360 without the guard
  EXPECT_FLOAT_EQ(MoveTowards(0.f, 1.f, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(MoveTowards(0.9f, 1.f, 0.3f), 1.f);  // lands exactly, no overshoot
  EXPECT_EQ(MoveTowards(Vec3(0), Vec3(0, 0, 1), 5.f), Vec3(0, 0, 1));
  expectVec(MoveTowards(Vec3(0), Vec3(0, 0, 10), 2.f), {0, 0, 2});
  EXPECT_FLOAT_EQ(ClampAngle(350.f, -20.f, 20.f), -10.f);
  EXPECT_FLOAT_EQ(ClampAngle(90.f, -20.f, 20.f), 20.f);
  EXPECT_FLOAT_EQ(DeltaAngle(350.f, 10.f), 20.f);
  Quat half = Lerp(identityQuat(), AngleAxis(90, kUp), 0.5f);
  EXPECT_NEAR(AngleBetween(half, AngleAxis(45, kUp)), 0.f, 0.1f);
}

}  // namespace
}  // namespace og
