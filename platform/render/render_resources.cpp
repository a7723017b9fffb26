/*
 * Creates and keeps the GL objects that outlive a frame, and frees them while a context still
 * exists. build() runs first and makes the fixed programs, the white texture and the line buffer;
 * the effect programs, surface variants and primitive meshes wait for their first request and then
 * come from flags or maps. Callers get plain pointers into those maps, so ownership stays here.
 */
#include "platform/render/render_resources.h"

#include <epoxy/gl.h>

#include "platform/core/log.h"
#include "platform/render/graphics_context.h"
#include "platform/render/mesh.h"
#include "platform/render/shaders.h"
#include "platform/render/texture.h"

namespace og {

using namespace surface_variant;

// Deleting needs a current context, so without one the names are left alone. A zero name means the
// object was not created.
RenderResources::~RenderResources() {
  if (!GraphicsContext::available()) return;
  if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
  if (lineVao) glDeleteVertexArrays(1, &lineVao);
  if (lineVbo) glDeleteBuffers(1, &lineVbo);
  if (white) glDeleteTextures(1, &white);
  if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
  if (shadowTex) glDeleteTextures(1, &shadowTex);
  if (skyFbo) glDeleteFramebuffers(1, &skyFbo);
  if (skyTex) glDeleteTextures(1, &skyTex);
}

// The checks stop at the first shader that fails, before the buffers and the white texture are
// made.
bool RenderResources::build(Log& log) {
  std::string err;
  auto make = [&](GlProgram& p, const char* vs, const std::string& fs, std::vector<std::string> defines = {}) {
    if (p.build(vs, fs, defines, &err)) return true;
    log.line("render", "shader failed: " + err);
    return false;
  };
  // Surface variants and the image effects are built when first drawn: every program costs the
  // software rasteriser a megabyte or more, and a scene uses only a few of them.
  if (!make(depth, shaders::kDepthVertex, shaders::kDepthFragment) ||
      !make(sky, shaders::kSkyVertex, std::string(shaders::kSkyMapping) + shaders::kSkyFragment) ||
      !make(skyBake, shaders::kFullscreenVertex, std::string(shaders::kSkyMapping) + shaders::kSkyBakeFragment))
    return false;
  // A core profile refuses to draw with no vertex array bound, even when the shader reads no
  // attributes.
  glGenVertexArrays(1, &emptyVao);
  const uint8_t px[4] = {255, 255, 255, 255};
  glGenTextures(1, &white);
  glBindTexture(GL_TEXTURE_2D, white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  // The default minifying filter expects mipmaps; with this single level the texture would be
  // incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenVertexArrays(1, &lineVao);
  glGenBuffers(1, &lineVbo);
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
  // A line vertex is 32 bytes: three floats at byte 0, three at 12 and two at 24. The attribute
  // pointers record the buffer bound at the time, so lineVbo is bound before them.
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

bool RenderResources::buildEffects(Log& log) {
  // The flag is set before building, so a failure is remembered too and later calls return false
  // without compiling again.
  if (effectsTried) return effectsOk;
  effectsTried = true;
  std::string err;
  auto make = [&](GlProgram& p, const char* fs) {
    if (p.build(shaders::kFullscreenVertex, fs, {}, &err)) return true;
    log.line("render", "shader failed: " + err);
    return false;
  };
  effectsOk = make(bright, shaders::kBrightFragment) && make(blur, shaders::kBlurFragment) &&
              make(shaftMask, shaders::kShaftMaskFragment) && make(radial, shaders::kRadialBlurFragment) &&
              make(add, shaders::kAddFragment);
  return effectsOk;
}

// The key is a sum of variant bits: 145 is 1 + 16 + 128 and defines SHADOWS, TEXTURED and FOG.
// kSimple adds no define but picks the other pair of shaders.
GlProgram* RenderResources::surfaceProgram(int key, Log& log) {
  auto it = surface.find(key);
  if (it != surface.end()) return it->second.get();
  std::vector<std::string> defs;
  if (key & kShadows) defs.push_back("SHADOWS");
  if (key & kPcf) defs.push_back("PCF");
  if (key & kUnlit) defs.push_back("UNLIT");
  if (key & kMirror) defs.push_back("MIRROR");
  if (key & kTextured) defs.push_back("TEXTURED");
  if (key & kPointLights) defs.push_back("POINT_LIGHTS");
  if (key & kEmission) defs.push_back("EMISSION");
  if (key & kFog) defs.push_back("FOG");
  const bool simple = key & kSimple;
  auto p = std::make_unique<GlProgram>();
  std::string err;
  const std::string fragment =
      std::string(shaders::kLamps) + (simple ? shaders::kSimpleSurfaceFragment : shaders::kSurfaceFragment);
  if (!p->build(simple ? shaders::kSimpleSurfaceVertex : shaders::kSurfaceVertex, fragment, defs, &err)) {
    log.line("render", "surface shader failed: " + err);
    return nullptr;
  }
  GlProgram* raw = p.get();
  surface[key] = std::move(p);
  return raw;
}

// A box made for an unknown name is stored under that name, so the next request finds it.
Mesh* RenderResources::mesh(const std::string& name) {
  auto it = meshes.find(name);
  if (it != meshes.end()) return it->second.get();
  MeshData d;
  if (!makePrimitive(name, d)) makePrimitive("box", d);
  auto m = std::make_unique<Mesh>(d);
  Mesh* raw = m.get();
  meshes[name] = std::move(m);
  return raw;
}

// The shader places the three vertices from gl_VertexID; program, target and blend state are the
// caller's to set first.
void RenderResources::drawFullscreen() {
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace og
