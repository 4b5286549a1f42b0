#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace rwd {

// Input read from a text file, for repeatable runs. One event per line, `FRAME VERB ARGS`,
// `#` starts a comment; positions are screen pixels with the origin bottom-left:
//   down X Y [ID]          a finger (ID 0, the default, is the primary pointer) goes down
//   move X Y [ID]          it moves; a finger down and not moved is stationary
//   up [ID]                it lifts
//   cancel [ID]            the system takes it away (a touch cancelled, not lifted)
//   keydown NAME / keyup NAME   NAME is up, down, left, right, a, d, w, s, r, c, escape,
//                          space, enter or rightbutton (the mouse's right button)
//   scroll NOTCHES         the mouse wheel turns (positive: away from the player)
//   press WIDGET [ID]      a finger goes down on the centre of the named screen widget
//   drag WIDGET DX DY [ID] the finger moves to the widget's centre plus (DX, DY) pixels
//   hold WIDGET UNTIL [ID] press on the widget now, lift at frame UNTIL
// Events of frame N are applied just before frame N reads its input.
class ScriptInput {
 public:
  // The largest script file load() reads.
  static constexpr std::uintmax_t kMaxScriptBytes = 32u << 20;
  // Finds the centre of a screen widget by object name, in screen pixels.
  using WidgetLocator = std::function<std::optional<glm::vec2>(const std::string&)>;

  // Parses a script; false with `error` ("file:line: message") on bad text.
  bool load(const std::string& path, std::string& error);
  bool parse(const std::string& text, const std::string& name, std::string& error);
  void setLocator(WidgetLocator locator) { locator_ = std::move(locator); }
  // Feeds the events of `frame` to `input`; widget events whose widget is missing are logged.
  void apply(std::int64_t frame, Input& input);
  // The last frame that has an event.
  std::int64_t lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

  static bool keyByName(const std::string& name, Key& out);
  static const char* keyName(Key k);

 private:
  enum class Verb { Down, Move, Up, Cancel, KeyDown, KeyUp, Scroll, Press, Drag, FocusLost };
  struct Event {
    std::int64_t frame = 0;
    Verb verb = Verb::Down;
    glm::vec2 pos{0.f};
    int id = 0;
    Key key = Key::Up;
    std::string widget;
    int line = 0;
  };
  std::vector<Event> events_;  // sorted by frame, file order within a frame
  std::size_t next_ = 0;
  WidgetLocator locator_;
  std::string name_;
};

}  // namespace rwd
