/*
 * Builds live objects from JSON: whole scenes, prefab instances placed at run time and copies of
 * existing objects, and checks a content folder by loading what it holds. Each load uses one
 * Build, which creates objects depth first, queues the work that needs the finished tree, and runs
 * that work in finish. Copying encodes an object to JSON and builds it again, so it follows the
 * same path. Errors are collected instead of stopping at the first, and a load with any error has
 * its objects destroyed between beginLoad and endLoad. Parsed prefabs stay cached in the library
 * and are read in place by later loads.
 */
#include "platform/content/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace og {

namespace fs = std::filesystem;

namespace {

// Counts prefabs inside prefabs, not plain children. An instance placed by a scene has depth 0, so
// depths 0 to 15 are built and a seventeenth level is refused.
constexpr int kMaxPrefabDepth = 16;

// There is no "prefab" here because build hands such objects to buildInstance before it checks
// these keys.
const std::set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
// An instance has no "components" key: its root's components are changed through "overrides",
// under the path "" or ".".
const std::set<std::string> kInstanceKeys = {"prefab", "name", "tag", "layer", "active", "position", "rotation", "scale", "overrides", "children"};
// Here "components" is an object keyed by component type that changes existing ones, while
// "addComponents" is a list in the form a plain object uses.
const std::set<std::string> kOverrideKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "addComponents", "children"};

}  // namespace

Result<Json> parseJsonText(const std::string& text, const std::string& name) { return readJsonText(text, name); }

Result<Json> parseJsonFile(const fs::path& file) { return readJsonFile(file); }

namespace {

// Walks lists and objects to any depth; a value that is not a float counts as finite.
bool allFinite(const Json& j) {
  if (j.is_number_float()) return std::isfinite(j.get<double>());
  if (j.is_array() || j.is_object())
    for (const auto& v : j)
      if (!allFinite(v)) return false;
  return true;
}

}  // namespace

// One load of a file (or of one prefab instance at run time).
struct ContentLibrary::Build {
  ContentLibrary& lib;
  Scene& scene;
  std::vector<std::string>& errors;
  // Each returns "" or an error text. They run in finish, in the order queued, once the objects of
  // the load exist.
  std::vector<std::function<std::string()>> fixups;
  std::vector<Component*> created;
  // Only objects without a parent; loadDocument destroys these when a load fails. An object built
  // under an existing parent is left to the caller to destroy.
  std::vector<SceneObject*> roots;
  std::vector<std::string> prefabChain;  // the prefabs being built, outermost first
  // Counts plain objects, including those that come out of prefabs; an instance entry itself adds
  // nothing.
  size_t objectCount = 0;
  // Which fix-ups each field's value queued: an override's value replaces the prefab's, so the
  // prefab's fix-ups must not run (they point into storage the new value may have moved).
  std::map<std::pair<const Component*, std::string>, std::pair<size_t, size_t>> fieldFixups;
  // Keeps the place in the content along with the check, so an error found after building still
  // names the file and pointer it came from.
  struct LateCheck {
    const Component* component;
    const FieldInfo* field;
    DecodeContext where;
  };
  std::vector<LateCheck> lateChecks;

  // The context points at this Build's errors and fixups, so it must not outlive the Build. A null
  // base means no template root has been entered yet.
  DecodeContext context(const std::string& file, const std::string& pointer, SceneObject* base) {
    DecodeContext c;
    c.scene = &scene;
    c.base = base;
    c.file = file;
    c.pointer = pointer;
    c.errors = &errors;
    c.fixups = &fixups;
    return c;
  }

  void checkKeys(const Json& j, const std::set<std::string>& allowed, const DecodeContext& ctx, const char* what) {
    // An unknown key is reported but the rest of the object is still read, so one pass shows as
    // many errors as it can.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!allowed.count(it.key())) ctx.at(it.key()).error(std::string("unknown key \"") + it.key() + "\" in " + what);
  }

