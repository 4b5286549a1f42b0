#pragma once
#include <cstdint>
#include <string>

#include "platform/input/InputTap.h"

namespace rwd {

// Keeps one level attempt's input in memory as replay text (see ReplayFile): every raw input
// event of the attempt, the length of each frame and the frames an advertisement held. Nothing
// is written to a file while the attempt runs; finish() gives the whole text at its end.
class ReplayRecorder final : public InputTap {
 public:
  // Starts an attempt whose replay begins with `header` (ReplayFile::kFirstLine and #@ lines).
  void begin(const std::string& header);
  bool recording() const { return recording_; }
  // The attempt's frame that the events from here on belong to (0: its first frame).
  void setFrame(std::int64_t frame) { frame_ = frame; }
  // The length of the current frame, and whether an advertisement held it.
  void frameDelta(float seconds, bool held);
  // Adds a set-up value that is known only later (the result); it goes before the end line.
  void addLine(const std::string& line);
  // Ends the attempt after `frames` frames: the whole replay, end line included; empty when
  // the attempt outgrew ReplayFile::kMaxBytes.
  std::string finish(std::int64_t frames);
  // Drops the attempt.
  void abandon();

  void down(int id, glm::vec2 p) override;
  void move(int id, glm::vec2 p) override;
  void up(int id) override;
  void cancel(int id) override;
  void key(Key k, bool pressed) override;
  void focusLost() override;
  void scroll(float notches) override;

 private:
  // Adds an event line; `moveOf` is the finger a move is of (-1 for any other event).
  void event(const std::string& verbAndArgs, int moveOf = -1);
  // Adds a frame length of whole tenths of a millisecond to the "#@ dts" line being made.
  void pack(long tenths);
  void flushPack();
  std::string text_;
  std::int64_t frame_ = 0;
  bool recording_ = false;
  bool tooLong_ = false;
  bool haveDelta_ = false;
  float lastDelta_ = 0.f;
  // The "#@ dts" line being made: its first frame (-1: none), its tokens so far, the value
  // being repeated and how often, and its frames.
  static constexpr int kPackFrames = 64;
  std::int64_t packStart_ = -1;
  std::string packText_;
  long packValue_ = 0;
  long packRepeat_ = 0;
  int packFrames_ = 0;
  // Where the last line starts when it is a move of finger lastMove_ in frame lastMoveFrame_:
  // a later move of that finger in the same frame replaces it (the frame sees only the last).
  std::size_t lastMoveAt_ = 0;
  int lastMove_ = -1;
  std::int64_t lastMoveFrame_ = -1;
};

}  // namespace rwd
