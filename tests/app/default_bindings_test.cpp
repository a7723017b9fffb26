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
#include "controls/controls_page.h"
#include "controls/player_bindings.h"
#include "controls/key_controller.h"
#include "controls/machine_keys.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"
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
          if (SceneObject* t = scene->findPath(s.target))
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

// A key the level reads for itself (the drive train's brake, the camera key, the cab doors) is
// refused on the controls page, for a machine's binding and for the crane's alike.
TEST(DefaultBindings, ThePagesRefuseKeysTheLevelReadsItself) {
  struct Case {
    const char* scene;
    const char* binding;  // a machine's binding id, or a crane field
    KeyCode key;
    bool refused;
  } cases[] = {
      {"dozer", "backhoe.armDown", KeyCode::Space, true},     // the drive train's brake
      {"dozer", "backhoe.armDown", KeyCode::Tab, true},       // the camera key
      {"dozer", "backhoe.armDown", KeyCode::P, false},
      {"dozer", "backhoe.armDown", KeyCode::F, false},        // its own key
      {"forklift", "forklift.carUp", KeyCode::Space, true},
      {"forklift", "forklift.carUp", KeyCode::R, false},      // the crane's unread layout there is no reason
      {"vinc", "beepSound", KeyCode::Alpha9, true},           // the cab's left door
      {"vinc", "beepSound", KeyCode::P, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.binding + " " + keyCap(c.key));
    LevelScene level(c.scene);
    ASSERT_TRUE(level.scene);
    std::string why = "no such binding";
    level.eachComponent([&](SceneObject&, Component& comp) {
      if (auto* m = dynamic_cast<MachineKeys*>(&comp))
        for (int i = 0; i < m->count(); ++i)
          if (m->bindings[static_cast<size_t>(i)].id == c.binding) why = m->bind(i, c.key);
      if (auto* p = dynamic_cast<PlayerBindings*>(&comp); p && bindingIndex(c.binding) >= 0) why = p->bind(bindingIndex(c.binding), c.key);
    });
    if (c.refused) EXPECT_NE(why.find("already used in this level"), std::string::npos) << why;
    else EXPECT_EQ(why, "");
  }
}

// The key a machine's binding names for the entry menu is the one its slots hold in the level,
// and each slot is found there.
TEST(DefaultBindings, MachinesNameTheKeysTheirLevelsHold) {
  for (const char* name : {"dozer", "forklift"}) {
    SCOPED_TRACE(name);
    LevelScene level(name);
    ASSERT_TRUE(level.scene);
    int machines = 0;
    level.eachComponent([&](SceneObject&, Component& c) {
      auto* m = dynamic_cast<MachineKeys*>(&c);
      if (!m) return;
      ++machines;
      for (const MachineKeys::Binding& b : m->bindings)
        for (const MachineKeys::Slot& s : b.slots) {
          SceneObject* o = level.scene->findPath(s.target);
          ASSERT_NE(o, nullptr) << s.target;
          std::string held;
          for (const auto& tc : o->components())
            if (const TypeInfo* t = level.registry->typeOf(*tc); t && t->name == s.type)
              if (const FieldInfo* f = t->field(s.field)) held = f->encode(*tc).get<std::string>();
          EXPECT_EQ(held, keyName(b.key)) << b.id << " " << s.type << "." << s.field;
        }
    });
    EXPECT_EQ(machines, 1);
  }
}

// The entry menu's controls page lists every machine's keys, and one rebound there is the key
// in that machine's level.
TEST(DefaultBindings, TheEntryMenuRebindsEveryMachinesKeys) {
  LevelScene menu("giris");
  ASSERT_TRUE(menu.scene);
  SceneObject* pageObj = menu.scene->findPath("/Canvas/ControlsPage");
  ASSERT_NE(pageObj, nullptr);
  auto* page = pageObj->getComponent<ControlsPage>();
  ASSERT_NE(page, nullptr);
  page->Open();
  menu.frame();
  Text* title = page->groupTitle.get();
  std::vector<std::string> titles;
  for (int g = 0; g < 20 && (titles.empty() || titles.front() != title->text); ++g) {
    titles.push_back(title->text);
    page->NextGroup();
  }
  const auto shown = [&](const std::string& what) {
    for (const std::string& t : titles)
      if (t.find(what) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(shown("Crane truck - Crane")) << titles.front();
  EXPECT_TRUE(shown("Backhoe - Front loader"));
  EXPECT_TRUE(shown("Backhoe - Backhoe arm"));
  EXPECT_TRUE(shown("Forklift - Lift"));

  for (int g = 0; g < 20 && title->text.find("Backhoe legs and swing") == std::string::npos; ++g) page->NextGroup();
  ASSERT_EQ(page->rowLabels[1]->text, "Left leg up:  1");
  page->Listen(1);
  menu.frame({KeyCode::P});
  menu.frame();
  EXPECT_EQ(page->rowLabels[1]->text, "Left leg up:  P");

  menu.load(*menu.content, "dozer");
  ASSERT_TRUE(menu.scene);
  SceneObject* rear = menu.scene->findPath("/Backhoe/RearAttachment");
  ASSERT_NE(rear, nullptr);
  const TypeInfo* t = nullptr;
  Component* arm = nullptr;
  for (const auto& c : rear->components())
    if (const TypeInfo* ti = menu.registry->typeOf(*c); ti && ti->name == "RearArron") t = ti, arm = c.get();
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(t->field("KeyFOR_L")->encode(*arm).get<std::string>(), "P");
}

}  // namespace
}  // namespace og
