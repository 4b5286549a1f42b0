#include "platform/overlay/TextTextures.h"

#include "platform/overlay/Fonts.h"
#include "platform/render/Textures.h"

namespace rwd {

TextTextures::TextTextures(Textures& textures, Fonts& fonts) : textures_(textures), fonts_(fonts) {}

const TextTextures::Entry* TextTextures::get(std::string_view text, std::string_view font, int sizePt) {
  if (text.empty()) return nullptr;
  Key key{std::string(text), std::string(font), sizePt};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Slot slot;
    ImageData image;
    ++renders_;
    if (fonts_.render(font, sizePt, text, image)) {
      if (!freeNames_.empty()) {
        slot.entry.texture = std::move(freeNames_.back());
        freeNames_.pop_back();
      } else {
        // A name no image file can have, so a rendered text never shadows a game image.
        slot.entry.texture = "#text/" + std::to_string(nextName_++);
      }
      slot.entry.size = {image.width, image.height};
      textures_.put(slot.entry.texture, std::move(image));
      slot.ok = true;
    }
    // Texts that failed stay in the table too, so they are not re-rendered every frame.
    it = entries_.emplace(std::move(key), std::move(slot)).first;
  }
  it->second.usedIn = frame_;
  return it->second.ok ? &it->second.entry : nullptr;
}

void TextTextures::endFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.usedIn < frame_) {
      if (it->second.ok) freeNames_.push_back(std::move(it->second.entry.texture));
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace rwd
