/*
 * Decides the picture quality at each scene start and hands it to the renderer. A named level,
 * from the command line or the store, is applied as it is; otherwise a level scene creates an
 * AutoQuality where measuring is allowed, and frame feeds it until it is done. Frames before the
 * first sceneStarted do nothing, since there is no measurement yet.
 */
#include "app/QualityChoice.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/store/Settings.h"

namespace rwd {

QualityChoice::QualityChoice(std::string given, bool measure, int msaaOverride)
    : given_(std::move(given)), measure_(measure), msaaOverride_(msaaOverride) {}

std::optional<QualityLevel> QualityChoice::chosen(KeyValueStore& store) const {
  const std::string name = given_.empty() ? settings::readString(store, settings::kQuality, settings::kQualityDefault) : given_;
  QualityLevel l;
  if (Quality::parse(name, l)) return l;
  if (name != "auto") Log::warning("quality: unknown stored setting \"" + name + "\"; choosing one automatically");
  return std::nullopt;
}

QualityLevel QualityChoice::initial(KeyValueStore& store) {
  level_ = chosen(store).value_or(QualityLevel::High);
  return level_;
}

Quality QualityChoice::settings(QualityLevel level) const {
  Quality q = Quality::of(level);
  // Compared with the auto mark, not with zero, so an override of 0 samples takes effect.
  if (msaaOverride_ != RenderOptions::kMsaaAuto) q.msaaSamples = msaaOverride_;
  return q;
}

void QualityChoice::apply(Renderer& renderer, QualityLevel level) {
  level_ = level;
  renderer.setQuality(settings(level));
}

void QualityChoice::sceneStarted(KeyValueStore& store, Renderer& renderer, bool isLevel) {
  if (auto_ && !auto_->done()) auto_.reset();  // a level left before its measurement ended
  const std::optional<QualityLevel> named = chosen(store);
  if (named) {
    auto_.reset();
    apply(renderer, *named);
    return;
  }
  // Automatic: a finished measurement of this run stands; a level measures afresh otherwise.
  if (auto_) return;
  if (!isLevel || !measure_) {
    apply(renderer, QualityLevel::High);
    return;
  }
  auto_.emplace(QualityLevel::High);
  apply(renderer, QualityLevel::High);
}

void QualityChoice::frame(double seconds, KeyValueStore& store, Renderer& renderer) {
  if (!auto_ || auto_->done()) return;
  if (auto_->frame(seconds)) {
    Log::info(std::string("quality: frames too slow, stepping down to ") + Quality::name(auto_->level()));
    apply(renderer, auto_->level());
  }
  if (auto_->done()) {
    Log::info(std::string("quality: chose ") + Quality::name(auto_->level()));
    // Reached once per measurement, as done() ends later calls early. With no --quality given, the
    // next sceneStarted reads this name as a fixed level; with --quality auto the finished auto_
    // makes it return before applying anything.
    store.setString(settings::kQuality, Quality::name(auto_->level()));
  }
}

}  // namespace rwd