  // name, tag, layer, active and pose keys shared by objects, instances and overrides.
  void applyCommon(SceneObject& o, const Json& j, const DecodeContext& ctx) {
    // An absent key leaves the object as it is. That lets the same code fill a new object and lay
    // an instance or override over one that is already built.
    if (auto it = j.find("tag"); it != j.end()) {
      std::string tag;
      if (decodeValue(*it, tag, ctx.at("tag"))) o.setTag(tag);
    }
    if (auto it = j.find("layer"); it != j.end()) {
      int layer = 0;
      if (decodeValue(*it, layer, ctx.at("layer"))) {
        // Both ends are allowed: 31 is set, 32 is an error and the layer stays as it was.
        if (layer < 0 || layer > 31)
          ctx.at("layer").error("expected a layer from 0 to 31");
        else
          o.setLayer(layer);
      }
    }
    if (auto it = j.find("position"); it != j.end()) {
      Vec3 p;
      if (decodeValue(*it, p, ctx.at("position"))) o.node().setLocalPosition(p);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
      Quat q;
      if (decodeValue(*it, q, ctx.at("rotation"))) o.node().setLocalRotation(q);
    }
    if (auto it = j.find("scale"); it != j.end()) {
      Vec3 s;
      if (decodeValue(*it, s, ctx.at("scale"))) o.node().setLocalScale(s);
    }
    if (auto it = j.find("active"); it != j.end()) {
      bool a = true;
      if (decodeValue(*it, a, ctx.at("active"))) o.setActive(a);
    }
  }

