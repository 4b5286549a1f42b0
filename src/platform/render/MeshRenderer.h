#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/scene/Behaviour.h"

namespace rwd {

// Draws a mesh with a material at its object's transform (scene class "MeshRenderer").
// Scene values: "mesh" (a MeshBuilder JSON description, shared through MeshCache), "material"
// ({"texture", "color", "shader"}), "meshOffset" [x,y,z], "meshRotation" (degrees or
// quaternion), "meshScale" [x,y,z], "castShadows" (true). Works without any GPU: headless runs
// hold the CPU mesh only and the renderer uploads it the first time it draws it.
class MeshRenderer : public Behaviour {
 public:
  // The mesh drawn; null draws nothing.
  const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
  // Replaces the mesh (game code builds aircraft with MeshBuilder and hands them over here).
  void setMesh(std::shared_ptr<const MeshData> mesh) { mesh_ = std::move(mesh); }
  // Replaces the mesh with the shared one of a description; false with `error` when it is bad.
  bool setMeshDescription(const nlohmann::json& description, std::string& error);
  // This object's own material; changes (texture, colour, shader) show from the next frame.
  Material& material() { return material_; }
  const Material& material() const { return material_; }
  // Shorthands for the run-time changes the game makes to markers.
  void setTexture(std::string name) { material_.texture = std::move(name); }
  void setColor(const glm::vec4& c) { material_.color = c; }
  // The mesh's placement inside its object: offset, then rotation, then scale.
  glm::mat4 meshMatrix() const;
  // Object world matrix times meshMatrix(): where the renderer draws the mesh.
  glm::mat4 drawMatrix() const;

  glm::vec3 meshOffset{0.f};                   // mesh origin in the object's space
  glm::quat meshRotation{1.f, 0.f, 0.f, 0.f};  // mesh turn in the object's space
  glm::vec3 meshScale{1.f};                    // mesh scale in the object's space
  bool castShadows = true;                     // drawn into the sun's shadow map (flat ground needs not)

 private:
  std::shared_ptr<const MeshData> mesh_;
  Material material_;
};

}  // namespace rwd
