#pragma once
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/SoundClip.h"

namespace rwd {

// Turns a sound recipe (assets/sounds/<name>.json) into PCM. A recipe is
//   { "duration": s, "gain": g, "loop": b, "layers": [ LAYER, ... ] }
// and each LAYER one oscillator or noise source:
//   { "wave": "sine"|"square"|"saw"|"triangle"|"noise", "freq": Hz, "freqEnd": Hz,
//     "gain": g, "start": s, "length": s, "attack": s, "decay": s, "sustain": 0..1,
//     "release": s, "lowpass": Hz, "highpass": Hz, "tremoloRate": Hz, "tremoloDepth": 0..1,
//     "seed": n }
// Layers are summed, scaled by the recipe gain and clipped to -1..1. A "loop" recipe is
// rendered so that its end runs on into its start without a seam.
class SoundRecipe {
 public:
  // Longest sound a recipe may ask for, so a typo cannot allocate gigabytes.
  static constexpr double kMaxSeconds = 30.0;
  // Most layers a recipe may stack; rendering cost grows with layers times length.
  static constexpr std::size_t kMaxLayers = 64;
  // Most sound all layers together may ask for: the sum of the layers' lengths in seconds.
  // Rendering takes time in proportion to it (about 2 ms a second here), and recipes render
  // while a scene loads; the shipped ones ask for 5 at most.
  static constexpr double kMaxLayerSeconds = 40.0;

  // Renders a parsed recipe; null with `error` = "<field path>: <problem>" on bad data.
  static std::shared_ptr<SoundClip> render(const nlohmann::json& recipe, std::string& error);
  // Reads and renders a recipe file; null with `error` naming the file and the field.
  static std::shared_ptr<SoundClip> load(const std::string& file, std::string& error);
};

}  // namespace rwd