  void applyFields(Component& c, const TypeInfo& type, const Json& j, const DecodeContext& ctx, bool allowTypeKey) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      // Entries in a component list carry "type" to choose the component. In an override the type
      // is the key above, so a "type" in there falls through to the field lookup and is reported
      // as unknown.
      if (allowTypeKey && key == "type") continue;
      if (key == "enabled") {
        bool e = true;
        if (decodeValue(*it, e, ctx.at(key))) c.setEnabled(e);
        continue;
      }
      const FieldInfo* f = type.field(key);
      if (!f) {
        std::string known;
        for (const auto& fi : type.fields) known += (known.empty() ? "" : ", ") + fi.name;
        ctx.at(key).error("unknown field \"" + key + "\" of " + type.name + (known.empty() ? " (it has no fields)" : " (fields: " + known + ")"));
        continue;
      }
      auto owner = std::make_pair(static_cast<const Component*>(&c), key);
      // Stale entries are replaced by ones that report nothing, not erased, because other fields
      // hold ranges as indices into fixups. If the prefab's value queued entries 4 and 5, its
      // range is {4, 6}; when an override arrives with 9 entries queued, 4 and 5 are silenced and
      // the new range starts at 9.
      if (auto prev = fieldFixups.find(owner); prev != fieldFixups.end())
        for (size_t i = prev->second.first; i < prev->second.second; ++i) fixups[i] = [] { return std::string(); };
      size_t before = fixups.size();
      DecodeContext fc = ctx.at(key);
      bool decoded = f->decode(c, *it, fc);
      // Recorded even if decoding failed, so that anything queued before the failure still belongs
      // to this field.
      fieldFixups[owner] = {before, fixups.size()};
      if (decoded) checkValue(c, *f, *it, fc);
    }
  }

  // Rules on a decoded value beyond its type: named content exists, colours stay in [0, 1];
  // operation calls wait until every object of the load is there.
  void checkValue(Component& c, const FieldInfo& f, const Json& given, const DecodeContext& ctx) {
    if (f.names) {
      // Encoding the field again gives the name, or list of names, as JSON, so one check serves
      // both std::string and std::vector<std::string> fields.
      Json v = f.encode(c);
      auto check = [&](const Json& n, const DecodeContext& at) {
        // An empty text means nothing is named, so it passes without a lookup.
        if (!n.is_string() || n.get_ref<const std::string&>().empty()) return;
        std::string why = lib.registry_.nameProblem(*f.names, scene.engine(), n.get<std::string>());
        if (!why.empty()) at.error(why);
      };
      if (v.is_array())
        for (size_t i = 0; i < v.size(); ++i) check(v[i], ctx.at(i));
      else
        check(v, ctx);
    }
    if (f.colour && given.is_array()) {
      // Only the first channel out of range is reported: [1.2, 0, 3] gives one error, at index 0.
      // The test is the negation of being in range, so a NaN would fail it too.
      for (size_t i = 0; i < given.size(); ++i)
        if (!(given[i].get<double>() >= 0.0 && given[i].get<double>() <= 1.0)) {
          ctx.at(i).error("colour channel " + jsonExcerpt(given[i]) + " is outside 0 to 1");
          break;
        }
    }
    if (f.validate) lateChecks.push_back({&c, &f, ctx});
  }

  void addComponents(SceneObject& o, const Json& list, const DecodeContext& ctx) {
    if (!list.is_array()) {
      ctx.error("expected a list of components, found " + jsonTypeName(list));
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      DecodeContext cc = ctx.at(i);
      const Json& cj = list[i];
      // A bad entry is reported and skipped, and the remaining entries are still read.
      if (!cj.is_object()) {
        cc.error("expected a component object, found " + jsonTypeName(cj));
        continue;
      }
      auto t = cj.find("type");
      if (t == cj.end() || !t->is_string()) {
        cc.error("a component needs a \"type\" naming its component type");
        continue;
      }
      const TypeInfo* type = lib.registry_.find(t->get<std::string>());
      if (!type) {
        cc.at("type").error("unknown component type \"" + t->get<std::string>() + "\"");
        continue;
      }
      Component& c = o.addComponent(type->create());
      // Remembered so that finish can check required references, finite values and the type's own
      // checks. Components added by an override land here too.
      created.push_back(&c);
      applyFields(c, *type, cj, cc, true);
    }
  }

  // `templateRoot`: this object is the root of a prefab instance or a copy, so relative paths
  // inside it start here.
  SceneObject* build(const Json& j, SceneObject* parent, const DecodeContext& outer, int depth, bool templateRoot = false) {
    if (!j.is_object()) {
      outer.error("expected an object, found " + jsonTypeName(j));
      return nullptr;
    }
    // A prefab whose root is itself an instance takes this path too; templateRoot is not passed
    // on, as buildInstance sets the base for its own root.
    if (j.contains("prefab")) return buildInstance(j, parent, outer, depth);
    checkKeys(j, kObjectKeys, outer, "an object");
    // With a limit of 1000, object 1000 is built, number 1001 is refused with the error, and later
    // ones are refused silently. The count keeps rising, so the equality below holds once per
    // load. Returning here also skips everything beneath the refused object.
    if (++objectCount > lib.maxObjectsPerLoad_) {
      // Said once: every object after the limit would say it again.
      if (objectCount == lib.maxObjectsPerLoad_ + 1)
        outer.error("more than " + std::to_string(lib.maxObjectsPerLoad_) + " objects in one load");
      return nullptr;
    }
    std::string name = "Object";
    if (auto it = j.find("name"); it != j.end()) decodeValue(*it, name, outer.at("name"));
    SceneObject& o = scene.createObject(name, parent);
    if (!parent) roots.push_back(&o);
    DecodeContext ctx = outer;
    // Set before any field is decoded, because the contexts handed to the components and children
    // are made from this one.
    if (templateRoot) ctx.base = &o;
    applyCommon(o, j, ctx);
    // Components come before children, so a field that names a child is decoded before that child
    // exists. Anything that needs the child has to wait in fixups.
    if (auto it = j.find("components"); it != j.end()) addComponents(o, *it, ctx.at("components"));
    buildChildren(o, j, ctx, depth);
    return &o;
  }

  // Adds to the children already there, so it serves plain objects, instances and overrides alike.
  // The depth is passed on unchanged because plain nesting is not prefab nesting.
  void buildChildren(SceneObject& o, const Json& j, const DecodeContext& ctx, int depth) {
    auto it = j.find("children");
    if (it == j.end()) return;
    if (!it->is_array()) {
      ctx.at("children").error("expected a list of objects, found " + jsonTypeName(*it));
      return;
    }
    DecodeContext cc = ctx.at("children");
    for (size_t i = 0; i < it->size(); ++i) build((*it)[i], &o, cc.at(i), depth);
  }

  // Layers are applied from the inside out, and the later one wins: first the prefab's own
  // content, then the instance's keys, then its overrides, then its extra children. An override of
  // "." can therefore replace a position the instance itself gives. Returns null only when no
  // object was made, so callers have nothing to destroy in that case.
  SceneObject* buildInstance(const Json& j, SceneObject* parent, const DecodeContext& ctx, int depth) {
    checkKeys(j, kInstanceKeys, ctx, "a prefab instance");
    // The key must exist, as build has checked: operator[] on a const Json does not insert a
    // missing key.
    const Json& pj = j["prefab"];
    if (!pj.is_string()) {
      ctx.at("prefab").error("expected a prefab name, found " + jsonTypeName(pj));
      return nullptr;
    }
    std::string prefabName = pj.get<std::string>();
    // Only prefabs still being built count as a cycle. If A holds B and B names A again, the chain
    // found is A, B and the message reads "A -> B -> A".
    if (auto it = std::find(prefabChain.begin(), prefabChain.end(), prefabName); it != prefabChain.end()) {
      std::string chain;
      for (; it != prefabChain.end(); ++it) chain += *it + " -> ";
      ctx.at("prefab").error("prefab \"" + prefabName + "\" includes itself (" + chain + prefabName + ")");
      return nullptr;
    }
    // Cycles by name are caught above, so this stops long chains of different prefabs.
    if (depth >= kMaxPrefabDepth) {
      ctx.at("prefab").error("prefab \"" + prefabName + "\" nests more than " + std::to_string(kMaxPrefabDepth) + " deep (does it contain itself?)");
      return nullptr;
    }
    Result<const Json*> doc = lib.prefab(prefabName);
    if (!doc) {
      ctx.at("prefab").error(doc.error());
      return nullptr;
    }
    std::string prefabFile = (lib.root_ / "prefabs" / (prefabName + ".json")).string();
    prefabChain.push_back(prefabName);
    // The new context names the prefab's own file, so an error inside it points there and not at
    // the scene that placed it. Its base is null until build sets it to the new root.
    SceneObject* o = build(**doc, parent, context(prefabFile, "", nullptr), depth + 1, true);
    // Removed before the null test, so a sibling can place the same prefab again whether or not
    // this one failed.
    prefabChain.pop_back();
    if (!o) return nullptr;
    if (auto it = j.find("name"); it != j.end()) {
      std::string name;
      if (decodeValue(*it, name, ctx.at("name"))) o->setName(name);
    }
    applyCommon(*o, j, ctx);
    // Relative paths in what the instance adds or changes start at the instance root.
    DecodeContext own = ctx;
    own.base = o;
    if (auto it = j.find("overrides"); it != j.end()) applyOverrides(*o, *it, own.at("overrides"), depth);
    buildChildren(*o, j, own, depth);
    return o;
  }

  void applyOverrides(SceneObject& root, const Json& j, const DecodeContext& ctx, int depth) {
    if (!j.is_object()) {
      ctx.error("expected an object of overrides by child path, found " + jsonTypeName(j));
      return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      DecodeContext oc = ctx.at(it.key());
      SceneObject* target = &root;
      if (!it.key().empty() && it.key() != ".") {
        // Looked up in the tree as the earlier overrides left it, including their renames and
        // added children.
        Node* n = root.node().find(it.key());
        if (!n) {
          oc.error("the prefab has no child \"" + it.key() + "\"");
          continue;
        }
        target = &n->object();
      }
      const Json& ov = it.value();
      if (!ov.is_object()) {
        oc.error("expected an override object, found " + jsonTypeName(ov));
        continue;
      }
      checkKeys(ov, kOverrideKeys, oc, "an override");
      if (auto n = ov.find("name"); n != ov.end()) {
        std::string name;
        if (decodeValue(*n, name, oc.at("name"))) target->setName(name);
      }
      applyCommon(*target, ov, oc);
      if (auto cs = ov.find("components"); cs != ov.end()) {
        if (!cs->is_object()) {
          oc.at("components").error("expected an object of field values by component type, found " + jsonTypeName(*cs));
        } else {
          for (auto ci = cs->begin(); ci != cs->end(); ++ci) {
            DecodeContext cc = oc.at("components").at(ci.key());
            const TypeInfo* type = lib.registry_.find(ci.key());
            Component* c = nullptr;
            // An unknown type leaves c null and is reported like a missing component. Where a
            // target has two live components of one type, the first is the one overridden.
            if (type)
              for (auto& comp : target->components())
                if (!comp->destroyed() && lib.registry_.typeOf(*comp) == type) {
                  c = comp.get();
                  break;
                }
            if (!c) {
              cc.error("\"" + target->path() + "\" has no component \"" + ci.key() + "\" to override");
              continue;
            }
            if (!ci->is_object()) {
              cc.error("expected an object of field values, found " + jsonTypeName(*ci));
              continue;
            }
            applyFields(*c, *type, *ci, cc, false);
          }
        }
      }
      if (auto add = ov.find("addComponents"); add != ov.end()) addComponents(*target, *add, oc.at("addComponents"));
      // Added children keep the instance's depth, so a prefab placed here counts as nested no
      // deeper than one in the instance's own "children".
      buildChildren(*target, ov, oc, depth);
    }
  }

  // Runs fix-ups and content checks; true when all is well.
  bool finish(const std::string& file) {
    // Fix-ups run first because the checks below read what they fill in: an operation call needs
    // its target and a Required reference must be set. An error does not stop the later stages.
    for (auto& f : fixups) {
      std::string e = f();
      if (!e.empty()) errors.push_back(e);
    }
    for (const LateCheck& late : lateChecks) {
      if (late.component->destroyed()) continue;
      if (std::string why = late.field->validate(*late.component, lib.registry_); !why.empty()) late.where.error(why);
    }
    for (Component* c : created) {
      if (c->destroyed()) continue;
      const TypeInfo* t = lib.registry_.typeOf(*c);
      if (!t) continue;
      for (const auto& f : t->fields) {
        // Only reference fields have isSet, so Required is enforced here for references alone.
        if ((f.flags & Required) && f.isSet && !f.isSet(*c))
          errors.push_back(file + ": object " + c->object().path() + ": " + t->name + "." + f.name + " must be set");
        // Content cannot spell a non-finite number, so one here came from a type's own defaults.
        if (!allFinite(f.encode(*c)))
          errors.push_back(file + ": object " + c->object().path() + ": " + t->name + "." + f.name + " is not a finite number");
      }
      for (const auto& check : t->checks) {
        std::string e = check(*c);
        if (!e.empty()) errors.push_back(file + ": object " + c->object().path() + ": " + t->name + ": " + e);
      }
    }
    // Includes errors from building, since both stages write to the same list. The callers here
    // test that list themselves and ignore this result.
    return errors.empty();
  }
};

