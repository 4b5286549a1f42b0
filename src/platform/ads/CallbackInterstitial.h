#pragma once
#include <functional>
#include <string>

namespace rwd {

class SceneObject;

// The handlers a network B interstitial calls, always on the main thread.
struct CallbackInterstitialHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> failed;
  std::function<void()> impressionLogged;
  std::function<void()> clicked;
  std::function<void()> closed;
  std::function<void()> activityDestroyed;  // the display activity went away
};

// One network B interstitial: created for a placement identifier, loaded, shown once, disposed.
class CallbackInterstitial {
 public:
  virtual ~CallbackInterstitial() = default;
  // Notes the object that owns the advertisement (events stop once it is gone).
  virtual void registerOwner(SceneObject* owner) = 0;
  virtual void setHandlers(CallbackInterstitialHandlers handlers) = 0;
  virtual void load() = 0;
  // Loaded and still usable: not shown, not disposed.
  virtual bool isValid() const = 0;
  // Shows it when valid; false (nothing shown) otherwise.
  virtual bool show() = 0;
  // Ends it: no handler is called any more and it is never valid again.
  virtual void dispose() = 0;
  virtual bool disposed() const = 0;
};

}  // namespace rwd
