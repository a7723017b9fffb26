#pragma once
// The one declaration of every component type: its type name, its fields (what content files may
// set) and its public operations (what buttons, sliders and replays may call). The scene loader,
// the validator, the interface bindings and the replay player all read this.
//
//   void registerTruckCraneComponents(Registry& r) {
//     r.add<CraneController>("CraneController")
//         .field("speed", &CraneController::speed)
//         .field("hook", &CraneController::hook, Required)
//         .op("kolkaldir", &CraneController::kolkaldir)
//         .op("SelectLevel", &LevelSelectvinc::SelectLevel)   // void(int)
//         .check([](const CraneController& c) { return c.arrowFor.size() < 4 ? "needs four nodes" : ""; });
//   }

#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/content/field_codec.h"
#include "platform/core/component.h"

namespace og {

/// The optional argument of an operation.
enum class ArgKind { None, Int, Float, Bool, Text };
using ArgValue = std::variant<std::monostate, int, float, bool, std::string>;
std::string argKindName(ArgKind k);
/// Converts a JSON value to an argument of `kind`; false when it does not fit.
bool argFromJson(const Json& j, ArgKind kind, ArgValue& out);

enum FieldFlags : unsigned { NoFlags = 0, Required = 1 };

/// What a text field (or list of texts) names, so that loading can tell whether it exists.
enum class ContentName { Material, Mesh, Texture, Font, Sound };

class Registry;

struct FieldInfo {
  std::string name;
  std::string description;  // "float", "object path", ...
  unsigned flags = NoFlags;
  /// Set when the field's texts name content of that kind.
  std::optional<ContentName> names;
  /// Vec3 or Vec4 colour fields (named "...color" or "...Color"): every channel in [0, 1].
  bool colour = false;
  /// Checks that need every object of the load in place (operation calls): "" when fine.
  std::function<std::string(const Component&, const Registry&)> validate;
  std::function<bool(Component&, const Json&, const DecodeContext&)> decode;
  std::function<Json(const Component&)> encode;
  /// For Required references: true when the reference is set.
  std::function<bool(const Component&)> isSet;
};

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const ArgValue&)> invoke;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  /// Content checks beyond field types; each returns "" or what is wrong.
  std::vector<std::function<std::string(const Component&)>> checks;

  const FieldInfo* field(std::string_view n) const;
  const OperationInfo* operation(std::string_view n) const;
};

/// A call of an operation that content wires to an interface control or a replay event:
/// {"target": "/Canvas/Panel", "type": "CraneController", "op": "kolkaldir", "arg": 3}.
/// `type` may be left out when the target object has exactly one component with that operation.
struct OperationCall {
  Ref<SceneObject> target;
  std::string type;
  std::string op;
  Json arg;  // null when the operation takes none
  template <class V>
  static void fields(V& v) {
    v("target", &OperationCall::target);
    v("type", &OperationCall::type);
    v("op", &OperationCall::op);
    v("arg", &OperationCall::arg);
  }
};

