/*
 * Writes one text line per input event, stamped with the frame last set, in the form
 * ScriptInput::parse reads back. Each event method writes only while the stream is good and then
 * calls checkWritten, so the first failure is logged once and later events are dropped.
 */
#include "platform/input/InputRecorder.h"

#include <filesystem>

#include <cmath>

#include "platform/input/ScriptInput.h"
#include "platform/log/Log.h"

namespace rwd {

bool InputRecorder::open(const std::string& path) {
  path_ = path;
  // Not into a FIFO: opening one for writing waits for a reader forever.
  std::error_code ec;
  if (std::filesystem::is_fifo(path, ec)) return false;
  out_.open(path, std::ios::trunc);
  if (!out_) return false;
  out_ << "# recorded input: FRAME VERB ARGS, positions in pixels from the bottom-left\n";
  return true;
}

void InputRecorder::checkWritten() {
  // A recorder that was never opened fails its writes too, but stays silent.
  if (out_ || failureLogged_ || !out_.is_open()) return;
  failureLogged_ = true;
  Log::error("input recording: cannot write to " + path_ + " (disk full?); the rest of the session is not recorded");
}

void InputRecorder::down(int id, glm::vec2 p) {
  if (out_) out_ << frame_ << " down " << std::lround(p.x) << ' ' << std::lround(p.y) << ' ' << id << '\n' << std::flush;
  checkWritten();
}
// Moves are not flushed: they wait in the buffer until it fills or the next line of another kind
// pushes them out.
void InputRecorder::move(int id, glm::vec2 p) {
  if (out_) out_ << frame_ << " move " << std::lround(p.x) << ' ' << std::lround(p.y) << ' ' << id << '\n';
  checkWritten();
}
void InputRecorder::up(int id) {
  if (out_) out_ << frame_ << " up " << id << '\n' << std::flush;
  checkWritten();
}
void InputRecorder::key(Key k, bool pressed) {
  if (out_) out_ << frame_ << (pressed ? " keydown " : " keyup ") << ScriptInput::keyName(k) << '\n' << std::flush;
  checkWritten();
}
void InputRecorder::focusLost() {
  if (out_) out_ << frame_ << " focuslost\n" << std::flush;
  checkWritten();
}

void InputRecorder::scroll(float notches) {
  if (out_) out_ << frame_ << " scroll " << notches << '\n' << std::flush;
  checkWritten();
}

}  // namespace rwd
