/*
 * Checks how a loaded scene fills Camera, Light, Environment and MeshRenderer, and how those
 * components answer when code changes them; no frame is drawn. Each test owns a fresh
 * RenderHarness, so changes made in one cannot reach another. Where a scene is needed, the load is
 * asserted first, which prints the loader's message and ends the test before any lookup. The first
 * and third tests share the AllClasses scene, so an edit to it must suit both, while the camera
 * tests start from Empty and create their objects in code.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "RenderHarness.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

using namespace rwd;

TEST(RenderClasses, SceneValuesReachTheComponents) {
  RenderHarness h;
  std::string err;
  ASSERT_TRUE(h.load("AllClasses", err)) << err;
  Scene& s = h.scene();
  auto* cam = s.find("Cam")->getComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 50.f);
  EXPECT_FLOAT_EQ(cam->farClipPlane, 300.f);
  EXPECT_EQ(cam->backgroundColor, glm::vec4(0.1f, 0.2f, 0.3f, 1.f));
  EXPECT_FALSE(cam->drawSky);
  auto* spot = s.findIncludingHidden("Spotlight")->getComponent<Light>();
  EXPECT_EQ(spot->type, LightType::Spot);
  EXPECT_FLOAT_EQ(spot->spotAngle, 40.f);
  auto* env = s.find("Env")->getComponent<Environment>();
  EXPECT_EQ(env->fog, FogMode::Linear);
  EXPECT_FLOAT_EQ(env->fogEnd, 90.f);
  auto* crate = s.find("Crate")->getComponent<MeshRenderer>();
  EXPECT_EQ(crate->material().shader, ShaderKind::TransparentDiffuse);
  EXPECT_EQ(crate->material().texture, "pbox");
  EXPECT_FLOAT_EQ(crate->material().color.a, 0.5f);
  EXPECT_FALSE(crate->castShadows);
  ASSERT_NE(crate->mesh(), nullptr);
  EXPECT_FLOAT_EQ(crate->mesh()->boundsMax.z, 1.5f);
  // Same description, key order aside: one shared mesh.
  EXPECT_EQ(crate->mesh().get(), s.find("Crate2")->getComponent<MeshRenderer>()->mesh().get());
  // Column 3 of a glm matrix holds the translation, so this expects the mesh shifted one unit up
  // in y.
  EXPECT_EQ(crate->meshMatrix()[3], glm::vec4(0, 1, 0, 1));
}

TEST(RenderClasses, BadMaterialOrMeshIsALoadErrorNamingIt) {
  RenderHarness h;
  std::string err;
  EXPECT_FALSE(h.load("BadShader", err));
  EXPECT_NE(err.find("BadShader"), std::string::npos) << err;
  EXPECT_NE(err.find("unknown shader"), std::string::npos) << err;
  // Cleared so that the next check cannot be met by text left over from the first failure.
  err.clear();
  EXPECT_FALSE(h.load("BadMesh", err));
  // Part indices count from zero: the fault lies in the second entry of the parts list.
  EXPECT_NE(err.find("/parts/1/radius"), std::string::npos) << err;
}

TEST(RenderClasses, MaterialChangesAtRunTimeStayWithTheirObject) {
  RenderHarness h;
  std::string err;
  ASSERT_TRUE(h.load("AllClasses", err)) << err;
  auto* a = h.scene().find("Crate")->getComponent<MeshRenderer>();
  auto* b = h.scene().find("Crate2")->getComponent<MeshRenderer>();
  EXPECT_TRUE(a->material().setShader("Self-Illumin/Diffuse"));
  // A refused name must leave the shader as the previous call set it, which the check on a's
  // shader below confirms.
  EXPECT_FALSE(a->material().setShader("Bumped/Specular"));
  a->setTexture("pbox1");
  a->setColor({0, 1, 0, 1});
  EXPECT_EQ(a->material().shader, ShaderKind::SelfIlluminDiffuse);
  EXPECT_EQ(b->material().shader, ShaderKind::Diffuse);
  EXPECT_EQ(b->material().texture, "");
  EXPECT_EQ(b->material().color, glm::vec4(1.f));
}

TEST(Camera, MainPrefersTheMainCameraTagAndSkipsHiddenOnes) {
  RenderHarness h;
  std::string err;
  ASSERT_TRUE(h.load("Empty", err)) << err;
  Scene& s = h.scene();
  EXPECT_EQ(Camera::main(*h.scenes), nullptr);
  // Created first and left untagged, so the tagged camera can win only by its tag, not by its
  // place in the scene.
  auto* first = s.createObject("First")->addComponent<Camera>();
  auto* tagged = s.createObject("Tagged");
  tagged->setTag("MainCamera");
  auto* taggedCam = tagged->addComponent<Camera>();
  EXPECT_EQ(Camera::main(*h.scenes), taggedCam);
  tagged->setActive(false);
  EXPECT_EQ(Camera::main(*h.scenes), first);
  // The tagged camera was ruled out by deactivating its object; this one is ruled out by disabling
  // the component alone.
  first->setEnabled(false);
  EXPECT_EQ(Camera::main(*h.scenes), nullptr);
}

TEST(Camera, RaysAndScreenPointsAreInversesWithABottomLeftOrigin) {
  RenderHarness h;
  std::string err;
  ASSERT_TRUE(h.load("Empty", err)) << err;
  SceneObject* o = h.scene().createObject("Cam");
  auto* cam = o->addComponent<Camera>();
  o->setPosition({3, 4, 10});
  cam->lookAt({3, 0, 0});
  const glm::vec3 fwd = o->forward();
  EXPECT_TRUE(glm::all(glm::epsilonEqual(fwd, glm::normalize(glm::vec3(0, -4, -10)), 1e-4f)));
  const glm::ivec2 screen(1280, 720);
  Ray centre = cam->screenPointToRay({640, 360}, screen);
  // (640, 360) is half of 1280x720, so its ray must run along the camera's forward axis.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(centre.direction, fwd, 1e-4f)));
  // A pixel near the bottom edge looks below the centre ray.
  Ray low = cam->screenPointToRay({640, 10}, screen);
  EXPECT_LT(low.direction.y, centre.direction.y);
  for (glm::vec2 px : {glm::vec2(0, 0), glm::vec2(1279, 719), glm::vec2(200, 600), glm::vec2(1000, 50)}) {
    Ray r = cam->screenPointToRay(px, screen);
    // Each point on a pixel's ray projects back to that pixel, so the 25 units only need to be
    // positive. The pixels include two opposite corners, where a wrong aspect ratio or a flipped y
    // shows most.
    glm::vec3 p = cam->worldToScreenPoint(r.origin + r.direction * 25.f, screen);
    EXPECT_NEAR(p.x, px.x, 0.05f);
    EXPECT_NEAR(p.y, px.y, 0.05f);
    EXPECT_GT(p.z, 0.f);
  }
  // The camera sits at z = 10 and looks towards smaller z, so a point at z = 20 gets a negative
  // depth.
  EXPECT_LT(cam->worldToScreenPoint({3, 4, 20}, screen).z, 0.f);  // behind the camera
  cam->setFieldOfView(30.f);
  EXPECT_FLOAT_EQ(cam->getFieldOfView(), 30.f);
}
