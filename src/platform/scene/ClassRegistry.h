#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/SharedValueCodec.h"

namespace rwd {

// Which hooks a class overrides; the scene calls only these.
enum HookBits : std::uint32_t {
  kHookFrame = 1u << 0,
  kHookPhysics = 1u << 1,
  kHookCollision = 1u << 2,
  kHookTrigger = 1u << 3,
  kHookGui = 1u << 4,
  kHookSceneLoaded = 1u << 5,
};

// A scene value of a class: set from a scene file by name.
struct FieldInfo {
  std::string name;
  // Parses `value` into the field of `target`; on failure fills `error` and returns false.
  std::function<bool(Behaviour& target, const nlohmann::json& value, FieldContext& ctx, std::string& error)> set;
};

// A shared game value of a class: one of its static members, which live for the whole process and
// keep their values across scene changes (see platform/scene/SharedState.h).
struct SharedValueInfo {
  std::string key;  // "Class.field", the key of the --state-out dump
  // Puts the value back to the one it held when it was first registered in this process.
  std::function<void()> reset;
  // The value as the state dump writes it (see SharedValueCodec.h).
  std::function<nlohmann::json()> json;
};

// An object a class finds by name in the scene it lives in and cannot work without.
struct SceneNeed {
  std::string object;     // the object's name
  std::string role;       // what it is for, as a problem report names it ("the pause button")
  std::string component;  // a component class the object must carry ("ScreenWidget"); empty: none
};

// Everything the engine knows about a registered class.
struct ClassInfo {
  std::string name;
  // Empty for a class that only holds shared values (ClassRegistry::addValues).
  std::function<std::unique_ptr<Behaviour>()> create;
  std::uint32_t hooks = 0;
  // Execution order of the frame hooks: lower runs first; ties run in creation order.
  int order = 0;
  std::vector<FieldInfo> fields;
  std::map<std::string, std::function<void(Behaviour&, const std::any&)>, std::less<>> handlers;
  std::vector<SharedValueInfo> shared;
  // Prefabs the class cannot work without: a scene that holds the class is refused at load when
  // one of them is missing or cannot be built.
  std::vector<std::string> requiredPrefabs;
  // The objects its scene must hold, declared with the class: the class looks them up by these
  // names, the scene manager reports one that is missing as the class comes to life (an error
  // naming the scene, the object and the class) and the level check lists it.
  std::vector<SceneNeed> needs;
  const FieldInfo* field(std::string_view n) const;
};

// Declares a class to the registry: its scene values, its named handlers and its order.
template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}
  // A scene value held in a member of the class or of a base class; its type picks the JSON
  // codec (see FieldCodec.h).
  template <class M, class Owner>
  ClassBuilder& field(std::string name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>, "a scene value is a member of the class or of a base of it");
    info_.fields.push_back(
        FieldInfo{std::move(name), [member](Behaviour& b, const nlohmann::json& v, FieldContext& ctx, std::string& err) {
                    return FieldCodec<M>::read(v, static_cast<T&>(b).*member, ctx, err);
                  }});
    return *this;
  }
  // A scene value with a parser of its own: fn(T&, json, ctx, error) -> bool.
  template <class F>
  ClassBuilder& custom(std::string name, F fn) {
    info_.fields.push_back(FieldInfo{std::move(name), [fn](Behaviour& b, const nlohmann::json& v, FieldContext& ctx,
                                                           std::string& err) { return fn(static_cast<T&>(b), v, ctx, err); }});
    return *this;
  }
  // A handler that call-by-name can reach: void T::fn() or void T::fn(const std::any&).
  template <class F>
  ClassBuilder& handler(std::string name, F fn) {
    if constexpr (std::is_invocable_v<F, T&, const std::any&>) {
      info_.handlers[std::move(name)] = [fn](Behaviour& b, const std::any& a) { std::invoke(fn, static_cast<T&>(b), a); };
    } else {
      info_.handlers[std::move(name)] = [fn](Behaviour& b, const std::any&) { std::invoke(fn, static_cast<T&>(b)); };
    }
    return *this;
  }
  // A prefab that every scene holding this class must be able to build (see ClassInfo).
  ClassBuilder& requiresPrefab(std::string prefab) {
    info_.requiredPrefabs.push_back(std::move(prefab));
    return *this;
  }
  // An object of the scene this class needs (see ClassInfo::needs); with `component`, it must
  // carry a component of that class.
  ClassBuilder& needs(std::string object, std::string role, std::string component = {}) {
    info_.needs.push_back(SceneNeed{std::move(object), std::move(role), std::move(component)});
    return *this;
  }
  ClassBuilder& order(int o) {
    info_.order = o;
    return *this;
  }
  // A shared game value held in a static member of the class, dumped as "Class.name". Its
  // initial value is the one it holds when it is first registered in this process: the game
  // registers its classes at start-up, before any of its code has run.
  template <class V>
  ClassBuilder& shared(std::string name, V* value) {
    const V& initial = initialValue(value);
    info_.shared.push_back(SharedValueInfo{info_.name + "." + name, [value, &initial] { *value = initial; },
                                           [value] { return SharedValueCodec<V>::write(*value); }});
    return *this;
  }

 private:
  // A copy of *value taken the first time it is asked for; later registries of the same process
  // (tests build many) reset to that copy too, not to what an earlier run left behind.
  template <class V>
  static const V& initialValue(V* value) {
    static std::map<const V*, V> initials;
    return initials.try_emplace(value, *value).first->second;
  }
  ClassInfo& info_;
};

