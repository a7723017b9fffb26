/*
 * Holds the GLSL source of the renderer's programs as text. The strings have no #version line of
 * their own, so defines and shared blocks can be put in front of them: kLamps before both surface
 * fragment shaders, kSkyMapping before both sky ones. In that mapping skyUv and skyDir are
 * inverses and must change together, because the bake writes with one and the sky reads with the
 * other: straight up lands on the centre, the horizon at radius 0.405, straight down at 0.499. The
 * image effects each read uSource and share kFullscreenVertex.
 */
#include "platform/render/shaders.h"

namespace og::shaders {

// The model and normal matrices are vertex attributes rather than uniforms, so they can differ
// between instances of one draw; they take four and three attribute slots. The normal leaves here
// without being normalised, which the fragment shader does after interpolation. vShadow has to
// arrive in the map's 0 to 1 range, as sunShadow tests it against those limits. vClip repeats
// gl_Position because a fragment shader can't read that value, and the division by w waits until
// then to keep the reflection straight across a triangle. Outputs under a define must match the
// inputs of kSurfaceFragment under the same define.
const char* kSurfaceVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in mat4 iModel;
in mat3 iNormalMatrix;
in float iReceiveShadows;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec2 uTiling;
// Outputs only what the variant's fragment shader reads: every one costs vertex setup per triangle.
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
#ifdef SHADOWS
out vec4 vShadow;
flat out float vReceiveShadows;
#endif
#ifdef MIRROR
out vec4 vClip;
#endif
void main() {
  vec4 w = iModel * vec4(aPosition, 1.0);
  vWorld = w.xyz;
  vNormal = iNormalMatrix * aNormal;
  vUv = aUv * uTiling;
  gl_Position = uViewProj * w;
#ifdef SHADOWS
  vShadow = uShadowMatrix * w;
  vReceiveShadows = iReceiveShadows;
#endif
#ifdef MIRROR
  vClip = gl_Position;
#endif
}
)";

// Goes before both surface fragment shaders, so the two light lamps alike.
const char* kLamps = R"(
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightSpot[8];
// The share of lamp i that reaches `world`, and the direction to it: a smooth end at its range
// and, for a spot, a soft edge to its cone.
float lampFalloff(int i, vec3 world, out vec3 ld) {
  vec3 d = uLightPos[i].xyz - world;
  float dist = length(d);
  ld = d / max(dist, 1e-4);
  float x = dist / max(uLightPos[i].w, 1e-4);
  float atten = clamp(1.0 - x * x, 0.0, 1.0);
  atten = atten * atten / (1.0 + 8.0 * x * x);
  if (uLightSpot[i].w > -1.5)
    atten *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.25), dot(-ld, uLightSpot[i].xyz));
  return atten;
}
)";

// uSunDir points from the sun to the scene, so the light vector is its negative. Smoothness 0
// gives gloss 4 and specular strength 0.04; smoothness 1 gives 2048 and 0.44. The shadow bias
// grows from one texel, facing the sun, to three at grazing angles, and points outside the map
// count as lit. UNLIT skips the lighting but still takes emission, mirror and fog. Fog comes last
// so that it also covers reflections: density 0.01 at 100 metres hides 1 - exp(-1), about 63
// percent.
const char* kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
#ifdef SHADOWS
in vec4 vShadow;
flat in float vReceiveShadows;
#endif
#ifdef MIRROR
in vec4 vClip;
#endif
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uFogColor;
uniform float uFogDensity;
#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
#endif
#ifdef MIRROR
uniform sampler2D uReflectionTex;
uniform float uReflectivity;
uniform vec4 uReflectionUv;
#endif
out vec4 fragColor;

#ifdef SHADOWS
float sunShadow(vec3 n) {
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Slope-scaled bias keeps grazing surfaces free of acne.
  float bias = uShadowTexel * (1.0 + 2.0 * (1.0 - abs(dot(n, uSunDir))));
  p.z -= bias;
#ifdef PCF
  // Four hardware-filtered taps, each four depth tests, a texel and a quarter apart: a soft
  // edge about four texels wide for the fetches of four single taps.
  float o = 1.25 * uShadowTexel;
  float s = texture(uShadowMap, vec3(p.xy + vec2(-o, -o), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(o, -o), p.z)) +
            texture(uShadowMap, vec3(p.xy + vec2(-o, o), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(o, o), p.z));
  return s * 0.25;
#else
  return texture(uShadowMap, p);
#endif
}
#endif

