#include "controls/scene_keys.h"

#include <vector>

#include "controls/key_controller.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace og {

bool sceneUsesKey(const Scene& scene, KeyCode k, const OwnField& own) {
  if (k == KeyCode::None) return false;
  const Registry* registry = scene.engine().services.find<Registry>();
  if (!registry) return false;
  std::vector<SceneObject*> todo(scene.roots().begin(), scene.roots().end());
  while (!todo.empty()) {
    SceneObject* o = todo.back();
    todo.pop_back();
    for (Node* n : o->node().children()) todo.push_back(&n->object());
    for (const auto& c : o->components()) {
      // The crane's bindings are a page of their own, and in a level without the crane unread.
      if (dynamic_cast<const KeyController*>(c.get())) continue;
      const TypeInfo* t = registry->typeOf(*c);
      if (!t) continue;
      for (const FieldInfo& f : t->fields) {
        if (f.description != "name") continue;  // enums and key codes encode as names
        const Json j = f.encode(*c);
        if (!j.is_string() || parseKeyName(j.get<std::string>()) != k) continue;
        if (!own || !own(*c, f.name)) return true;
      }
    }
  }
  return false;
}

}  // namespace og
