#pragma once
// An entity of a scene: name, tag, layer, active flag, one Node, and its components.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"

namespace og {

class Component;
class Scene;

class SceneObject : public Referable {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();

  Scene& scene() const { return scene_; }
  Node& node() { return node_; }
  const Node& node() const { return node_; }

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  /// Layer 0..31, used by camera culling masks and physics queries.
  int layer() const { return layer_; }
  void setLayer(int layer);

  /// The object's own flag.
  bool activeSelf() const { return activeSelf_; }
  /// True when this object and all its ancestors are active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activating runs wake-up (first time) and enable steps down the subtree; deactivating runs
  /// the disable steps and ends the subtree's timed sequences.
  void setActive(bool active);
  /// True once destroyed (the object may still exist until the end of the frame).
  bool destroyed() const { return destroyed_; }

  /// Adds a component of type T. Its wake-up runs at once when the object is active and the
  /// scene is not in the middle of a load.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->template notePlainSteps<T>();
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  Component& addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }

  /// First component of type T on this object (live, not destroyed), or nullptr.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !isDead(*c)) return t;
    return nullptr;
  }
  /// First T on this object or any descendant (active or not when includeInactive).
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  /// First T on this object or an ancestor.
  template <class T>
  T* getComponentInParent() const {
    for (const Node* n = &node_; n; n = n->parent())
      if (T* t = n->object().getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !isDead(*c)) out.push_back(t);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Path from the scene root, "/A/B".
  std::string path() const;
  SceneObject* parentObject() const { return node_.parent() ? &node_.parent()->object() : nullptr; }

 private:
  friend class Scene;
  friend class Node;
  Component& attach(std::unique_ptr<Component> c);
  static bool isDead(const Component& c);
  void hierarchyChanged(bool wasRoot);

  Scene& scene_;
  Node node_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (Node* c : node_.children())
    if (T* t = c->object().getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

}  // namespace og