void main() {
#ifdef TEXTURED
  vec4 base = uColor * texture(uMainTex, vUv);
#else
  vec4 base = uColor;
#endif
#ifdef UNLIT
  vec3 c = base.rgb;
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPos - vWorld);
  float gloss = exp2(2.0 + 9.0 * uSmoothness);
  float specK = 0.04 + 0.4 * uSmoothness;
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 diffuse = ambient;
  vec3 spec = vec3(0.0);
  vec3 l = -uSunDir;
  float ndl = max(dot(n, l), 0.0);
  float shadow = 1.0;
#ifdef SHADOWS
  if (vReceiveShadows > 0.5 && ndl > 0.0) shadow = sunShadow(n);
#endif
  diffuse += uSunColor * ndl * shadow;
  spec += uSunColor * pow(max(dot(n, normalize(l + v)), 0.0), gloss) * specK * shadow * step(0.0, ndl);
#ifdef POINT_LIGHTS
  for (int i = 0; i < 8; ++i) {
    if (i >= uLightCount) break;
    vec3 ld;
    float atten = lampFalloff(i, vWorld, ld);
    float nl = max(dot(n, ld), 0.0);
    diffuse += uLightColor[i].rgb * nl * atten;
    spec += uLightColor[i].rgb * pow(max(dot(n, normalize(ld + v)), 0.0), gloss) * specK * atten * step(0.0, nl);
  }
#endif
  // Glossy paint and chrome mirror the sky above and the ground below, strongest at grazing
  // angles (Schlick's Fresnel), so a smooth panel reads as lacquer even out of the sun.
  vec3 r = reflect(-v, n);
  vec3 env = mix(uAmbientGround, uAmbientSky * 1.35, smoothstep(-0.15, 0.35, r.y));
  float fresnel = pow(1.0 - max(dot(n, v), 0.0), 5.0);
  spec += env * mix(specK, 1.0, fresnel) * uSmoothness * 1.2;
  vec3 c = base.rgb * diffuse + spec;
#endif
#ifdef EMISSION
  c += uEmission;
#endif
#ifdef MIRROR
  vec2 suv = (vClip.xy / vClip.w * 0.5 + 0.5) * uReflectionUv.xy + uReflectionUv.zw;
  c = mix(c, texture(uReflectionTex, suv).rgb, uReflectivity);
#endif
#ifdef FOG
  float dist = length(uCameraPos - vWorld);
  float fog = 1.0 - exp(-(uFogDensity * dist) * (uFogDensity * dist));
  c = mix(c, uFogColor.rgb, clamp(fog, 0.0, 1.0));
#endif
  fragColor = vec4(c, base.a);
}
)";

// Quality 0 lights per vertex: the sun, the ambient, the sky's face-on sheen, emission and fog
// all come to base * vMul + vAdd, so a pixel is a texture fetch and a multiply-add. The lamps stay
// per pixel (their pools are smaller than the ground's triangles) and fog then waits for them,
// as it waits for a mirror's reflection.
const char* kSimpleSurfaceVertex = R"(
#if defined(POINT_LIGHTS) || defined(MIRROR)
#define LATE_FOG
#endif
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in mat4 iModel;
in mat3 iNormalMatrix;
uniform mat4 uViewProj;
uniform vec2 uTiling;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uSmoothness;
uniform vec3 uEmission;
uniform vec4 uFogColor;
uniform float uFogDensity;
out vec3 vMul;
out vec3 vAdd;
#ifdef TEXTURED
out vec2 vUv;
#endif
#if defined(LATE_FOG) && defined(FOG)
out float vFog;
#endif
#ifdef POINT_LIGHTS
out vec3 vWorld;
out vec3 vNormal;
#endif
#ifdef MIRROR
out vec4 vClip;
#endif
void main() {
  vec4 w = iModel * vec4(aPosition, 1.0);
  gl_Position = uViewProj * w;
#ifdef TEXTURED
  vUv = aUv * uTiling;
#endif
#ifdef MIRROR
  vClip = gl_Position;
#endif
  vec3 mul = vec3(1.0);
  vec3 add = vec3(0.0);
#ifndef UNLIT
  vec3 n = normalize(iNormalMatrix * aNormal);
#ifdef POINT_LIGHTS
  vWorld = w.xyz;
  vNormal = n;
#endif
  vec3 v = normalize(uCameraPos - w.xyz);
  vec3 l = -uSunDir;
  float ndl = max(dot(n, l), 0.0);
  float specK = 0.04 + 0.4 * uSmoothness;
  mul = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColor * ndl;
  // A broad highlight: a tight one would light or miss a box's faces a corner at a time.
  float gloss = min(exp2(2.0 + 9.0 * uSmoothness), 24.0);
  if (ndl > 0.0) add = uSunColor * pow(max(dot(n, normalize(l + v)), 0.0), gloss) * specK;
  add += mix(uAmbientGround, uAmbientSky * 1.35, n.y * 0.5 + 0.5) * specK * uSmoothness * 1.2;
#endif
#ifdef EMISSION
  add += uEmission;
#endif
#ifdef FOG
  float fd = uFogDensity * length(uCameraPos - w.xyz);
  float fog = clamp(1.0 - exp(-fd * fd), 0.0, 1.0);
#ifdef LATE_FOG
  vFog = fog;
#else
  mul *= 1.0 - fog;
  add = mix(add, uFogColor.rgb, fog);
#endif
#endif
  vMul = mul;
  vAdd = add;
}
)";

