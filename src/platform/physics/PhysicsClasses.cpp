/*
 * Binds the keys of scene JSON to the setters and fields of the physics components, with a check
 * in front of each one. Most keys go through value(), which decodes, checks and then sets, so a
 * refused value never reaches the component. Mesh arrays and friction curves need checks over
 * several numbers and have readers of their own. In all of them false means refused, with the
 * reason left in the error string. The work happens in two stages: registerPhysicsClasses only
 * installs the readers, and these run later, when a value is read.
 */
#include "platform/physics/PhysicsClasses.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/ClassRegistry.h"

namespace rwd {

namespace {

bool finite(float f) { return std::isfinite(f); }
bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A scene value read with its codec, checked, then handed to a setter. `check` returns null
// when the value is fine, else the message for the loader's error.
template <class T, class V, class Set, class Check>
void value(ClassBuilder<T>& c, const char* name, Set set, Check check) {
  // The setter and the check are captured by copy, so the reader holds its own and does not depend
  // on the arguments of this call.
  c.custom(name, [set, check](T& t, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
    V v{};
    if (!FieldCodec<V>::read(j, v, ctx, err)) return false;
    // The check comes before the setter, so a failure leaves the component with the value it had.
    if (const char* why = check(v)) {
      err = why;
      return false;
    }
    set(t, v);
    return true;
  });
}

// The finite test matters even beside a range: NaN fails every comparison by itself, but positive
// infinity would satisfy f >= 0 or f > 0.
const char* anyFloat(float f) { return finite(f) ? nullptr : "expected a finite number"; }
const char* nonNegative(float f) { return finite(f) && f >= 0.f ? nullptr : "expected a number of 0 or more"; }
const char* positive(float f) { return finite(f) && f > 0.f ? nullptr : "expected a number above 0"; }
const char* unit(float f) { return finite(f) && f >= 0.f && f <= 1.f ? nullptr : "expected a number from 0 to 1"; }
const char* anyVec(const glm::vec3& v) { return finite(v) ? nullptr : "expected three finite numbers"; }
// Zero is accepted on each axis, so (1, 0, 1) passes and (1, -1, 1) does not.
const char* sizeVec(const glm::vec3& v) {
  return finite(v) && v.x >= 0.f && v.y >= 0.f && v.z >= 0.f ? nullptr : "expected three numbers of 0 or more";
}
const char* anyBool(bool) { return nullptr; }

// A friction curve: a number (its stiffness) or an object with any of extremumSlip,
// extremumValue, asymptoteSlip, asymptoteValue and stiffness.
bool readCurve(const nlohmann::json& j, WheelFrictionCurve& out, std::string& err) {
  // The short form changes the stiffness alone; the slips and values of the curve stay as they
  // were, so their order need not be checked again.
  if (j.is_number()) {
    const float s = j.get<float>();
    if (!finite(s) || s < 0.f) return err = "expected a stiffness of 0 or more", false;
    out.stiffness = s;
    return true;
  }
  if (!j.is_object()) return err = "expected a number (stiffness) or an object describing a friction curve", false;
  // Work on a copy of the current curve: keys that are left out keep their present values, and an
  // error halfway through the object leaves `out` untouched.
  WheelFrictionCurve c = out;
  for (auto it = j.begin(); it != j.end(); ++it) {
    float* slot = nullptr;
    if (it.key() == "extremumSlip")
      slot = &c.extremumSlip;
    else if (it.key() == "extremumValue")
      slot = &c.extremumValue;
    else if (it.key() == "asymptoteSlip")
      slot = &c.asymptoteSlip;
    else if (it.key() == "asymptoteValue")
      slot = &c.asymptoteValue;
    else if (it.key() == "stiffness")
      slot = &c.stiffness;
    // An unknown key is an error rather than skipped, so a misspelt name cannot silently leave the
    // old value in force.
    if (!slot) return err = "unknown friction curve value \"" + it.key() + "\"", false;
    if (!it.value().is_number() || !finite(it.value().get<float>()) || it.value().get<float>() < 0.f) {
      return err = "friction curve value \"" + it.key() + "\" must be a number of 0 or more", false;
    }
    *slot = it.value().get<float>();
  }
  // Tested after the loop because it needs both slips, whichever keys were given and in whatever
  // order. If the curve holds an extremumSlip of 0.4, an object with only asymptoteSlip 0.3 is
  // refused, as is an equal 0.4; 0.8 passes.
  if (c.asymptoteSlip <= c.extremumSlip) return err = "asymptoteSlip must be above extremumSlip", false;
  out = c;
  return true;
}

// The keys shared by the box, sphere, capsule and mesh colliders; each registers them before its
// own. Friction has no upper limit, while bounciness must stay within 0 to 1.
template <class T>
void colliderValues(ClassBuilder<T>& c) {
  value<T, bool>(
      c, "isTrigger", [](T& t, bool v) { t.setTrigger(v); }, anyBool);
  value<T, float>(
      c, "friction", [](T& t, float v) { t.setFriction(v); }, nonNegative);
  value<T, float>(
      c, "bounciness", [](T& t, float v) { t.setBounciness(v); }, unit);
}

}  // namespace

void registerPhysicsClasses(ClassRegistry& registry) {
  registry.add<RigidBody>("RigidBody", [](ClassBuilder<RigidBody>& c) {
    // These ranges agree with the ones RigidBody's own setters enforce. Checking here as well
    // turns a bad value into an error for the caller, where the setter would only log it and keep
    // the old value.
    value<RigidBody, float>(
        c, "mass", [](RigidBody& b, float v) { b.setMass(v); }, positive);
    value<RigidBody, float>(
        c, "drag", [](RigidBody& b, float v) { b.setDrag(v); }, nonNegative);
    value<RigidBody, float>(
        c, "inertiaScale", [](RigidBody& b, float v) { b.setInertiaScale(v); }, positive);
    value<RigidBody, float>(
        c, "angularDrag", [](RigidBody& b, float v) { b.setAngularDrag(v); }, nonNegative);
    value<RigidBody, bool>(
        c, "useGravity", [](RigidBody& b, bool v) { b.setUseGravity(v); }, anyBool);
    value<RigidBody, bool>(
        c, "isKinematic", [](RigidBody& b, bool v) { b.setKinematic(v); }, anyBool);
    value<RigidBody, glm::vec3>(
        c, "centerOfMass", [](RigidBody& b, const glm::vec3& v) { b.setCenterOfMass(v); }, anyVec);
    value<RigidBody, glm::vec3>(
        c, "constantForce", [](RigidBody& b, const glm::vec3& v) { b.setConstantForce(v); }, anyVec);
    value<RigidBody, glm::vec3>(
        c, "velocity", [](RigidBody& b, const glm::vec3& v) { b.setVelocity(v); }, anyVec);
  });
  registry.add<BoxCollider>("BoxCollider", [](ClassBuilder<BoxCollider>& c) {
    colliderValues(c);
    value<BoxCollider, glm::vec3>(
        c, "center", [](BoxCollider& b, const glm::vec3& v) { b.setCenter(v); }, anyVec);
    value<BoxCollider, glm::vec3>(
        c, "size", [](BoxCollider& b, const glm::vec3& v) { b.setSize(v); }, sizeVec);
  });
  registry.add<SphereCollider>("SphereCollider", [](ClassBuilder<SphereCollider>& c) {
    colliderValues(c);
    value<SphereCollider, glm::vec3>(
        c, "center", [](SphereCollider& b, const glm::vec3& v) { b.setCenter(v); }, anyVec);
    value<SphereCollider, float>(
        c, "radius", [](SphereCollider& b, float v) { b.setRadius(v); }, positive);
  });
  registry.add<CapsuleCollider>("CapsuleCollider", [](ClassBuilder<CapsuleCollider>& c) {
    colliderValues(c);
    value<CapsuleCollider, glm::vec3>(
        c, "center", [](CapsuleCollider& b, const glm::vec3& v) { b.setCenter(v); }, anyVec);
    value<CapsuleCollider, float>(
        c, "radius", [](CapsuleCollider& b, float v) { b.setRadius(v); }, positive);
    // Unlike the radius, a height of 0 is allowed.
    value<CapsuleCollider, float>(
        c, "height", [](CapsuleCollider& b, float v) { b.setHeight(v); }, nonNegative);
    value<CapsuleCollider, int>(
        c, "direction", [](CapsuleCollider& b, int v) { b.setDirection(v); },
        [](int v) -> const char* { return v >= 0 && v <= 2 ? nullptr : "expected 0 (x), 1 (y) or 2 (z)"; });
  });
  registry.add<MeshCollider>("MeshCollider", [](ClassBuilder<MeshCollider>& c) {
    colliderValues(c);
    value<MeshCollider, bool>(
        c, "convex", [](MeshCollider& m, bool v) { m.setConvex(v); }, anyBool);
    // Scenes may give vertices and triangles in either order, so each is checked alone here
    // and the pair when the collider is built (a mismatch is logged and leaves it out).
    c.custom("vertices", [](MeshCollider& m, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
      std::vector<glm::vec3> v;
      if (!FieldCodec<std::vector<glm::vec3>>::read(j, v, ctx, err)) return false;
      // The codec only has to deliver numbers; this loop refuses the whole array if a single
      // coordinate is NaN or infinite, before the collider is touched.
      for (const glm::vec3& p : v) {
        if (!finite(p)) return err = "vertices must be finite", false;
      }
      m.setVertices(std::move(v));
      return true;
    });
    c.custom("triangles", [](MeshCollider& m, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
      std::vector<int> t;
      if (!FieldCodec<std::vector<int>>::read(j, t, ctx, err)) return false;
      if (t.size() % 3 != 0) return err = "expected three vertex indices a triangle", false;
      // Only the lower bound can be tested here, since the vertices may not have been read yet.
      // Index 7 passes even if the mesh turns out to have 4 vertices; MeshCollider::validate is
      // the check that compares the two.
      for (int i : t) {
        if (i < 0) return err = "vertex indices must be 0 or more", false;
      }
      m.setTriangles(std::move(t));
      return true;
    });
  });
  // WheelCollider does not take the shared collider keys, so isTrigger, friction and bounciness
  // are not registered for it. Its values are written straight to public fields with no setter to
  // check them again, which makes the checks given here the only ones on this path.
  registry.add<WheelCollider>("WheelCollider", [](ClassBuilder<WheelCollider>& c) {
    value<WheelCollider, glm::vec3>(
        c, "center", [](WheelCollider& w, const glm::vec3& v) { w.center = v; }, anyVec);
    value<WheelCollider, float>(
        c, "radius", [](WheelCollider& w, float v) { w.radius = v; }, positive);
    value<WheelCollider, float>(
        c, "suspensionDistance", [](WheelCollider& w, float v) { w.suspensionDistance = v; }, nonNegative);
    value<WheelCollider, float>(
        c, "spring", [](WheelCollider& w, float v) { w.spring = v; }, nonNegative);
    value<WheelCollider, float>(
        c, "damper", [](WheelCollider& w, float v) { w.damper = v; }, nonNegative);
    value<WheelCollider, float>(
        c, "targetPosition", [](WheelCollider& w, float v) { w.targetPosition = v; }, unit);
    value<WheelCollider, float>(
        c, "mass", [](WheelCollider& w, float v) { w.mass = v; }, positive);
    // Motor torque and steer angle may be negative, so they need only be finite; brake torque
    // below 0 is refused.
    value<WheelCollider, float>(
        c, "motorTorque", [](WheelCollider& w, float v) { w.motorTorque = v; }, anyFloat);
    value<WheelCollider, float>(
        c, "brakeTorque", [](WheelCollider& w, float v) { w.brakeTorque = v; }, nonNegative);
    value<WheelCollider, float>(
        c, "steerAngle", [](WheelCollider& w, float v) { w.steerAngle = v; }, anyFloat);
    // The wheel's own curve is passed as the starting point, so a partial object adjusts the
    // values the wheel already has.
    c.custom("forwardFriction", [](WheelCollider& w, const nlohmann::json& j, FieldContext&, std::string& err) {
      return readCurve(j, w.forwardFriction, err);
    });
    c.custom("sidewaysFriction", [](WheelCollider& w, const nlohmann::json& j, FieldContext&, std::string& err) {
      return readCurve(j, w.sidewaysFriction, err);
    });
  });
}

}  // namespace rwd
