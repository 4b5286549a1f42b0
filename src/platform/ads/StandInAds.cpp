/*
 * Imitates four advertising networks with timers and passes the showing to the presenter. Three of
 * them keep a Load in the service itself and are ready when it has finished and there is content;
 * the callback network keeps its state per interstitial and reports through queued events.
 * update() advances the timers first, then the interstitials still alive, whose handlers run
 * inside that call. Showing uses a load up, so another must finish before the next show.
 */
#include "platform/ads/StandInAds.h"

#include <algorithm>
#include <deque>

#include "platform/log/Log.h"
#include "platform/scene/ObjectRef.h"

namespace rwd {

// A network B interstitial of the stand-in network. Its events wait in a queue that the
// network's update() delivers, so a handler never runs inside the call that caused it.
class StandInAds::Interstitial : public CallbackInterstitial {
 public:
  enum class Event { Loaded, Failed, Impression, Closed, ActivityDestroyed };

  Interstitial(StandInAds& network) : network_(network) {}

  void registerOwner(SceneObject* owner) override {
    owner_ = owner;
    // Lets update() tell an owner that has since gone from one that was never given.
    hasOwner_ = owner != nullptr;
  }
  void setHandlers(CallbackInterstitialHandlers handlers) override { handlers_ = std::move(handlers); }
  void load() override {
    // Loads at most once: after a failure or a showing, a new interstitial has to be created.
    if (disposed_ || state_ != State::Created) return;
    state_ = State::Loading;
    load_.begin();
  }
  bool isValid() const override { return !disposed_ && state_ == State::Loaded; }
  bool show() override {
    if (!isValid()) return false;
    state_ = State::Shown;
    events_.push_back(Event::Impression);
    // Weak, so an advertisement still on screen does not keep a dropped interstitial alive; its
    // closing then raises no events.
    std::weak_ptr<Interstitial> self = self_;
    network_.presenter_.show(network_.look(), [self] {
      if (auto me = self.lock()) {
        me->events_.push_back(Event::Closed);
        me->events_.push_back(Event::ActivityDestroyed);
      }
    });
    return true;
  }
  void dispose() override {
    disposed_ = true;
    handlers_ = {};
    events_.clear();
  }
  bool disposed() const override { return disposed_; }

  // Advances the load and delivers the events that are due; called with a strong reference
  // held, so a handler may drop the manager's reference safely.
  void update(float seconds) {
    if (state_ == State::Loading) {
      load_.advance(seconds);
      if (load_.done) {
        // The outcome is fixed here: a picture that arrives after a failed load does not make this
        // interstitial valid.
        const bool ok = network_.available();
        state_ = ok ? State::Loaded : State::Failed;
        events_.push_back(ok ? Event::Loaded : Event::Failed);
      }
    }
    // Checked anew on each turn, because a handler may dispose this object or add an event: show()
    // called from the loaded handler has its impression delivered in this same loop.
    while (!events_.empty() && !disposed_) {
      if (hasOwner_ && !owner_.get()) {  // the owner went away: nobody is listening
        events_.clear();
        break;
      }
      const Event e = events_.front();
      events_.pop_front();
      deliver(e);
    }
  }

  std::weak_ptr<Interstitial> self_;

 private:
  enum class State { Created, Loading, Loaded, Failed, Shown };
  void deliver(Event e) {
    // A copy: the handler may dispose this advertisement, which clears the handlers.
    CallbackInterstitialHandlers h = handlers_;
    switch (e) {
      case Event::Loaded:
        if (h.loaded) h.loaded();
        break;
      case Event::Failed:
        if (h.failed)
          h.failed(network_.content_ == StandInContent::Promotion ? "no promotion picture to show"
                                                                  : "no advertisement available");
        break;
      case Event::Impression:
        if (h.impressionLogged) h.impressionLogged();
        break;
      case Event::Closed:
        if (h.closed) h.closed();
        break;
      case Event::ActivityDestroyed:
        if (h.activityDestroyed) h.activityDestroyed();
        break;
    }
  }

