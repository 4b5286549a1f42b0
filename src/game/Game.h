#pragma once

namespace rwd {
class ClassRegistry;
struct GameHooks;
}  // namespace rwd

namespace game {

// The game's side of its meeting with the engine: registers every class of the game folders that
// scene files may name, with every shared game value, and fills in what the engine asks the game
// (platform/scene/GameHooks.h). The composition root calls it once at start-up, after the engine's
// own classes and after the game's content is read; tests call it to get the game's registry.
void registerGame(rwd::ClassRegistry& registry, rwd::GameHooks& hooks);

// Fills in only what the engine asks the game (registerGame does this too).
void fillGameHooks(rwd::GameHooks& hooks);

}  // namespace game
