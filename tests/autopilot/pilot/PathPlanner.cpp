#include "autopilot/pilot/PathPlanner.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <limits>
#include <queue>
#include <sstream>

#include "level/obstacles/wpobstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

using namespace game;

namespace {

constexpr float kCell = 1.f;
// Solid things whose top is lower than this (metres) pass under the wings: only the wheels must
// keep clear of them.
constexpr float kUnderWing = 1.5f;
// Anything lower than this is the ground itself or paint.
constexpr float kGroundTop = 0.3f;
// Touching an obstacle loses the level, so those get a wider berth.
constexpr float kObstacleExtra = 1.f;
// Cells this close to a solid thing's clearance or to the pavement's edge cost more.
constexpr float kSoftBand = 4.f;
constexpr float kSoftCost = 3.f;
// Around the aircraft's start, cells it would not otherwise pass may be crossed at this price.
constexpr float kEscape = 8.f;
constexpr float kEscapePrice = 10.f;
// The extra cost of a cell on a moving vehicle's beat.
constexpr float kBeatCost = 6.f;

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool isPaved(const std::string& name) {
  return startsWith(name, "Runway") || startsWith(name, "Taxiway") || startsWith(name, "Apron");
}

bool namedObstacle(const rwd::SceneObject* o) {
  for (; o; o = o->parent()) {
    if (o->name() == "obstacle") return true;
  }
  return false;
}

bool within(const rwd::SceneObject* o, const rwd::SceneObject& root) {
  for (; o; o = o->parent()) {
    if (o == &root) return true;
  }
  return false;
}

float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// The convex hull of points on the ground, counter-clockwise.
std::vector<glm::vec2> hull(std::vector<glm::vec2> p) {
  std::sort(p.begin(), p.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  std::vector<glm::vec2> h(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0.f) --k;
    h[k++] = p[i];
  }
  for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 1] - h[k - 2], p[i - 1] - h[k - 2]) <= 0.f) --k;
    h[k++] = p[i - 1];
  }
  h.resize(k - 1);
  return h;
}

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + t * ab));
}

// Distance from a point to a convex outline; 0 inside.
float polygonDistance(glm::vec2 p, const std::vector<glm::vec2>& poly) {
  if (poly.empty()) return std::numeric_limits<float>::max();
  if (poly.size() == 1) return glm::length(p - poly[0]);
  bool inside = poly.size() >= 3;
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    if (cross(b - a, p - a) < 0.f) inside = false;
    best = std::min(best, segmentDistance(p, a, b));
  }
  return inside ? 0.f : best;
}

// The x range of a convex outline within the band of z from z0 to z1; false when it misses the band.
bool slabRange(const std::vector<glm::vec2>& poly, float z0, float z1, float& xa, float& xb) {
  xa = std::numeric_limits<float>::max();
  xb = -std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < poly.size(); ++i) {
    glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    if (a.y > b.y) std::swap(a, b);
    if (b.y < z0 || a.y > z1) continue;
    const float span = b.y - a.y;
    const float ta = span > 1e-6f ? std::clamp((z0 - a.y) / span, 0.f, 1.f) : 0.f;
    const float tb = span > 1e-6f ? std::clamp((z1 - a.y) / span, 0.f, 1.f) : 1.f;
    for (const float t : {ta, tb}) {
      const float x = a.x + (b.x - a.x) * t;
      xa = std::min(xa, x);
      xb = std::max(xb, x);
    }
  }
  return xa <= xb;
}

// The collider's own-space bounding box corners.
bool localBox(const rwd::ColliderShape& s, glm::vec3& lo, glm::vec3& hi) {
  using K = rwd::ColliderShape::Kind;
  switch (s.kind) {
    case K::Box:
      lo = s.center - s.size * 0.5f;
      hi = s.center + s.size * 0.5f;
      return true;
    case K::Sphere:
      lo = s.center - glm::vec3(s.radius);
      hi = s.center + glm::vec3(s.radius);
      return true;
    case K::Capsule: {
      glm::vec3 half(s.radius);
      half[s.axis] = std::max(s.radius, s.height * 0.5f);
      lo = s.center - half;
      hi = s.center + half;
      return true;
    }
    case K::ConvexHull:
    case K::TriangleMesh:
      if (!s.vertices || s.vertices->empty()) return false;
      lo = hi = s.vertices->front();
      for (const glm::vec3& v : *s.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
      }
      return true;
    case K::Wheel:
      return false;
  }
  return false;
}

