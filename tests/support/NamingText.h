#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/overlay/Gui.h"
#include "platform/overlay/OverlayDrawList.h"
#include "platform/overlay/Text.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"

// Draws each text as a texture named after it ("text:1700"), as wide as half its point size a
// character and as high as its point size, so a test can read what a GUI pass wrote and where.
struct NamingText : rwd::Text {
  std::map<std::string, Entry> entries;
  const Entry* get(std::string_view text, std::string_view, int sizePt) override {
    Entry& e = entries[std::string(text) + "@" + std::to_string(sizePt)];
    e.texture = "text:" + std::string(text);
    e.size = {static_cast<int>(text.size()) * sizePt / 2, sizePt};
    return &e;
  }
  void endFrame() override {}
};

// Runs one behaviour's GUI pass into a list of its own, its texts named by NamingText; the
// engine's own GUI is put back afterwards.
inline rwd::OverlayDrawList guiPassOf(rwd::Behaviour& b, rwd::Engine& e) {
  NamingText names;
  rwd::OverlayDrawList list;
  rwd::Gui gui(*e.input, *e.screen, list, &names);
  rwd::Gui* shown = e.gui;
  e.gui = &gui;
  gui.beginPass();
  b.onGui();
  gui.endPass();
  e.gui = shown;
  return list;
}
