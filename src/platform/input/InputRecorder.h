#pragma once
#include <cstdint>
#include <fstream>
#include <glm/vec2.hpp>
#include <string>

#include "platform/input/Input.h"

namespace rwd {

// Writes the raw input of a real session in the script format that ScriptInput reads.
class InputRecorder {
 public:
  // Opens the file; false when it cannot be written.
  bool open(const std::string& path);
  bool isOpen() const { return out_.is_open(); }
  void setFrame(std::int64_t frame) { frame_ = frame; }
  void down(int id, glm::vec2 p);
  void move(int id, glm::vec2 p);
  void up(int id);
  void key(Key k, bool pressed);
  void focusLost();
  void scroll(float notches);

 private:
  // Logs once when the file stops taking lines (a full disk): the session then goes on
  // unrecorded rather than losing the recording without a word.
  void checkWritten();
  std::ofstream out_;
  std::string path_;
  bool failureLogged_ = false;
  std::int64_t frame_ = 0;
};

}  // namespace rwd
