#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/scene/ObjectRef.h"

namespace rwd {

// Writes a shared game value for the state dump. Numbers, flags, texts and lists of texts are
// written as JSON writes them; the specialisations below cover the rest. A type that JSON cannot
// write and that has no specialisation (one next to its own type, for the types of higher
// modules) is a compile error at its registration.
template <class T>
struct SharedValueCodec {
  static nlohmann::json write(const T& v) { return v; }
};

// Vectors as [x, y, z].
template <>
struct SharedValueCodec<glm::vec3> {
  static nlohmann::json write(const glm::vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
};

// Rotations as [x, y, z, w].
template <>
struct SharedValueCodec<glm::quat> {
  static nlohmann::json write(const glm::quat& q) { return nlohmann::json::array({q.x, q.y, q.z, q.w}); }
};

// Object references as the object's name, or null once it is gone.
template <>
struct SharedValueCodec<ObjectRef> {
  static nlohmann::json write(const ObjectRef& r);
};

// Instance pointers as true or null: the target is not followed, so the dump does not depend on
// it being alive.
template <class T>
struct SharedValueCodec<T*> {
  static nlohmann::json write(T* const& p) { return p ? nlohmann::json(true) : nlohmann::json(nullptr); }
};

// Missing texts as null.
template <>
struct SharedValueCodec<std::optional<std::string>> {
  static nlohmann::json write(const std::optional<std::string>& s) { return s ? nlohmann::json(*s) : nlohmann::json(nullptr); }
};

}  // namespace rwd
