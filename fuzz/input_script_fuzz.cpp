// libFuzzer target for the input-script reader: any text must give events or an error naming
// the script and the line, and playing the events into the input state must stay in bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/ScriptInput.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rwd::Log::setLevel(rwd::LogLevel::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  rwd::ScriptInput script;
  std::string error;
  if (!script.parse(text, "fuzz.txt", error)) {
    if (error.rfind("fuzz.txt:", 0) != 0 || script.lastFrame() != -1) std::abort();
    return 0;
  }
  if (!error.empty()) std::abort();
  // One widget exists; every other name is missing and only logged.
  script.setLocator([](const std::string& name) -> std::optional<glm::vec2> {
    if (name == "pause") return glm::vec2(40.f, 680.f);
    return std::nullopt;
  });
  rwd::Input input;
  const std::int64_t last = script.lastFrame();
  // A handful of frames spread over the script: every event is applied once by the last.
  for (std::int64_t frame : {std::int64_t{0}, last / 3, last / 2, last - 1, last}) {
    script.apply(frame, input);
    input.beginFrame(1.f / 60.f);
  }
  return 0;
}
