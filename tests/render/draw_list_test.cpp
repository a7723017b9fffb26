#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/draw_list.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace og {
namespace {

// Boxes of two paints at several depths in front of an eye at the origin looking down +z, and a
// ground far wider than any of them right under the eye.
TEST(DrawList, OpaqueItemsGoNearestFirstInWholeBatchesAndTheGroundLast) {
  Mesh box(makeBox()), plane(makePlane());
  Material red("red"), blue("blue"), ground("ground");
  auto at = [](float z, float scale = 1.f) {
    return InstanceData{glm::scale(glm::translate(Mat4(1.f), Vec3(0, 0, z)), Vec3(scale))};
  };
  DrawList list;
  list.add({&ground, &plane, at(0.f, 40.f)});
  list.add({&red, &box, at(9.f)});
  list.add({&blue, &box, at(2.f)});
  list.add({&red, &box, at(5.f)});
  list.add({&blue, &box, at(-4.f)});  // behind the eye
  list.batchFrontToBack(Vec3(0.f), Vec3(0, 0, 1), 60.f);
  struct Expected {
    const Material* material;
    float z;
  };
  const Expected order[] = {{&blue, -4.f}, {&blue, 2.f}, {&red, 5.f}, {&red, 9.f}, {&ground, 0.f}};
  ASSERT_EQ(list.items().size(), std::size(order));
  for (size_t i = 0; i < std::size(order); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.items()[i].material, order[i].material);
    EXPECT_FLOAT_EQ(list.items()[i].instance.model[3].z, order[i].z);
  }
}

}  // namespace
}  // namespace og