/// "" when every call names an existing operation on its target with a fitting argument.
std::string validateOperationCalls(const std::vector<OperationCall>& calls, const Registry& registry);

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& field(std::string name, M T::*member, unsigned flags = NoFlags) {
    // "type" and "enabled" are the component entry's own keys in content files.
    assert(name != "type" && name != "enabled" && "field name clashes with a component key");
    FieldInfo f;
    f.name = name;
    f.description = typeDescription<M>();
    f.flags = flags;
    f.decode = [member](Component& c, const Json& j, const DecodeContext& ctx) {
      return decodeValue(j, static_cast<T&>(c).*member, ctx);
    };
    f.encode = [member](const Component& c) { return encodeValue(static_cast<const T&>(c).*member); };
    if constexpr (IsRef<M>::value)
      f.isSet = [member](const Component& c) { return static_cast<bool>(static_cast<const T&>(c).*member); };
    if constexpr (std::is_same_v<M, Vec3> || std::is_same_v<M, Vec4>) f.colour = isColourName(name);
    if constexpr (std::is_same_v<M, std::vector<OperationCall>>)
      f.validate = [member](const Component& c, const Registry& r) { return validateOperationCalls(static_cast<const T&>(c).*member, r); };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  /// A text field, or list of texts, naming content of `kind`: a name that does not exist is refused.
  template <class M>
  TypeBuilder& field(std::string name, M T::*member, ContentName kind, unsigned flags = NoFlags) {
    static_assert(std::is_same_v<M, std::string> || std::is_same_v<M, std::vector<std::string>>, "only texts name content");
    field(std::move(name), member, flags);
    info_.fields.back().names = kind;
    return *this;
  }

  TypeBuilder& op(std::string name, void (T::*fn)()) {
    return addOp(std::move(name), ArgKind::None, [fn](Component& c, const ArgValue&) { (static_cast<T&>(c).*fn)(); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(int)) {
    return addOp(std::move(name), ArgKind::Int, [fn](Component& c, const ArgValue& a) {
      (static_cast<T&>(c).*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
    });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(float)) {
    return addOp(std::move(name), ArgKind::Float, [fn](Component& c, const ArgValue& a) {
      (static_cast<T&>(c).*fn)(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.f);
    });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(bool)) {
    return addOp(std::move(name), ArgKind::Bool, [fn](Component& c, const ArgValue& a) {
      (static_cast<T&>(c).*fn)(std::holds_alternative<bool>(a) && std::get<bool>(a));
    });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(std::string)) {
    return addOp(std::move(name), ArgKind::Text, [fn](Component& c, const ArgValue& a) {
      (static_cast<T&>(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string());
    });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(const std::string&)) {
    return addOp(std::move(name), ArgKind::Text, [fn](Component& c, const ArgValue& a) {
      (static_cast<T&>(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string());
    });
  }
  /// A content check run after loading; returns "" when fine.
  TypeBuilder& check(std::function<std::string(const T&)> fn) {
    info_.checks.push_back([fn = std::move(fn)](const Component& c) { return fn(static_cast<const T&>(c)); });
    return *this;
  }

 private:
  TypeBuilder& addOp(std::string name, ArgKind kind, std::function<void(Component&, const ArgValue&)> fn) {
    info_.operations.push_back({std::move(name), kind, std::move(fn)});
    return *this;
  }
  static bool isColourName(const std::string& n) {
    auto ends = [&](const char* tail) {
      std::string t(tail);
      return n.size() >= t.size() && n.compare(n.size() - t.size(), t.size(), t) == 0;
    };
    return ends("color") || ends("Color") || ends("colour") || ends("Colour");
  }
  TypeInfo& info_;
};

class Registry {
 public:
  /// Declares a component type. Adding a name twice is a programmer's error.
  template <class T>
  TypeBuilder<T> add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = std::type_index(typeid(T));
    info->create = [name] {
      auto c = std::make_unique<T>();
      c->setTypeName(name);
      c->template notePlainSteps<T>();
      return std::unique_ptr<Component>(std::move(c));
    };
    TypeInfo& ref = *info;
    insert(std::move(info));
    return TypeBuilder<T>(ref);
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  const TypeInfo* typeOf(const Component& c) const { return find(std::type_index(typeid(c))); }
  std::unique_ptr<Component> create(std::string_view name) const;
  const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

  /// How names of `kind` are checked; each returns "" when the name exists, else what is wrong.
  using NameCheck = std::function<std::string(Engine&, const std::string&)>;
  void setNameCheck(ContentName kind, NameCheck check) { nameChecks_[static_cast<int>(kind)] = std::move(check); }
  /// "" when `name` exists (or nothing checks names of that kind here), else what is wrong.
  std::string nameProblem(ContentName kind, Engine& engine, const std::string& name) const;

  /// Calls operation `op` on `target`. A missing operation or an argument of the wrong kind is
  /// logged and nothing runs; returns whether it ran.
  bool invoke(Component& target, std::string_view op, const ArgValue& arg, Log& log) const;

 private:
  void insert(std::unique_ptr<TypeInfo> info);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  NameCheck nameChecks_[5];
};


/// Runs each call; a call whose target is gone, or whose operation does not fit, logs one line.
void runOperationCalls(const std::vector<OperationCall>& calls, const Registry& registry, Log& log);
/// Runs a call with an argument that replaces the stored one (slider values, toggle states).
void runOperationCalls(const std::vector<OperationCall>& calls, const Registry& registry, Log& log, const Json& argOverride);

}  // namespace og