ContentLibrary::ContentLibrary(fs::path root, const Registry& registry) : root_(std::move(root)), registry_(registry) {}

fs::path ContentLibrary::scenePath(const std::string& name) const { return root_ / "scenes" / (name + ".json"); }

bool ContentLibrary::hasScene(const std::string& name) const {
  // Scenes are named without folders, so a name with a slash is no scene; "menu" stands for
  // scenes/menu.json.
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return false;
  std::error_code ec;
  // The error_code form makes a file system failure read as "no such scene" instead of throwing.
  return fs::is_regular_file(scenePath(name), ec);
}

Result<const Json*> ContentLibrary::prefab(const std::string& name) {
  // Only documents that parsed are cached, so a name that failed is looked up on disk again at the
  // next call.
  if (auto it = prefabCache_.find(name); it != prefabCache_.end()) return &it->second;
  // Unlike scene names, these may contain folders: "props/crate" is read from
  // prefabs/props/crate.json.
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
    return Error{"prefab name \"" + name + "\" is not a content name"};
  fs::path p = root_ / "prefabs" / (name + ".json");
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return Error{"no prefab \"" + name + "\" (looked for " + p.string() + ")"};
  Result<Json> j = parseJsonFile(p);
  if (!j) return Error{j.error()};
  // Callers keep this pointer while nested prefabs add entries of their own, so the cache must be
  // a container whose elements do not move on insertion.
  return &prefabCache_.emplace(name, std::move(*j)).first->second;
}

