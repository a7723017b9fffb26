/*
 * Keeps an object's own state and passes each change that affects others to its scene. Activation,
 * attaching and re-parenting update the local fields first, then call the scene, which runs the
 * component hooks.
 */
#include "platform/core/scene_object.h"

#include <cassert>

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace og {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), node_(*this), name_(std::move(name)) {
  registerSlot(scene.slots());
}

SceneObject::~SceneObject() { releaseSlot(); }

void SceneObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    scene_.log().line("core", "layer " + std::to_string(layer) + " of " + name_ + " is outside 0..31; kept " + std::to_string(layer_));
    return;
  }
  layer_ = layer;
}

void SceneObject::setActive(bool active) {
  if (destroyed_ || activeSelf_ == active) return;
  activeSelf_ = active;
  SceneObject* parent = parentObject();
  // A root counts as having an active parent. Under an inactive parent only the own flag changes
  // and no hook runs.
  scene_.refreshActive(*this, parent ? parent->activeInHierarchy_ : true);
}

Component& SceneObject::attach(std::unique_ptr<Component> c) {
  assert(c && !c->object_);
  c->object_ = this;
  c->registerSlot(scene_.slots());
  Component& ref = *c;
  components_.push_back(std::move(c));
  // Comes last because it may run awake, which can already look up the owner and its components.
  scene_.componentAttached(*this, ref);
  return ref;
}

bool SceneObject::isDead(const Component& c) { return c.destroyed(); }

std::string SceneObject::path() const {
  std::string p;
  // Built from the leaf up: "/Boom", then "/CraneTruck/Boom".
  for (const Node* n = &node_; n; n = n->parent()) p = "/" + n->object().name() + p;
  return p;
}

void SceneObject::hierarchyChanged(bool wasRoot) {
  auto& roots = scene_.roots_;
  bool isRoot = node_.parent() == nullptr;
  // roots_ is corrected before the systems are told, so a hook walking the scene meets the object
  // once.
  if (wasRoot && !isRoot) std::erase(roots, this);
  if (!wasRoot && isRoot) roots.push_back(this);
  scene_.hierarchyChanged(*this);
  SceneObject* parent = parentObject();
  scene_.refreshActive(*this, parent ? parent->activeInHierarchy_ : true);
}

}  // namespace og
