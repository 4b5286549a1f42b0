#pragma once
#include <string>
#include <string_view>

namespace rwd {

// The picture-quality levels a player (or the automatic choice) picks from.
enum class QualityLevel { Low, Medium, High };

// What one quality level sets in the renderer. High is the full picture; the lower levels trade
// sharpness and distance for frame time on slow graphics (software rasterizers, two-core phones).
struct Quality {
  // Side of the square shadow map of the sun in texels; 0 draws no sun shadows.
  int shadowMapSize = 1536;
  // The 3D scene is drawn at this fraction of the frame's width and height and scaled up; the
  // overlay is always drawn at the frame's full size.
  float renderScale = 1.f;
  // Samples per pixel of the 3D scene: RenderOptions::kMsaaAuto (-1) lets the renderer choose,
  // 0 none; an --msaa given on the command line overrides it.
  int msaaSamples = -1;
  // Fraction of the camera's far plane and of the scene's fog distances that is drawn; fog ends
  // before the far plane so the cut never shows.
  float drawDistance = 1.f;

  // The settings of a level.
  static Quality of(QualityLevel level);
  // "low", "medium", "high" to a level; false for any other text.
  static bool parse(std::string_view name, QualityLevel& out);
  static const char* name(QualityLevel level);
  // The next level down; Low stays Low.
  static QualityLevel lower(QualityLevel level);
};

}  // namespace rwd