bool ContentLibrary::loadDocument(Scene& scene, const Json& doc, const std::string& file, std::vector<std::string>& errors,
                                  const std::function<void(float)>& progress) {
  size_t before = errors.size();
  // A separate list, so that errors already in the caller's list do not make this load fail. They
  // are joined at the end, and the return value tells whether this document added any.
  std::vector<std::string> local;
  // The braces fill Build's members by position, so adding or reordering a member means changing
  // each place that makes one.
  Build b{*this, scene, local, {}, {}, {}, {}, 0, {}, {}};
  DecodeContext ctx = b.context(file, "", nullptr);
  if (!doc.is_object()) {
    ctx.error("expected a scene object with \"objects\", found " + jsonTypeName(doc));
  } else {
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "objects" && it.key() != "settings") ctx.at(it.key()).error("unknown key \"" + it.key() + "\" in a scene");
    if (auto s = doc.find("settings"); s != doc.end()) {
      if (auto fd = s->find("fixedDeltaTime"); fd != s->end()) {
        float v = 0.02f;
        if (decodeValue(*fd, v, ctx.at("settings").at("fixedDeltaTime"))) {
          // Zero is refused and 0.1 accepted: 0.02 is set, 0.2 is an error.
          if (v > 0.f && v <= 0.1f)
            scene.time().fixedDeltaTime = v;
          else
            ctx.at("settings").at("fixedDeltaTime").error("expected a physics step from 0 to 0.1 seconds");
        }
      }
    }
    auto objs = doc.find("objects");
    if (objs == doc.end() || !objs->is_array()) {
      ctx.at("objects").error("a scene needs a list \"objects\"");
    } else {
      // Each branch after the build must reach endLoad. Objects wake only then, which leaves room
      // to remove a failed load first.
      scene.beginLoad();
      DecodeContext oc = ctx.at("objects");
      for (size_t i = 0; i < objs->size(); ++i) {
        // Each top-level object weighs the same, however much it holds: after the third of four,
        // progress reports 0.9 * 3 / 4 = 0.675.
        b.build((*objs)[i], nullptr, oc.at(i), 0);
        // Building is most of the work; references, checks and wake-ups take the last tenth.
        if (progress) progress(0.9f * static_cast<float>(i + 1) / static_cast<float>(objs->size()));
      }
      b.finish(file);
      // Also true for errors from unknown keys or settings above, so those undo the objects as
      // well.
      if (!local.empty()) {
        // All or nothing: take away what this file made before anything wakes.
        for (SceneObject* r : b.roots) scene.destroyImmediate(*r);
        scene.endLoad();
        scene.flushDestroys();
      } else {
        scene.endLoad();
        // The value 1 is reported only on success; a failed load stops at 0.9 or below.
        if (progress) progress(1.f);
      }
    }
  }
  errors.insert(errors.end(), local.begin(), local.end());
  return errors.size() == before;
}

