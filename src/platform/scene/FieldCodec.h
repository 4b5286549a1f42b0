#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/ObjectRef.h"

namespace rwd {

// Collects what a scene file's fields leave for later: object references by name, which the
// loader resolves once every object of the scene exists.
struct FieldContext {
  struct PendingRef {
    ObjectRef* target;
    std::string name;
    std::string file;  // file and JSON path of the field, for the error message
    std::string path;
  };
  std::vector<PendingRef> refs;
  std::string file;  // file whose field is being read (a scene or a prefab)
  std::string path;  // JSON path of the field being read
};

// Reads a scene value of type T from JSON. Specialisations below cover the types that
// behaviours use; an unsupported member type is a compile error.
template <class T>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static bool read(const nlohmann::json& v, bool& out, FieldContext&, std::string& err) {
    if (!v.is_boolean()) return err = "expected true or false", false;
    out = v.get<bool>();
    return true;
  }
};

template <>
struct FieldCodec<int> {
  static bool read(const nlohmann::json& v, int& out, FieldContext&, std::string& err) {
    if (!v.is_number_integer()) return err = "expected a whole number", false;
    // A number above the signed 64-bit range is held unsigned and would wrap when read signed.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
      return err = "number out of range", false;
    auto n = v.get<long long>();
    if (n < INT32_MIN || n > INT32_MAX) return err = "number out of range", false;
    out = static_cast<int>(n);
    return true;
  }
};

template <>
struct FieldCodec<float> {
  static bool read(const nlohmann::json& v, float& out, FieldContext&, std::string& err) {
    if (!v.is_number()) return err = "expected a number", false;
    out = v.get<float>();
    return true;
  }
};

template <>
struct FieldCodec<double> {
  static bool read(const nlohmann::json& v, double& out, FieldContext&, std::string& err) {
    if (!v.is_number()) return err = "expected a number", false;
    out = v.get<double>();
    return true;
  }
};

template <>
struct FieldCodec<std::string> {
  static bool read(const nlohmann::json& v, std::string& out, FieldContext&, std::string& err) {
    if (!v.is_string()) return err = "expected a string", false;
    out = v.get<std::string>();
    return true;
  }
};

namespace detail {
template <int N>
bool readFloats(const nlohmann::json& v, float* out, std::string& err) {
  if (!v.is_array() || v.size() != N) return err = "expected an array of " + std::to_string(N) + " numbers", false;
  for (int i = 0; i < N; ++i) {
    if (!v[i].is_number()) return err = "expected an array of " + std::to_string(N) + " numbers", false;
    out[i] = v[i].get<float>();
  }
  return true;
}
}  // namespace detail

template <>
struct FieldCodec<glm::vec2> {
  static bool read(const nlohmann::json& v, glm::vec2& out, FieldContext&, std::string& err) {
    return detail::readFloats<2>(v, &out.x, err);
  }
};
template <>
struct FieldCodec<glm::vec3> {
  static bool read(const nlohmann::json& v, glm::vec3& out, FieldContext&, std::string& err) {
    return detail::readFloats<3>(v, &out.x, err);
  }
};
template <>
struct FieldCodec<glm::vec4> {
  static bool read(const nlohmann::json& v, glm::vec4& out, FieldContext&, std::string& err) {
    return detail::readFloats<4>(v, &out.x, err);
  }
};

// A rotation: three Euler angles in degrees [x, y, z] (see SceneObject::eulerToQuat), or a
// quaternion [x, y, z, w].
glm::quat eulerDegreesToQuat(const glm::vec3& euler);
template <>
struct FieldCodec<glm::quat> {
  static bool read(const nlohmann::json& v, glm::quat& out, FieldContext&, std::string& err) {
    float f[4];
    if (v.is_array() && v.size() == 3 && detail::readFloats<3>(v, f, err)) {
      out = eulerDegreesToQuat({f[0], f[1], f[2]});
      return true;
    }
    if (v.is_array() && v.size() == 4 && detail::readFloats<4>(v, f, err)) {
      out = glm::normalize(glm::quat(f[3], f[0], f[1], f[2]));
      return true;
    }
    err = "expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]";
    return false;
  }
};

template <>
struct FieldCodec<ObjectRef> {
  static bool read(const nlohmann::json& v, ObjectRef& out, FieldContext& ctx, std::string& err) {
    if (v.is_null()) {
      out = ObjectRef{};
      return true;
    }
    if (!v.is_string()) return err = "expected the name of a scene object", false;
    ctx.refs.push_back({&out, v.get<std::string>(), ctx.file, ctx.path});
    return true;
  }
};

template <>
struct FieldCodec<nlohmann::json> {
  static bool read(const nlohmann::json& v, nlohmann::json& out, FieldContext&, std::string&) {
    out = v;
    return true;
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool read(const nlohmann::json& v, std::vector<T>& out, FieldContext& ctx, std::string& err) {
    if (!v.is_array()) return err = "expected an array", false;
    std::vector<T> tmp(v.size());
    const std::string base = ctx.path;
    for (std::size_t i = 0; i < v.size(); ++i) {
      ctx.path = base + "/" + std::to_string(i);
      if (!FieldCodec<T>::read(v[i], tmp[i], ctx, err)) return false;
    }
    ctx.path = base;
    out = std::move(tmp);
    return true;
  }
};

}  // namespace rwd
