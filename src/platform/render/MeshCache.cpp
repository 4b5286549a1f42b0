#include "platform/render/MeshCache.h"

#include "platform/render/MeshBuilder.h"

namespace rwd {

MeshCache& MeshCache::shared() {
  static MeshCache cache;
  return cache;
}

std::shared_ptr<const MeshData> MeshCache::get(const nlohmann::json& description, std::string& error) {
  // nlohmann's objects keep their keys sorted, so equal descriptions dump to equal keys. Bad
  // UTF-8 in a code-built description is replaced rather than thrown.
  std::string key = description.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
  auto mesh = std::make_shared<MeshData>();
  if (!MeshBuilder::fromJson(description, *mesh, error)) return nullptr;
  std::shared_ptr<const MeshData> shared = std::move(mesh);
  meshes_.emplace(std::move(key), shared);
  return shared;
}

}  // namespace rwd
