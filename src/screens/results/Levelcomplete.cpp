#include "screens/results/Levelcomplete.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/Content.h"
#include "foundation/SceneNames.h"
#include "foundation/Loading.h"
#include "foundation/gameEnum.h"
#include "level/cameras/newsmoothfollow.h"
#include "level/controller/JControlledCar.h"
#include "level/intro/waypoints.h"
#include "platform/overlay/Gui.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Scenes.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tweens.h"
#include "screens/Progress.h"
#include "screens/results/LevelRating.h"
#include "remote/GameConfigs.h"
#include "screens/results/ResultWidgets.h"
#include "screens/aircraft/selectedBikeData.h"

namespace game {

namespace {
constexpr const char* kScreen = "levelcomplete";
constexpr rwd::TweenOptions kFadeIn{0.5f, 0.f, rwd::Easing::EaseInCubic};
rwd::TweenOptions slideIn(float duration) { return {duration, 1.f, rwd::Easing::EaseOutQuint}; }
}  // namespace

float Levelcomplete::countedShare(float seconds) {
  const float t = std::clamp((seconds - kCountFrom) / kCountFor, 0.f, 1.f);
  return 1.f - (1.f - t) * (1.f - t);  // quick at first, settling on the figure
}

void Levelcomplete::onStart() {
  startedAt_ = time().time();
  levelcomplete = true;
  // The rating comes first; the level won and the unlock are saved with its points.
  showRating();
  recordLevelWon(*engine().store, JControlledCar::currentlevel, levelscore);
  best_ = recordBestTime(*engine().store, JControlledCar::currentlevel, static_cast<int>(_totalSecs));

  const int W = screen().width;
  const int H = screen().height;
  const float w = static_cast<float>(W);
  rwd::Scenes& s = scenes();
  background = layOutWidget(s, kScreen, "BG", {0.f, 0.f, w, static_cast<float>(H)});
  next = layOutWidget(s, kScreen, "nextlevel", {0.f, 0.f, static_cast<float>(W / 6), static_cast<float>(W / 21)});
  home = layOutWidget(s, kScreen, "home", {0.f, 0.f, static_cast<float>(W / 6), static_cast<float>(W / 21)});
  retry = layOutWidget(s, kScreen, "retry", {0.f, 0.f, static_cast<float>(W / 5), static_cast<float>(W / 22)});
  scoretxt = layOutWidget(s, kScreen, "score", {0.f, 0.f, static_cast<float>(W / 8), static_cast<float>(W / 16)});
  totalscoretxt = layOutWidget(s, kScreen, "totalscore", {0.f, 0.f, w / 4.5f, static_cast<float>(W / 16)});
  scoretxtbox = layOutWidget(s, kScreen, "scorebox", {0.f, 0.f, static_cast<float>(W / 10), static_cast<float>(W / 16)});
  totalscoretxtbox = layOutWidget(s, kScreen, "totalscorebox", {0.f, 0.f, static_cast<float>(W / 7), static_cast<float>(W / 16)});
  lvltext = layOutWidget(s, kScreen, "leveltext", {0.f, 0.f, w / 2.75f, static_cast<float>(W / 15)});
  const glm::vec4 starInset{0.f, 0.f, static_cast<float>(W / 6), static_cast<float>(H / 9)};
  star1 = layOutWidget(s, kScreen, "1star", starInset);
  star2 = layOutWidget(s, kScreen, "2star", starInset);
  star3 = layOutWidget(s, kScreen, "3star", starInset);
  // The card behind the scores is laid out around where they come to rest, not drawn into the
  // background: that art is cropped at its sides on a 4:3 screen, and the card's ends with it.
  const float hh = static_cast<float>(H);
  const float cardTop = std::max(_scoretxtpos.y, _totalscoretxtpos.y) * hh + static_cast<float>(W / 16) + w * 0.02f;
  const float cardBottom = std::min(_scoretxtboxpos.y, _totalscoretxtboxpos.y) * hh - w * 0.03f;
  card = layOutWidget(s, kScreen, "card", {w * 0.044f, cardBottom, w * 0.912f, cardTop - cardBottom});

  rwd::Tweens* tweens = engine().tweens;
  auto moveY = [tweens](rwd::ScreenWidget* wdg, float y, float duration) {
    if (wdg) tweens->moveY(*wdg, y, slideIn(duration));
  };
  if (background) tweens->fade(*background, 1.f, kFadeIn);
  if (card) tweens->fade(*card, 1.f, kFadeIn);
  moveY(home, _homepos.y, 0.5f);
  moveY(retry, _retrypos.y, 0.75f);
  moveY(next, _nextpos.y, 1.f);
  moveY(scoretxt, _scoretxtpos.y, 0.5f);
  moveY(totalscoretxt, _totalscoretxtpos.y, 0.5f);
  moveY(scoretxtbox, _scoretxtboxpos.y, 0.5f);
  moveY(totalscoretxtbox, _totalscoretxtboxpos.y, 0.5f);
  moveY(lvltext, _lvltxtpos.y, 0.5f);
  // Only the star widget of the rating earned comes in; the other two stay off the screen.
  if (draw1Stars) moveY(star1, _star1pos.y, 0.5f);
  if (draw2Stars) moveY(star2, _star2pos.y, 0.5f);
  if (draw3Stars) moveY(star3, _star3pos.y, 0.5f);
}

void Levelcomplete::showRating() {
  // The sign is dropped before rating, so a clock reading of -95 rates as 95: two stars and 200
  // points. The three flags come from one star count, so exactly one is true.
  _totalSecs = std::fabs(JControlledCar::timeseconds);
  const LevelRating r = rateLevelTime(_totalSecs);
  draw1Stars = r.stars == 1;
  draw2Stars = r.stars == 2;
  draw3Stars = r.stars == 3;
  levelscore = r.points;
}

void Levelcomplete::onFrame() {
  for (const glm::vec2 p : input().pressesBegun()) MovementControl(p);
  // Escape (the back button on a phone) leaves as the home button does, once it is shown.
  if (input().keyDown(rwd::Key::Escape) && home && !leaving_ && home->anchor.y >= _homepos.y) goHome();
  // Enter or Space is the forward button, next, once it has slid in.
  const bool forward = input().keyDown(rwd::Key::Enter) || input().keyDown(rwd::Key::Space);
  // Escape is handled first and sets leaving_, so pressing both keys in one frame goes home only.
  // The height test holds the key back until the button's anchor reaches its target.
  if (forward && next && !leaving_ && next->anchor.y >= _nextpos.y) goNext();
}

void Levelcomplete::goHome() {
  leaving_ = true;
  GameConfigs::showAdThenLoad(scenes(), "levelcomplete", scene::kMenu);
}

void Levelcomplete::onGui() {
  rwd::Gui* gui = engine().gui;
  const int W = screen().width;
  const int H = screen().height;
  textStyle.fontSize = W / 35;
  // The texts come in with the card: drawn at full strength over a background still fading
  // in, the digits stood alone on the screen for half a second.
  const float shown = fadedIn(background);
  textStyle.textColor = {0.f, 0.f, 0.f, shown};
  textStyle.font = scoreFont;
  const int total = engine().store->getInt(gameEnum::Score);
  // The digits stand in the middle of their boxes, as large as a box holds, and come in with
  // them; the fixed 200 x 100 places ran over the boxes' bottom edge on wide screens. Without
  // the boxes they keep those places.
  auto inBox = [H, this](const rwd::ScreenWidget* box, const glm::vec4& fallback, rwd::GuiStyle& style) {
    style = textStyle;
    if (!box) return fallback;
    const glm::vec4 r = box->screenRect();  // origin bottom-left
    style.alignment = rwd::TextAlign::MiddleCenter;
    style.fontSize = std::max(8, std::min(textStyle.fontSize, static_cast<int>(r.w * 0.62f)));
    return glm::vec4(r.x, static_cast<float>(H) - (r.y + r.w), r.z, r.w);
  };
  rwd::GuiStyle totalStyle, scoreStyle;
  const glm::vec4 totalAt = inBox(totalscoretxtbox, {W / 1.87f, static_cast<float>(H / 2), 200.f, 100.f}, totalStyle);
  const glm::vec4 scoreAt = inBox(scoretxtbox, {W / 3.0f, static_cast<float>(H / 2), 200.f, 100.f}, scoreStyle);
  // Both count up as their boxes come in: the points from 0, the total from what it was.
  const float share = countedShare(time().time() - startedAt_);
  const int points = static_cast<int>(std::lround(static_cast<float>(levelscore) * share));
  gui->label(totalAt, std::to_string(total - levelscore + points), totalStyle);
  gui->label(scoreAt, std::to_string(points), scoreStyle);
  // Which level this was, the time it took and the best time, along the card's top.
  rwd::GuiStyle line = textStyle;
  line.textColor = {1.f, 0.82f, 0.f, shown};
  line.alignment = rwd::TextAlign::MiddleCenter;
  gui->label({0.f, H * 0.06f, static_cast<float>(W), H * 0.08f}, summaryLine(), line);
}

std::string Levelcomplete::summaryLine() const {
  // A level outside the content list is still "LEVEL n".
  std::string out = Content::current().levelHeading(JControlledCar::currentlevel);
  if (out.empty()) out = "LEVEL " + std::to_string(JControlledCar::currentlevel);
  out += "   TIME " + newsmoothfollow::clockText(static_cast<int>(_totalSecs));
  if (best_ >= 0) out += "   BEST " + newsmoothfollow::clockText(best_);
  return out;
}

void Levelcomplete::MovementControl(glm::vec2 position) {
  if (pressed(*engine().audio, home, position)) goHome();
  if (pressed(*engine().audio, retry, position)) retryLevel();
  if (pressed(*engine().audio, next, position)) goNext();
}

void Levelcomplete::retryLevel() {
  leaving_ = true;
  game::retryLevel(scenes(), "levelcomplete");
}

void Levelcomplete::goNext() {
  leaving_ = true;
  nextlevel += 1;
  selectedBikeData::cameFromLevelCompeter = true;
  waypoints::islanded = false;
  GameConfigs::showAdThenLoadVia(scenes(), "levelcomplete", scene::kAircraftSelectionFromResult);
}

}  // namespace game
