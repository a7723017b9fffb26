// Every machine's keys as shipped, in every level scene: no default key works two things at
// once, and each is one the controls page itself would accept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "controls/binding_table.h"
#include "controls/key_controller.h"
#include "controls/machine_keys.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/core/scene_object.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

enum class Use { Plain, Direction, Enable };

// Which components read a crane binding; the rest are the crane's motions. A binding nothing in
// the scene reads does nothing there.
const std::map<std::string, std::set<std::string>> kReaders = {
    {"cameraOnMouse", {"CamCabine", "CameraOrbitCar"}},
    {"cameraCraneA_B", {"ONOFFTruckCrane"}},
    {"headlinghts", {"ONOFFTruckCrane"}},
    {"turning", {"ONOFFTruckCrane"}},
    {"onOffCrane", {"ONOFFTruckCrane"}},
    {"beepSound", {"CarControllerCrane", "CarControllerTruck"}},
    {"handBrake", {"CarControllerCrane", "CarControllerTruck"}},
    {"uPTruckLift", {"CarControllerTruck"}},
    {"downTruckLift", {"CarControllerTruck"}},
    {"cargoCapture", {"Props"}},
    {"joinTrailer", {"Trailer"}},
    {"openTrailer", {"Trailer2"}},
};

// One thing a key does in the scene.
struct KeyUse {
  KeyCode key;
  Use use;
  std::string what;
  std::string chord;  // a direction's enabling binding
};

struct LevelScene : test::SceneRig {
  std::unique_ptr<ContentLibrary> content;
  Registry* registry = nullptr;

  explicit LevelScene(const std::string& name) : SceneRig(name) {
    registry = &engine.services.set(std::make_unique<Registry>());
    registerAllComponents(*registry);
    const char* root = std::getenv("OUTRIGGER_CONTENT");
    content = std::make_unique<ContentLibrary>(root ? root : "content", *registry);
    engine.instantiator = content.get();
    load(*content, name);
  }

  template <class F>
  void eachComponent(F&& f) const {
    std::vector<SceneObject*> todo(scene->roots().rbegin(), scene->roots().rend());
    while (!todo.empty()) {
      SceneObject* o = todo.back();
      todo.pop_back();
      for (const auto& c : o->components()) f(*o, *c);
      for (Node* n : o->node().children()) todo.push_back(&n->object());
    }
  }

  // What every key of the scene does: the crane's bindings, the machines' bindings and any other
  // key field of any component (the drive keys, the camera key, the horn...).
  std::vector<KeyUse> uses() const {
    std::vector<KeyUse> out;
    std::set<std::pair<const Component*, std::string>> bound;  // fields a machine's binding sets
    std::set<std::string> types;
    eachComponent([&](SceneObject&, Component& c) {
      if (const TypeInfo* t = registry->typeOf(c)) types.insert(t->name);
    });
    const auto read = [&](const char* field) {
      const auto r = kReaders.find(field);
      const std::set<std::string> readers = r != kReaders.end() ? r->second : std::set<std::string>{"CraneController"};
      for (const std::string& t : readers)
        if (types.count(t)) return true;
      return false;
    };
    eachComponent([&](SceneObject&, Component& c) {
      auto* m = dynamic_cast<MachineKeys*>(&c);
      if (!m) return;
      std::set<std::string> enabling;
      for (const auto& b : m->bindings) enabling.insert(b.enable);
      for (int i = 0; i < m->count(); ++i) {
        const MachineKeys::Binding& b = m->bindings[static_cast<size_t>(i)];
        const Use u = !b.enable.empty() ? Use::Direction : enabling.count(b.id) ? Use::Enable : Use::Plain;
        out.push_back({m->key(i), u, b.name, b.enable});
        for (const MachineKeys::Slot& s : b.slots)
          if (SceneObject* t = s.target.get())
            for (const auto& tc : t->components())
              if (const TypeInfo* ti = registry->typeOf(*tc); ti && ti->name == s.type) bound.insert({tc.get(), s.field});
      }
    });
    eachComponent([&](SceneObject&, Component& c) {
      if (auto* k = dynamic_cast<KeyController*>(&c)) {
        for (const BindingInfo& b : bindingTable()) {
          if (b.role == BindingRole::Unused || !read(b.field)) continue;
          const Use u = b.role == BindingRole::Direction ? Use::Direction : b.role == BindingRole::Enable ? Use::Enable : Use::Plain;
          out.push_back({k->*b.member, u, b.name, b.enable >= 0 ? bindingTable()[static_cast<size_t>(b.enable)].field : ""});
        }
        return;
      }
      const TypeInfo* t = registry->typeOf(c);
      if (!t) return;
      for (const FieldInfo& f : t->fields) {
        if (f.description != "name" || bound.count({&c, f.name})) continue;
        const Json j = f.encode(c);
        const auto k = j.is_string() ? parseKeyName(j.get<std::string>()) : std::nullopt;
        // A key the game keeps for itself is that use, not another one.
        if (k && !reservedKeyUse(*k)) out.push_back({*k, Use::Plain, t->name + "." + f.name, ""});
      }
    });
    for (int c = 1; c < kKeyCodeCount; ++c)
      if (const char* what = reservedKeyUse(static_cast<KeyCode>(c)))
        out.push_back({static_cast<KeyCode>(c), Use::Plain, std::string("kept for ") + what, ""});
    std::erase_if(out, [](const KeyUse& u) { return u.key == KeyCode::None; });
    return out;
  }
};

// Two uses of one key clash unless they are directions of different chords (the held key tells
// them apart), or the same plain use found twice.
bool clash(const KeyUse& a, const KeyUse& b) {
  if (a.key != b.key) return false;
  if (a.use == Use::Direction && b.use == Use::Direction) return a.chord == b.chord;
  if (a.use == Use::Enable && b.use == Use::Enable) return false;  // one hold key for several chords
  return !(a.use == Use::Plain && b.use == Use::Plain && a.what == b.what);
}

TEST(DefaultBindings, NoKeyWorksTwoThingsAndThePageAcceptsEachDefault) {
  for (const char* name : {"vinc", "traktor", "dozer", "forklift", "yard"}) {
    SCOPED_TRACE(name);
    LevelScene level(name);
    ASSERT_TRUE(level.scene);
    const std::vector<KeyUse> uses = level.uses();
    for (size_t i = 0; i < uses.size(); ++i)
      for (size_t j = i + 1; j < uses.size(); ++j)
        EXPECT_FALSE(clash(uses[i], uses[j])) << keyCap(uses[i].key) << ": " << uses[i].what << " / " << uses[j].what;

    level.eachComponent([&](SceneObject&, Component& c) {
      if (auto* m = dynamic_cast<MachineKeys*>(&c)) {
        for (int i = 0; i < m->count(); ++i) EXPECT_EQ(m->conflict(i, m->key(i)), "") << m->bindings[static_cast<size_t>(i)].name;
      }
      if (auto* k = dynamic_cast<KeyController*>(&c)) {
        for (int i = 0; i < kBindingCount; ++i)
          EXPECT_EQ(bindingConflict(*k, i, k->*bindingTable()[static_cast<size_t>(i)].member), "") << bindingTable()[static_cast<size_t>(i)].field;
      }
    });
  }
}

}  // namespace
}  // namespace og