// LATE_FOG is defined by the same condition as in the vertex shader; were the two to differ, fog
// would be applied twice or not at all, or vFog would have no partner. Early fog needs nothing
// here: scaling vMul by 1 - fog and mixing vAdd toward the fog colour gives the same result as
// mixing the finished colour. Lamp light joins mul before the base colour is applied, so surfaces
// tint it. For a lamp without a cone, half its range leaves 0.75 squared over 3, about 0.19 of its
// light.
const char* kSimpleSurfaceFragment = R"(
#if defined(POINT_LIGHTS) || defined(MIRROR)
#define LATE_FOG
#endif
in vec3 vMul;
in vec3 vAdd;
#ifdef TEXTURED
in vec2 vUv;
#endif
#if defined(LATE_FOG) && defined(FOG)
in float vFog;
#endif
#ifdef POINT_LIGHTS
in vec3 vWorld;
in vec3 vNormal;
#endif
#ifdef MIRROR
in vec4 vClip;
#endif
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec4 uFogColor;
#ifdef MIRROR
uniform sampler2D uReflectionTex;
uniform float uReflectivity;
uniform vec4 uReflectionUv;
#endif
out vec4 fragColor;

void main() {
#ifdef TEXTURED
  vec4 base = uColor * texture(uMainTex, vUv);
#else
  vec4 base = uColor;
#endif
  vec3 mul = vMul;
#ifdef POINT_LIGHTS
  // Diffuse only; the interpolated normal is near enough to unit length for that.
  for (int i = 0; i < 8; ++i) {
    if (i >= uLightCount) break;
    vec3 ld;
    float atten = lampFalloff(i, vWorld, ld);
    mul += uLightColor[i].rgb * max(dot(vNormal, ld), 0.0) * atten;
  }
#endif
  vec3 c = base.rgb * mul + vAdd;
#ifdef MIRROR
  vec2 suv = (vClip.xy / vClip.w * 0.5 + 0.5) * uReflectionUv.xy + uReflectionUv.zw;
  c = mix(c, texture(uReflectionTex, suv).rgb, uReflectivity);
#endif
#if defined(LATE_FOG) && defined(FOG)
  c = mix(c, uFogColor.rgb, vFog);
#endif
  fragColor = vec4(c, base.a);
}
)";

// Moves a vertex as kSurfaceVertex does, but uViewProj holds the sun's view-projection when the
// shadow map is drawn. Both must place vertices in the same way, or shadows would come loose from
// the objects that cast them. The brackets make it two matrix-by-vector products instead of a
// costlier matrix-by-matrix one. Only the position and the model matrix are read, so a caster's
// normals, texture coordinates and material play no part in its shadow.
const char* kDepthVertex = R"(
in vec3 aPosition;
in mat4 iModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (iModel * vec4(aPosition, 1.0)); }
)";

