#include "platform/render/MeshCache.h"

#include <utility>
#include <vector>

#include "platform/render/MeshBuilder.h"

namespace rwd {

MeshCache& MeshCache::shared() {
  static MeshCache cache;
  return cache;
}

namespace {

// Mesh descriptions nest a few merges deep; writing one out as a key recurses once per level,
// so a far deeper one is refused before that (without recursing here either).
constexpr std::size_t kMaxDepth = 64;

bool tooDeep(const nlohmann::json& root) {
  std::vector<std::pair<const nlohmann::json*, std::size_t>> stack{{&root, 1}};
  while (!stack.empty()) {
    auto [j, depth] = stack.back();
    stack.pop_back();
    if (!j->is_structured()) continue;
    if (depth > kMaxDepth) return true;
    for (const auto& child : *j) stack.emplace_back(&child, depth + 1);
  }
  return false;
}

}  // namespace

std::shared_ptr<const MeshData> MeshCache::get(const nlohmann::json& description, std::string& error) {
  if (tooDeep(description)) {
    error = "the mesh description is nested more than " + std::to_string(kMaxDepth) + " levels deep";
    return nullptr;
  }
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