std::string where(glm::vec2 p) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(1);
  s << "(" << p.x << ", " << p.y << ")";
  return s.str();
}

}  // namespace

glm::vec2 PathPlanner::cellCentre(int x, int z) const {
  return origin_ + glm::vec2((static_cast<float>(x) + 0.5f) * kCell, (static_cast<float>(z) + 0.5f) * kCell);
}

bool PathPlanner::cellOf(glm::vec2 p, int& x, int& z) const {
  x = static_cast<int>(std::floor((p.x - origin_.x) / kCell));
  z = static_cast<int>(std::floor((p.y - origin_.y) / kCell));
  return inside(x, z);
}

bool PathPlanner::passable(glm::vec2 p) const {
  int x = 0, z = 0;
  return cellOf(p, x, z) && paved_[static_cast<std::size_t>(index(x, z))] && !blocked_[static_cast<std::size_t>(index(x, z))];
}

bool PathPlanner::clearLine(glm::vec2 a, glm::vec2 b) const {
  const int n = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / (kCell * 0.5f))));
  for (int i = 0; i <= n; ++i) {
    int x = 0, z = 0;
    if (!cellOf(a + (b - a) * (static_cast<float>(i) / static_cast<float>(n)), x, z)) return false;
    if (blocked_[static_cast<std::size_t>(index(x, z))]) return false;
  }
  return true;
}

std::string PathPlanner::blockerAt(glm::vec2 p) const {
  std::string best;
  float bestGap = std::numeric_limits<float>::max();
  for (const Footprint& f : solids_) {
    const float gap = polygonDistance(p, f.corners) - f.clearance;
    if (gap <= 0.f && gap < bestGap) {
      bestGap = gap;
      best = f.name;
    }
  }
  return best;
}