// The shadow map has no colour buffer: an empty shader lets the driver test and write depth only.
const char* kDepthFragment = R"(
void main() {}
)";

// Makes one triangle that covers the screen without any vertex buffer. Vertex ids 0, 1 and 2 give
// p as (0, 0), (2, 0) and (0, 2), which become the clip corners (-1, -1), (3, -1) and (-1, 3). The
// parts beyond the screen are clipped, so vUv runs from 0 to 1 across the visible area, and there
// is no diagonal seam as with two triangles. Depth is 1, the far plane: with depth testing on, it
// draws only where the depth function accepts that value.
const char* kFullscreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Where the baked sky keeps a direction. Above the horizon it is the clouds' own plane seen
// from below (a disc whose rim is the horizon), so texels are as fine as the clouds are wherever
// they are, and the horizon, squeezed into the rim, stays sharp; below the horizon a ring round
// the disc, finer near the horizon. No angle functions, so the sky pass's look-up stays cheap.
const char* kSkyMapping = R"(
const float kCloudLift = 0.08;  // the cloud plane's height over the eye, in directions' y
const float kSkyDisc = 0.405;   // radius of the horizon in the texture
const float kSkyRing = 0.094;   // width of the ring below it, one texel short of the edge
vec2 skyUv(vec3 dir) {
  if (dir.y >= 0.0) return 0.5 + dir.xz * (kSkyDisc * kCloudLift / (dir.y + kCloudLift));
  vec2 side = dir.xz * inversesqrt(max(dot(dir.xz, dir.xz), 1e-12));
  return 0.5 + side * (kSkyDisc + kSkyRing * sqrt(-dir.y));
}
vec3 skyDir(vec2 uv) {
  vec2 q = uv - 0.5;
  float r = length(q);
  float h;
  if (r <= kSkyDisc) {
    float s = r / kSkyDisc, k = kCloudLift;
    h = k * (sqrt(s * s * (1.0 - k * k) + k * k) - s * s) / (s * s + k * k);
  } else {
    float t = min((r - kSkyDisc) / kSkyRing, 1.0);
    h = -t * t;
  }
  vec2 side = (r > 1e-6 ? q / r : vec2(0.0, 1.0)) * sqrt(max(1.0 - h * h, 0.0));
  return vec3(side.x, h, side.y);
}
)";

// The sky from every direction but the sun's disc: drawn into the baked texture.
const char* kSkyBakeFragment = R"(
in vec2 vUv;
uniform vec3 uSunDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunColor;
uniform float uClouds;
uniform float uExposure;
uniform vec4 uFogColor;
uniform float uFogAmount;
uniform int uOctaves;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
float fbm(vec2 p) {
  float s = 0.0, a = 0.5;
  for (int i = 0; i < 4; ++i) {
    if (i >= uOctaves) break;
    s += a * noise(p); p *= 2.03; a *= 0.5;
  }
  // Fewer octaves leave out the faintest detail; keep the clouds as bright on the whole.
  return s * (0.9375 / (1.0 - a * 2.0));
}

void main() {
  vec3 dir = skyDir(vUv);
  float h = dir.y;
  vec3 sky = h > 0.0 ? mix(uHorizon, uTop, pow(h, 0.55)) : mix(uHorizon, uGround, pow(min(-h * 4.0, 1.0), 0.6));
  float sd = max(dot(dir, -uSunDir), 0.0);
  // Glow around the sun, stronger near the horizon.
  sky += uSunColor * (pow(sd, 8.0) * 0.25 + pow(sd, 64.0) * 0.35);
  if (h > 0.0 && uClouds > 0.0) {
    vec2 cp = dir.xz / (h + kCloudLift) * 1.5;
    float c = smoothstep(1.0 - uClouds, 1.0, fbm(cp) + uClouds * 0.35);
    vec3 cloudColor = mix(uHorizon * 1.1, vec3(1.0), 0.6) + uSunColor * pow(sd, 4.0) * 0.3;
    sky = mix(sky, cloudColor, c * smoothstep(0.0, 0.12, h));
  }
  sky = mix(sky, uFogColor.rgb, uFogAmount * (1.0 - smoothstep(0.0, 0.25, abs(h))));
  fragColor = vec4(sky * uExposure, 1.0);
}
)";

