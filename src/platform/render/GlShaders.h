#pragma once

namespace rwd {

// GLSL ES 3.00 sources of the renderer's programs. The lit programs are one source compiled
// with defines: SHADOWS (sample the sun's shadow map), SELF_ILLUM, TRANSPARENT.
struct GlShaders {
  // Vertex stage of every lit mesh: per-vertex data plus per-instance model matrix, normal
  // matrix and colour (one draw call per run of objects sharing mesh, texture and shader).
  static const char* const litVertex;
  // Fragment stage of the lit meshes: hemisphere ambient, sun, up to four spot lights, fog.
  static const char* const litFragment;
  // Depth-only stages for the sun's shadow map.
  static const char* const depthVertex;
  static const char* const depthFragment;
  // A full-screen triangle at the far plane coloured by the view direction.
  static const char* const skyVertex;
  static const char* const skyFragment;
  // Screen-pixel quads of the overlay, premultiplied alpha.
  static const char* const overlayVertex;
  static const char* const overlayFragment;
};

}  // namespace rwd
