// libFuzzer target for the PNG size reader of headless runs: any file must give a positive
// size or a refusal, never a read past the bytes it has. The input is a file in memory.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <glm/vec2.hpp>
#include <string>

#include "platform/render/HeadlessTextures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = memfd_create("png-fuzz", 0);
  if (fd < 0) std::abort();
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  glm::ivec2 found{-1, -1};
  const bool ok = rwd::HeadlessTextures::readPngSize("/proc/self/fd/" + std::to_string(fd), found);
  close(fd);
  // Any positive size is plausible here: the callers refuse pictures over their own cap.
  if (ok && (size < 24 || found.x <= 0 || found.y <= 0)) std::abort();
  if (!ok && found != glm::ivec2(-1, -1)) std::abort();  // a refusal leaves the size alone
  return 0;
}
