/*
 * Owns a scene's objects in one list, kept in the order they were added, while parent and child
 * links are plain pointers into it. Lookups walk that list, so the earliest match wins when names
 * or tags repeat. Destroying goes through the manager, and removeDestroyed() later frees whatever
 * is marked.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/SceneManager.h"

namespace rwd {

Scene::Scene(std::string name, SceneManager& manager) : name_(std::move(name)), manager_(&manager) {}

Scene::~Scene() {
  // Behaviours see onDestroy while every object of the scene still exists.
  for (auto& o : objects_) {
    if (!o->destroyed_) {
      // Marked before the manager is told, so the object already counts as destroyed during that
      // call.
      o->destroyed_ = true;
      manager_->objectDestroyed(*o);
    }
  }
  objects_.clear();
}

Engine& Scene::engine() const { return manager_->engine(); }

SceneObject* Scene::createObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(this, std::move(name)));
  SceneObject* o = objects_.back().get();
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  }
  return o;
}

SceneObject* Scene::find(std::string_view name) const {
  for (auto& o : objects_) {
    if (o->name_ == name && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

SceneObject* Scene::findIncludingHidden(std::string_view name) const {
  for (auto& o : objects_) {
    if (o->name_ == name && !o->destroyed_) return o.get();
  }
  return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
  for (auto& o : objects_) {
    if (o->tag_ == tag && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_) {
    if (o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
  }
  return out;
}

void Scene::destroy(SceneObject* o) {
  if (!o || o->scene_ != this) return;
  manager_->scheduleDestroy(o);
}

void Scene::adopt(Scene& from, SceneObject* root) {
  // The list grows while it is walked, hence the index: parents come before their children, and
  // the moved objects keep that order here. Only ownership moves, so pointers to the objects stay
  // valid.
  std::vector<SceneObject*> subtree{root};
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    for (auto* c : subtree[i]->children_) subtree.push_back(c);
  }
  for (auto* o : subtree) {
    auto it = std::find_if(from.objects_.begin(), from.objects_.end(), [o](auto& p) { return p.get() == o; });
    // An object that the other scene does not own is left where it is.
    if (it == from.objects_.end()) continue;
    objects_.push_back(std::move(*it));
    from.objects_.erase(it);
    o->scene_ = this;
  }
}

// Drops the objects from index `first` on without telling the manager; with five objects and
// `first` 3, the last two go.
void Scene::discardFrom(std::size_t first) {
  for (std::size_t i = first; i < objects_.size(); ++i) {
    SceneObject* o = objects_[i].get();
    o->destroyed_ = true;
    // A parent that stays must forget the child before it is freed. A parent already marked goes
    // too, so its list needs no care.
    if (o->parent_ && !o->parent_->destroyed_) {
      auto& sib = o->parent_->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
    }
  }
  if (first < objects_.size()) objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(first), objects_.end());
}

void Scene::removeDestroyed() {
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }), objects_.end());
}

}  // namespace rwd
