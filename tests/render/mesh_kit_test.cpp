#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/mesh.h"
#include "platform/render/mesh_kit.h"
#include "platform/render/mesh_kit_names.h"

namespace og {
namespace {

// Every directed edge, with corners welded by position, must be matched by the same edge the
// other way round: then the surface is closed and its triangles agree on which side is out.
std::string closedness(const MeshData& m) {
  std::map<std::tuple<long, long, long>, int> ids;
  auto id = [&](uint32_t i) {
    const Vec3 p = m.positions[i] * 1e4f;
    auto [it, fresh] = ids.try_emplace({std::lround(p.x), std::lround(p.y), std::lround(p.z)}, int(ids.size()));
    return it->second;
  };
  std::map<std::pair<int, int>, int> edges;
  for (size_t t = 0; t < m.indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) ++edges[{id(m.indices[t + k]), id(m.indices[t + (k + 1) % 3])}];
  for (const auto& [e, n] : edges) {
    auto back = edges.find({e.second, e.first});
    if (back == edges.end() || back->second != n) return "open or inconsistently wound edge";
  }
  return "";
}

float signedVolume(const MeshData& m) {
  float v = 0.f;
  for (size_t t = 0; t < m.indices.size(); t += 3)
    v += glm::dot(m.positions[m.indices[t]], glm::cross(m.positions[m.indices[t + 1]], m.positions[m.indices[t + 2]]));
  return v / 6.f;
}

void expectSound(const MeshData& m) {
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size());
  for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
  EXPECT_EQ(closedness(m), "");
  EXPECT_GT(signedVolume(m), 0.f) << "faces wind inward";
  EXPECT_TRUE(isClosedSurface(m)) << "the sun's map would draw both of its sides";
  int unitNormals = 0, uvsInRange = 0, agreeing = 0;
  for (const Vec3& n : m.normals) unitNormals += std::abs(glm::length(n) - 1.f) < 1e-3f;
  for (const Vec2& uv : m.uvs) uvsInRange += glm::all(glm::greaterThanEqual(uv, Vec2(-1e-5f))) && glm::all(glm::lessThanEqual(uv, Vec2(1.f + 1e-5f)));
  const int corners = int(m.indices.size());
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    const Vec3 face = glm::cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) agreeing += glm::dot(face, m.normals[m.indices[t + k]]) > 0.f;
  }
  EXPECT_EQ(unitNormals, int(m.normals.size()));
  EXPECT_EQ(uvsInRange, int(m.uvs.size()));
  EXPECT_EQ(agreeing, corners) << "vertex normals that point against their triangle";
}

