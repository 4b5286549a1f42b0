/*
 * Keeps advertisements in a queue whose front item is the one on screen. show() appends, begin()
 * starts the front item, update() counts its time and reads the closing input, and close() removes
 * it, runs its callback and starts the next. A queue that is not empty means the game is held and
 * something is drawn.
 */
#include "platform/ads/AdPresenter.h"

#include <algorithm>
#include <glm/mat3x3.hpp>

#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/overlay/Gui.h"

namespace rwd {

AdPresenter::AdPresenter(Textures* textures, Audio* audio, std::function<const ImageData&()> picture)
    : textures_(textures), audio_(audio), picture_(std::move(picture)) {}

bool AdPresenter::hasPicture() const {
  if (!picture_) return false;
  const ImageData& img = picture_();
  return img.width > 0 && img.height > 0;
}

void AdPresenter::show(AdLook look, std::function<void()> closed) {
  queue_.push_back(Shown{look, std::move(closed)});
  // With one already up the new item only waits, and close() starts it later.
  if (queue_.size() == 1) begin();
}

void AdPresenter::begin() {
  if (queue_.empty() || begun_) return;
  begun_ = true;
  upFor_ = 0.f;
  ++shown_;
  if (queue_.front().look == AdLook::Picture && textures_ && hasPicture()) {
    // Put once: the picture does not change within a run, and a large one takes some frames
    // to go up.
    const ImageData& img = picture_();
    if (img.rgba.data() != putFrom_ || glm::ivec2(img.width, img.height) != putSize_) {
      textures_->put(kPictureTexture, img);
      putFrom_ = img.rgba.data();
      putSize_ = {img.width, img.height};
    }
  }
  if (audio_) audio_->setHeld(true);
  Log::info(queue_.front().look == AdLook::Picture ? "Advertisement shown: promotion picture"
                                                   : "Advertisement shown: placeholder card");
}

bool AdPresenter::update(Input& input, float realSeconds) {
  if (queue_.empty()) return false;
  // Only the front item ages, and begin() zeroes the count, so a queued one still gets its full
  // time.
  upFor_ += realSeconds;
  const bool key = input.keyDown(Key::Escape) || input.keyDown(Key::Enter) || input.keyDown(Key::Space);
  if (input.pointerDown() || key || upFor_ >= kAutoCloseSeconds) close();
  return true;
}

void AdPresenter::close() {
  if (queue_.empty()) return;
  // Taken off the queue before its callback runs, so a callback that calls show() with nothing
  // else waiting starts the new item at once.
  Shown done = std::move(queue_.front());
  queue_.pop_front();
  begun_ = false;
  if (audio_ && queue_.empty()) audio_->setHeld(false);
  Log::info("Advertisement closed");
  if (done.closed) done.closed();
  // When the callback's own show() has already started an item, begun_ makes this call do nothing.
  begin();
}

void AdPresenter::drawGui(Gui& gui, const Screen& screen) {
  if (queue_.empty()) return;
  const float W = static_cast<float>(screen.width), H = static_cast<float>(screen.height);
  gui.setMatrix(glm::mat3(1.f));  // whatever the scene's pass turned, the advertisement stands upright
  gui.drawTexture({0.f, 0.f, W, H}, "", {0.f, 0.f, 0.f, 1.f});
  if (queue_.front().look == AdLook::Picture && textures_) {
    const glm::ivec2 size = textures_->size(kPictureTexture);
    if (size.x > 0 && size.y > 0) {
      // The smaller ratio keeps the whole picture in view: 1000 by 1000 in a 1280 by 720 frame
      // gives k = 0.72, so 720 by 720 with 280 free on either side.
      const float k = std::min(W / static_cast<float>(size.x), H / static_cast<float>(size.y));
      const float w = static_cast<float>(size.x) * k, h = static_cast<float>(size.y) * k;
      gui.drawTexture({(W - w) * 0.5f, (H - h) * 0.5f, w, h}, kPictureTexture);
    }
  } else {
    const glm::vec4 card{W * 0.2f, H * 0.25f, W * 0.6f, H * 0.5f};
    gui.drawTexture(card, "", {0.93f, 0.93f, 0.9f, 1.f});
    GuiStyle title;
    title.fontSize = std::max(12, static_cast<int>(H / 16.f));
    title.alignment = TextAlign::MiddleCenter;
    title.textColor = {0.1f, 0.1f, 0.1f, 1.f};
    gui.label({card.x, card.y, card.z, card.w * 0.6f}, "Advertisement placeholder", title);
    GuiStyle hint = title;
    hint.fontSize = std::max(10, static_cast<int>(H / 30.f));
    hint.textColor = {0.35f, 0.35f, 0.35f, 1.f};
    gui.label({card.x, card.y + card.w * 0.55f, card.z, card.w * 0.35f}, "No real advertisement is shown. Tap, or press Enter, to close.", hint);
  }
  // At W = 1280 the button is 80 wide and 20 in from the right edge; it needs no hit test, as
  // update() accepts a press anywhere.
  const float s = W / 16.f;
  gui.drawTexture({W - s - s * 0.25f, s * 0.25f, s, s}, "close");
}

}  // namespace rwd
