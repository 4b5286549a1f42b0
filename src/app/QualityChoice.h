#pragma once
#include <optional>
#include <string>

#include "platform/render/AutoQuality.h"
#include "platform/render/Quality.h"

namespace rwd {

class KeyValueStore;
class Renderer;

// Which picture quality a run draws with: --quality when given, else the stored setting
// (settings::kQuality, read again whenever a level starts, as a settings screen may have changed
// it). "auto", a missing key or a stored name the game does not know start at High and, where
// frames are measured, let AutoQuality step down over the level's first second; the level it
// settles on is stored under kQuality. An --msaa given on the command line overrides the
// samples of every level.
class QualityChoice {
 public:
  // `given`: the --quality value ("" when not given). `measure`: whether auto may measure
  // frames in this run (a window; offscreen only when "auto" was given on the command line).
  // `msaaOverride`: --msaa (RenderOptions::kMsaaAuto when not given).
  QualityChoice(std::string given, bool measure, int msaaOverride);

  // The level a run starts with, from the command line or the store.
  QualityLevel initial(KeyValueStore& store);
  // A scene started (`isLevel`: a level scene): reads the choice again and hands its settings
  // to the renderer; on a level with the automatic choice, starts measuring.
  void sceneStarted(KeyValueStore& store, Renderer& renderer, bool isLevel);
  // One frame of `seconds` real time; steps the level down through the renderer while
  // measuring, and stores the level the measurement settled on.
  void frame(double seconds, KeyValueStore& store, Renderer& renderer);

  QualityLevel level() const { return level_; }
  // The renderer's settings of a level, with the samples the command line asked for.
  Quality settings(QualityLevel level) const;

 private:
  // The named level, or nothing for the automatic choice.
  std::optional<QualityLevel> chosen(KeyValueStore& store) const;
  void apply(Renderer& renderer, QualityLevel level);

  std::string given_;
  bool measure_;
  int msaaOverride_;
  QualityLevel level_ = QualityLevel::High;
  std::optional<AutoQuality> auto_;
};

}  // namespace rwd
