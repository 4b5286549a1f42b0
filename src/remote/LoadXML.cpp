/*
 * Fetches the configuration document at start-up, copies its values into static members and moves
 * on to the next scene. The address is checked first; then the document request runs, and its
 * callback either starts the picture download or loads the scene. Failures on the way are logged
 * and also lead to the next scene, with the values held so far. Both requests share one deadline
 * and one request id, so at most one is tracked at a time.
 */
#include "remote/LoadXML.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/net/Http.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Settings.h"
#include "remote/ConfigDocument.h"

namespace game {

void LoadXML::onStart() {
  const std::string setting = engine().settings->get("config-url");
  if (setting.empty()) {
    rwd::Log::info("No configuration address set (config-url): starting with the default configuration");
    scenes().load(kNextScene);
    return;
  }
  std::string error;
  const std::string url = configAddress(setting, error);
  if (url.empty()) {
    rwd::Log::warning("config-url refused: " + error + "; starting with the default configuration");
    scenes().load(kNextScene);
    return;
  }
  // Fixed once and passed to both requests: if the document takes 5 of the 8 seconds, the picture
  // has 3 left.
  deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(kStartupSeconds);
  request_ = engine().http->getText(url, rwd::Http::kMaxTextBytes, [this](rwd::HttpResult&& r) {
    // Cleared before anything else, since LoadImage stores the id of its own request in the same
    // field.
    request_ = 0;
    if (!r.ok()) {
      rwd::Log::info("XML error: " + r.error);
      scenes().load(kNextScene);
      return;
    }
    // The result is not needed: unreadable text changes no value, and the start-up goes on either
    // way.
    applyDocument(r.body);
    if (promoRequire) {
      call("LoadImage");  // the picture download decides when the start-up ends
      return;
    }
    scenes().load(kNextScene);
  }, deadline_);
}

void LoadXML::onDestroy() {
  // The callbacks capture `this`, so a request must not outlive the component.
  if (request_) engine().http->cancel(request_);
  request_ = 0;
}

void LoadXML::checkpages(const std::vector<std::string>& keyys, const std::string& actionn) {
  // k is a member and keeps its last value: for the keys "menuary" and "" it ends at 2, with one
  // entry added to MENUfs and the empty key ignored.
  for (k = 0; k < static_cast<std::int32_t>(keyys.size()); ++k) {
    const std::string& key = keyys[static_cast<std::size_t>(k)];
    if (key == "menuary")
      MENUfs.push_back(actionn);
    else if (key == "ingameary")
      INGAMEfs.push_back(actionn);
    else if (key == "levelcompleteary")
      LEVELCOMPLETEfs.push_back(actionn);
    else if (key == "levelfailary")
      LEVELFAILfs.push_back(actionn);
  }
}

void LoadXML::LoadImage() {
  // promoRequire depends on showin alone, so imgPath may still be unset here; the request then
  // gets an empty address.
  request_ = engine().http->getPicture(imgPath.value_or(""), [this](rwd::HttpResult&& r) {
    request_ = 0;
    if (!r.ok()) {
      scenes().load(kNextScene);
      rwd::Log::info("Promotion picture failed to load: " + r.error);
      return;
    }
    rwd::Log::info("Promotion picture arrived (" + std::to_string(r.picture.width) + "x" + std::to_string(r.picture.height) +
                   ")");
    // Kept as pixels: the advertisement that shows it puts it into a texture then.
    promoImage = std::move(r.picture);
    scenes().load(kNextScene);
  }, deadline_);
}

bool LoadXML::applyDocument(std::string_view text) {
  const ConfigDocument d = ConfigDocument::read(text);
  if (!d.parsed()) {
    rwd::Log::info("XML error: the configuration document is not readable XML (" + d.parseError + ")");
    return false;
  }
  // Usable values are applied even when others are missing, and the function still returns true;
  // problems only add a log line.
  apply(d);
  if (!d.problems.empty()) {
    std::string line = "Configuration document: missing or unusable, defaults kept:";
    for (const std::string& p : d.problems) line += " " + p;
    rwd::Log::info(line);
  }
  return true;
}

void LoadXML::apply(const ConfigDocument& d) {
  // Only fields that were read overwrite the current values, so an absent timegamesecs leaves
  // AdmobTimer as it was. An attribute that is present but empty does replace the old text.
  if (d.imgPath) imgPath = d.imgPath;
  if (d.imgLinkTo) imgLinkTo = d.imgLinkTo;
  if (d.chartboostId) CHARTBOOST_ID = *d.chartboostId;
  if (d.chartboostId2) CHARTBOOST_ID2 = *d.chartboostId2;
  if (d.admobTimer) AdmobTimer = *d.admobTimer;
  if (d.admobMaxReq) AdmobMaxReq = *d.admobMaxReq;
  if (d.admobId) ADMOB_ID = *d.admobId;
  if (d.newgamename) newgamename = *d.newgamename;
  if (d.exitGame) exitGame = *d.exitGame;
  for (const ConfigDocument::PageCall& c : d.pageCalls) {
    // "rating" has no test of its own: it is the remaining case, so a new element name would need
    // a branch here.
    const std::string& action = c.element == "promote"        ? ACTION_Promo
                                : c.element == "chartbooster" ? ACTION_Chart
                                : c.element == "admob"        ? ACTION_Admob
                                                              : ACTION_Rate;
    // Actions are appended to the static lists, so applying a second document adds to the entries
    // already there.
    checkpages(c.keys, action);
  }
  // Only ever switched on here; a later document without a promotion does not clear it.
  if (d.promoRequire) promoRequire = true;
}

std::string LoadXML::configAddress(const std::string& setting, std::string& error) {
  // Trailing slashes are dropped first, because kConfigPath brings its own leading slash:
  // "host:8080/" must not end up with two.
  std::string s = setting;
  while (!s.empty() && s.back() == '/') s.pop_back();
  if (!rwd::isFetchableUrl(s)) {
    error = "\"" + setting + "\" is not an http:// or https:// server address";
    return {};
  }
  // Skips past "://": with "http" it is found at 4, so the host starts at 7.
  const std::size_t host = s.find("://") + 3;
  const std::string rest = s.substr(host);
  // A path, query or fragment would put kConfigPath in the wrong place, and "@" would mean user
  // details before the host. A colon is allowed, for the port.
  if (rest.find_first_of("/?#@\\") != std::string::npos) {
    error = "\"" + setting + "\" must name only the server (scheme, host and port); the path " + kConfigPath + " is added";
    return {};
  }
  return s + kConfigPath;
}

}  // namespace game
