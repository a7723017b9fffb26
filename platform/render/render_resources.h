#pragma once
// What the renderer keeps on the GPU between frames: its programs, the meshes made from
// primitive names, the sun's shadow map, the picture screen cameras draw into and the image
// effects' scratch targets. Passes reach it through their pass context.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/gl_program.h"
#include "platform/render/mesh.h"

namespace og {

class Log;
class MeshRenderer;
class RenderTexture;
class Scene;

/// Variant bits of the surface program: each one a define of the surface shaders, so a pixel
/// pays only for what its material, the scene and the quality level use.
namespace surface_variant {
inline constexpr int kShadows = 1, kPcf = 2, kUnlit = 4, kMirror = 8, kTextured = 16, kPointLights = 32,
                     kEmission = 64, kFog = 128, kSimple = 256;
}

struct RenderResources {
  RenderResources() = default;
  ~RenderResources();
  RenderResources(const RenderResources&) = delete;
  RenderResources& operator=(const RenderResources&) = delete;

  /// Builds every fixed program and buffer; false (logged) when a shader fails.
  bool build(Log& log);
  /// The image effects' programs, built on first use; false (logged, once) when one fails.
  bool buildEffects(Log& log);
  /// The surface program of a variant, built on first use; null (logged) when it fails.
  GlProgram* surfaceProgram(int key, Log& log);
  /// The mesh of a primitive name, made on first use; unknown names get a box.
  Mesh* mesh(const std::string& name);
  /// Draws the full-screen triangle of the sky and the image effects.
  void drawFullscreen();

  bool tried = false;
  bool ok = false;
  bool effectsTried = false, effectsOk = false;
  std::map<int, std::unique_ptr<GlProgram>> surface;
  GlProgram depth, sky, bright, blur, shaftMask, radial, add;
  GlProgram skyBake;
  unsigned emptyVao = 0;
  unsigned white = 0;
  unsigned lineVao = 0, lineVbo = 0;
  std::map<std::string, std::unique_ptr<Mesh>> meshes;

  // The sun's shadow map.
  unsigned shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  Mat4 shadowMatrix{1.f};
  Mat4 shadowView{1.f};        // the sun's view-projection the map was drawn with
  struct ShadowCaster {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    Mat4 pose;
    float radius;
  };
  std::vector<ShadowCaster> shadowCasters;  // and its casters as they stood
  std::vector<ShadowCaster> shadowScratch;
  bool shadowValid = false;
  int64_t shadowFrame = -1;
  const Scene* shadowScene = nullptr;

  // The sky without the sun's disc, from every direction, and what it was drawn from: drawn
  // again only when one of those changes.
  unsigned skyFbo = 0, skyTex = 0;
  std::vector<float> skyInputs;

  std::unique_ptr<RenderTexture> picture;  // what screen cameras draw into
  std::unique_ptr<RenderTexture> fx[2];    // reduced-size scratch for the image effects

  int passId = 0;                  // rises per camera pass, so each program's pass uniforms go once
  std::map<int, int> programPass;  // program key -> pass it was last set up for
  DrawList items;                  // the list of the pass being drawn
};

}  // namespace og