// Execution orders named by the game's frame rules.
namespace order {
constexpr int kWaypointFlight = -300;
constexpr int kFollowCamera = -200;
constexpr int kSkipConsumer = -100;
constexpr int kDefault = 0;
constexpr int kLevelController = 1000;
}  // namespace order

// The table of classes that scene files may name. Each class joins once, with
// `registry.add<T>("name", [](ClassBuilder<T>& c) { c.field(...); })`.
class ClassRegistry {
 public:
  template <class T, class Describe>
  void add(std::string name, Describe describe) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->create = [] { return std::unique_ptr<Behaviour>(new T()); };
    info->hooks = hooksOf<T>();
    ClassBuilder<T> b(*info);
    describe(b);
    byType_[typeKey<T>()] = insert(std::move(info));
  }
  template <class T>
  void add(std::string name) {
    add<T>(std::move(name), [](ClassBuilder<T>&) {});
  }
  // A class that holds shared values only (describe calls c.shared only): its values join the
  // state dump and the reset, yet scene files cannot name it and find() does not see it, as
  // before it had behaviour of its own. A later add<T> of the same name makes it loadable.
  template <class T, class Describe>
  void addValues(std::string name, Describe describe) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    ClassBuilder<T> b(*info);
    describe(b);
    valueHolders_[std::move(name)] = std::move(info);
  }
  const ClassInfo* find(std::string_view name) const;
  // The class info of T, registered under any name; null when T never joined.
  template <class T>
  const ClassInfo* infoOf() const {
    auto it = byType_.find(typeKey<T>());
    return it == byType_.end() ? nullptr : it->second;
  }
  std::vector<std::string> names() const;
  // Class names registered more than once (each name once, in the order they came twice): the
  // second registration replaced the first, which is a fault of the registering code.
  const std::vector<std::string>& duplicates() const { return duplicates_; }
  // Every shared value of the registered classes, loadable or not, in class-name order.
  std::vector<const SharedValueInfo*> sharedValues() const;

 private:
  template <class T>
  static const void* typeKey() {
    static const char key = 0;
    return &key;
  }
  template <class T>
  static std::uint32_t hooksOf() {
    std::uint32_t h = 0;
    if (!std::is_same_v<decltype(&T::onFrame), void (Behaviour::*)()>) h |= kHookFrame;
    if (!std::is_same_v<decltype(&T::onPhysicsStep), void (Behaviour::*)()>) h |= kHookPhysics;
    if (!std::is_same_v<decltype(&T::onCollision), void (Behaviour::*)(const Collision&)>) h |= kHookCollision;
    if (!std::is_same_v<decltype(&T::onTrigger), void (Behaviour::*)(Collider&)>) h |= kHookTrigger;
    if (!std::is_same_v<decltype(&T::onGui), void (Behaviour::*)()>) h |= kHookGui;
    if (!std::is_same_v<decltype(&T::onSceneLoaded), void (Behaviour::*)()>) h |= kHookSceneLoaded;
    return h;
  }
  // Stores the class, replacing an earlier one of the same name; returns the stored info.
  const ClassInfo* insert(std::unique_ptr<ClassInfo> info);
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes_;
  std::map<const void*, const ClassInfo*> byType_;
  // Classes registered with addValues, kept apart so that scenes cannot load them.
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> valueHolders_;
  std::vector<std::string> duplicates_;
};

}  // namespace rwd
