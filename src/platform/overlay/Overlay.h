#pragma once

namespace rwd {

struct OverlayDrawList;
class SceneManager;

// Screen widgets and screen texts of the running scene, drawn by layer over the 3D view.
class Overlay {
 public:
  // Engine side: appends the shown widgets and texts of the scenes, by layer, to `out`.
  void collect(SceneManager& scenes, OverlayDrawList& out);
};

}  // namespace rwd
