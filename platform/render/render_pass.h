#pragma once
// One camera's drawing as a list of passes over one pass context. The renderer runs, in order:
// target (where the picture goes and the camera's matrices), lights (the sun and the point and
// spot lights nearest the camera), shadow (the sun's map), culling (what the camera sees, and
// the render hooks of those objects), clear, opaque, sky, lines, blended and effects. A pass
// that returns false ends the camera (no target to draw into). Later passes read what earlier
// ones put into the context.

#include <array>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/frustum.h"

namespace og {

class Camera;
class Engine;
class Light;
class LineStrip;
class Material;
class MeshRenderer;
class RenderTexture;
class RenderWorld;
class Scene;
struct QualityLevel;
struct RenderResources;
struct RenderStats;

inline constexpr int kMaxPixelLights = 8;

/// The point and spot lights of a pass, as the surface shaders read them.
struct LightUniforms {
  int count = 0;
  std::array<Vec4, kMaxPixelLights> pos{};
  std::array<Vec4, kMaxPixelLights> color{};
  std::array<Vec4, kMaxPixelLights> spot{};
};

/// A blended surface and its distance from the camera (they draw far to near).
struct BlendedItem {
  float distance;
  DrawItem item;
};

struct PassContext {
  PassContext(Engine& e, RenderResources& r, RenderStats& s, Camera& c, Scene& sc, RenderWorld& w, const QualityLevel& q,
              int pixelLightLimit, bool invert, int outW, int outH)
      : engine(e), res(r), stats(s), cam(c), scene(sc), world(w), quality(q), pixelLights(pixelLightLimit),
        invertCulling(invert), outputWidth(outW), outputHeight(outH) {}

  Engine& engine;
  RenderResources& res;
  RenderStats& stats;
  Camera& cam;
  Scene& scene;
  RenderWorld& world;
  const QualityLevel& quality;
  int pixelLights;     // the per-pixel point and spot light limit now
  bool invertCulling;  // the camera's view mirrors the world
  /// Window size, for a picture made on the way.
  int outputWidth, outputHeight;

  // target
  RenderTexture* target = nullptr;
  int viewport[4] = {0, 0, 1, 1};  // the camera's part of the target, pixels: x, y, width, height
  bool toPicture = false;  // a screen camera drawing into this frame's picture
  Mat4 view{1.f}, proj{1.f}, viewProj{1.f}, invView{1.f};
  Vec3 camPos{0.f}, camForward{0.f, 0.f, 1.f};
  Frustum frustum;
  // lights
  Light* sun = nullptr;
  Vec3 sunDir{0.3f, -0.6f, 0.74f};
  Vec3 sunColor{0.f};
  LightUniforms lights;
  // shadow
  bool shadows = false;  // surfaces sample the sun's map
  // culling
  std::vector<MeshRenderer*> visible;
  std::vector<LineStrip*> lines;
  // clear
  std::shared_ptr<Material> skyMaterial;
  // opaque
  std::vector<BlendedItem> blended;
};

struct RenderPass {
  const char* name;
  bool (*run)(PassContext&);
};

/// The passes of a camera, in the order they run.
const std::vector<RenderPass>& cameraPasses();

namespace passes {
bool target(PassContext& pc);
bool lights(PassContext& pc);
bool shadow(PassContext& pc);
bool culling(PassContext& pc);
bool clear(PassContext& pc);
bool opaque(PassContext& pc);
bool sky(PassContext& pc);
bool lines(PassContext& pc);
bool blended(PassContext& pc);
bool effects(PassContext& pc);
/// Draws the sky material's texture again when what it shows changed; the clear pass calls it
/// before binding its target.
void bakeSky(PassContext& pc);
}  // namespace passes

/// Sets up the surface program for `mat` in this pass (pass uniforms once per program and
/// pass, then the material's); null when its variant failed to build.
class GlProgram;
GlProgram* useSurface(PassContext& pc, const Material& mat);

}  // namespace og
