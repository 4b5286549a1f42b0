#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/render/MeshData.h"

namespace rwd {

// Meshes built from JSON descriptions, shared by description: 300 identical boxes in a scene
// hold one MeshData and so one GPU mesh. Lives for the process, like the scene files it serves.
class MeshCache {
 public:
  // The cache that MeshRenderer's scene value uses.
  static MeshCache& shared();
  // The mesh of a description, built on first use; null with `error` set when it is bad.
  std::shared_ptr<const MeshData> get(const nlohmann::json& description, std::string& error);
  // Number of distinct meshes held.
  std::size_t size() const { return meshes_.size(); }
  // Forgets every mesh (renderers drop their GPU copies once no object uses them).
  void clear() { meshes_.clear(); }

 private:
  std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> meshes_;
};

}  // namespace rwd
