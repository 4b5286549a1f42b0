#include "platform/render/Quality.h"

namespace rwd {

Quality Quality::of(QualityLevel level) {
  Quality q;
  switch (level) {
    case QualityLevel::High:
      break;  // the full picture
    case QualityLevel::Medium:
      // A smaller shadow map (under half the texels) and just over half the pixels of the scene.
      q.shadowMapSize = 1024;
      q.renderScale = 0.75f;
      q.msaaSamples = -1;
      q.drawDistance = 0.8f;
      break;
    case QualityLevel::Low:
      // No shadow pass at all, a sixth of the scene's pixels, no multisampling and a nearer fog:
      // what holds 30 frames a second on two slow cores. At half the width and height two
      // software-rasterizer threads still spent 1.26 times the full picture's frame on many.
      q.shadowMapSize = 0;
      q.renderScale = 0.4f;
      q.msaaSamples = 0;
      q.drawDistance = 0.6f;
      break;
  }
  return q;
}

bool Quality::parse(std::string_view name, QualityLevel& out) {
  for (QualityLevel l : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High}) {
    if (name == Quality::name(l)) {
      out = l;
      return true;
    }
  }
  return false;
}

const char* Quality::name(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low:
      return "low";
    case QualityLevel::Medium:
      return "medium";
    case QualityLevel::High:
      return "high";
  }
  return "high";
}

QualityLevel Quality::lower(QualityLevel level) { return level == QualityLevel::High ? QualityLevel::Medium : QualityLevel::Low; }

}  // namespace rwd