std::unique_ptr<Scene> ContentLibrary::loadScene(Engine& engine, const std::string& name, std::vector<std::string>& errors,
                                                 const std::function<void(float)>& progress) {
  if (!hasScene(name)) {
    errors.push_back("no scene \"" + name + "\" (looked for " + scenePath(name).string() + ")");
    return nullptr;
  }
  Result<Json> doc = parseJsonFile(scenePath(name));
  if (!doc) {
    errors.push_back(doc.error());
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(engine, name);
  // On failure the new scene is destroyed with its pointer, and the caller gets null plus the
  // added errors.
  if (!loadDocument(*scene, *doc, scenePath(name).string(), errors, progress)) return nullptr;
  return scene;
}

SceneObject* ContentLibrary::instantiate(Scene& scene, const std::string& prefabName, Node* parent, const InstancePose& pose) {
  std::vector<std::string> errors;
  Build b{*this, scene, errors, {}, {}, {}, {}, 0, {}, {}};
  // Wrapped as an instance entry so that a run-time placement goes through the same cycle, depth
  // and key handling as one in a scene file.
  Json inst = {{"prefab", prefabName}};
  scene.beginLoad();
  SceneObject* o = b.build(inst, parent ? &parent->object() : nullptr, b.context("(instantiate " + prefabName + ")", "", nullptr), 0);
  b.finish("prefab " + prefabName);
  if (!errors.empty() || !o) {
    // Destroys just the new object, since the parent belongs to the scene already.
    if (o) scene.destroyImmediate(*o);
    scene.endLoad();
    for (auto& e : errors) scene.log().line("content", e);
    return nullptr;
  }
  // Done before endLoad, so the object is already in place when it wakes.
  if (!pose.keepPrefabPose) o->node().setPositionAndRotation(pose.position, pose.rotation);
  scene.endLoad();
  return o;
}

namespace {

// Paths into the copied subtree are made relative so they land on the copies.
void relativise(Json& j, const std::string& rootPath) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // With the root "/Canvas/Panel", that text itself becomes "." and "/Canvas/Panel/Ok" becomes
    // "Ok". "/Canvas/Panel2" stays as it is, because the prefix must be followed by a slash. s
    // refers to the text inside j, and substr makes a separate one before j is replaced.
    if (s == rootPath) j = ".";
    else if (s.rfind(rootPath + "/", 0) == 0) j = s.substr(rootPath.size() + 1);
  } else if (j.is_array() || j.is_object()) {
    for (auto& v : j) relativise(v, rootPath);
  }
}