// The full-screen triangle with the far plane's world point at each corner: it varies linearly
// across the screen, so pixels get their view direction without a matrix of their own.
const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec4 vFar;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vFar = uInvViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The baked sky and, sharp on top of it, the sun's disc.
const char* kSkyFragment = R"(
in vec4 vFar;
uniform vec3 uCameraPos;
uniform sampler2D uSky;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec2 uSunCos;  // the disc's outer and inner edge; outer above 1 when there is no disc
uniform float uExposure;
uniform float uFogAmount;
out vec4 fragColor;

void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uCameraPos);
  vec3 sky = texture(uSky, skyUv(dir)).rgb;
  float d = dot(dir, -uSunDir);
  if (d > uSunCos.x) {
    // The haze that covers the horizon covers the disc as much.
    float haze = uFogAmount * (1.0 - smoothstep(0.0, 0.25, abs(dir.y)));
    sky += uSunColor * (smoothstep(uSunCos.x, uSunCos.y, d) * step(0.0, dir.y + 0.02) * 4.0 * (1.0 - haze) * uExposure);
  }
  fragColor = vec4(sky, 1.0);
}
)";

// Keeps the bright parts of a picture and fades the rest to black. Brightness is the largest
// channel rather than a weighted sum, so a pure blue light passes as easily as a white one. The
// fade is 0.2 wide: with a threshold of 0.8, a pixel at 0.8 gives nothing, one at 0.9 half and one
// at 1.0 its full colour. Scaling the whole colour keeps its hue.
const char* kBrightFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform float uThreshold;
out vec4 fragColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb;
  float l = max(c.r, max(c.g, c.b));
  fragColor = vec4(c * smoothstep(uThreshold, uThreshold + 0.2, l), 1.0);
}
)";

const char* kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb * 0.227;
  c += (texture(uSource, vUv + uStep * 1.385).rgb + texture(uSource, vUv - uStep * 1.385).rgb) * 0.316;
  c += (texture(uSource, vUv + uStep * 3.231).rgb + texture(uSource, vUv - uStep * 3.231).rgb) * 0.070;
  fragColor = vec4(c, 1.0);
}
)";

// Makes a grey mask of bright pixels near the sun. uSunScreen is in texture coordinates, and
// uAspect stretches the horizontal distance so that the falloff is a circle on a wide picture.
// Distances are then in picture heights, and the mask reaches zero at 1 / 1.2, about 0.83 of the
// height; a sun well outside the picture therefore leaves it black. The threshold has to stay
// below 1, since smoothstep is undefined when its edges meet.
const char* kShaftMaskFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uSunScreen;
uniform float uThreshold;
uniform float uAspect;
out vec4 fragColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb;
  float l = dot(c, vec3(0.3, 0.59, 0.11));
  vec2 d = (vUv - uSunScreen) * vec2(uAspect, 1.0);
  float falloff = clamp(1.0 - length(d) * 1.2, 0.0, 1.0);
  fragColor = vec4(vec3(smoothstep(uThreshold, 1.0, l) * falloff), 1.0);
}
)";

// Smears each pixel toward the sun by averaging twelve samples on the way to it. The first sample
// is the pixel itself and the last lies 11/12 of the way along the smear: with uLength 0.6 and the
// sun 0.5 away, steps are 0.025 and the last sample is 0.275 off. Each sample weighs 0.93 of the
// one before, and the weights add up to about 8.3, so dividing by 8 leaves an even area some 4
// percent brighter. A different sample count needs a new divisor as well as a new step.
const char* kRadialBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uSunScreen;
uniform float uLength;
out vec4 fragColor;
void main() {
  vec2 delta = (uSunScreen - vUv) * uLength / 12.0;
  vec2 p = vUv;
  vec3 s = vec3(0.0);
  float w = 1.0;
  for (int i = 0; i < 12; ++i) { s += texture(uSource, p).rgb * w; p += delta; w *= 0.93; }
  fragColor = vec4(s / 8.0, 1.0);
}
)";

// Writes the source times a tint, which sets strength as well as colour: (0.5, 0.5, 0.5) halves it
// and black gives nothing. The shader does not read the target, so summing with what is already
// there depends on the blend state at the draw.
const char* kAddFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec3 uTint;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uSource, vUv).rgb * uTint, 1.0); }
)";

}  // namespace og::shaders
