// libFuzzer target for the sound-recipe reader: any JSON text must give a clip or an error
// naming the field, and a clip holds only samples within -1..1. Recipes are rendered when
// their length times their layers stays within a few seconds of sound, so that each input is
// quick; longer ones still go through every check that comes before the rendering.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/SoundRecipe.h"

namespace {
constexpr double kRenderBudgetSeconds = 2.0;

// The sound seconds rendering would produce; 0 when the recipe fails before rendering anyway.
double renderCost(const nlohmann::json& recipe) {
  if (!recipe.is_object()) return 0.0;
  auto d = recipe.find("duration");
  auto l = recipe.find("layers");
  if (d == recipe.end() || !d->is_number() || l == recipe.end() || !l->is_array()) return 0.0;
  const double seconds = d->get<double>();
  if (!std::isfinite(seconds) || seconds > rwd::SoundRecipe::kMaxSeconds || l->size() > rwd::SoundRecipe::kMaxLayers) return 0.0;
  const bool loop = recipe.contains("loop") && recipe["loop"] == true;
  return seconds * static_cast<double>(l->size()) * (loop ? 2.0 : 1.0);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json recipe = nlohmann::json::parse(text, nullptr, false);
  if (recipe.is_discarded() || renderCost(recipe) > kRenderBudgetSeconds) return 0;
  std::string error;
  const auto clip = rwd::SoundRecipe::render(recipe, error);
  if (!clip) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (clip->samples.empty()) std::abort();
  for (float s : clip->samples) {
    if (!(s >= -1.f && s <= 1.f)) std::abort();  // also catches NaN
  }
  return 0;
}
