#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>

namespace rwd {
class Audio;
class Scenes;
class ScreenWidget;
}  // namespace rwd

namespace game {

// Helpers the result screens and the pause panel share.

// The screen widget of the running scene's object `name` (hidden ones too), its inset set to
// `inset`; null, with an error line naming the screen and the object, when the scene lacks it
// (the screen then works without that widget).
rwd::ScreenWidget* layOutWidget(rwd::Scenes& scenes, std::string_view screen, std::string_view name, const glm::vec4& inset);
// Plays the level just played again, through the loading screen, after the advertisement of
// `placement`: the result screens' retry.
void retryLevel(rwd::Scenes& scenes, std::string_view placement);
// True when the widget exists and the point hits it.
bool hits(const rwd::ScreenWidget* w, glm::vec2 point);
// How far a screen's background has faded in (0 to 1; 1 without one): the screen's own texts
// come in with it.
float fadedIn(const rwd::ScreenWidget* background);
// Volume of the "click" a pressed screen button makes.
constexpr float kClickVolume = 0.7f;
// As hits, and the button clicks (the "click" sound, when there is a sound service) when it is hit.
bool pressed(rwd::Audio& audio, const rwd::ScreenWidget* w, glm::vec2 point);

}  // namespace game
