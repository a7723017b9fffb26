#pragma once
// GLSL sources of the renderer (the GLES 3.0 subset; the version line is added when compiled).

namespace og::shaders {

/// Meshes and line ribbons: world-space lighting. Defines: SHADOWS (one filtered tap), PCF (four),
/// UNLIT, MIRROR, TEXTURED, POINT_LIGHTS, EMISSION, FOG.
extern const char* kSurfaceVertex;
extern const char* kSurfaceFragment;
/// The same defines for quality 0: lit per vertex, the lamps diffuse only, no shadows.
extern const char* kSimpleSurfaceVertex;
extern const char* kSimpleSurfaceFragment;
/// The lamps' uniforms and falloff: goes before either surface fragment shader.
extern const char* kLamps;
/// Depth only, for the sun's shadow map.
extern const char* kDepthVertex;
extern const char* kDepthFragment;
/// Full-screen triangle shared by the sky and the image effects.
extern const char* kFullscreenVertex;
/// The sky: `kSkyMapping` goes before both fragment shaders. The bake draws the sky without the
/// sun's disc into a texture once; the sky pass samples it and adds the disc.
extern const char* kSkyMapping;
extern const char* kSkyBakeFragment;
extern const char* kSkyVertex;
extern const char* kSkyFragment;
/// Image effects: bright pass, separable blur, sun-shaft mask and radial blur, additive blit.
extern const char* kBrightFragment;
extern const char* kBlurFragment;
extern const char* kShaftMaskFragment;
extern const char* kRadialBlurFragment;
extern const char* kAddFragment;

}  // namespace og::shaders
