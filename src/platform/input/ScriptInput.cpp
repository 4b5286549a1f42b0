/*
 * Turns script text into a list of events sorted by frame and replays them into Input as the
 * frames go by. load() checks the file and hands its text to parse(), which either fills the list
 * and rewinds it or leaves it empty with an error. apply() then walks the list with a cursor that
 * moves only forward, so it is meant to be called with rising frame numbers. Widget names are kept
 * as text and looked up through the locator only when their event is due.
 */
#include "platform/input/ScriptInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"

namespace rwd {

namespace {
// One table serves both directions, so a name written by keyName is read back by keyByName as the
// same key.
const std::pair<const char*, Key> kKeys[] = {{"up", Key::Up},
                                             {"down", Key::Down},
                                             {"left", Key::Left},
                                             {"right", Key::Right},
                                             {"a", Key::A},
                                             {"d", Key::D},
                                             {"escape", Key::Escape},
                                             {"space", Key::Space},
                                             {"enter", Key::Enter},
                                             {"r", Key::R},
                                             {"c", Key::C},
                                             {"w", Key::W},
                                             {"s", Key::S},
                                             {"rightbutton", Key::RightButton},
                                             {"p", Key::P}};

// The whole word must be a number: "12" passes, while "12x" stops at the x and "+12" does not
// start as a number for from_chars. A value too large for long long is refused as well.
bool toInt(const std::string& s, long long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// std::stof throws on text that is no number and on values out of range, hence the catch. It also
// accepts "inf" and "nan", which isfinite turns away, and reads "12px" as 12, which the count of
// used characters reveals.
bool toFloat(const std::string& s, float& out) {
  try {
    std::size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}
}  // namespace

bool ScriptInput::keyByName(const std::string& name, Key& out) {
  for (auto& [n, k] : kKeys) {
    if (name == n) {
      out = k;
      return true;
    }
  }
  return false;
}

// A key that is not in the table comes out as "?", a name keyByName does not accept.
const char* ScriptInput::keyName(Key k) {
  for (auto& [n, key] : kKeys) {
    if (key == k) return n;
  }
  return "?";
}

bool ScriptInput::load(const std::string& path, std::string& error) {
  // Only a regular file is read: a FIFO would block the game and a folder reads as empty.
  std::error_code ec;
  std::ifstream in;
  if (std::filesystem::is_regular_file(path, ec)) in.open(path);
  if (!in.is_open() || !in) {
    error = path + ": cannot be read";
    return false;
  }
  // A script of hours of play is a few megabytes; one far larger is refused before it is read.
  if (std::filesystem::file_size(path, ec) > kMaxScriptBytes) {
    error = path + ": larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB; not read";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), path, error);
}

// Starts from an empty list each time, so parsing a second script replaces the first and begins
// again at its first event.
bool ScriptInput::parse(const std::string& text, const std::string& name, std::string& error) {
  name_ = name;
  events_.clear();
  next_ = 0;
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  // Also drops the events read so far, so a script with one bad line plays nothing instead of its
  // first half.
  auto fail = [&](const std::string& msg) {
    error = name + ":" + std::to_string(lineNo) + ": " + msg;
    events_.clear();
    return false;
  };
  while (std::getline(lines, line)) {
    ++lineNo;
    // The comment is cut before the words are split, so a line holding only a comment ends up
    // empty and is skipped, as the recorder's heading is. A widget name can therefore contain
    // neither '#' nor a space.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    if (w.size() < 2) return fail("expected FRAME VERB ARGS");
    long long frame = 0;
    if (!toInt(w[0], frame) || frame < 0) return fail("frame \"" + w[0] + "\" is not a whole number >= 0");
    Event e;
    e.frame = frame;
    e.line = lineNo;
    const std::string& verb = w[1];
    // A missing id is fine and leaves the event's default of 0, the primary pointer. A given one
    // must lie within 0 to 31, which also makes the narrowing to int lossless.
    auto idAt = [&](std::size_t i, int& id) {
      if (w.size() <= i) return true;
      long long v = 0;
      if (!toInt(w[i], v) || v < 0 || v > 31) return false;
      id = static_cast<int>(v);
      return true;
    };
    if (verb == "down" || verb == "move") {
      if (w.size() < 4 || w.size() > 5) return fail(verb + " takes X Y [ID]");
      if (!toFloat(w[2], e.pos.x) || !toFloat(w[3], e.pos.y)) return fail("bad position");
      if (!idAt(4, e.id)) return fail("finger id must be 0 to 31");
      e.verb = verb == "down" ? Verb::Down : Verb::Move;
      events_.push_back(e);
    } else if (verb == "up") {
      if (w.size() > 3) return fail("up takes [ID]");
      if (!idAt(2, e.id)) return fail("finger id must be 0 to 31");
      e.verb = Verb::Up;
      events_.push_back(e);
    } else if (verb == "cancel") {
      if (w.size() > 3) return fail("cancel takes [ID]");
      if (!idAt(2, e.id)) return fail("finger id must be 0 to 31");
      e.verb = Verb::Cancel;
      events_.push_back(e);
    } else if (verb == "keydown" || verb == "keyup") {
      if (w.size() != 3 || !keyByName(w[2], e.key)) {
        return fail(verb + " takes one of up, down, left, right, a, d, w, s, r, c, escape, space, enter, rightbutton");
      }
      e.verb = verb == "keydown" ? Verb::KeyDown : Verb::KeyUp;
      events_.push_back(e);
    } else if (verb == "scroll") {
      // The wheel has no field of its own: pos.x carries the notches, and apply() reads them from
      // there.
      if (w.size() != 3 || !toFloat(w[2], e.pos.x)) return fail("scroll takes NOTCHES (positive: away from the player)");
      e.verb = Verb::Scroll;
      events_.push_back(e);
    } else if (verb == "press") {
      if (w.size() < 3 || w.size() > 4) return fail("press takes WIDGET [ID]");
      if (!idAt(3, e.id)) return fail("finger id must be 0 to 31");
      e.verb = Verb::Press;
      e.widget = w[2];
      events_.push_back(e);
    } else if (verb == "drag") {
      if (w.size() < 5 || w.size() > 6) return fail("drag takes WIDGET DX DY [ID]");
      if (!toFloat(w[3], e.pos.x) || !toFloat(w[4], e.pos.y)) return fail("bad offset");
      if (!idAt(5, e.id)) return fail("finger id must be 0 to 31");
      e.verb = Verb::Drag;
      e.widget = w[2];
      events_.push_back(e);
    } else if (verb == "hold") {
      long long until = 0;
      if (w.size() < 4 || w.size() > 5) return fail("hold takes WIDGET UNTIL [ID]");
      // The end must come later than the start, so the lift can never be applied before or in the
      // same frame as its press.
      if (!toInt(w[3], until) || until <= frame) return fail("hold must end after the frame it starts");
      if (!idAt(4, e.id)) return fail("finger id must be 0 to 31");
      e.verb = Verb::Press;
      e.widget = w[2];
      events_.push_back(e);
      // One hold line becomes two events: "10 hold gas 40" gives a press at frame 10 and an up at
      // frame 40. The copy keeps the id, so the same finger lifts.
      Event upE = e;
      upE.frame = until;
      upE.verb = Verb::Up;
      events_.push_back(upE);
    } else if (verb == "focuslost") {
      if (w.size() != 2) return fail("focuslost takes nothing");
      e.verb = Verb::FocusLost;
      events_.push_back(e);
    } else {
      return fail("unknown verb \"" + verb + "\"");
    }
  }
  // Lines may come in any order, and a hold adds its lift early: "10 hold gas 40" followed by "20
  // up 1" is stored as 10, 40, 20 until sorted. The sort is stable because events of one frame
  // must keep their file order, such as a down before its move.
  std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return true;
}

void ScriptInput::apply(std::int64_t frame, Input& input) {
  // Uses "<=" so that events of frames that were skipped are still applied, late but in order,
  // instead of blocking the ones behind them.
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const Event& e = events_[next_++];
    switch (e.verb) {
      case Verb::Down:
        input.used(InputDevice::Touch);
        input.pressFinger(e.id, e.pos);
        break;
      case Verb::Move:
        input.moveFinger(e.id, e.pos);
        break;
      case Verb::Up:
        input.releaseFinger(e.id);
        break;
      case Verb::Cancel:
        input.cancelFinger(e.id);
        break;
      case Verb::KeyDown:
        // The right button travels as a key but belongs to the mouse, so it must not count as use
        // of the keyboard.
        input.used(e.key == Key::RightButton ? InputDevice::Mouse : InputDevice::Keyboard);
        input.pressKey(e.key);
        break;
      case Verb::KeyUp:
        input.releaseKey(e.key);
        break;
      case Verb::FocusLost:
        input.loseFocus();
        break;
      case Verb::Scroll:
        input.used(InputDevice::Mouse);
        input.addScroll(e.pos.x);
        break;
      case Verb::Press:
      case Verb::Drag: {
        // Looked up at this moment because the widget may appear or move during the run. Without a
        // locator every widget counts as missing: the event is logged with its script line and
        // skipped, and the replay goes on.
        std::optional<glm::vec2> at = locator_ ? locator_(e.widget) : std::nullopt;
        if (!at) {
          Log::error(name_ + ":" + std::to_string(e.line) + ": no screen widget \"" + e.widget + "\" at frame " +
                     std::to_string(frame));
          break;
        }
        input.used(InputDevice::Touch);
        if (e.verb == Verb::Press)
          input.pressFinger(e.id, *at);
        else
          input.moveFinger(e.id, *at + e.pos);
        break;
      }
    }
  }
}

}  // namespace rwd