  StandInAds& network_;
  CallbackInterstitialHandlers handlers_;
  ObjectRef owner_;
  bool hasOwner_ = false;
  State state_ = State::Created;
  Load load_;
  std::deque<Event> events_;
  bool disposed_ = false;
};

void StandInAds::Load::begin() {
  // A negative left means no load is running, so repeated requests neither restart a running load
  // nor replace a finished one.
  if (left < 0.f && !done) left = kLoadSeconds;
}

void StandInAds::Load::advance(float seconds) {
  if (left < 0.f) return;
  left -= seconds;
  // With 0.1 s left, a 0.25 s step gives -0.15, which counts as finished; done then stays set
  // until the load is replaced.
  if (left <= 0.f) {
    left = -1.f;
    done = true;
  }
}

StandInAds::StandInAds(StandInContent content, AdPresenter& presenter) : content_(content), presenter_(presenter) {
  d_.begin();  // the video service loads by itself
}

StandInAds::~StandInAds() = default;

bool StandInAds::available() const {
  switch (content_) {
    case StandInContent::Promotion:
      return presenter_.hasPicture();
    case StandInContent::Placeholder:
      return true;
    case StandInContent::Nothing:
      break;
  }
  return false;
}

AdLook StandInAds::look() const { return content_ == StandInContent::Promotion ? AdLook::Picture : AdLook::Placeholder; }

void StandInAds::update(float seconds) {
  a_.advance(seconds);
  c_.advance(seconds);
  d_.advance(seconds);
  // Index loop over a copy: a handler may create the next interstitial meanwhile.
  std::vector<std::shared_ptr<Interstitial>> live;
  for (auto& w : interstitials_) {
    if (auto p = w.lock()) live.push_back(std::move(p));
  }
  interstitials_.erase(std::remove_if(interstitials_.begin(), interstitials_.end(), [](auto& w) { return w.expired(); }),
                       interstitials_.end());
  // An interstitial that a handler creates is not in live, so its load starts counting at the next
  // update.
  for (auto& p : live) p->update(seconds);
}

void StandInAds::requestInterstitial(const std::string&) { a_.begin(); }

// Availability is asked for afresh, so a load that finished before the picture arrived turns ready
// once it is there.
bool StandInAds::isInterstitialReady() const { return a_.done && available(); }

void StandInAds::displayInterstitial() {
  if (!isInterstitialReady()) return;
  a_ = Load{};  // used up: the next request loads another
  presenter_.show(look(), {});
}

std::shared_ptr<CallbackInterstitial> StandInAds::createInterstitial(const std::string&) {
  auto p = std::make_shared<Interstitial>(*this);
  // The closing callback in show() needs this reference; a strong one would make the object keep
  // itself alive.
  p->self_ = p;
  interstitials_.push_back(p);
  return p;
}

void StandInAds::init(const std::string& appKey, const std::vector<std::string>& adUnits) {
  appKey_ = appKey;
  adUnits_ = adUnits;
}

void StandInAds::validateIntegration() {
  std::string units;
  for (auto& u : adUnits_) units += (units.empty() ? "" : ", ") + u;
  Log::info("Mediation integration: app key " + std::string(appKey_.empty() ? "not set" : "set") +
            ", ad units: " + (units.empty() ? "none" : units) + ", stand-in service");
}

void StandInAds::loadInterstitial() { c_.begin(); }

bool StandInAds::isInterstitialLoaded() const { return c_.done && available(); }

void StandInAds::showInterstitial() {
  if (!isInterstitialLoaded()) return;
  c_ = Load{};
  presenter_.show(look(), {});
}

bool StandInAds::isReady(const std::string&) const { return d_.done && available(); }

bool StandInAds::contentIsShowable(const std::string& placement) const { return isReady(placement); }

void StandInAds::showContent(const std::string& placement) {
  if (!contentIsShowable(placement)) return;
  // Cleared before showing, so isReady() is false while the video is up. The callback holds a
  // plain this, so the service must still exist when it runs.
  d_ = Load{};
  // The next video loads once this one is closed.
  presenter_.show(look(), [this] { d_.begin(); });
}

}  // namespace rwd
