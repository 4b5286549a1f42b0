/*
 * Turns the enabled widgets and texts of active objects into a list of quads in drawing order. One
 * pass over the scenes gathers light items pointing at the components, a sort orders them, and a
 * second pass builds the quads, rendering texts only then. The items hold plain pointers, so the
 * components must stay alive until the call returns.
 */
#include "platform/overlay/Overlay.h"

#include <algorithm>

#include "platform/input/Screen.h"
#include "platform/overlay/OverlayDrawList.h"
#include "platform/overlay/ScreenText.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/overlay/Text.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace rwd {

Overlay::Overlay(Screen& screen, Text* text) : screen_(screen), text_(text) {}

OverlayQuad Overlay::quadOf(const ScreenWidget& w) const {
  OverlayQuad q;
  q.rect = w.screenRect(screen_.width, screen_.height);
  // The picture area depends on the width and height just computed, so the rectangle comes first.
  q.uv = w.pictureArea(q.rect.z, q.rect.w);
  q.texture = w.image;
  q.tint = w.tint;
  return q;
}

void Overlay::collect(SceneManager& scenes, OverlayDrawList& out) {
  std::vector<const Scene*> list;
  if (!scenes.activeName().empty()) list.push_back(&scenes.active());
  list.push_back(&scenes.persistent());
  collect(list, out);
}

void Overlay::collect(const std::vector<const Scene*>& scenes, OverlayDrawList& out) {
  items_.clear();
  std::size_t seq = 0;
  for (const Scene* scene : scenes) {
    if (!scene) continue;
    for (const auto& o : scene->objects()) {
      if (o->destroyed() || !o->activeInHierarchy()) continue;
      for (const auto& c : o->components()) {
        if (!c->enabled()) continue;
        const Behaviour* b = c.get();
        // The caches start at "neither", and the casts run only when a class is first met. They
        // also accept classes derived from the two.
        auto [kind, added] = kinds_.try_emplace(&typeid(*b), 2);
        if (added) kind->second = dynamic_cast<const ScreenWidget*>(b) ? 0 : dynamic_cast<const ScreenText*>(b) ? 1 : 2;
        if (kind->second == 0) {
          const auto* w = static_cast<const ScreenWidget*>(b);
          items_.push_back({w->layer, 0, seq++, w});
        } else if (kind->second == 1) {
          const auto* t = static_cast<const ScreenText*>(b);
          // Without a text service no text item is stored, which is why the second pass uses text_
          // unchecked.
          if (text_ && !t->text.empty()) items_.push_back({t->layer, 1, seq++, t});
        }
      }
    }
  }
  // A text on layer 1 goes under a widget on layer 2, but over one on layer 1 even if it was found
  // first. std::sort does not keep equal items in order, so seq settles the ties.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.seq < b.seq;
  });
  for (const Item& it : items_) {
    if (it.kind == 0) {
      out.quads.push_back(quadOf(*static_cast<const ScreenWidget*>(it.source)));
      continue;
    }
    const auto& t = *static_cast<const ScreenText*>(it.source);
    const Text::Entry* e = text_->get(t.text, t.font, t.pointSize(screen_.height));
    if (!e) continue;
    OverlayQuad q;
    q.rect = t.screenRect(screen_.width, screen_.height, glm::vec2(e->size));
    q.texture = e->texture;
    q.tint = t.color;
    out.quads.push_back(std::move(q));
  }
}

}  // namespace rwd
