#pragma once

namespace rwd {

class Clock;
class Input;
struct Screen;
class Scenes;
class Routines;
class ClassRegistry;
class Gui;
class Overlay;
class Tweens;
class Audio;
class PhysicsWorld;
class Textures;
class KeyValueStore;
class Device;
class Http;
class AdNetworks;
class Settings;

// The engine services a behaviour can reach, filled in once by the composition root
// (src/app, the composition root) with real or null backends: every pointer is set before a scene loads (the app
// refuses to start otherwise), so game code never checks them.
struct Engine {
  Clock* clock = nullptr;
  Input* input = nullptr;
  Screen* screen = nullptr;
  Scenes* scenes = nullptr;  // scene changes and object lookup (platform/scene)
  Routines* routines = nullptr;
  ClassRegistry* registry = nullptr;
  Gui* gui = nullptr;               // immediate-mode GUI pass (platform/overlay)
  Overlay* overlay = nullptr;       // screen widgets and texts (platform/overlay)
  Tweens* tweens = nullptr;         // platform/tween
  Audio* audio = nullptr;           // platform/audio
  PhysicsWorld* physics = nullptr;  // platform/physics
  Textures* textures = nullptr;     // textures by name (platform/render)
  KeyValueStore* store = nullptr;   // saved progress (platform/store)
  Device* device = nullptr;         // vibration, opening addresses (platform/device)
  Http* http = nullptr;             // platform/net
  AdNetworks* ads = nullptr;        // the four advertising services (platform/ads)
  Settings* settings = nullptr;     // settings by key (platform/scene)
};

}  // namespace rwd
