#pragma once
#include <deque>
#include <functional>
#include <string>

#include "platform/render/Textures.h"

namespace rwd {

class Audio;
class Gui;
class Input;
struct Screen;

// What a stand-in advertisement shows.
enum class AdLook {
  Picture,      // the downloaded promotion picture, full screen
  Placeholder,  // a plain card saying it stands in for an advertisement
};

// Shows the stand-in advertisements full screen over whatever scene is current, one at a time
// (a show asked for while one is up waits its turn). While one is up it takes the input, the
// game's time stands still and the sound is held; a tap anywhere (or on its close button)
// closes it.
class AdPresenter {
 public:
  // Texture name under which the promotion picture is shown.
  static constexpr const char* kPictureTexture = "ads/promotion";

  // `textures` receives the picture; `audio` is held while an advertisement is up (either may
  // be null). `picture` gives the promotion picture (empty when none was downloaded).
  AdPresenter(Textures* textures, Audio* audio, std::function<const ImageData&()> picture);

  // True when a promotion picture is there to be shown.
  bool hasPicture() const;
  // Puts an advertisement up (or queues it); `closed` runs on the main thread once the player
  // closed it.
  void show(AdLook look, std::function<void()> closed);
  bool showing() const { return !queue_.empty(); }
  AdLook look() const { return queue_.empty() ? AdLook::Placeholder : queue_.front().look; }
  int shownCount() const { return shown_; }

  // An advertisement nobody closes closes itself after this many seconds of real time.
  static constexpr float kAutoCloseSeconds = 5.f;

  // Frame (`realSeconds` long): a press anywhere, Escape or Enter or Space (a controller's B,
  // Back or A) closes the advertisement that is up, and so does kAutoCloseSeconds of nobody
  // closing it. True while one is up (the game is then held for this frame, the closing press
  // included).
  bool update(Input& input, float realSeconds);
  // Closes the advertisement that is up, as a tap would.
  void close();
  // GUI pass: draws the advertisement that is up over everything else.
  void drawGui(Gui& gui, const Screen& screen);

 private:
  struct Shown {
    AdLook look;
    std::function<void()> closed;
  };
  void begin();

  Textures* textures_;
  const std::uint8_t* putFrom_ = nullptr;  // the picture last put, and its size
  glm::ivec2 putSize_{0};
  Audio* audio_;
  std::function<const ImageData&()> picture_;
  std::deque<Shown> queue_;
  bool begun_ = false;
  int shown_ = 0;
  float upFor_ = 0.f;  // seconds the advertisement in front has been up
};

}  // namespace rwd
