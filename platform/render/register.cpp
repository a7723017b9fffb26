/*
 * Tells the content registry which render components exist, which named fields each one has and
 * which values are refused. Two name checks, for materials and meshes, serve the fields tagged
 * with the matching ContentName, while per-component checks look at values that must fit together.
 * All of these checks answer with a string: empty means accepted, anything else is the reason for
 * refusal.
 */
#include "platform/render/register.h"

#include "platform/content/registry.h"
#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/line_strip.h"
#include "platform/render/mesh_kit_names.h"
#include "platform/render/mesh_merge.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/skybox.h"

namespace og {

namespace {

// "" for a primitive or a kit mesh, else why the name draws nothing.
std::string meshNameProblem(const std::string& name) {
  // "cube" is accepted here as well, though the message below doesn't list it.
  static const char* kMeshes[] = {"box", "cube", "sphere", "cylinder", "capsule", "plane", "quad"};
  for (const char* k : kMeshes)
    if (name == k) return "";
  // The kit shape is built in full just to learn whether its name is well formed, and the mesh is
  // then thrown away. Primitives return earlier and skip that cost.
  MeshData shape;
  std::string error;
  if (makeKitMesh(name, shape, error)) return "";
  return error + " (primitives: box, sphere, cylinder, capsule, plane, quad)";
}

}  // namespace

void registerRenderComponents(Registry& r) {
  // Looks the name up in the library of the engine passed in, so the answer depends on the
  // materials that engine holds at the time of the check.
  r.setNameCheck(ContentName::Material, [](Engine& engine, const std::string& name) -> std::string {
    if (MaterialLibrary::of(engine).find(name)) return "";
    return "unknown material \"" + name + "\" (not in materials.json)";
  });
  r.setNameCheck(ContentName::Mesh, [](Engine&, const std::string& name) { return meshNameProblem(name); });
  r.add<Camera>("Camera")
      .field("depth", &Camera::depth)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("cullingMask", &Camera::cullingMask)
      .check([](const Camera& c) -> std::string {
        // Written as negated comparisons so that NaN is refused too: NaN > 0 is false, which makes
        // the condition true. Equal planes, such as near 1 and far 1, also fail.
        if (!(c.nearClipPlane > 0.f) || !(c.farClipPlane > c.nearClipPlane)) return "needs 0 < nearClipPlane < farClipPlane";
        // Both ends are excluded, so 0 and 180 are refused.
        if (!(c.fieldOfView > 0.f && c.fieldOfView < 180.f)) return "fieldOfView must lie in (0, 180)";
        return "";
      });
  // The registered name can differ from the member: "lightType" sets Light::type.
  r.add<Light>("Light")
      .field("lightType", &Light::type)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .field("spotAngle", &Light::spotAngle)
      .field("shadows", &Light::shadows)
      .check([](const Light& l) -> std::string {
        // Zero is allowed for both.
        if (l.range < 0.f || l.intensity < 0.f) return "range and intensity must not be negative";
        return "";
      });
  // The component's own check acts only on an empty mesh name and passes any other, leaving it to
  // the check tied to ContentName::Mesh.
  r.add<MeshRenderer>("MeshRenderer")
      .field("mesh", &MeshRenderer::mesh, ContentName::Mesh)
      .field("materials", &MeshRenderer::materialNames, ContentName::Material)
      .field("castShadows", &MeshRenderer::castShadows)
      .field("receiveShadows", &MeshRenderer::receiveShadows)
      .check([](const MeshRenderer& m) { return m.mesh.empty() ? meshNameProblem(m.mesh) : std::string(); });
  // Has no fields: it works from the renderers found under its node at start.
  r.add<MeshMerge>("MeshMerge");
  r.add<LineStrip>("LineStrip")
      .field("positions", &LineStrip::positions)
      .field("startWidth", &LineStrip::startWidth)
      .field("endWidth", &LineStrip::endWidth)
      .field("widthMultiplier", &LineStrip::widthMultiplier)
      .field("material", &LineStrip::materialName, ContentName::Material)
      .field("useWorldSpace", &LineStrip::useWorldSpace);
  r.add<Skybox>("Skybox").field("material", &Skybox::materialName, ContentName::Material);
  r.add<FlareLayer>("FlareLayer");
  r.add<RenderSettings>("RenderSettings")
      .field("skyMaterial", &RenderSettings::skyMaterial, ContentName::Material)
      .field("ambientSky", &RenderSettings::ambientSky)
      .field("ambientGround", &RenderSettings::ambientGround)
      .field("fog", &RenderSettings::fog)
      .field("fogColor", &RenderSettings::fogColor)
      .field("fogDensity", &RenderSettings::fogDensity);
  r.add<SunShafts>("SunShafts")
      .field("intensity", &SunShafts::intensity)
      .field("color", &SunShafts::color)
      .field("threshold", &SunShafts::threshold)
      .field("length", &SunShafts::length);
  r.add<Bloom>("Bloom").field("intensity", &Bloom::intensity).field("threshold", &Bloom::threshold);
}

}  // namespace og
