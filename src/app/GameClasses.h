#pragma once

namespace rwd {

class ClassRegistry;
struct GameHooks;

// Registers every class of the engine and of the game folders: what scene files may name, and
// every shared game value; with `hooks`, fills in what the engine asks the game. The composition
// root calls it once at start-up, before any game code runs (that is when the shared values'
// initial values are taken); tests call it to get the game's registry.
void registerGameClasses(ClassRegistry& registry, GameHooks* hooks = nullptr);

}  // namespace rwd