Vec3 extent(const MeshData& m) {
  Vec3 lo(1e9f), hi(-1e9f);
  for (const Vec3& p : m.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
  return hi - lo;
}

struct ShapeCase {
  const char* name;
  int vertices;  // −1: not pinned
  Vec3 size;     // bounding box; zero: not pinned
};

TEST(MeshKit, ShapesAreClosedFaceOutwardAndHaveTheirSize) {
  const ShapeCase cases[] = {
      // Six faces of (2·segments + 2)² vertices; edges rounded inside the given size.
      {"bevelBox size=2,1,3 bevel=0.1 segments=3", 6 * 64, {2, 1, 3}},
      {"bevelBox size=1,1,1 bevel=0", 24, {1, 1, 1}},
      {"chamferBox size=0.5,0.2,0.8 bevel=0.04", 6 * 16, {0.5f, 0.2f, 0.8f}},
      // Solid section: four walls and two caps of four corners; hollow chamfered one: eight
      // walls outside and in, two rings of eight corner pairs.
      {"taperBox size0=1,0.8 size1=0.6,0.5 length=4", 4 * 4 + 2 * 4, {1, 0.8f, 4}},
      {"taperBox size0=0.6,0.56 size1=0.6,0.56 length=6 wall=0.03 chamfer=0.08", 2 * 8 * 4 + 2 * 16, {0.6f, 0.56f, 6}},
      // Bottom, side and top of the profile, each a ring of segments + 1 vertex pairs.
      {"cylinder radius=0.3 length=2 segments=24", 3 * 2 * 25, {0.6f, 2, 0.6f}},
      {"tube radius=0.5 inner=0.4 length=1 segments=16", 4 * 2 * 17, {1, 1, 1}},
      {"tyre radius=0.55 width=0.45 inner=0.33 lugs=16 segments=32", -1, {0, 0, 0}},
      {"tyre radius=0.55 width=0.45 inner=0.33 lugs=0 segments=32", -1, {1.1f - 0.07f, 0.45f, 1.1f - 0.07f}},
      {"rim radius=0.33 width=0.4 bolts=10", -1, {0, 0, 0}},
      {"hydraulicBarrel radius=0.1 length=1.5", -1, {0, 0, 0}},
      {"hydraulicRod radius=0.06 length=1.2", -1, {0, 0, 0}},
      {"winch radius=0.2 width=0.6", -1, {0, 0, 0}},
      {"handrail length=3 height=1 posts=4 radius=0.025", -1, {3.05f, 1.025f, 0.05f}},
      {"ladder height=2.5 width=0.45 rungs=8 radius=0.02", -1, {0.49f, 2.5f, 0.06f}},
      {"lattice length=4 height=1 depth=0.3 bays=5 bar=0.06", -1, {0, 0, 0}},
      {"grille width=1.2 height=0.6 depth=0.05 slats=7 frame=0.05", -1, {0, 0, 0}},
      // Unchamfered, for scenery seen from afar: every bar a plain box of 24 vertices (4 chords,
      // 12 posts, 10 diagonals; 4 frame bars and 7 slats), in the same size.
      {"lattice length=4 height=1 depth=0.3 bays=5 bar=0.06 chamfer=0", 26 * 24, {0, 0, 0}},
      {"grille width=1.2 height=0.6 depth=0.05 slats=7 frame=0.05 chamfer=0", 11 * 24, {1.2f, 0.6f, 0.05f}},
      {"bar from=0,0,0 to=1,2,2 thickness=0.1", 96, {0, 0, 0}},
      // Front and back of eight outline and opening corners, eight walls of four.
      {"extrude outline=0,0,2,0,2,1.5,0,1.5 holes=0.2,0.6,1.8,1.3 depth=0.06", 2 * 8 + 8 * 4, {2, 1.5f, 0.06f}},
      // Cab side: a sloped front and two windows.
      {"extrude outline=0,0,1.8,0,1.8,1.2,1.4,1.9,0,1.9 holes=0.15,1.0,0.8,1.75,1.0,1.0,1.45,1.6 depth=0.05", -1,
       {1.8f, 1.9f, 0.05f}},
      {"revolve profile=0,0,0.5,0,0.3,1,0,1 segments=12", -1, {1, 1, 1}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    MeshData m;
    std::string error;
    const bool built = makeKitMesh(c.name, m, error);
    ASSERT_TRUE(built) << error;
    expectSound(m);
    if (c.vertices >= 0) {
      EXPECT_EQ(int(m.positions.size()), c.vertices);
    }
    if (c.size != Vec3(0.f)) {
      const Vec3 e = extent(m);
      SCOPED_TRACE("bounding box");
      EXPECT_NEAR(e.x, c.size.x, 2e-3f);
      EXPECT_NEAR(e.y, c.size.y, 2e-3f);
      EXPECT_NEAR(e.z, c.size.z, 2e-3f);
    }
    EXPECT_GT(m.boundsRadius, 0.f);
  }
}

TEST(MeshKit, ExtrudedOpeningsCutThroughTheFace) {
  // A 2×2 panel with a 1×1 window: the front face keeps 3 of its 4 square metres.
  MeshData m = kitExtrude({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{0.5f, 0.5f, 1.5f, 1.5f}}, 0.1f);
  float front = 0.f;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    const Vec3 f = glm::cross(b - a, c - a) * 0.5f;
    if (f.z > 0.f && std::abs(f.x) < 1e-6f && std::abs(f.y) < 1e-6f) front += f.z;
  }
  EXPECT_NEAR(front, 3.f, 1e-4f);
}

TEST(MeshKit, NestedBoomSectionsFitInsideEachOther) {
  // The inner walls of a section must clear the next section's outside.
  const MeshData outer = kitTaperBox({0.6f, 0.56f}, {0.6f, 0.56f}, 6.f, 0.03f, 0.08f);
  const MeshData inner = kitTaperBox({0.5f, 0.46f}, {0.5f, 0.46f}, 6.f, 0.03f, 0.07f);
  const Vec3 e = extent(inner);
  EXPECT_LT(e.x, 0.6f - 2 * 0.03f);
  EXPECT_LT(e.y, 0.56f - 2 * 0.03f);
  EXPECT_EQ(closedness(outer), "");
}

TEST(MeshKit, MergedPartsKeepFacingOutEvenWhenMirrored) {
  MeshData merged;
  const MeshData part = kitBevelBox({1, 0.5f, 0.3f}, 0.05f, 2);
  appendMesh(merged, part, glm::translate(Mat4(1.f), Vec3(2, 0, 0)));
  appendMesh(merged, part, glm::scale(glm::translate(Mat4(1.f), Vec3(-2, 0, 0)), Vec3(-1, 1, 1)));
  expectSound(merged);
  EXPECT_EQ(merged.positions.size(), part.positions.size() * 2);
  EXPECT_NEAR(extent(merged).x, 5.f, 1e-4f);
}

// Only surfaces that hide their back faces from every outside view may lose them in the sun's
// map; anything open, inside out or broken keeps both sides.
TEST(MeshKit, ClosedSurfacesAreToldFromOpenInsideOutAndBrokenOnes) {
  auto without = [](MeshData m, size_t triangle) {
    m.indices.erase(m.indices.begin() + long(triangle * 3), m.indices.begin() + long(triangle * 3 + 3));
    return m;
  };
  auto flipped = [](MeshData m) {
    for (size_t t = 0; t < m.indices.size(); t += 3) std::swap(m.indices[t + 1], m.indices[t + 2]);
    return m;
  };
  MeshData outOfRange = makeBox();
  outOfRange.indices[4] = uint32_t(outOfRange.positions.size());
  MeshData twoBoxes = makeBox();
  appendMesh(twoBoxes, makeBox(), glm::translate(Mat4(1.f), Vec3(3, 0, 0)));
  const std::pair<const char*, MeshData> cases[] = {
      {"box", makeBox()},
      {"sphere", makeSphere()},
      {"cylinder", makeCylinder()},
      {"capsule", makeCapsule()},
      {"two boxes merged", twoBoxes},
      {"plane", makePlane()},
      {"quad", makeQuad()},
      {"box without one triangle", without(makeBox(), 5)},
      {"box inside out", flipped(makeBox())},
      {"box with an index past its corners", outOfRange},
      {"nothing", MeshData{}},
  };
  const bool closed[] = {true, true, true, true, true, false, false, false, false, false, false};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].first);
    EXPECT_EQ(isClosedSurface(cases[i].second), closed[i]);
  }
}

