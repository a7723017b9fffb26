/*
 * Ties a renderer and an empty scene to the life of each test. SetUp() hands the renderer to the
 * engine's services and then fills the rig's scene slot. The helpers add objects to that scene,
 * and draw() renders it when a test asks.
 */
#pragma once
// A scene with a renderer on a hidden 160×120 window, and helpers to build small scenes.

#include "gl_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "tests/support/scene_rig.h"

namespace og::test {

class SceneTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    // The services own the renderer; the raw pointer is borrowed and is good until TearDown()
    // removes it.
    renderer = &engine.services.set(std::make_unique<Renderer>(engine, gl.get()));
    scene = std::make_unique<Scene>(engine, "t");
  }
  void TearDown() override {
    // The scene goes first, so its components are destroyed while the renderer still exists.
    scene.reset();
    engine.services.remove<Renderer>();
  }
  Camera& addCamera(Vec3 pos, Vec3 lookAt, CameraClearFlags clear = CameraClearFlags::SolidColor) {
    auto& o = scene->createObject("Camera");
    o.node().setPosition(pos);
    o.node().lookAt(lookAt);
    auto& c = o.addComponent<Camera>();
    c.clearFlags = clear;
    c.backgroundColor = Vec4(0, 0, 0, 1);
    return c;
  }
  MeshRenderer& addMesh(const std::string& name, const std::string& mesh, Vec3 pos, std::shared_ptr<Material> m) {
    auto& o = scene->createObject(name);
    o.node().setPosition(pos);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.setSharedMaterial(std::move(m));
    return r;
  }
  Light& addSun(Vec3 euler) {
    auto& o = scene->createObject("Sun");
    o.node().setEulerAngles(euler);
    auto& l = o.addComponent<Light>();
    l.type = LightType::Directional;
    return l;
  }
  // Each call makes a new material; meshes share one when a test passes them the same pointer.
  static std::shared_ptr<Material> colour(Vec4 c, ShaderKind k = ShaderKind::Standard) {
    auto m = std::make_shared<Material>("m", k);
    m->color = c;
    return m;
  }
  void draw() { renderer->renderScene(*scene); }

  // Declared before the two references below, which bind to its members during construction.
  SceneRig rig;
  Engine& engine = rig.engine;
  Renderer* renderer = nullptr;
  std::unique_ptr<Scene>& scene = rig.scene;
};

}  // namespace og::test
