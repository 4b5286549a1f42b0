/*
 * Ties the keys of scene JSON to members of the mesh renderer, camera, light and environment
 * classes. A member whose JSON needs no special reading is bound by its pointer through field; a
 * colour, a named choice, a mesh or a material goes through custom, whose callback stores the
 * value or returns false with the error text filled in. The colour callbacks all end in
 * readColor3, so they accept the same arrays and report the same message.
 */
#include "platform/render/RenderClasses.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ClassRegistry.h"

namespace rwd {
namespace {

// Colours are written [r, g, b] or [r, g, b, a] in scene files; alpha is dropped here.
bool readColor3(const nlohmann::json& v, glm::vec3& out, std::string& err) {
  // The assignment binds tighter than the comma, so this stores the message and then returns
  // false.
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return err = "expected a colour [r, g, b]", false;
  for (int i = 0; i < 3; ++i) {
    // Components are stored as they pass, so [0.2, "x", 0] fails with out.x already set to 0.2.
    if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) return err = "expected a colour [r, g, b]", false;
    out[i] = v[i].get<float>();
  }
  return true;
}

bool readColor4(const nlohmann::json& v, glm::vec4& out, std::string& err) {
  // Reading into a local first leaves `out` untouched when the colour is rejected.
  glm::vec3 rgb;
  if (!readColor3(v, rgb, err)) return false;
  // An alpha that is absent or not a number becomes 1, so [0.2, 0.4, 0.6] is opaque.
  out = glm::vec4(rgb, v.size() == 4 && v[3].is_number() ? v[3].get<float>() : 1.f);
  return true;
}

// Makes the custom callback for one vec3 colour member. The lambda captures the member pointer by
// value, so it stays valid after this function returns, and T is deduced from the pointer.
template <class T>
auto color3(glm::vec3 T::*member) {
  return [member](T& t, const nlohmann::json& v, FieldContext&, std::string& err) { return readColor3(v, t.*member, err); };
}

}  // namespace

void registerRenderClasses(ClassRegistry& registry) {
  registry.add<MeshRenderer>("MeshRenderer", [](ClassBuilder<MeshRenderer>& c) {
    c.custom("mesh", [](MeshRenderer& r, const nlohmann::json& v, FieldContext&, std::string& err) {
      return r.setMeshDescription(v, err);
    });
    c.custom("material", [](MeshRenderer& r, const nlohmann::json& v, FieldContext&, std::string& err) {
      return Material::fromJson(v, r.material(), err);
    });
    c.field("meshOffset", &MeshRenderer::meshOffset);
    c.field("meshRotation", &MeshRenderer::meshRotation);
    c.field("meshScale", &MeshRenderer::meshScale);
    c.field("castShadows", &MeshRenderer::castShadows);
  });
  registry.add<Camera>("Camera", [](ClassBuilder<Camera>& c) {
    c.field("fieldOfView", &Camera::fieldOfView);
    c.field("minAspect", &Camera::minAspect);
    c.field("nearClipPlane", &Camera::nearClipPlane);
    c.field("farClipPlane", &Camera::farClipPlane);
    // Read with readColor4, as this colour keeps its alpha.
    c.custom("backgroundColor", [](Camera& cam, const nlohmann::json& v, FieldContext&, std::string& err) {
      return readColor4(v, cam.backgroundColor, err);
    });
    c.field("drawSky", &Camera::drawSky);
  });
  registry.add<Light>("Light", [](ClassBuilder<Light>& c) {
    c.custom("type", [](Light& l, const nlohmann::json& v, FieldContext&, std::string& err) {
      // The string test must come first, because get<std::string>() throws on any other JSON type.
      if (v.is_string() && Light::typeByName(v.get<std::string>(), l.type)) return true;
      return err = "expected \"Directional\", \"Spot\" or \"Point\"", false;
    });
    c.custom("color", color3(&Light::color));
    c.field("intensity", &Light::intensity);
    c.field("range", &Light::range);
    c.field("spotAngle", &Light::spotAngle);
    c.field("shadows", &Light::shadows);
  });
  registry.add<Environment>("Environment", [](ClassBuilder<Environment>& c) {
    c.custom("ambientColor", color3(&Environment::ambientColor));
    c.custom("fog", [](Environment& e, const nlohmann::json& v, FieldContext&, std::string& err) {
      if (v.is_string() && Environment::fogByName(v.get<std::string>(), e.fog)) return true;
      return err = "expected \"None\", \"Linear\", \"Exponential\" or \"ExponentialSquared\"", false;
    });
    c.custom("fogColor", color3(&Environment::fogColor));
    c.field("fogStart", &Environment::fogStart);
    c.field("fogEnd", &Environment::fogEnd);
    c.field("fogDensity", &Environment::fogDensity);
    c.custom("skyColor", color3(&Environment::skyColor));
    c.custom("horizonColor", color3(&Environment::horizonColor));
    c.custom("groundColor", color3(&Environment::groundColor));
    c.field("shadowDistance", &Environment::shadowDistance);
  });
}

}  // namespace rwd
