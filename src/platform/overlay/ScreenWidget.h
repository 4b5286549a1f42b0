#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/scene/Behaviour.h"

namespace rwd {

class ObjectRef;
class SceneObject;

// A textured rectangle laid over the 3D view, placed by an anchor (fractions of the screen,
// origin bottom-left) and a pixel inset. Scene values: "anchor" [fx, fy], "layer", "scale"
// [sx, sy], "inset" [x, y, w, h], "image" (texture name), "tint" [r, g, b, a], "cover" (the
// picture's own width/height ratio: it is drawn at that ratio, cropped evenly to fill the widget,
// instead of stretched to the widget's shape; 0 stretches). The widget is
// shown while its object is shown in the hierarchy; the overlay draws shown widgets by layer.
class ScreenWidget : public Behaviour {
 public:
  glm::vec2 anchor{0.f};  // fractions of W and H, origin bottom-left
  float layer = 0.f;      // higher layers are drawn on top
  float cover = 0.f;      // the picture's width/height ratio when it fills by cropping; 0 stretches
  // The part of the picture drawn on a rectangle of that size: (u0, v0, u1, v1).
  glm::vec4 pictureArea(float width, float height) const;
  glm::vec2 scale{0.f};   // extra size as fractions of W and H, centred on the anchor
  glm::vec4 inset{0.f};   // x, y offset of the bottom-left corner from the anchor; w, h size
  std::string image;      // texture name
  glm::vec4 tint{1.f};    // multiplies the image; a is the opacity

  // The rectangle (x, y, w, h) in screen pixels, origin bottom-left, for a W x H screen:
  // (fx*W - sx*W/2 + x, fy*H - sy*H/2 + y, sx*W + w, sy*H + h).
  glm::vec4 screenRect(int width, int height) const;
  // The rectangle on the engine's screen.
  glm::vec4 screenRect() const;
  // True when xMin <= x < xMin + w and yMin <= y < yMin + h: left and bottom edges inside,
  // right and top edges outside. Geometry only: a hidden widget still reports hits.
  bool hitTest(glm::vec2 point, int width, int height) const;
  // Hit test on the engine's screen.
  bool hitTest(glm::vec2 point) const;

  // Shown in the hierarchy (its object and every parent active) and enabled.
  bool shown() const;
  // Shows or hides the widget's object and so everything under it.
  void setShown(bool on);

  // Replaces the inset rectangle (offset from the anchor point and size, pixels).
  void setInset(const glm::vec4& rect) { inset = rect; }
  void setInset(float x, float y, float w, float h) { inset = {x, y, w, h}; }
  // Moves the anchor, where the widget pokes out of a screen of that size, just far enough that
  // it stands `margin` pixels inside the edges it crossed (a size meant for one shape of
  // screen kept on another); a widget inside the screen, or larger than it, keeps its place.
  void keepInside(int width, int height, float margin);
  // Swaps the picture for the texture of that name.
  void setImage(std::string texture) { image = std::move(texture); }
  // Replaces the tint colour; its a is the opacity.
  void setTint(const glm::vec4& colour) { tint = colour; }
  // Opacity alone, as fade tweens change it.
  void setAlpha(float a) { tint.a = a; }
  float alpha() const { return tint.a; }
  // Anchor (fractions of the screen) and scale (extra size, fractions of the screen).
  void setAnchor(const glm::vec2& a) { anchor = a; }
  void setScale(const glm::vec2& s) { scale = s; }
};

// The screen widget on `o`, or null when there is no object or it carries none.
ScreenWidget* widgetOf(const SceneObject* o);
ScreenWidget* widgetOf(const ObjectRef& ref);

}  // namespace rwd
