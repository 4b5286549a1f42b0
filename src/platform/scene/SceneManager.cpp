/*
 * Keeps one active scene and one persistent scene, and carries their behaviours from creation to
 * destruction. A behaviour goes from toCreate_ through create() into incoming_ and toStart_, and
 * mergeNew() sorts it into live_, which the hook passes walk. Scene changes and destruction are
 * both deferred: load() only notes a name for applyPending(), and scheduleDestroy() queues objects
 * for endFrame(). The lists hold raw pointers into the scenes, so compact() has to run after
 * objects are marked destroyed and before their memory goes.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/log/Log.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/time/Routines.h"

namespace rwd {

namespace {
// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char above 127 can be.
std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
bool behaviourGone(const Behaviour* b) { return b->object().destroyed(); }
}  // namespace

// loader_ is built from the member assetsDir_, since the parameter has been moved from by then;
// the member must therefore stay declared ahead of loader_. engine.registry has to be set already.
SceneManager::SceneManager(Engine& engine, std::string assetsDir)
    : engine_(engine), assetsDir_(std::move(assetsDir)), loader_(*engine.registry, assetsDir_) {
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", *this);
  scanScenes();
}

SceneManager::~SceneManager() { shutdown(); }

// Maps lower-case names to the spelling on disk, so "Level1.json" is stored as "level1" ->
// "Level1". A missing directory sets ec and leaves the map empty instead of throwing.
void SceneManager::scanScenes() {
  sceneFiles_.clear();
  std::error_code ec;
  const auto dir = std::filesystem::path(assetsDir_) / "scenes";
  for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const auto& p = it->path();
    if (p.extension() != ".json") continue;
    const std::string stem = p.stem().string();
    // Two files differing only in case would make a request ambiguous; the first one wins.
    sceneFiles_.emplace(lower(stem), stem);
  }
}

// Returns the spelling on disk, which build() needs for the file path; an empty string means no
// such scene.
std::string SceneManager::resolve(std::string_view name) const {
  auto it = sceneFiles_.find(lower(name));
  return it == sceneFiles_.end() ? std::string{} : it->second;
}

const std::string& SceneManager::activeName() const {
  static const std::string none;
  return active_ ? active_->name() : none;
}

// Only records the request, so the caller's scene stays alive until applyPending(). The last known
// name wins; an unknown one leaves an earlier pending request in place.
void SceneManager::load(std::string_view name) {
  requests_.emplace_back(name);
  const std::string canonical = resolve(name);
  if (canonical.empty()) {
    Log::info("Scene request \"" + std::string(name) + "\": no such scene, staying on \"" + activeName() + "\"");
    return;
  }
  Log::info("Scene request \"" + std::string(name) + "\": loading \"" + canonical + "\"");
  pending_ = canonical;
}

void SceneManager::reload() {
  if (!active_) return;
  load(active_->name());
}

// A child is detached first, or it would still go with its old parent's subtree.
void SceneManager::dontDestroyOnLoad(SceneObject* o) {
  if (!o || o->destroyed()) return;
  if (o->scene() == persistent_.get()) return;
  if (o->parent()) o->setParent(nullptr, true);
  persistent_->adopt(*o->scene(), o);
}

SceneObject* SceneManager::find(std::string_view name) const {
  if (active_) {
    if (auto* o = active_->find(name)) return o;
  }
  return persistent_->find(name);
}

SceneObject* SceneManager::findIncludingHidden(std::string_view name) const {
  if (active_) {
    if (auto* o = active_->findIncludingHidden(name)) return o;
  }
  return persistent_->findIncludingHidden(name);
}

// Setting toCreate_ aside and raising building_ makes behaviourAdded() queue just this prefab's
// behaviours. Their onCreate is thereby held back until the whole copy exists and has its position
// and rotation. Null is returned when no scene is active or the prefab fails.
SceneObject* SceneManager::instantiate(std::string_view prefab, const glm::vec3& position, const glm::quat& rotation) {
  if (!active_) return nullptr;
  std::vector<Behaviour*> saved;
  saved.swap(toCreate_);
  const bool wasBuilding = building_;
  building_ = true;
  std::string error;
  SceneObject* root = loader_.instantiate(prefab, *active_, error);
  building_ = wasBuilding;
  std::vector<Behaviour*> made;
  made.swap(toCreate_);
  toCreate_.swap(saved);
  if (!root) {
    Log::error("Cannot create \"" + std::string(prefab) + "\": " + error);
    return nullptr;
  }
  root->setPosition(position);
  root->setRotation(rotation);
  if (building_) {
    // Created while a scene is being built: join that scene's creation pass.
    toCreate_.insert(toCreate_.end(), made.begin(), made.end());
  } else {
    createAll(made);
  }
  return root;
}

// seq_ records the order of adding and breaks ties in mergeNew(). A behaviour on an inactive
// object is left uncreated here; objectActivated() picks it up later.
void SceneManager::behaviourAdded(Behaviour& b) {
  b.seq_ = ++seq_;
  if (building_) {
    toCreate_.push_back(&b);
  } else if (b.object().activeInHierarchy()) {
    create(b);
  }
}

// Hidden objects satisfy a need too, and a need without a component asks only that the object
// exists.
std::vector<std::string> SceneManager::unmetNeeds(const Scene& scene, const ClassInfo& info) {
  std::vector<std::string> out;
  for (const SceneNeed& n : info.needs) {
    const SceneObject* o = scene.findIncludingHidden(n.object);
    if (!o) {
      out.push_back(n.object + ": missing (" + n.role + ")");
      continue;
    }
    if (n.component.empty()) continue;
    bool found = false;
    for (const auto& c : o->components()) found |= c->className() == n.component;
    if (!found) out.push_back(n.object + ": has no " + n.component + " (" + n.role + ")");
  }
  return out;
}

void SceneManager::create(Behaviour& b) {
  if (b.created_ || b.object().destroyed()) return;
  // Set before onCreate, so that activating the object from inside onCreate cannot create the
  // behaviour a second time.
  b.created_ = true;
  // A class's needs are told once a scene, as its first behaviour there comes to life.
  const ClassInfo& info = b.classInfo();
  // Unmet needs are logged but do not stop the creation.
  if (!info.needs.empty() && b.object().scene() && needsChecked_.insert(&info).second) {
    for (const std::string& p : unmetNeeds(*b.object().scene(), info))
      Log::error("scene \"" + b.object().scene()->name() + "\": " + p + ", which " + info.name + " needs");
  }
  b.onCreate();
  incoming_.push_back(&b);
  toStart_.push_back(&b);
}

void SceneManager::createAll(std::vector<Behaviour*>& list) {
  // Index loop: onCreate may add behaviours, which are created on the spot.
  for (std::size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    // Skipped behaviours keep created_ false, which is how objectActivated() finds them once their
    // object is shown.
    if (!b->object().destroyed() && b->object().activeInHierarchy()) create(*b);
  }
}

// Collects first and creates afterwards, because onCreate may change the components and children
// being walked. Inactive branches are left out. While a scene or prefab is being built, the
// creation pass that follows does this work.
void SceneManager::objectActivated(SceneObject& o) {
  if (building_) return;
  std::vector<Behaviour*> list;
  std::vector<SceneObject*> stack{&o};
  while (!stack.empty()) {
    SceneObject* cur = stack.back();
    stack.pop_back();
    if (!cur->activeSelf()) continue;
    for (auto& c : cur->components()) {
      if (!c->created_) list.push_back(c.get());
    }
    // Pushed in reverse so that the first child is popped first: a parent with children A and B is
    // visited as parent, A, A's descendants, B.
    for (auto it = cur->children().rbegin(); it != cur->children().rend(); ++it) stack.push_back(*it);
  }
  createAll(list);
}

void SceneManager::scheduleDestroy(SceneObject* o) {
  if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), o) == pendingDestroy_.end()) pendingDestroy_.push_back(o);
}

// Clearing created_ before onDestroy keeps it from running twice and takes the behaviour out of
// the hook passes. Behaviours that were not created get no onDestroy. Routines are cancelled last,
// so one begun in onDestroy goes as well. Marking the object destroyed is left to the caller.
void SceneManager::objectDestroyed(SceneObject& o) {
  for (auto& c : o.components()) {
    if (c->created_) {
      c->created_ = false;
      c->onDestroy();
    }
    engine_.routines->cancelOwner(c.get());
  }
}

void SceneManager::mergeNew() {
  if (incoming_.empty()) return;
  live_.insert(live_.end(), incoming_.begin(), incoming_.end());
  incoming_.clear();
  // Lower order runs first, then the earlier added: orders 0, 0, -10 with seq_ 1, 2, 3 run as 3,
  // 1, 2.
  std::stable_sort(live_.begin(), live_.end(), [](const Behaviour* a, const Behaviour* b) {
    const int oa = a->classInfo().order, ob = b->classInfo().order;
    return oa != ob ? oa < ob : a->seq_ < b->seq_;
  });
}

// The test reads each behaviour's object, so the objects must still be in memory here.
void SceneManager::compact() {
  auto gone = [](Behaviour* b) { return behaviourGone(b); };
  live_.erase(std::remove_if(live_.begin(), live_.end(), gone), live_.end());
  incoming_.erase(std::remove_if(incoming_.begin(), incoming_.end(), gone), incoming_.end());
  toStart_.erase(std::remove_if(toStart_.begin(), toStart_.end(), gone), toStart_.end());
  toCreate_.erase(std::remove_if(toCreate_.begin(), toCreate_.end(), gone), toCreate_.end());
}

void SceneManager::runStarts() {
  if (toStart_.empty()) return;
  std::vector<Behaviour*> list;
  // Behaviours created by an onStart land in the emptied toStart_ and start on the next call.
  // Those still waiting go back in front of them: if A is disabled and B's onStart creates C, the
  // list becomes A, C.
  list.swap(toStart_);
  std::vector<Behaviour*> waiting;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (b->object().destroyed() || b->started_) continue;
    if (b->isActiveAndEnabled()) {
      b->started_ = true;
      b->onStart();
    } else {
      waiting.push_back(b);  // starts once enabled and shown
    }
  }
  toStart_.insert(toStart_.begin(), waiting.begin(), waiting.end());
}

template <class Fn>
void SceneManager::runHook(std::uint32_t bit, Fn&& fn) {
  mergeNew();
  // Behaviours created during the pass wait for the next one; those destroyed during it are
  // skipped (their objects are removed only at the end of the frame).
  const std::size_t n = live_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = live_[i];
    // created_ is checked as well because objectDestroyed() clears it while the behaviour is still
    // in live_.
    if (!(b->classInfo().hooks & bit) || !b->started_ || !b->created_) continue;
    if (!b->isActiveAndEnabled()) continue;
    fn(*b);
  }
}

void SceneManager::runPhysicsStep() {
  runStarts();
  runHook(kHookPhysics, [](Behaviour& b) { b.onPhysicsStep(); });
}

void SceneManager::runFrame() {
  runStarts();
  runHook(kHookFrame, [](Behaviour& b) { b.onFrame(); });
}

// Starts nothing itself, so a new behaviour is passed over until a physics step or frame has run
// its onStart.
void SceneManager::runGui() {
  runHook(kHookGui, [](Behaviour& b) { b.onGui(); });
}

void SceneManager::deliverCollision(SceneObject& target, const Collision& c) {
  if (target.destroyed() || !target.activeInHierarchy()) return;
  // The size is read again each turn because onCollision may add components. Being created is
  // enough here: a collision can arrive before onStart or at a disabled behaviour.
  for (std::size_t i = 0; i < target.components().size(); ++i) {
    Behaviour* b = target.components()[i].get();
    if (b->created_ && (b->classInfo().hooks & kHookCollision)) b->onCollision(c);
  }
}

void SceneManager::deliverTrigger(SceneObject& target, Collider& other) {
  if (target.destroyed() || !target.activeInHierarchy()) return;
  for (std::size_t i = 0; i < target.components().size(); ++i) {
    Behaviour* b = target.components()[i].get();
    if (b->created_ && (b->classInfo().hooks & kHookTrigger)) b->onTrigger(other);
  }
}

void SceneManager::endFrame() {
  if (pendingDestroy_.empty()) return;
  std::vector<SceneObject*> list;
  // Objects scheduled from within an onDestroy go into the emptied queue and wait for the next
  // call.
  list.swap(pendingDestroy_);
  std::vector<Scene*> touched;
  for (SceneObject* root : list) {
    std::vector<SceneObject*> subtree{root};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
      for (auto* c : subtree[i]->children()) subtree.push_back(c);
    }
    // onDestroy sees the whole subtree still in place; then it goes.
    for (SceneObject* o : subtree) {
      // Skips objects already handled, as when a parent and its child were both queued.
      if (o->destroyed()) continue;
      objectDestroyed(*o);
      o->destroyed_ = true;
    }
    // A surviving parent must not keep a pointer to an object about to be removed.
    if (root->parent()) {
      auto& sib = root->parent()->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
      root->parent_ = nullptr;
    }
    if (std::find(touched.begin(), touched.end(), root->scene()) == touched.end()) touched.push_back(root->scene());
  }
  compact();
  for (Scene* s : touched) s->removeDestroyed();
}

// Builds at once and drops any pending request, but only when the name is known. On failure the
// active scene stays, and the fallback is not tried.
bool SceneManager::loadNow(std::string_view name, std::string& error) {
  const std::string canonical = resolve(name);
  if (canonical.empty()) {
    error = "no scene named \"" + std::string(name) + "\" in " + assetsDir_ + "/scenes";
    return false;
  }
  pending_.clear();
  if (!build(canonical)) {
    error = lastError_;
    return false;
  }
  return true;
}

bool SceneManager::applyPending() {
  if (pending_.empty()) return false;
  const std::string name = pending_;
  // Cleared before building, so that a load() made by the new scene's onCreate is kept for the
  // next call.
  pending_.clear();
  if (build(name)) return true;
  const std::string fallback = resolve(fallback_);
  // Trying the scene that has just failed again would be pointless, so the current one stays.
  if (fallback.empty() || fallback == name) return false;
  Log::error("Scene \"" + name + "\" cannot be shown; going to \"" + fallback + "\" instead");
  return build(fallback);
}

// The new scene is read and checked in full while the old one is still active, so a failure leaves
// the old one untouched. Only then is the old scene destroyed and the new one's behaviours
// created.
bool SceneManager::build(const std::string& name) {
  auto fresh = std::make_unique<Scene>(name, *this);
  std::vector<Behaviour*> saved;
  saved.swap(toCreate_);
  building_ = true;
  std::string error;
  const std::string file = assetsDir_ + "/scenes/" + name + ".json";
  std::vector<SceneLoader::PrefabNeed> needs;
  bool ok = loader_.loadScene(file, *fresh, error, &needs);
  // A scene whose components cannot work without a prefab is refused like a broken file when
  // that prefab cannot be built; the trial copy and its behaviours are dropped unseen.
  for (std::size_t i = 0; ok && i < needs.size(); ++i) {
    const SceneLoader::PrefabNeed& n = needs[i];
    const std::size_t mark = toCreate_.size();
    std::string perr;
    const bool built = loader_.tryPrefab(n.prefab, *fresh, perr);
    // Drops the pointers to the trial copy, which tryPrefab() has taken back: with 12 queued and 3
    // added by the trial, the list returns to 12.
    toCreate_.resize(mark);
    if (!built) {
      ok = false;
      error = n.where + ": " + n.className + " needs the prefab \"" + n.prefab + "\", which cannot be built: " + perr;
    }
  }
  // Lowered before createAll(), so behaviours added by an onCreate are created on the spot.
  building_ = false;
  std::vector<Behaviour*> made;
  made.swap(toCreate_);
  toCreate_.swap(saved);
  if (!ok) {
    lastError_ = error;
    Log::error("Scene \"" + name + "\" not loaded: " + error);
    for (auto& o : fresh->objects_) o->destroyed_ = true;  // nothing was created: no hooks run
    compact();
    fresh.reset();
    return false;
  }
  if (active_) {
    for (auto& o : active_->objects_) {
      if (!o->destroyed()) {
        objectDestroyed(*o);
        o->destroyed_ = true;
      }
    }
    // Objects queued for destruction in the old scene go with it.
    pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                         [this](SceneObject* o) { return o->scene() == active_.get(); }),
                          pendingDestroy_.end());
    compact();
    active_.reset();
  }
  // Called on the first load too, and while no scene is active: activeName() is empty and find()
  // sees only persistent objects.
  if (onSceneDiscarded) onSceneDiscarded();
  needsChecked_.clear();
  // Must precede createAll(), so that find() and instantiate() called from onCreate work on the
  // new scene.
  active_ = std::move(fresh);
  createAll(made);
  mergeNew();
  // Persistent behaviours are in live_ as well and are told of each new scene. Neither a started
  // nor an enabled behaviour is required.
  for (std::size_t i = 0; i < live_.size(); ++i) {
    Behaviour* b = live_[i];
    if ((b->classInfo().hooks & kHookSceneLoaded) && !b->object().destroyed()) b->onSceneLoaded();
  }
  if (onSceneActivated) onSceneActivated(name);
  return true;
}

// The active scene's behaviours get onDestroy while the persistent ones are still in place. A
// fresh, empty persistent scene is left behind, so the destructor can call this again after an
// explicit shutdown. engine_.routines must still exist while there are behaviours to destroy.
void SceneManager::shutdown() {
  pending_.clear();
  pendingDestroy_.clear();
  if (active_) {
    for (auto& o : active_->objects_) {
      if (!o->destroyed()) {
        objectDestroyed(*o);
        o->destroyed_ = true;
      }
    }
  }
  for (auto& o : persistent_->objects_) {
    if (!o->destroyed()) {
      objectDestroyed(*o);
      o->destroyed_ = true;
    }
  }
  compact();
  active_.reset();
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", *this);
}

// Counts created behaviours, disabled ones included; destroyed ones drop out at the next
// compact().
std::uint64_t SceneManager::behaviourCount() const { return live_.size() + incoming_.size(); }

}  // namespace rwd