bool PathPlanner::readScene(rwd::Engine& e, const rwd::SceneObject& aircraft, const Aircraft& shape, std::string& error) {
  rwd::Scene& scene = static_cast<rwd::SceneManager&>(*e.scenes).active();
  struct Surface {
    glm::mat4 inverse;
    glm::vec3 lo, hi;
    glm::vec2 groundLo, groundHi;  // the outline's bounds on the ground
  };
  std::vector<Surface> surfaces;
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  solids_.clear();
  beats_.clear();
  movers_.clear();
  for (const auto& owned : scene.objects()) {
    const rwd::SceneObject* o = owned.get();
    if (o->destroyed() || !o->activeInHierarchy() || within(o, aircraft)) continue;
    if (isPaved(o->name())) {
      const auto* r = o->getComponent<rwd::MeshRenderer>();
      if (r && r->mesh()) {
        const glm::mat4 m = r->drawMatrix();
        const glm::vec3 a = r->mesh()->boundsMin, b = r->mesh()->boundsMax;
        Surface surface{glm::inverse(m), a, b, glm::vec2(std::numeric_limits<float>::max()),
                        glm::vec2(-std::numeric_limits<float>::max())};
        for (const glm::vec3 c :
             {glm::vec3(a.x, a.y, a.z), glm::vec3(b.x, a.y, a.z), glm::vec3(a.x, a.y, b.z), glm::vec3(b.x, a.y, b.z)}) {
          const glm::vec4 w = m * glm::vec4(c, 1.f);
          surface.groundLo = glm::min(surface.groundLo, glm::vec2(w.x, w.z));
          surface.groundHi = glm::max(surface.groundHi, glm::vec2(w.x, w.z));
        }
        lo = glm::min(lo, surface.groundLo);
        hi = glm::max(hi, surface.groundHi);
        surfaces.push_back(surface);
      }
    }
    for (const auto& b : o->components()) {
      const auto* c = dynamic_cast<const rwd::Collider*>(b.get());
      if (!c || c->isTrigger() || dynamic_cast<const rwd::WheelCollider*>(c)) continue;
      rwd::ColliderShape s;
      c->describe(s);
      glm::vec3 l, h;
      if (!localBox(s, l, h)) continue;
      const glm::mat4 m = o->worldMatrix();
      std::vector<glm::vec2> ground;
      float top = -std::numeric_limits<float>::max();
      for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? h.x : l.x, (i & 2) ? h.y : l.y, (i & 4) ? h.z : l.z);
        const glm::vec4 w = m * glm::vec4(corner, 1.f);
        ground.emplace_back(w.x, w.z);
        top = std::max(top, w.y);
      }
      if (top < kGroundTop) continue;
      Footprint f;
      f.clearance = (top < kUnderWing ? shape.halfTrack : shape.halfSpan) + margin;
      const bool obstacle = namedObstacle(o);
      if (obstacle) f.clearance += kObstacleExtra;
      f.name = (obstacle && !o->prefab().empty() ? "obstacle (" + o->prefab() + ")" : o->name()) + " at " +
               where(glm::vec2(o->position().x, o->position().z));
      // A moving vehicle does not block its beat: the route may cross it, at a price, and the
      // driver gives way to the vehicle itself while crossing.
      const auto* mover = o->getComponentInParent<wpobstacle>();
      if (mover) {
        const glm::vec3 here3 = mover->object().position();
        const glm::vec2 here(here3.x, here3.z);
        Mover mv;
        mv.object = &mover->object();
        mv.loop = mover->loop;
        mv.clearance = f.clearance;
        for (const glm::vec2 g : ground) mv.reach = std::max(mv.reach, glm::length(g - here));
        for (const rwd::ObjectRef& r : mover->waypoints) {
          if (const rwd::SceneObject* p = r.get()) mv.beat.emplace_back(p->position().x, p->position().z);
        }
        if (mv.beat.empty()) mv.beat.push_back(here);
        std::vector<glm::vec2> stops{here};
        stops.insert(stops.end(), mv.beat.begin(), mv.beat.end());
        if (mv.loop && stops.size() > 2) stops.push_back(stops[1]);
        for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
          Footprint leg = f;
          std::vector<glm::vec2> pts;
          for (const glm::vec2 g : ground) {
            pts.push_back(g - stops[0] + stops[i]);
            pts.push_back(g - stops[0] + stops[i + 1]);
          }
          leg.corners = hull(pts);
          beats_.push_back(std::move(leg));
        }
        movers_.push_back(std::move(mv));
        continue;
      }
      f.corners = hull(ground);
      solids_.push_back(std::move(f));
    }
  }
  if (surfaces.empty()) {
    error = "the scene has no paved surface (objects named Runway*, Taxiway* or Apron* with a mesh)";
    return false;
  }
  const float pad = 10.f;
  origin_ = lo - glm::vec2(pad);
  width_ = static_cast<int>(std::ceil((hi.x - lo.x + 2 * pad) / kCell));
  height_ = static_cast<int>(std::ceil((hi.y - lo.y + 2 * pad) / kCell));
  const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  paved_.assign(n, 0);
  blocked_.assign(n, 0);
  nearness_.assign(n, 0.f);
  solidGap_.assign(n, std::numeric_limits<float>::max());
  halfTrack_ = shape.halfTrack;
  // Each surface marks the cells within its own outline on the ground.
  for (const Surface& s : surfaces) {
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    cellOf(s.groundLo, x0, z0);
    cellOf(s.groundHi, x1, z1);
    // The surface's own x and z of a ground point (x, 0, z): (a, b, c) . (x, z, 1).
    const glm::vec3 ix(s.inverse[0][0], s.inverse[2][0], s.inverse[3][0]);
    const glm::vec3 iz(s.inverse[0][2], s.inverse[2][2], s.inverse[3][2]);
    for (int z = std::max(0, z0); z <= std::min(height_ - 1, z1); ++z) {
      for (int x = std::max(0, x0); x <= std::min(width_ - 1, x1); ++x) {
        const glm::vec2 c = cellCentre(x, z);
        const float lx = ix.x * c.x + ix.y * c.y + ix.z, lz = iz.x * c.x + iz.y * c.y + iz.z;
        if (lx >= s.lo.x && lx <= s.hi.x && lz >= s.lo.z && lz <= s.hi.z) paved_[static_cast<std::size_t>(index(x, z))] = 1;
      }
    }
  }
  // Distance to the pavement's edge (a two-pass chamfer transform), for the soft cost.
  std::vector<float> edge(n, 0.f);
  const float big = 1e6f;
  for (std::size_t i = 0; i < n; ++i) edge[i] = paved_[i] ? big : 0.f;
  // The field's outer cells (the padding) are never paved, so the passes leave them out.
  const int w = width_;
  float* dist = edge.data();
  for (int z = 1; z + 1 < height_; ++z) {
    for (int x = 1; x + 1 < w; ++x) {
      float* c = dist + z * w + x;
      *c = std::min({*c, c[-1] + 1.f, c[-w] + 1.f, c[-w - 1] + 1.414f, c[-w + 1] + 1.414f});
    }
  }
  for (int z = height_ - 2; z >= 1; --z) {
    for (int x = w - 2; x >= 1; --x) {
      float* c = dist + z * w + x;
      *c = std::min({*c, c[1] + 1.f, c[w] + 1.f, c[w + 1] + 1.414f, c[w - 1] + 1.414f});
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    const float d = edge[i] * kCell - shape.halfTrack;
    if (paved_[i] && d < kSoftBand) nearness_[i] = std::max(nearness_[i], kSoftCost * (1.f - std::max(0.f, d) / kSoftBand));
  }
  for (const Footprint& f : solids_) {
    glm::vec2 a(std::numeric_limits<float>::max()), b(-std::numeric_limits<float>::max());
    for (const glm::vec2 c : f.corners) {
      a = glm::min(a, c);
      b = glm::max(b, c);
    }
    const float reach = f.clearance + kSoftBand;
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    cellOf(a - glm::vec2(reach), x0, z0);
    cellOf(b + glm::vec2(reach), x1, z1);
    for (int z = std::max(0, z0); z <= std::min(height_ - 1, z1); ++z) {
      // Only the stretch of the row within reach of the outline (a long fence side lies
      // slanting across the field).
      float xa = 0.f, xb = 0.f;
      const float cz = cellCentre(0, z).y;
      if (!slabRange(f.corners, cz - reach, cz + reach, xa, xb)) continue;
      int ra = 0, rb = 0, unused = 0;
      cellOf(glm::vec2(xa - reach, cz), ra, unused);
      cellOf(glm::vec2(xb + reach, cz), rb, unused);
      for (int x = std::max({0, x0, ra}); x <= std::min({width_ - 1, x1, rb}); ++x) {
        const float distance = polygonDistance(cellCentre(x, z), f.corners);
        const float gap = distance - f.clearance;
        const std::size_t i = static_cast<std::size_t>(index(x, z));
        solidGap_[i] = std::min(solidGap_[i], distance);
        if (gap <= 0.f) {
          blocked_[i] = 1;
        } else if (gap < kSoftBand) {
          nearness_[i] = std::max(nearness_[i], kSoftCost * (1.f - gap / kSoftBand));
        }
      }
    }
  }
  // A cell where the aircraft would sweep a vehicle's beat costs more, so the route crosses a
  // beat the short way and does not run along it.
  for (const Footprint& f : beats_) {
    glm::vec2 a(std::numeric_limits<float>::max()), b(-std::numeric_limits<float>::max());
    for (const glm::vec2 c : f.corners) {
      a = glm::min(a, c);
      b = glm::max(b, c);
    }
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    cellOf(a - glm::vec2(f.clearance), x0, z0);
    cellOf(b + glm::vec2(f.clearance), x1, z1);
    for (int z = std::max(0, z0); z <= std::min(height_ - 1, z1); ++z) {
      for (int x = std::max(0, x0); x <= std::min(width_ - 1, x1); ++x) {
        if (polygonDistance(cellCentre(x, z), f.corners) <= f.clearance) {
          float& c = nearness_[static_cast<std::size_t>(index(x, z))];
          c = std::max(c, kBeatCost);
        }
      }
    }
  }
  return true;
}

