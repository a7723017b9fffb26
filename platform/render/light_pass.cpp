// The lights of a camera's pass: the scene's first directional light is the sun; the point and
// spot lights nearest the camera whose reach touches the view fill the per-pixel slots.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/node.h"
#include "platform/render/light.h"
#include "platform/render/render_pass.h"
#include "platform/render/render_world.h"

namespace og::passes {

bool lights(PassContext& pc) {
  for (Light* l : pc.world.lights())
    if (l->type == LightType::Directional && l->isActiveAndEnabled()) {
      pc.sun = l;
      break;
    }
  pc.sunDir = pc.sun ? glm::normalize(pc.sun->node().forward()) : glm::normalize(Vec3(0.3f, -0.6f, 0.74f));
  pc.sunColor = pc.sun ? Vec3(pc.sun->color) * pc.sun->intensity : Vec3(0.f);

  std::vector<std::pair<float, Light*>> cand;
  // A lamp whose reach lies wholly outside the view lights none of its pixels: it would only
  // take a slot from one that does and have every pixel work it out.
  for (Light* l : pc.world.lights())
    if (l->type != LightType::Directional && l->isActiveAndEnabled() && l->intensity > 0.f && l->range > 0.f &&
        pc.frustum.sees(l->node().position(), l->range))
      cand.push_back({glm::length(l->node().position() - pc.camPos) - l->range, l});
  std::sort(cand.begin(), cand.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  LightUniforms& lu = pc.lights;
  const int limit = std::min({kMaxPixelLights, pc.pixelLights, int(cand.size())});
  for (int i = 0; i < limit; ++i) {
    Light* l = cand[size_t(i)].second;
    lu.pos[size_t(i)] = Vec4(l->node().position(), l->range);
    lu.color[size_t(i)] = Vec4(Vec3(l->color) * l->intensity, 1.f);
    lu.spot[size_t(i)] = l->type == LightType::Spot
                             ? Vec4(glm::normalize(l->node().forward()), std::cos(l->spotAngle * 0.5f * kDegToRad))
                             : Vec4(0.f, 0.f, 0.f, -2.f);
  }
  lu.count = limit;
  return true;
}

}  // namespace og::passes
