#pragma once
#include <vector>

#include "platform/scene/ObjectRef.h"

namespace rwd {
class Input;
class ScreenWidget;
}  // namespace rwd

namespace game {

// The focus of a player without a pointer over a screen's buttons: Up and Down (W and S), Left
// and Right (A and D) — a controller's d-pad arrives as the arrows — move it to the previous or
// next shown button, wrapping round; once the focus has moved the focused button is drawn in
// the focus colour (a player who only taps never sees it); Enter or Space (a controller's A)
// presses the focused button. While the focus shows, the ring's other buttons are dimmed.
class FocusRing {
 public:
  // Draws `w` in the focus colour or in its own colours again; its opacity stays its own (it
  // may be fading in). Every focus of the game's screens is drawn this way.
  static void paint(rwd::ScreenWidget& w, bool focused);
  // Draws `w` dimmed: the ring's other buttons while its focus shows, so that the focus reads
  // on buttons whose own colour is the focus colour (the menu's orange ones).
  static void dim(rwd::ScreenWidget& w);

  // The buttons, in focus order; the focus goes to `first`.
  void set(std::vector<rwd::ObjectRef> buttons, int first = 0);
  // The frame's keys: moves the focus, shows it, and returns the index of the button pressed
  // this frame, or -1.
  int update(const rwd::Input& in);
  int focused() const { return focused_; }
  // Puts the focus on button `index` (when shown) and shows it.
  void focus(int index);
  // Draws every button in its own colour again (a screen whose keys went elsewhere).
  void clear();

 private:
  bool shown(int index) const;
  void show();
  std::vector<rwd::ObjectRef> buttons_;
  int focused_ = 0;
  bool visible_ = false;  // the focus has moved since set(): it is drawn
};

}  // namespace game
