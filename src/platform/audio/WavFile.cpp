/*
 * Writes the 44-byte WAV header and then the samples, each integer low byte first through put16
 * and put32, as the format requires.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace rwd {

namespace {

// Shifting out the bytes makes the order independent of the machine: 0x1234 is written as 34 12.
void put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xffff));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

bool WavFile::write(const std::string& path, const SoundClip& clip, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = path + ": cannot be written";
    return false;
  }
  const auto bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  out.write("RIFF", 4);
  // The size leaves out the first 8 bytes: 100 samples give 200 data bytes, 236 here and a
  // 244-byte file.
  put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // one channel
  put32(out, SoundClip::kSampleRate);
  put32(out, SoundClip::kSampleRate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, bytes);
  for (float s : clip.samples) {
    // NaN would pass through clamp, so it is replaced first.
    const float c = std::clamp(std::isfinite(s) ? s : 0.f, -1.f, 1.f);
    // Negative values keep their two's complement bits: -0.5 becomes -16384, written as 0xC000.
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.f))));
  }
  if (!out) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

// An empty clip gives 0, and NaN samples are passed over because they never compare greater.
float WavFile::peak(const SoundClip& clip) {
  float p = 0.f;
  for (float s : clip.samples) p = std::max(p, std::abs(s));
  return p;
}

}  // namespace rwd
