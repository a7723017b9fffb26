/*
 * Keeps the registered component types findable by name and by C++ type, and runs the operation
 * calls that content wires to them. One list owns the type entries and two maps point into it;
 * lookups, creation and calls go through those maps. Validating and running wired calls share
 * callTarget, so a call is resolved by the same rules when content is checked and again when it
 * fires. Running logs and skips a call that does not fit, since its target may have gone since the
 * check.
 */
#include "platform/content/registry.h"

#include <cassert>

#include "platform/core/log.h"

namespace og {

std::string argKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::Bool: return "a bool";
    case ArgKind::Text: return "a text";
  }
  return "?";
}

bool argFromJson(const Json& j, ArgKind kind, ArgValue& out) {
  switch (kind) {
    case ArgKind::None: out = std::monostate{}; return true;
    case ArgKind::Int:
      if (j.is_number_integer()) { out = j.get<int>(); return true; }
      // A whole number written as a float still counts: 3.0 becomes 3, while 3.5 truncates to 3,
      // which differs, and is refused.
      if (j.is_number_float() && j.get<double>() == static_cast<int>(j.get<double>())) { out = static_cast<int>(j.get<double>()); return true; }
      return false;
    case ArgKind::Float:
      if (!j.is_number()) return false;
      out = static_cast<float>(j.get<double>());
      return true;
    case ArgKind::Bool:
      if (!j.is_boolean()) return false;
      out = j.get<bool>();
      return true;
    case ArgKind::Text:
      if (!j.is_string()) return false;
      out = j.get<std::string>();
      return true;
  }
  return false;
}

std::string Registry::nameProblem(ContentName kind, Engine& engine, const std::string& name) const {
  // The kind's value is the array index, so a new ContentName needs nameChecks_ to grow. An empty
  // std::function tests false, so a kind without a check accepts any name.
  const NameCheck& check = nameChecks_[static_cast<int>(kind)];
  return check ? check(engine, name) : std::string();
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
  for (const auto& o : operations)
    if (o.name == n) return &o;
  return nullptr;
}

void Registry::insert(std::unique_ptr<TypeInfo> info) {
  assert(!byName_.count(info->name) && "component type registered twice");
  // The maps hold plain pointers to heap entries, which stay put when types_ grows. They are taken
  // before the move below leaves info empty.
  byName_[info->name] = info.get();
  byType_[info->type] = info.get();
  types_.push_back(std::move(info));
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

// Matches the exact type only: an unregistered class derived from a registered one is not found.
const TypeInfo* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> Registry::create(std::string_view name) const {
  const TypeInfo* t = find(name);
  return t ? t->create() : nullptr;
}

bool Registry::invoke(Component& target, std::string_view op, const ArgValue& arg, Log& log) const {
  const TypeInfo* t = typeOf(target);
  const OperationInfo* o = t ? t->operation(op) : nullptr;
  if (!o) {
    log.once("content", "no operation " + std::string(op) + " on " + (t ? t->name : std::string("this component")));
    return false;
  }
  o->invoke(target, arg);
  return true;
}

namespace {

// The component an operation call lands on, or an explanation.
Component* callTarget(const OperationCall& call, const Registry& registry, const OperationInfo** opOut, std::string& why) {
  // Tested first so that a misspelt type is reported as such, not as a missing operation.
  if (!call.type.empty() && !registry.find(call.type)) {
    why = "unknown component type \"" + call.type + "\"";
    return nullptr;
  }
  SceneObject* obj = call.target.get();
  if (!obj) {
    why = "its target object is missing";
    return nullptr;
  }
  for (const auto& c : obj->components()) {
    if (c->destroyed()) continue;
    const TypeInfo* t = registry.typeOf(*c);
    if (!t || (!call.type.empty() && t->name != call.type)) continue;
    // When the call gives no type, the first live component that has the operation takes it.
    if (const OperationInfo* o = t->operation(call.op)) {
      *opOut = o;
      return c.get();
    }
  }
  why = "no " + (call.type.empty() ? std::string("component") : call.type) + " on " + obj->path() + " has an operation \"" + call.op + "\"";
  return nullptr;
}

}  // namespace

std::string validateOperationCalls(const std::vector<OperationCall>& calls, const Registry& registry) {
  for (const auto& call : calls) {
    const OperationInfo* op = nullptr;
    std::string why;
    if (!callTarget(call, registry, &op, why)) return "call of \"" + call.op + "\": " + why;
    ArgValue v;
    // A null argument passes even where one is expected; the bound function then uses 0, false or
    // an empty text.
    if (op->arg != ArgKind::None && !call.arg.is_null() && !argFromJson(call.arg, op->arg, v))
      return "call of \"" + call.op + "\" expects " + argKindName(op->arg);
  }
  return "";
}

void runOperationCalls(const std::vector<OperationCall>& calls, const Registry& registry, Log& log, const Json& argOverride) {
  for (const auto& call : calls) {
    const OperationInfo* op = nullptr;
    std::string why;
    // Resolved just before it runs, so a component destroyed by an earlier call in the list is
    // passed over.
    Component* c = callTarget(call, registry, &op, why);
    if (!c) {
      log.once("ui", "call of \"" + call.op + "\" skipped: " + why);
      continue;
    }
    const Json& a = argOverride.is_null() ? call.arg : argOverride;
    ArgValue v;
    if (op->arg != ArgKind::None && !a.is_null() && !argFromJson(a, op->arg, v)) {
      log.once("ui", "call of \"" + call.op + "\" skipped: expects " + argKindName(op->arg));
      continue;
    }
    op->invoke(*c, v);
  }
}

void runOperationCalls(const std::vector<OperationCall>& calls, const Registry& registry, Log& log) {
  // A null override means each call keeps its stored argument.
  runOperationCalls(calls, registry, log, Json());
}

}  // namespace og
