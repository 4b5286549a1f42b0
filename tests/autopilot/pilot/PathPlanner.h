#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace rwd {
struct Engine;
class SceneObject;
}  // namespace rwd

// A taxi route over the level's paved area, read from the running scene as a player sees it:
// the runway, taxiway and apron surfaces, every solid thing standing on the field (obstacles,
// buildings, masts, the fence) and the bay. The field is a grid of one-metre cells; a cell the
// aircraft's centre may pass is paved and far enough from every solid thing for the wings (or,
// for anything lower than the wings, the wheels) to stay clear by a margin. A* finds the cheapest
// route from the aircraft to a point straight behind the bay, preferring the middle of the
// pavement and wide berths; the route ends with a straight run along the bay's axis. A moving
// vehicle is no wall: the cells its beat sweeps cost more (the route crosses a beat the short
// way), and movers() lists the vehicles for the driver to give way to.
class PathPlanner {
 public:
  // How the aircraft is built, as far as the route cares (metres).
  struct Aircraft {
    float halfSpan = 5.6f;   // the wing tips' distance from the centre line
    float halfTrack = 1.8f;  // the outer wheels' distance from the centre line
  };
  // The bay as painted: its centre and the direction the nose points when parked.
  struct Bay {
    glm::vec2 centre{0.f};
    glm::vec2 axis{0.f, -1.f};
    float length = 15.f;
  };

  // Clearance kept beyond the wings or wheels, metres.
  float margin = 1.5f;
  // Length of the straight run-in along the bay's axis before the bay's near edge, metres.
  float runIn = 22.f;

  // Reads the paved surfaces and every solid collider of the running scene; `aircraft` is the
  // aircraft's own object, whose colliders are left out. False with `error` when the scene has
  // no paved surface.
  bool readScene(rwd::Engine& e, const rwd::SceneObject& aircraft, const Aircraft& shape, std::string& error);
  // Plans from `start` to the bay; the route's points in order, its last one the bay's centre.
  // False with `error` saying what stands in the way.
  bool plan(glm::vec2 start, const Bay& bay, std::vector<glm::vec2>& route, std::string& error) const;

  // Whether the aircraft's centre may stand at this point (paved and clear).
  bool passable(glm::vec2 p) const;

  // A vehicle driving its beat: the route may cross the beat (at a price), the driver gives way.
  struct Mover {
    const rwd::SceneObject* object = nullptr;  // read live: where the vehicle is now
    std::vector<glm::vec2> beat;               // the points it drives through, in order
    bool loop = false;                         // round again after the last point
    float reach = 0.f;                         // the vehicle's farthest corner from its origin
    float clearance = 0.f;                     // how far the aircraft's centre keeps from the vehicle's outline
  };
  const std::vector<Mover>& movers() const { return movers_; }

 private:
  struct Footprint {
    std::vector<glm::vec2> corners;  // a convex outline on the ground, in order
    float clearance = 0.f;           // how far the aircraft's centre must keep from it
    std::string name;
  };
  int index(int x, int z) const { return z * width_ + x; }
  bool inside(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < height_; }
  glm::vec2 cellCentre(int x, int z) const;
  bool cellOf(glm::vec2 p, int& x, int& z) const;
  // Whether every cell along the segment may be passed.
  bool clearLine(glm::vec2 a, glm::vec2 b) const;
  // The solid thing nearest to `p` within its clearance, for messages; empty when none.
  std::string blockerAt(glm::vec2 p) const;

  glm::vec2 origin_{0.f};  // the world point of cell (0, 0)'s corner
  int width_ = 0, height_ = 0;
  std::vector<unsigned char> paved_;
  std::vector<unsigned char> blocked_;
  std::vector<float> nearness_;  // extra cost of a cell close to a solid thing or the pavement's edge
  std::vector<float> solidGap_;  // distance from the nearest solid thing's outline (within reach)
  float halfTrack_ = 1.8f;
  std::vector<Footprint> solids_;
  std::vector<Footprint> beats_;  // outlines swept by the moving vehicles
  std::vector<Mover> movers_;
};
