#pragma once

#include "foundation/Spinner.h"

namespace game {

// The start-up spinner: turns while the remote configuration downloads. It loads nothing
// itself; the download decides when the start-up scene ends. A scene that sets no text or
// background gets the objects "loadText" and "wheel".
class xmlloading : public Spinner {
 public:
  // When the scene starts: finds the text and background by name when the scene set none, then
  // lays out the spinner.
  void onStart() override;
};

}  // namespace game