// Writes the form that build reads, so the keys must stay within kObjectKeys. No "prefab" key is
// written: a copied instance becomes plain objects with its overrides already applied.
Json encodeObject(const SceneObject& o, const Registry& registry) {
  Json j;
  j["name"] = o.name();
  j["tag"] = o.tag();
  j["layer"] = o.layer();
  // The object's own switch, not whether its parents are active, so a copy made under an inactive
  // parent does not come out switched off itself.
  j["active"] = o.activeSelf();
  j["position"] = encodeValue(o.node().localPosition());
  j["rotation"] = encodeValue(o.node().localRotation());
  j["scale"] = encodeValue(o.node().localScale());
  Json comps = Json::array();
  for (const auto& c : o.components()) {
    if (c->destroyed()) continue;
    const TypeInfo* t = registry.typeOf(*c);
    // A component whose type is not registered cannot be described by fields and is left out of
    // the copy.
    if (!t) continue;
    Json cj;
    cj["type"] = t->name;
    cj["enabled"] = c->enabled();
    for (const auto& f : t->fields) cj[f.name] = f.encode(*c);
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  Json children = Json::array();
  for (const Node* n : o.node().children()) children.push_back(encodeObject(n->object(), registry));
  j["children"] = std::move(children);
  return j;
}

}  // namespace

SceneObject* ContentLibrary::clone(Scene& scene, const SceneObject& original, Node* parent) {
  Json j = encodeObject(original, registry_);
  relativise(j, original.path());
  std::vector<std::string> errors;
  Build b{*this, scene, errors, {}, {}, {}, {}, 0, {}, {}};
  scene.beginLoad();
  // The last argument makes the copy's root the base, which is where the paths shortened by
  // relativise start. Paths to objects outside the original are left absolute and still name the
  // same targets.
  SceneObject* o = b.build(j, parent ? &parent->object() : nullptr, b.context("(copy of " + original.path() + ")", "", nullptr), 0, true);
  b.finish("copy of " + original.path());
  if (!errors.empty() || !o) {
    if (o) scene.destroyImmediate(*o);
    scene.endLoad();
    for (auto& e : errors) scene.log().line("content", e);
    return nullptr;
  }
  scene.endLoad();
  return o;
}

