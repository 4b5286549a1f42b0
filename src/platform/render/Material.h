#pragma once
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace rwd {

// The shaders the game names.
enum class ShaderKind {
  Diffuse,             // "Diffuse": lit by the sun, spot lights and ambient light
  SelfIlluminDiffuse,  // "Self-Illumin/Diffuse": lit, plus the texture's own light (shows at night)
  TransparentDiffuse,  // "Transparent/Diffuse": lit, alpha-blended, drawn after opaque objects
  // "Particles/Additive": a lamp's glow, its colour (times its alpha) added to what lies behind,
  // fading from the centre of the mesh's unit disc in x and z to nothing at its rim; unlit,
  // casting and taking no shadow, drawn with the transparent objects.
  Glow,
};

// How a surface looks: a main texture (by name; empty means plain white), a colour that
// multiplies it, and a shader. Each MeshRenderer owns its own copy, so changing one object's
// material at run time never affects another.
struct Material {
  std::string texture;
  glm::vec4 color{1.f};
  ShaderKind shader = ShaderKind::Diffuse;

  // Picks a shader by the name the game uses; false (shader unchanged) for an unknown name.
  bool setShader(std::string_view name);
  // The game's name of a shader ("Transparent/Diffuse").
  static const char* shaderName(ShaderKind kind);
  // Looks a shader up by name; false for an unknown name.
  static bool shaderByName(std::string_view name, ShaderKind& out);
  // Reads {"texture": s, "color": [r,g,b(,a)], "shader": s}; false with `error` on bad data.
  static bool fromJson(const nlohmann::json& value, Material& out, std::string& error);
};

}  // namespace rwd