bool PathPlanner::plan(glm::vec2 start, const Bay& bay, std::vector<glm::vec2>& route, std::string& error) const {
  route.clear();
  const glm::vec2 axis = glm::normalize(bay.axis);
  const glm::vec2 entry = bay.centre - axis * (bay.length * 0.5f);
  // The run-in: from the lead point straight along the axis to the bay's centre. A bay with
  // little room behind it gets a shorter one, down to a third of the full length.
  glm::vec2 lead = entry;
  for (const float share : {1.f, 0.75f, 0.5f, 0.34f}) {
    lead = entry - axis * (runIn * share);
    error.clear();
    for (float t = 0.f; t <= 1.f && error.empty(); t += 0.05f) {
      const glm::vec2 p = lead + (bay.centre - lead) * t;
      int x = 0, z = 0;
      if (!cellOf(p, x, z) || blocked_[static_cast<std::size_t>(index(x, z))]) {
        const std::string who = blockerAt(p);
        error = "the straight run-in to the bay is blocked at " + where(p) + (who.empty() ? " (off the field)" : " by " + who);
      }
    }
    int x = 0, z = 0;
    if (error.empty() && !(cellOf(lead, x, z) && paved_[static_cast<std::size_t>(index(x, z))])) {
      error = "the run-in to the bay starts off the pavement at " + where(lead);
    }
    if (error.empty()) break;
  }
  if (!error.empty()) return false;
  int sx = 0, sz = 0, gx = 0, gz = 0;
  if (!cellOf(start, sx, sz)) {
    error = "the aircraft stands off the paved field at " + where(start);
    return false;
  }
  cellOf(lead, gx, gz);
  const std::size_t n = paved_.size();
  std::vector<float> g(n, std::numeric_limits<float>::max());
  std::vector<int> from(n, -1);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  const int s = index(sx, sz), goal = index(gx, gz);
  auto h = [&](int x, int z) {
    const float dx = std::fabs(static_cast<float>(x - gx)), dz = std::fabs(static_cast<float>(z - gz));
    return (std::max(dx, dz) + 0.414f * std::min(dx, dz)) * kCell;
  };
  g[static_cast<std::size_t>(s)] = 0.f;
  open.push({h(sx, sz), s});
  // The aircraft may start where the planner would not go (on the grass beside the pavement, or
  // too near something it stopped against): around its start such cells may be crossed, at a
  // high price, as long as the wheels clear the thing itself.
  auto escape = [&](int x, int z) { return glm::length(cellCentre(x, z) - start) < kEscape; };
  auto usable = [&](int x, int z) {
    const std::size_t i = static_cast<std::size_t>(index(x, z));
    if (blocked_[i]) return escape(x, z) && solidGap_[i] > halfTrack_ + 0.5f;
    return paved_[i] || escape(x, z);
  };
  while (!open.empty()) {
    const auto [f, cur] = open.top();
    open.pop();
    if (cur == goal) break;
    const int cx = cur % width_, cz = cur / width_;
    if (f - h(cx, cz) > g[static_cast<std::size_t>(cur)] + 1e-3f) continue;
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (!dx && !dz) continue;
        const int nx = cx + dx, nz = cz + dz;
        if (!inside(nx, nz) || !usable(nx, nz)) continue;
        const int ni = index(nx, nz);
        const std::size_t ii = static_cast<std::size_t>(ni);
        const float price = blocked_[ii] || !paved_[ii] ? kEscapePrice : 1.f + nearness_[ii];
        const float step = (dx && dz ? 1.414f : 1.f) * kCell * price;
        const float cand = g[static_cast<std::size_t>(cur)] + step;
        if (cand < g[static_cast<std::size_t>(ni)]) {
          g[static_cast<std::size_t>(ni)] = cand;
          from[static_cast<std::size_t>(ni)] = cur;
          open.push({cand + h(nx, nz), ni});
        }
      }
    }
  }
  if (from[static_cast<std::size_t>(goal)] < 0 && goal != s) {
    error = "no paved way clear of obstacles from the aircraft at " + where(start) + " to the bay's run-in at " + where(lead);
    return false;
  }
  std::vector<glm::vec2> cells;
  for (int c = goal; c >= 0; c = from[static_cast<std::size_t>(c)]) cells.push_back(cellCentre(c % width_, c / width_));
  std::reverse(cells.begin(), cells.end());
  // A light smoothing takes the stair steps of the grid out; a point moves only where it stays clear.
  for (int pass = 0; pass < 8; ++pass) {
    for (std::size_t i = 1; i + 1 < cells.size(); ++i) {
      const glm::vec2 p = (cells[i - 1] + cells[i + 1]) * 0.5f * 0.6f + cells[i] * 0.4f;
      if (clearLine(cells[i - 1], p) && clearLine(p, cells[i + 1])) cells[i] = p;
    }
  }
  route.push_back(start);
  for (const glm::vec2 c : cells) {
    if (glm::length(c - route.back()) >= 1.f) route.push_back(c);
  }
  const float runLength = glm::length(bay.centre - lead);
  for (float d = 1.f; d < runLength; d += 1.f) route.push_back(lead + axis * d);
  route.push_back(bay.centre);
  return true;
}
