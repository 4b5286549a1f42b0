#include "platform/scene/ClassRegistry.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

namespace rwd {

const FieldInfo* ClassInfo::field(std::string_view n) const {
  for (auto& f : fields) {
    if (f.name == n) return &f;
  }
  return nullptr;
}

const ClassInfo* ClassRegistry::insert(std::unique_ptr<ClassInfo> info) {
  auto& slot = classes_[info->name];
  if (slot && std::find(duplicates_.begin(), duplicates_.end(), info->name) == duplicates_.end())
    duplicates_.push_back(info->name);
  slot = std::move(info);
  return slot.get();
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ClassRegistry::names() const {
  std::vector<std::string> out;
  for (auto& [n, _] : classes_) out.push_back(n);
  return out;
}

std::vector<const SharedValueInfo*> ClassRegistry::sharedValues() const {
  std::vector<const SharedValueInfo*> out;
  auto collect = [&out](const ClassInfo& info) {
    for (const SharedValueInfo& v : info.shared) out.push_back(&v);
  };
  for (auto& [n, info] : classes_) collect(*info);
  for (auto& [n, info] : valueHolders_) {
    // A class that became loadable under the same name carries its values there.
    if (!classes_.count(n)) collect(*info);
  }
  return out;
}

glm::quat eulerDegreesToQuat(const glm::vec3& e) {
  // Yaw about y, then pitch about x, then roll about z, as a level designer reads the angles:
  // q = qy * qx * qz.
  const glm::vec3 r = glm::radians(e);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

}  // namespace rwd
