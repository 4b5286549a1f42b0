#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// The level selection screen: a 3D marker "Level1", "Level2", ... for every level of the game's
// content in front of the camera,
// showing the lock or the open picture by the saved "LevelsUnlocked"; a tap on an open marker
// starts its level through the loading screen.
class Levelselection : public rwd::Behaviour {
 public:
  // The level scene chosen ("LEVEL1", "LEVEL2", ...); empty until one is picked.
  inline static std::string selectedbike;

  // How far the tap's ray reaches from the camera, in world units.
  static constexpr float kPickDistance = 100.f;

  // Scene values: the pictures of a locked and of an open marker.
  std::string before = "lock";
  std::string after = "unlock";

  // The keyboard's highlight: the marker is drawn this much larger (growing from its bottom edge)
  // and brightened by this colour.
  static constexpr float kHighlightScale = 1.12f;
  static constexpr glm::vec4 kHighlightColour{1.5f, 1.5f, 1.3f, 1.f};
  // The markers stand in two rows of five: Up and Down move the highlight by a row.
  static constexpr int kMarkersPerRow = 5;

  // Resets the aircraft carousel, finds the markers, gives each its picture and highlights the
  // furthest open level.
  void onStart() override;
  // A tap picks the marker its ray meets first; Escape goes back to the aircraft selection. The
  // arrow keys (and A/D) move the highlight over the open markers; Enter or Space chooses the
  // highlighted level.
  void onFrame() override;
  // Over each open level that was won: its stars (rated by its best time) and that best time.
  void onGui() override;
  // The line shown over a won level's marker: its stars filled and empty, then its best time.
  static std::string wonLine(int bestSeconds);

  // Gives the open picture to every open marker from level 2 on.
  void checkBikesLockStatus();
  // Asks for the "levelselection" advertisement, then goes to selectedbike through the
  // loading screen.
  void goToOtherLevel();
  // The tap at a screen pixel (origin bottom-left): the marker hit, if open, is picked.
  void pick(float x, float y);
  // Starts level `level` (from 1) if progress has opened it: a tap on its marker or Enter on
  // the highlight.
  void chooseLevel(int level);

 private:
  void setPicture(int level, const std::string& image);
  bool levelOpen(int level) const;
  // Moves the highlight to `level`, putting the previous marker back as it was.
  void highlight(int level);
  // Moves the highlight `step` levels on if the level there is open, else leaves it. Progress
  // opens the levels in order, so no open level lies beyond a locked one.
  void moveHighlight(int step);
  int highlighted_ = 0;  // the level under the keyboard's highlight, 0 for none; never a locked one
  glm::vec3 restOffset_{0.f};
  glm::vec3 restScale_{1.f};
  glm::vec4 restColour_{1.f};
  std::vector<rwd::ObjectRef> markers_;  // one a level, in level order
  rwd::ObjectRef title_, back_;
  bool leaving_ = false;  // a level was chosen or back was pressed: the next scene is on its way
  std::vector<int> wonBest_;  // a level's best time over its marker, -1 for none (closed or never won)
  // Back to the aircraft selection, the way the player came (Escape, a phone's back button or
  // the back button).
  void goBack();
};

}  // namespace game
