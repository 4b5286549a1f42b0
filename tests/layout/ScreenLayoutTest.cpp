// Every screen laid out on the shapes players have: a 16:9 desktop, 20:9 phones (2400x1080,
// 3200x1440) and 4:3 tablets (2048x1536, 1024x768). Once a screen has settled, every widget
// on show is inside the screen or wholly off it (a widget parked off-screen is hidden by
// design, one cut by an edge is a fault), and the ones a player presses or reads do not lie on
// one another. The rectangles are measured, not looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/overlay/ScreenWidget.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "support/GameRun.h"
#include "support/SceneLookup.h"

namespace {

struct Shape {
  int w, h;
};
const Shape kShapes[] = {{1280, 720}, {2400, 1080}, {3200, 1440}, {2048, 1536}, {1024, 768}};

struct Screen {
  const char* name;
  const char* scene;
  const char* script;
  std::int64_t frames;
  std::vector<std::string> apart;  // widgets that must not overlap one another
  // A card and the widgets it is drawn behind, which must lie on it whole.
  std::string card = {};
  std::vector<std::string> onCard = {};
};

// A tap skips the landing; P opens the pause panel once the aircraft is on its wheels.
const Screen kScreens[] = {
    {"menu", "Menu", "", 150, {"PlayBtn", "SettingsBtn", "box"}},
    {"settings", "settingsnew", "", 150, {"home", "mute", "leveltext", "steeringrow", "ghostrow", "guidancerow", "qualityrow"}},
    {"loading", "Loading", "", 40, {}},
    {"aircraft_selection", "TruckSelection", "", 150, {"home", "title", "flightname", "flightdetails", "f11", "f12", "f13"}},
    {"level_selection", "LEVELSELECTION", "", 150,
     {"title", "back", "Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7", "Level8", "Level9", "Level10"}},
    {"level1", "LEVEL1", "2 down 40 40\n3 up\n", 90,
     {"helpPop", "pause", "accelerate", "brake", "gearslot"}},
    {"level1_paused", "LEVEL1", "2 down 40 40\n3 up\n60 keydown p\n61 keyup p\n", 120,
     {"retry", "mute", "home", "mgames", "close"}},
    {"level_complete", "levelcomplete", "", 150, {"home", "retry", "nextlevel", "leveltext", "scorebox", "totalscorebox", "1star", "2star", "3star"},
     "card", {"score", "totalscore", "scorebox", "totalscorebox"}},
    {"level_fail", "levelfail", "", 150, {"home", "retry", "leveltext"}},
    {"game_win", "gamewin", "", 150, {"home", "leveltext"}},
};

struct Placed {
  glm::vec4 rect;  // x, y, w, h from the bottom-left
};

bool overlap(const glm::vec4& a, const glm::vec4& b) {
  // A shared edge (or a pixel of rounding) is not an overlap.
  const float ix = std::min(a.x + a.z, b.x + b.z) - std::max(a.x, b.x);
  const float iy = std::min(a.y + a.w, b.y + b.w) - std::max(a.y, b.y);
  return ix > 1.f && iy > 1.f;
}

void collect(rwd::SceneObject& o, std::map<std::string, Placed>& out) {
  if (!o.activeSelf()) return;
  if (auto* w = o.getComponent<rwd::ScreenWidget>(); w && w->shown() && w->alpha() > 0.02f && !w->image.empty()) {
    out[o.name()] = Placed{w->screenRect()};
  }
  for (rwd::SceneObject* c : o.children()) collect(*c, out);
}

class ScreenLayout : public ::testing::TestWithParam<int> {};

TEST_P(ScreenLayout, EveryWidgetIsOnTheScreenOrOffItAndThePressedOnesApart) {
  const Screen& screen = kScreens[GetParam()];
  for (const Shape shape : kShapes) {
    SCOPED_TRACE(testing::Message() << screen.name << " at " << shape.w << "x" << shape.h);
    GameRun run;
    run.options.width = shape.w;
    run.options.height = shape.h;
    run.options.configUrl = "";
    run.options.configUrlGiven = true;
    std::map<std::string, Placed> shown;
    run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
      if (f != screen.frames - 1) return;
      for (const auto& o : runningScene(e).objects()) {
        if (!o->parent()) collect(*o, shown);
      }
      // The level markers are 3D: each one's tile and number plate as the camera sees them.
      rwd::Camera* camera = rwd::Camera::main(*e.scenes);
      for (int k = 1; camera; ++k) {
        rwd::SceneObject* m = objectNamed(e, "Level" + std::to_string(k));
        if (!m) break;
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec3 corner : {glm::vec3(-2.3f, 2.3f, 0.15f), glm::vec3(2.3f, 2.3f, 0.15f), glm::vec3(-2.3f, -4.1f, 0.15f),
                                       glm::vec3(2.3f, -4.1f, 0.15f)}) {
          const glm::vec3 p = camera->worldToScreenPoint(glm::vec3(m->worldMatrix() * glm::vec4(corner, 1.f)), {shape.w, shape.h});
          lo = glm::min(lo, glm::vec2(p));
          hi = glm::max(hi, glm::vec2(p));
        }
        shown[m->name()] = Placed{{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}};
      }
    };
    ASSERT_EQ(run.run(screen.scene, screen.frames, screen.script), 0);
    ASSERT_FALSE(shown.empty());
    const glm::vec4 full(0.f, 0.f, static_cast<float>(shape.w), static_cast<float>(shape.h));
    for (const auto& [name, p] : shown) {
      const glm::vec4& r = p.rect;
      const bool inside = r.x >= -1.f && r.y >= -1.f && r.x + r.z <= full.z + 1.f && r.y + r.w <= full.w + 1.f;
      const bool outside = !overlap(r, full);
      EXPECT_TRUE(inside || outside) << name << " is cut by the screen's edge: " << r.x << "," << r.y << " " << r.z << "x" << r.w;
    }
    for (std::size_t i = 0; i < screen.apart.size(); ++i) {
      for (std::size_t j = i + 1; j < screen.apart.size(); ++j) {
        const auto a = shown.find(screen.apart[i]), b = shown.find(screen.apart[j]);
        // Parked off the screen (the star plates not earned) they are not seen at all.
        if (a == shown.end() || b == shown.end() || !overlap(a->second.rect, full) || !overlap(b->second.rect, full)) continue;
        EXPECT_FALSE(overlap(a->second.rect, b->second.rect)) << a->first << " lies on " << b->first;
      }
    }
    if (!screen.card.empty()) {
      const auto card = shown.find(screen.card);
      ASSERT_NE(card, shown.end()) << screen.card << " is not shown";
      const glm::vec4& c = card->second.rect;
      for (const std::string& name : screen.onCard) {
        const auto it = shown.find(name);
        ASSERT_NE(it, shown.end()) << name << " is not shown";
        const glm::vec4& r = it->second.rect;
        EXPECT_TRUE(r.x >= c.x && r.y >= c.y && r.x + r.z <= c.x + c.z && r.y + r.w <= c.y + c.w)
            << name << " hangs off " << screen.card << ": " << r.x << "," << r.y << " " << r.z << "x" << r.w;
      }
    }
    if (std::getenv("RWD_LAYOUT_DUMP")) {
      for (const auto& [name, p] : shown)
        std::printf("%s %dx%d %s %.0f %.0f %.0f %.0f\n", screen.name, shape.w, shape.h, name.c_str(), p.rect.x, p.rect.y, p.rect.z, p.rect.w);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayout, ::testing::Range(0, static_cast<int>(std::size(kScreens))),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(kScreens[i.param].name); });

}  // namespace
