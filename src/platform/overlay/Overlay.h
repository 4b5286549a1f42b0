#pragma once
#include <cstddef>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace rwd {

struct OverlayDrawList;
struct OverlayQuad;
struct Screen;
class Scene;
class SceneManager;
class Text;
class ScreenWidget;
class ScreenText;

// Screen widgets and screen texts of the running scene and of the survivors, drawn by layer
// over the 3D view.
class Overlay {
 public:
  // `text` renders the screen texts (headless runs get NullText); without one texts are left out.
  explicit Overlay(Screen& screen, Text* text = nullptr);

  // Engine side, once per frame before the GUI pass: appends the shown widgets and texts of
  // the running scene and of the survivors to `out`, lowest layer first. Equal layers keep
  // scene order (running scene first), and a text is drawn over a widget of its own layer.
  void collect(SceneManager& scenes, OverlayDrawList& out);
  // The same for explicit scenes (tests, tools).
  void collect(const std::vector<const Scene*>& scenes, OverlayDrawList& out);

  // The quad that draws a widget on this screen.
  OverlayQuad quadOf(const ScreenWidget& w) const;

 private:
  struct Item {
    float layer;
    int kind;  // 0 widget, 1 text
    std::size_t seq;
    const void* source;
  };
  Screen& screen_;
  Text* text_;
  std::vector<Item> items_;  // kept between frames to spare the allocation
  // What each class of component is to the overlay (0 widget, 1 text, 2 neither), found with one
  // dynamic_cast per class rather than two per component and frame.
  // What each component class is to the overlay (0 widget, 1 text, 2 neither), by the address
  // of its type's record: hashing a pointer, not the type's name, every component every frame.
  std::unordered_map<const std::type_info*, int> kinds_;
};

}  // namespace rwd
