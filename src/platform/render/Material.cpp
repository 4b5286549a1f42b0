/*
 * Translates between shader names and kinds, and reads a material from JSON. Parsing fills a local
 * material and hands it over only after every key has passed, so bad data leaves the caller's
 * material as it was.
 */
#include "platform/render/Material.h"

#include <cmath>

namespace rwd {

// Matching is exact, case included: "diffuse" is unknown. The output is written only on a match,
// which lets setShader() pass its own field.
bool Material::shaderByName(std::string_view name, ShaderKind& out) {
  if (name == "Diffuse")
    out = ShaderKind::Diffuse;
  else if (name == "Self-Illumin/Diffuse")
    out = ShaderKind::SelfIlluminDiffuse;
  else if (name == "Transparent/Diffuse")
    out = ShaderKind::TransparentDiffuse;
  else if (name == "Particles/Additive")
    out = ShaderKind::Glow;
  else
    return false;
  return true;
}

const char* Material::shaderName(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::SelfIlluminDiffuse:
      return "Self-Illumin/Diffuse";
    case ShaderKind::TransparentDiffuse:
      return "Transparent/Diffuse";
    case ShaderKind::Glow:
      return "Particles/Additive";
    default:
      return "Diffuse";
  }
}

bool Material::setShader(std::string_view name) { return shaderByName(name, shader); }

bool Material::fromJson(const nlohmann::json& value, Material& out, std::string& error) {
  // The comma expression stores the message, then returns false.
  if (!value.is_object()) return error = "expected a material {\"texture\", \"color\", \"shader\"}", false;
  // Keys left out keep these defaults, so {} is valid and gives an untextured white Diffuse
  // material.
  Material m;
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    if (key == "texture") {
      if (!v.is_string()) return error = "/texture: expected a texture name", false;
      m.texture = v.get<std::string>();
    } else if (key == "color") {
      if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return error = "/color: expected [r, g, b] or [r, g, b, a]", false;
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>()))
          return error = "/color: expected [r, g, b] or [r, g, b, a]", false;
        m.color[static_cast<int>(i)] = v[i].get<float>();
      }
      if (v.size() == 3) m.color.a = 1.f;
    } else if (key == "shader") {
      // The type test must come first, since get<std::string>() throws on a value that is not a
      // string.
      if (!v.is_string() || !shaderByName(v.get<std::string>(), m.shader))
        return error = "/shader: unknown shader (expected \"Diffuse\", \"Self-Illumin/Diffuse\", \"Transparent/Diffuse\" or "
                       "\"Particles/Additive\")",
               false;
    } else {
      // A misspelt key fails instead of being skipped: "colour" reports "/colour: unknown material
      // value".
      return error = "/" + key + ": unknown material value", false;
    }
  }
  out = std::move(m);
  return true;
}

}  // namespace rwd