namespace {

// Counts folders and files of other kinds too, not only .json files.
constexpr size_t kMaxListedEntries = 200000;

// Every .json file under `root`, sorted; a folder that cannot be listed, a link that loops and a
// tree too big to be content are reported like content errors.
std::vector<fs::path> listContentFiles(const fs::path& root, std::vector<std::string>& errors) {
  std::vector<fs::path> files;
  std::error_code ec;
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
  size_t seen = 0;
  // The iterator is advanced with an error_code, so a failure ends the loop through ec instead of
  // throwing.
  while (!ec && it != end) {
    std::error_code fe;
    // Copied, because the iterator has moved on by the time a failed increment is reported with
    // this path.
    const fs::path p = it->path();
    bool regular = it->is_regular_file(fe);
    if (fe) errors.push_back(p.string() + ": " + fe.message());
    else if (regular && p.extension() == ".json") files.push_back(p);
    if (++seen > kMaxListedEntries) {
      errors.push_back(root.string() + ": more than " + std::to_string(kMaxListedEntries) + " entries; not a content folder");
      break;
    }
    it.increment(ec);
    if (ec) errors.push_back(p.string() + ": the folder cannot be listed further: " + ec.message());
  }
  // If nothing was seen, the root itself could not be opened; a later failure was already reported
  // in the loop.
  if (ec && seen == 0) errors.push_back(root.string() + ": cannot be listed: " + ec.message());
  // Directory order is unspecified; sorting keeps the order of checks and errors the same from run
  // to run.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

// The key is compared with a file's top folder, its file name and its path relative to the root,
// and any match runs the check.
void ContentLibrary::addFileCheck(std::string folderOrFile, FileCheck check) { fileChecks_.emplace_back(std::move(folderOrFile), std::move(check)); }

namespace {

// Every prefab name an object list or object names, at any depth.
void collectPrefabNames(const Json& j, std::set<std::string>& names) {
  if (j.is_object()) {
    // Goes by the key alone, so prefabs placed inside overrides and extra children are found as
    // well.
    if (auto p = j.find("prefab"); p != j.end() && p->is_string()) names.insert(p->get<std::string>());
    for (const auto& v : j) collectPrefabNames(v, names);
  } else if (j.is_array()) {
    for (const auto& v : j) collectPrefabNames(v, names);
  }
}

}  // namespace

std::vector<std::string> ContentLibrary::checkAll(Engine& engine, std::vector<std::string>* warnings) {
  std::vector<std::string> errors;
  std::error_code ec;
  if (!fs::is_directory(root_, ec)) {
    errors.push_back(root_.string() + ": no content folder here");
    return errors;
  }
  if (!fs::is_directory(root_ / "scenes", ec)) {
    errors.push_back(root_.string() + ": not a content folder (it has no scenes/)");
    return errors;
  }
  std::vector<fs::path> files = listContentFiles(root_, errors);

  // Prefabs the scenes place, directly or inside other prefabs. Those are checked where they
  // stand (their paths may name the objects around them); any other is checked alone.
  std::set<std::string> used;
  // A first pass only to gather names. A scene that does not parse is passed over here, as the
  // second pass reads it again and reports it.
  for (const auto& f : files) {
    fs::path rel = fs::relative(f, root_, ec);
    if (!rel.has_parent_path() || rel.begin()->string() != "scenes") continue;
    if (Result<Json> doc = parseJsonFile(f)) collectPrefabNames(*doc, used);
  }
  // Follows prefabs inside prefabs. A name is queued only when insert finds it new, so each is
  // opened once and loops end: from A, which holds B, B is queued; B names A, which is already in
  // the set, and the list runs empty.
  for (std::vector<std::string> open(used.begin(), used.end()); !open.empty();) {
    std::string name = open.back();
    open.pop_back();
    Result<const Json*> doc = prefab(name);
    if (!doc) continue;  // the scene naming it reports that
    std::set<std::string> inner;
    collectPrefabNames(**doc, inner);
    for (const auto& n : inner)
      if (used.insert(n).second) open.push_back(n);
  }

  for (const auto& f : files) {
    // A file system that fails mid-way is one more error, never the end of the check.
    try {
      Result<Json> parsed = parseJsonFile(f);
      if (!parsed) {
        errors.push_back(parsed.error());
        continue;
      }
      const Json& doc = *parsed;
      fs::path rel = fs::relative(f, root_, ec);
      std::string folder = rel.has_parent_path() ? rel.begin()->string() : std::string();
      if (folder == "scenes") {
        // Each file gets its own scene, destroyed at the end of the step, so nothing built for one
        // check is there for the next.
        Scene scene(engine, f.stem().string());
        loadDocument(scene, doc, f.string(), errors);
      } else if (folder == "prefabs") {
        // Must come out in the form content uses: prefabs/props/crate.json gives "props/crate",
        // with forward slashes on every platform.
        std::string name = fs::relative(f, root_ / "prefabs", ec).replace_extension().generic_string();
        if (!used.count(name)) {
          // Not broken, only unused (or waiting for the scene that will place it).
          if (warnings) warnings->push_back(f.string() + ": prefab \"" + name + "\" is placed by no scene");
          Scene scene(engine, "check");
          // A scene holding one instance, so a prefab checked alone goes through the same building
          // and final checks as one placed by a scene.
          Json wrapper = {{"objects", Json::array({Json{{"prefab", name}}})}};
          std::vector<std::string> local;
          loadDocument(scene, wrapper, f.string(), local);
          errors.insert(errors.end(), local.begin(), local.end());
        }
      }
      // A file directly in the root has an empty folder and can match only by name or path. These
      // checks run even when loading the document has already added errors.
      for (auto& [key, check] : fileChecks_)
        if (key == folder || key == rel.filename().string() || key == rel.string()) check(f, doc, errors);
    } catch (const std::exception& e) {
      errors.push_back(f.string() + ": " + e.what());
    }
  }
  return errors;
}

}  // namespace og
