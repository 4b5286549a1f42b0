/*
 * Skips a frame only when no event flag is set, the refresh is not yet due and its overlay equals
 * the last drawn one.
 */
#include "platform/render/RedrawPolicy.h"

namespace rwd {

bool RedrawPolicy::sameQuads(const OverlayDrawList& a, const OverlayDrawList& b) {
  if (a.quads.size() != b.quads.size()) return false;
  for (std::size_t i = 0; i < a.quads.size(); ++i) {
    const OverlayQuad& p = a.quads[i];
    const OverlayQuad& q = b.quads[i];
    if (p.rect != q.rect || p.texture != q.texture || p.uv != q.uv || p.tint != q.tint || p.angleDeg != q.angleDeg ||
        p.pivot != q.pivot)
      return false;
  }
  return true;
}

bool RedrawPolicy::shouldDraw(const Frame& f, const OverlayDrawList& overlay, double nowSeconds) {
  const bool due = !drawnOnce_ || nowSeconds - lastDrawn_ >= kIdleRefreshSeconds;
  const bool changed = f.moving3D || f.animating || f.input || f.sceneStarted || f.windowChanged || f.screenshot;
  // The quad comparison comes last, so a frame that is drawn anyway skips the walk through both
  // lists.
  if (!due && !changed && sameQuads(overlay, last_)) return false;
  last_ = overlay;
  // Skipped frames leave this time alone: after a draw at 5.0, an unchanged frame at 5.9 is
  // skipped and one at 6.0 is drawn.
  lastDrawn_ = nowSeconds;
  drawnOnce_ = true;
  return true;
}

}  // namespace rwd
