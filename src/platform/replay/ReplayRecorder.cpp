/*
 * Builds the replay text of an attempt in one string. begin() puts the header there, input events
 * and frame lengths add lines stamped with the current frame, and finish() hands the string over
 * with its end line. Frame lengths may wait in a pack, so their line can come after the event
 * lines of the frames it covers. Outside an attempt, input is ignored.
 */
#include "platform/replay/ReplayRecorder.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/input/ScriptInput.h"
#include "platform/replay/ReplayFile.h"

namespace rwd {

namespace {
// Nine significant digits give every float back exactly, so replayed fingers land where the
// recorded ones did.
std::string num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}
}  // namespace

void ReplayRecorder::begin(const std::string& header) {
  text_ = header;
  text_.reserve(16384);
  frame_ = 0;
  lastMove_ = -1;
  recording_ = true;
  tooLong_ = false;
  haveDelta_ = false;
  // Drops a pack that an abandoned attempt left open, since abandon() does not close it.
  packStart_ = -1;
}

void ReplayRecorder::event(const std::string& verbAndArgs, int moveOf) {
  if (!recording_ || tooLong_) return;
  // A further move of the same finger in the same frame cuts off the line before it: "12 move 5 6
  // 0" gives way to "12 move 7 8 0".
  if (moveOf >= 0 && moveOf == lastMove_ && frame_ == lastMoveFrame_ && lastMoveAt_ < text_.size()) {
    text_.resize(lastMoveAt_);
  }
  lastMoveAt_ = text_.size();
  lastMove_ = moveOf;
  lastMoveFrame_ = frame_;
  text_ += std::to_string(frame_);
  text_ += ' ';
  text_ += verbAndArgs;
  text_ += '\n';
  // Room is left for the result and end lines.
  if (text_.size() > ReplayFile::kMaxBytes - 1024) tooLong_ = true;
}

void ReplayRecorder::frameDelta(float seconds, bool held) {
  if (!recording_ || tooLong_) return;
  // Lines may be added below, and cutting the text back to an earlier move would remove them too.
  lastMove_ = -1;
  // The bits are compared, so a NaN equals itself and 0 differs from -0.
  const bool same = haveDelta_ && std::memcmp(&seconds, &lastDelta_, sizeof seconds) == 0;
  long tenths = 0;
  // With no pack open, an unchanged length writes nothing. An open pack takes repeats too, because
  // its tokens belong to frames by position, counted from packStart_.
  if (ReplayFile::tenthsOf(seconds, tenths)) {
    // A window's frames: a few characters a frame on packed lines.
    if (packStart_ >= 0 || !same) pack(tenths);
  } else if (!same) {
    // The pack is closed first so that its run of frames stops before this one.
    flushPack();
    text_ += "#@ dt " + std::to_string(frame_) + " " + ReplayFile::hexFloat(seconds) + "\n";
  }
  lastDelta_ = seconds;
  haveDelta_ = true;
  if (held) text_ += "#@ hold " + std::to_string(frame_) + "\n";
}

void ReplayRecorder::pack(long tenths) {
  if (packStart_ < 0) {
    packStart_ = frame_;
    packText_.clear();
    packRepeat_ = 0;
    packFrames_ = 0;
  }
  // Lengths 167, 167, 166 from frame 0 on become "#@ dts 0 167*2 166" once flushed.
  if (packRepeat_ > 0 && tenths == packValue_) {
    ++packRepeat_;
  } else {
    if (packRepeat_ > 0)
      packText_ += " " + std::to_string(packValue_) + (packRepeat_ > 1 ? "*" + std::to_string(packRepeat_) : "");
    packValue_ = tenths;
    packRepeat_ = 1;
  }
  if (++packFrames_ >= kPackFrames) flushPack();
}

void ReplayRecorder::flushPack() {
  if (packStart_ < 0) return;
  if (packRepeat_ > 0) packText_ += " " + std::to_string(packValue_) + (packRepeat_ > 1 ? "*" + std::to_string(packRepeat_) : "");
  text_ += "#@ dts " + std::to_string(packStart_) + packText_ + "\n";
  packStart_ = -1;
}

void ReplayRecorder::addLine(const std::string& line) {
  if (!recording_) return;
  flushPack();
  text_ += line;
}

std::string ReplayRecorder::finish(std::int64_t frames) {
  if (!recording_) return {};
  flushPack();
  recording_ = false;
  std::string out;
  out.swap(text_);
  if (tooLong_) return {};
  // endLine() is given the text as it stands before the end line is added.
  out += ReplayFile::endLine(frames, out);
  return out;
}

void ReplayRecorder::abandon() {
  recording_ = false;
  text_.clear();
}

void ReplayRecorder::down(int id, glm::vec2 p) { event("down " + num(p.x) + " " + num(p.y) + " " + std::to_string(id)); }
void ReplayRecorder::move(int id, glm::vec2 p) { event("move " + num(p.x) + " " + num(p.y) + " " + std::to_string(id), id); }
void ReplayRecorder::up(int id) { event("up " + std::to_string(id)); }
void ReplayRecorder::cancel(int id) { event("cancel " + std::to_string(id)); }
void ReplayRecorder::key(Key k, bool pressed) { event(std::string(pressed ? "keydown " : "keyup ") + ScriptInput::keyName(k)); }
void ReplayRecorder::focusLost() { event("focuslost"); }
void ReplayRecorder::scroll(float notches) {
  // The input drops a turn that is no number; so does the replay.
  if (std::isfinite(notches)) event("scroll " + num(notches));
}

}  // namespace rwd
