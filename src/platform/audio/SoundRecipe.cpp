/*
 * Turns recipe JSON into samples in two stages: everything is checked first, then the layers are
 * synthesized and added into one buffer. load parses the file and hands the JSON to render, which
 * validates the top level, has parseLayer fill one Layer per entry and bounds the total work
 * before it allocates the clip. renderLayer then adds each layer's wave, filtered and shaped by
 * its envelope. The first problem found ends the job with a null clip and an error text naming the
 * field, to which load adds the file.
 */
#include "platform/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>

namespace rwd {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Half the sample rate, 22050 Hz. A higher frequency would fold back as a lower one, so this caps
// freq, freqEnd, lowpass and highpass.
constexpr double kNyquist = SoundClip::kSampleRate / 2.0;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Holds the defaults for fields a recipe leaves out; times are in seconds. The negative defaults
// mean "not given", and a recipe cannot write them because parseLayer takes no number below 0.
struct Layer {
  Wave wave = Wave::Sine;
  double freq = 440.0;
  double freqEnd = -1.0;  // < 0: no sweep
  double gain = 1.0;
  double start = 0.0;
  double length = -1.0;  // < 0: to the end of the sound
  // A few milliseconds of attack and release by default, so a plain tone does not click.
  double attack = 0.005;
  double decay = 0.0;
  double sustain = 1.0;
  double release = 0.005;
  double lowpass = 0.0;   // 0: off
  double highpass = 0.0;  // 0: off
  double tremoloRate = 0.0;
  double tremoloDepth = 0.0;
  std::uint32_t seed = 1;
};

// Reads an optional number field within [lo, hi]; false with `error` set when it is bad.
bool number(const nlohmann::json& obj, const char* key, const std::string& path, double lo, double hi, double& out,
            std::string& error) {
  auto it = obj.find(key);
  // An absent field leaves `out` alone, so the caller's default stands.
  if (it == obj.end()) return true;
  if (!it->is_number()) {
    error = path + key + ": expected a number";
    return false;
  }
  double v = it->get<double>();
  if (!std::isfinite(v) || v < lo || v > hi) {
    std::ostringstream s;
    s << path << key << ": " << v << " is outside " << lo << ".." << hi;
    error = s.str();
    return false;
  }
  out = v;
  return true;
}

bool parseLayer(const nlohmann::json& j, const std::string& path, double duration, Layer& l, std::string& error) {
  if (!j.is_object()) {
    // `path` ends in a slash, which is cut off here: "layers/2/" is reported as "layers/2".
    error = path.substr(0, path.size() - 1) + ": expected an object";
    return false;
  }
  static const std::set<std::string> known = {"wave",    "freq",     "freqEnd",     "gain",         "start",
                                              "length",  "attack",   "decay",       "sustain",      "release",
                                              "lowpass", "highpass", "tremoloRate", "tremoloDepth", "seed"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Without this check a misspelled field would silently fall back to its default.
    if (!known.count(it.key())) {
      error = path + it.key() + ": unknown field";
      return false;
    }
  }
  auto w = j.find("wave");
  if (w == j.end()) {
    error = path + "wave: missing";
    return false;
  }
  static const std::pair<const char*, Wave> waves[] = {
      {"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};
  bool found = false;
  if (w->is_string()) {
    for (auto& [n, v] : waves) {
      if (*w == n) l.wave = v, found = true;
    }
  }
  if (!found) {
    error = path + "wave: expected \"sine\", \"square\", \"saw\", \"triangle\" or \"noise\"";
    return false;
  }
  double seed = 1;
  if (!number(j, "freq", path, 0.0, kNyquist, l.freq, error) || !number(j, "freqEnd", path, 0.0, kNyquist, l.freqEnd, error) ||
      !number(j, "gain", path, 0.0, 4.0, l.gain, error) || !number(j, "start", path, 0.0, duration, l.start, error) ||
      !number(j, "length", path, 0.0, duration, l.length, error) || !number(j, "attack", path, 0.0, duration, l.attack, error) ||
      !number(j, "decay", path, 0.0, duration, l.decay, error) || !number(j, "sustain", path, 0.0, 1.0, l.sustain, error) ||
      !number(j, "release", path, 0.0, duration, l.release, error) ||
      !number(j, "lowpass", path, 0.0, kNyquist, l.lowpass, error) ||
      !number(j, "highpass", path, 0.0, kNyquist, l.highpass, error) ||
      !number(j, "tremoloRate", path, 0.0, 1000.0, l.tremoloRate, error) ||
      !number(j, "tremoloDepth", path, 0.0, 1.0, l.tremoloDepth, error) ||
      !number(j, "seed", path, 0.0, 4294967295.0, seed, error)) {
    return false;
  }
  // The range check above keeps the conversion within 32 bits. Setting the low bit turns 0 into 1,
  // and also gives seeds 6 and 7 the same noise.
  l.seed = static_cast<std::uint32_t>(seed) | 1u;  // xorshift never leaves state 0
  return true;
}

// ADSR over a layer of `len` seconds; the release ends the layer.
double envelope(const Layer& l, double t, double len) {
  double a = 1.0;
  if (l.attack > 0 && t < l.attack) {
    a = t / l.attack;
  } else if (l.decay > 0 && t < l.attack + l.decay) {
    // With attack 0.1, decay 0.2 and sustain 0.5, t = 0.2 is halfway down: 1 - 0.5 * 0.1 / 0.2 =
    // 0.75.
    a = 1.0 - (1.0 - l.sustain) * (t - l.attack) / l.decay;
  } else {
    a = l.sustain;
  }
  double tail = len - t;
  // The release multiplies whatever level is reached, so a layer too short to finish its attack
  // still fades out.
  if (l.release > 0 && tail < l.release) a *= std::max(0.0, tail / l.release);
  return a;
}

// Adds to `out` and never overwrites it, so layers can be rendered in sequence into one buffer
// that starts at zero.
void renderLayer(const Layer& l, std::vector<float>& out) {
  const double rate = SoundClip::kSampleRate;
  const std::size_t total = out.size();
  // Capped at `total` because the unsigned `total - first` below would otherwise wrap to a huge
  // count.
  const std::size_t first = std::min(total, static_cast<std::size_t>(l.start * rate));
  double len = l.length >= 0 ? l.length : total / rate - l.start;
  std::size_t count = std::min(total - first, static_cast<std::size_t>(len * rate));
  // Recomputed from whole frames, so the envelope and the sweep fit the samples really written,
  // even when the buffer cuts the layer short.
  len = count / rate;
  // Position within one cycle, 0 up to 1. Adding up small steps instead of computing freq * t
  // keeps the wave continuous while the frequency sweeps.
  double phase = 0.0;
  std::uint32_t noise = l.seed;
  // One-pole filters: cheap, stable at any cutoff, and smooth enough for these sounds.
  const double lpA = l.lowpass > 0 ? 1.0 - std::exp(-2.0 * kPi * l.lowpass / rate) : 1.0;
  const double hpA = l.highpass > 0 ? 1.0 - std::exp(-2.0 * kPi * l.highpass / rate) : 0.0;
  double lp = 0.0, hpLow = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = i / rate;
    double s = 0.0;
    switch (l.wave) {
      case Wave::Sine:
        s = std::sin(2.0 * kPi * phase);
        break;
      case Wave::Square:
        s = phase < 0.5 ? 1.0 : -1.0;
        break;
      case Wave::Saw:
        s = 2.0 * phase - 1.0;
        break;
      case Wave::Triangle:
        // Rises from -1 at phase 0 to 1 at 0.5, then falls: phase 0.75 gives 3 - 3 = 0.
        s = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        break;
      case Wave::Noise:
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        // Maps the 32-bit state onto -1..1: the largest value, 4294967295, gives 2 - 1 = 1.
        s = noise / 2147483647.5 - 1.0;
        break;
    }
    const double f = l.freqEnd >= 0 && len > 0 ? l.freq + (l.freqEnd - l.freq) * (t / len) : l.freq;
    phase += f / rate;
    phase -= std::floor(phase);
    // With the low-pass off lpA is 1, so lp simply follows s.
    lp += lpA * (s - lp);
    s = lp;
    if (l.highpass > 0) {
      // hpLow tracks the slow part of the signal; subtracting it leaves the high frequencies.
      hpLow += hpA * (s - hpLow);
      s -= hpLow;
    }
    double amp = l.gain * envelope(l, t, len);
    // The factor starts at 1 and dips to 1 - depth: a depth of 0.5 swings between 1 and 0.5.
    if (l.tremoloDepth > 0) amp *= 1.0 - l.tremoloDepth * 0.5 * (1.0 - std::cos(2.0 * kPi * l.tremoloRate * t));
    out[first + i] += static_cast<float>(s * amp);
  }
}

}  // namespace

std::shared_ptr<SoundClip> SoundRecipe::render(const nlohmann::json& recipe, std::string& error) {
  if (!recipe.is_object()) {
    error = "(top level): expected an object";
    return nullptr;
  }
  for (auto it = recipe.begin(); it != recipe.end(); ++it) {
    // "description" is accepted as a note for people and is not read.
    if (it.key() != "duration" && it.key() != "gain" && it.key() != "layers" && it.key() != "loop" && it.key() != "description") {
      error = it.key() + ": unknown field";
      return nullptr;
    }
  }
  if (!recipe.contains("duration")) {
    error = "duration: missing";
    return nullptr;
  }
  double duration = 0, gain = 1;
  // The lower bound keeps the clip from being empty: 0.001 s gives 44 frames.
  if (!number(recipe, "duration", "", 0.001, kMaxSeconds, duration, error) ||
      !number(recipe, "gain", "", 0.0, 4.0, gain, error)) {
    return nullptr;
  }
  bool loop = false;
  if (auto l = recipe.find("loop"); l != recipe.end()) {
    if (!l->is_boolean()) {
      error = "loop: expected true or false";
      return nullptr;
    }
    loop = l->get<bool>();
  }
  auto layers = recipe.find("layers");
  if (layers == recipe.end() || !layers->is_array() || layers->empty()) {
    error = "layers: expected a non-empty array";
    return nullptr;
  }
  if (layers->size() > kMaxLayers) {
    error = "layers: " + std::to_string(layers->size()) + " layers, at most " + std::to_string(kMaxLayers);
    return nullptr;
  }
  std::vector<Layer> parsed(layers->size());
  for (std::size_t i = 0; i < layers->size(); ++i) {
    parsed[i].seed = static_cast<std::uint32_t>(i + 1);
    if (!parseLayer((*layers)[i], "layers/" + std::to_string(i) + "/", duration, parsed[i], error)) return nullptr;
  }
  double layerSeconds = 0.0;
  // A layer counts only up to the sound's end: in a 10 s sound, start 4 and length 8 count as 6 s.
  // This must run before rendering, which is the costly part.
  for (const Layer& l : parsed) layerSeconds += std::min(l.length >= 0 ? l.length : duration, duration - l.start);
  if (layerSeconds > kMaxLayerSeconds) {
    std::ostringstream s;
    s << "layers: " << layerSeconds << " s of sound in all layers together, at most " << kMaxLayerSeconds;
    error = s.str();
    return nullptr;
  }
  auto clip = std::make_shared<SoundClip>();
  const auto frames = static_cast<std::size_t>(duration * SoundClip::kSampleRate);
  if (loop) {
    // A loop is rendered twice over and its second pass kept: the filters are then already
    // settled at the first sample, so the seam sounds like any other moment of the sound.
    std::vector<float> twice(2 * frames, 0.f);
    for (auto& l : parsed) {
      if (l.length < 0 && l.start == 0) {
        renderLayer(l, twice);  // spans both passes, so its filters run on across the seam
        continue;
      }
      // The buffer is two passes long, so "to the end" must be fixed first. With duration 2 and
      // start 0.5 the length becomes 1.5; left open, it would run on to 4 s.
      if (l.length < 0) l.length = duration - l.start;
      // One copy per pass. A layer that outlasts the pass wraps round: in a 2 s loop, start 1.5
      // and length 1 sound until 2.5, and that last half second falls at the start of the kept
      // pass.
      Layer second = l;
      second.start += duration;
      renderLayer(l, twice);
      renderLayer(second, twice);
    }
    clip->samples.assign(twice.begin() + static_cast<std::ptrdiff_t>(frames), twice.end());
  } else {
    clip->samples.assign(frames, 0.f);
    for (auto& l : parsed) renderLayer(l, clip->samples);
  }
  // Clamping comes after the sum and the gain, so loud layers can be tamed: 0.8 + 0.8 at gain 0.5
  // ends as 0.8, unclipped.
  for (auto& s : clip->samples) s = std::clamp(static_cast<float>(s * gain), -1.f, 1.f);
  return clip;
}

std::shared_ptr<SoundClip> SoundRecipe::load(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot open the file";
    return nullptr;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    error = file + ": not valid JSON";
    return nullptr;
  }
  auto clip = render(j, error);
  if (!clip) {
    error = file + ": " + error;
    return nullptr;
  }
  return clip;
}

}  // namespace rwd