// The mark the sun's map culls by: primitives carry it as they are, merges while every part does.
TEST(MeshKit, PrimitivesAndMergesCarryTheirClosedMark) {
  auto primitive = [](const char* name) {
    MeshData m;
    EXPECT_TRUE(makePrimitive(name, m)) << name;
    return m;
  };
  EXPECT_TRUE(primitive("box").closed);
  EXPECT_TRUE(primitive("sphere").closed);
  EXPECT_TRUE(primitive("bevelBox size=2,1,3 bevel=0.1").closed);
  EXPECT_FALSE(primitive("plane").closed);
  EXPECT_FALSE(primitive("quad").closed);
  EXPECT_FALSE(makeBox().closed) << "a bare generator has not been checked";
  MeshData merged;
  appendMesh(merged, primitive("box"), glm::translate(Mat4(1.f), Vec3(2, 0, 0)));
  appendMesh(merged, primitive("cylinder"), glm::scale(Mat4(1.f), Vec3(-1, 1, 1)));
  EXPECT_TRUE(merged.closed);
  appendMesh(merged, primitive("quad"));
  EXPECT_FALSE(merged.closed);
  appendMesh(merged, primitive("box"));
  EXPECT_FALSE(merged.closed) << "one open part leaves the merge open";
}

TEST(MeshKit, MalformedNamesAreRefusedWithAReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"wheelbarrow size=1", "no primitive or kit shape called 'wheelbarrow'"},
      {"bevelBox colour=2", "has no key 'colour'"},
      {"bevelBox size=1,1", "size needs 3 numbers"},
      {"bevelBox size=1,x,1", "not numbers"},
      {"bevelBox size=1,-1,1", "above 0 in every axis"},
      {"bevelBox size", "not key=value"},
      {"cylinder radius=0.5 segments=2.5", "whole number"},
      {"cylinder segments=100000", "whole number from 3 to 128"},
      {"tube radius=0.5 inner=0.6", "inner must be below radius"},
      {"extrude depth=0.1", "outline needs at least 3 groups of 2"},
      {"extrude outline=0,0,1,0,1,1 holes=0,0,1", "holes needs groups of 4"},
  };
  for (const auto& [name, reason] : cases) {
    SCOPED_TRACE(name);
    MeshData m;
    std::string error;
    EXPECT_FALSE(makeKitMesh(name, m, error));
    EXPECT_NE(error.find(reason), std::string::npos) << error;
    EXPECT_TRUE(m.positions.empty());
  }
}

TEST(MeshKit, PrimitiveLookupBuildsKitShapesAndKeepsThePlainNames) {
  MeshData kit, plain;
  ASSERT_TRUE(makePrimitive("cylinder radius=0.25 length=3", kit));
  EXPECT_NEAR(extent(kit).y, 3.f, 1e-4f);
  ASSERT_TRUE(makePrimitive("cylinder", plain));
  EXPECT_NEAR(extent(plain).y, 2.f, 1e-4f);  // the editor primitive, 2 m tall
  EXPECT_FALSE(makePrimitive("cylinder radius=x", kit));
}

}  // namespace
}  // namespace og
