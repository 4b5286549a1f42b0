/*
 * Passes a behaviour's delayed work to the engine's routines, with the behaviour as owner and the
 * clock's precise time as the starting point, and finds named handlers through its class info.
 * engine_ must be set before any of the timing calls, and object_ before scene().
 */
#include "platform/scene/Behaviour.h"

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/time/Routines.h"

namespace rwd {

namespace {
const std::string kUnregistered = "(unregistered)";
}

const std::string& Behaviour::className() const { return class_ ? class_->name : kUnregistered; }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

Scene& Behaviour::scene() const { return *object_->scene(); }

void Behaviour::startRoutine(Routine r) { engine_->routines->start(this, std::move(r), engine_->clock->timePrecise()); }

void Behaviour::after(float seconds, std::function<void()> fn) {
  engine_->routines->after(this, engine_->clock->timePrecise(), seconds, std::move(fn));
}

void Behaviour::invoke(std::string_view handler, float seconds) {
  // Copied because the caller's text may be gone when the delay ends. An unknown name shows only
  // then: call() returns false and nothing runs.
  std::string name(handler);
  engine_->routines->after(
      this, engine_->clock->timePrecise(), seconds, [this, name] { call(name); }, name);
}

void Behaviour::cancelInvoke(std::string_view handler) { engine_->routines->cancel(this, handler); }

bool Behaviour::isInvoking(std::string_view handler) const { return engine_->routines->pending(this, handler); }

bool Behaviour::call(std::string_view handler, const std::any& arg) {
  if (!class_) return false;
  auto it = class_->handlers.find(handler);
  if (it == class_->handlers.end()) return false;
  it->second(*this, arg);
  return true;
}

}  // namespace rwd
