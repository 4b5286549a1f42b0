#pragma once

namespace game {

// The scenes the game changes to, named once. Scene names match without regard to letter case;
// where the game has always asked for a scene in another spelling, that spelling has its own
// name here, since a run's scene requests are kept as asked. Level scenes come from the content
// list (foundation/Content.h).
namespace scene {
// The first scene: the remote configuration and its spinner.
inline constexpr const char* kStartup = "Startup";
// Where the ad manager is made, once the configuration is handled.
inline constexpr const char* kGameConfig = "GameConfig";
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kSettings = "settingsnew";
// The loading screen, which goes on to Loading::levelName.
inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kAircraftSelection = "TruckSelection";
// The aircraft selection as the level-complete screen asks for it.
inline constexpr const char* kAircraftSelectionFromResult = "Truckselection";
inline constexpr const char* kLevelSelection = "LEVELSELECTION";
inline constexpr const char* kLevelComplete = "levelcomplete";
inline constexpr const char* kLevelFail = "levelfail";
inline constexpr const char* kGameWin = "gamewin";
// A scene change to a scene that cannot be built ends here instead.
inline constexpr const char* kFallback = kMenu;
}  // namespace scene

}  // namespace game
