/*
 * Records each level attempt as replay text, checks such text before it is played back, and drives
 * the ghost. sceneActivated() closes the previous attempt and writes the new header; then each
 * frame goes through beginFrame(), frameDelta() and afterFrame(), in that order, sharing the
 * counter frames_ that stamps the input. endAttempt() adds the result and hands text and poses to
 * the library. openReplay() reads the same header fields back and startPlayback() applies them, so
 * a field changed on the writing side must change on the reading side too.
 */
#include "app/LevelAttempts.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/replay/BuildIdentity.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameHooks.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Settings.h"

namespace rwd {

namespace {

// Written into the header and compared as exact text on opening, so a recording with any other
// value is refused.
constexpr const char* kFormat = "1";
// A clock reading no session reaches: a year of game time.
constexpr double kMaxClockSeconds = 365.0 * 24 * 3600;
// The settings a level may read as it starts, kept with the attempt: integer ones and texts.
constexpr const char* kIntSettings[] = {settings::kGhost, settings::kGuidance, settings::kSteering};
// Both lists serve the recording and the reading side, under "setting." plus the key. A setting
// the level reads but that is missing here would not be put back for playback.
constexpr const char* kTextSettings[] = {settings::kQuality};

// FNV-1a of a file's bytes in hexadecimal; empty when it cannot be read.
std::string fileHash(const std::string& path) {
  // Binary mode keeps line endings untranslated, so the hash covers the bytes as they are on disk.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream ss;
  ss << in.rdbuf();
  // Sixteen padded digits and the terminating zero: a checksum of 255 becomes 00000000000000ff.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(ReplayFile::checksum(ss.str())));
  return buf;
}

std::string sceneFile(const std::string& assets, const std::string& scene) { return assets + "/scenes/" + scene + ".json"; }
std::string prefabFile(const std::string& assets, const std::string& prefab) { return assets + "/prefabs/" + prefab + ".json"; }

}  // namespace

// Both lists are walked with cursors that only move forward, so n must not decrease between calls.
// A length stays in force until the next entry: with entries (0, 0.02) and (5, 0.03), frames 0 to
// 4 last 0.02 and frame 5 onwards 0.03. A hold counts for its exact frame only.
float LevelAttempts::Playback::frameDelta(std::int64_t n, bool& held) {
  while (nextDelta < file.deltas.size() && file.deltas[nextDelta].first <= n) delta = file.deltas[nextDelta++].second;
  while (nextHold < file.holds.size() && file.holds[nextHold] < n) ++nextHold;
  held = nextHold < file.holds.size() && file.holds[nextHold] == n;
  return delta;
}

// The checks run from general to specific, format and build first, so that later fields are read
// only from a file this build wrote. The result is filled in along the way, so use it only when
// this returns true.
bool LevelAttempts::openReplay(const std::string& path, const std::string& assetsDir, const GameHooks& game, Playback& out,
                               std::string& error) {
  out = Playback{};
  out.path = path;
  ReplayFile& f = out.file;
  if (!ReplayFile::read(path, f, error)) return false;
  const std::string who = "replay \"" + path + "\"";
  if (f.field("format") != kFormat) {
    error = who + " is in replay format \"" + f.field("format") + "\"; this build reads format " + kFormat;
    return false;
  }
  const std::string build = f.field("build"), version = f.field("version");
  if (build != BuildIdentity::id() || version != BuildIdentity::version()) {
    error = who + " was recorded by build " + build + " (version " + version + "), this is build " + std::string(BuildIdentity::id()) +
            " (version " + BuildIdentity::version() + "): a replay plays back only in the build that recorded it";
    return false;
  }
  out.scene = f.field("scene");
  // The name becomes part of a file path just below, so it has to pass plainName before any file
  // is opened.
  if (!ReplayLibrary::plainName(out.scene) || game.levelNumber(out.scene) <= 0) {
    error = who + " names no level scene (scene \"" + out.scene + "\")";
    return false;
  }
  const std::string levelHash = fileHash(sceneFile(assetsDir, out.scene));
  // An empty hash means the file could not be read, which gets its own message instead of being
  // reported as a changed level.
  if (levelHash.empty()) {
    error = who + " is for the level scene " + out.scene + ", which " + sceneFile(assetsDir, out.scene) + " does not hold";
    return false;
  }
  if (levelHash != f.field("scenehash")) {
    error = who + " was recorded with another level scene " + out.scene + " (" + sceneFile(assetsDir, out.scene) +
            " has changed since)";
    return false;
  }
  const std::string aircraft = f.field("aircraft");
  if (!ReplayLibrary::plainName(aircraft) || !game.isAircraft(aircraft)) {
    error = who + " names no aircraft (aircraft \"" + aircraft + "\")";
    return false;
  }
  if (fileHash(prefabFile(assetsDir, aircraft)) != f.field("aircrafthash")) {
    error = who + " was recorded with another aircraft " + aircraft + " (" + prefabFile(assetsDir, aircraft) +
            " has changed since or is missing)";
    return false;
  }
  out.selectedbike = f.field("selectedbike");
  // The pick and the aircraft flown for it are recorded separately; mapping the pick again must
  // give the same aircraft, or playback would fly another one than the header names.
  if (game.aircraftFlown(out.selectedbike) != aircraft) {
    error = who + " is damaged (its aircraft and its picked aircraft differ)";
    return false;
  }
  // Seven fields in the order sceneActivated() writes them: six hexadecimal floats, then the frame
  // number in decimal.
  std::istringstream clock(f.field("clock"));
  std::string gameTime, realTime, acc, scale, dt, udt;
  long long frame = 0;
  double v[6];
  if (!(clock >> gameTime >> realTime >> acc >> scale >> dt >> udt >> frame) || !ReplayFile::readHexFloat(gameTime, v[0]) ||
      !ReplayFile::readHexFloat(realTime, v[1]) || !ReplayFile::readHexFloat(acc, v[2]) ||
      !ReplayFile::readHexFloat(scale, v[3]) || !ReplayFile::readHexFloat(dt, v[4]) || !ReplayFile::readHexFloat(udt, v[5])) {
    error = who + " is damaged (its clock line is malformed)";
    return false;
  }
  // Every value within what a recorded level start can hold: the file is sealed with a checksum
  // anyone can recompute, so its numbers are outside input (a clock of 2^1000 or a time scale of
  // 3.4e38 overflowed a conversion to whole seconds further on).
  const bool inRange = v[0] >= 0.0 && v[0] <= kMaxClockSeconds && v[1] >= 0.0 && v[1] <= kMaxClockSeconds && v[2] >= 0.0 &&
                       v[2] <= 1.0 && v[3] >= 0.0 && v[3] <= 1.0 && v[4] >= 0.0 && v[4] <= 1.0 && v[5] >= 0.0 && v[5] <= 1.0 &&
                       frame >= -1 && frame <= ReplayFile::kMaxFrames;  // -1: before the first frame
  if (!inRange) {
    error = who + " is damaged (its clock line holds a value no level start has)";
    return false;
  }
  out.clock =
      Clock::Snapshot{v[0], v[1], v[2], static_cast<float>(v[3]), static_cast<float>(v[4]), static_cast<float>(v[5]), frame};
  // An empty value counts as not recorded: the key is left out and playback does not touch it in
  // the store.
  for (const char* key : kIntSettings) {
    if (std::string s = f.field(std::string("setting.") + key); !s.empty()) out.intSettings.emplace_back(key, s);
  }
  for (const char* key : kTextSettings) {
    if (std::string s = f.field(std::string("setting.") + key); !s.empty()) out.textSettings.emplace_back(key, s);
  }
  return true;
}

// Call this before the level scene starts, since the level may read these settings as it starts.
// An integer setting whose text does not begin with a number is skipped.
void LevelAttempts::startPlayback(const Playback& playback, Engine& engine, const GameHooks& game) {
  game.setChosenAircraft(playback.selectedbike);
  engine.clock->restore(playback.clock);
  for (const auto& [key, value] : playback.intSettings) {
    int v = 0;
    if (std::sscanf(value.c_str(), "%d", &v) == 1) engine.store->setInt(key, v);
  }
  for (const auto& [key, value] : playback.textSettings) engine.store->setString(key, value);
}

// The engine, the game hooks and the scene manager are kept by reference and must outlive this
// object.
LevelAttempts::LevelAttempts(Engine& engine, const GameHooks& game, SceneManager& scenes, std::string assetsDir,
                             const std::string& dataDir, bool enabled)
    : engine_(engine), game_(game), scenes_(scenes), assets_(std::move(assetsDir)), library_(dataDir), enabled_(enabled) {}

// Saves nothing: an attempt still running is kept only if end() was called first.
LevelAttempts::~LevelAttempts() = default;

// The old attempt must end first, because its name, result and poses are overwritten below. A
// scene that is no level leaves nothing running, so the per-frame calls return at once.
void LevelAttempts::sceneActivated(const std::string& name) {
  endAttempt();
  if (!enabled_ || game_.levelNumber(name) <= 0) return;
  running_ = true;
  level_ = name;
  const std::string pick = game_.chosenAircraft();
  aircraft_ = game_.aircraftFlown(pick);
  frames_ = 0;
  won_ = false;
  ratedTime_ = 0.f;
  introEnded_ = false;
  poses_.clear();
  car_ = nullptr;
  ghost_ = nullptr;

  // Taken before the attempt's first frame, so playback can start from the same clock. The values
  // go out as hexadecimal floats because rounded decimals could shift the timing slightly.
  const Clock::Snapshot c = engine_.clock->snapshot();
  std::string h = std::string(ReplayFile::kFirstLine) + "\n";
  h += ReplayFile::line("format", kFormat);
  h += ReplayFile::line("build", BuildIdentity::id());
  h += ReplayFile::line("version", BuildIdentity::version());
  h += ReplayFile::line("scene", level_);
  h += ReplayFile::line("scenehash", fileHash(sceneFile(assets_, level_)));
  h += ReplayFile::line("aircraft", aircraft_);
  h += ReplayFile::line("aircrafthash", fileHash(prefabFile(assets_, aircraft_)));
  h += ReplayFile::line("selectedbike", pick);
  h += ReplayFile::line("clock", ReplayFile::hexFloat(c.gameTime) + " " + ReplayFile::hexFloat(c.realTime) + " " +
                                     ReplayFile::hexFloat(c.accumulator) + " " + ReplayFile::hexFloat(c.timeScale) + " " +
                                     ReplayFile::hexFloat(c.deltaTime) + " " + ReplayFile::hexFloat(c.unscaledDelta) + " " +
                                     std::to_string(c.frame));
  KeyValueStore& store = *engine_.store;
  // Only keys present in the store are written, so a setting left at its default stays unset in
  // playback as well.
  for (const char* key : kIntSettings) {
    if (store.hasKey(key)) h += ReplayFile::line(std::string("setting.") + key, std::to_string(store.getInt(key)));
  }
  for (const char* key : kTextSettings) {
    if (store.hasKey(key) && !store.getString(key).empty())
      h += ReplayFile::line(std::string("setting.") + key, store.getString(key));
  }
  recorder_.begin(h);

  // The setting is read once, as the level starts.
  ghostWanted_ = settings::readInt(store, settings::kGhost, settings::kGhostDefault, 0, 1) == 1 &&
                 library_.bestPoses(level_, aircraft_, ghostTrack_);
  // Without a ghost to show, whatever the lookup may have left in the track is dropped.
  if (!ghostWanted_) ghostTrack_.clear();
}

// Frames count from 0, and frames_ is the number of the frame about to run: after three counted
// frames the next input is stamped 3.
void LevelAttempts::beginFrame() {
  if (running_) recorder_.setFrame(frames_);
}

// The frame counts from here: a frame whose input found the window closed never ran.
void LevelAttempts::frameDelta(float seconds, bool held) {
  if (!running_) return;
  recorder_.frameDelta(seconds, held);
  ++frames_;
}

// The aircraft is looked up again whenever the cached reference yields nothing, so callers must
// handle null.
SceneObject* LevelAttempts::aircraft() {
  if (SceneObject* o = car_.get()) return o;
  if (!scenes_.hasActive()) return nullptr;
  car_ = game_.playerAircraft(scenes_.active());
  return car_.get();
}

void LevelAttempts::afterFrame() {
  if (!running_) return;
  // Input that arrives from here on, between this frame and the next (a test's or a tool's
  // hand on the controls), is read by the next frame and is recorded as the next frame's: it
  // was stamped with this one, which put it a frame early on playback.
  recorder_.setFrame(frames_);
  // Only the first frame that reports a win sets the result; the rated time is not read again
  // after it.
  if (game_.levelWon() && !won_) {
    won_ = true;
    ratedTime_ = game_.ratedTime();
  }
  // This happens once per attempt, so if no aircraft is found on this very frame, the attempt goes
  // without a ghost.
  if (!introEnded_ && game_.introEnded()) {
    introEnded_ = true;
    introEndTime_ = engine_.clock->timePrecise();
    if (ghostWanted_) {
      if (SceneObject* car = aircraft()) makeGhost(*car);
    }
  }
  if (!introEnded_) return;
  // Subtracting in double before narrowing keeps small steps exact late in a long session. An
  // intro ending at 10.0 and a clock at 12.5 give 2.5; recorded poses and the ghost share this
  // time base, so both runs line up at the intro's end.
  const float t = static_cast<float>(engine_.clock->timePrecise() - introEndTime_);
  if (SceneObject* car = aircraft()) poses_.add(t, car->position(), car->rotation());
  if (SceneObject* g = ghost_.get()) {
    const PoseTrack::Pose p = ghostTrack_.sample(t);
    g->setPosition(p.position);
    g->setRotation(p.rotation);
  }
}

// A copy of the aircraft's meshes as they are now, each placed as it sits on the aircraft,
// drawn in the transparent pass and casting no shadow; nothing else of the aircraft comes along.
void LevelAttempts::makeGhost(SceneObject& car) {
  Scene& scene = scenes_.active();
  SceneObject* root = scene.createObject(kGhostName);
  root->setPosition(car.position());
  root->setRotation(car.rotation());
  std::vector<MeshRenderer*> meshes;
  car.getComponentsInChildren(meshes);
  // Turns world placement into placement relative to the aircraft: with no rotation or scaling, a
  // part at x 12 on an aircraft at x 10 gets a local x of 2.
  const glm::mat4 toCar = glm::inverse(car.worldMatrix());
  for (MeshRenderer* src : meshes) {
    // Renderers without a mesh and parts hidden at this moment are left out for good, as the ghost
    // is not rebuilt later.
    if (!src->mesh() || !src->object().activeInHierarchy()) continue;
    glm::vec3 scale, at, skew;
    glm::vec4 perspective;
    glm::quat turn;
    if (!glm::decompose(toCar * src->object().worldMatrix(), scale, turn, at, skew, perspective)) continue;
    // Parts hang under the root, so afterFrame() moves the whole ghost by posing the root alone.
    SceneObject* part = scene.createObject("ghostpart", root);
    part->setLocalPosition(at);
    part->setLocalRotation(turn);
    part->setLocalScale(scale);
    auto* mr = part->addComponent<MeshRenderer>();
    if (!mr) continue;
    mr->setMesh(src->mesh());
    mr->meshOffset = src->meshOffset;
    mr->meshRotation = src->meshRotation;
    mr->meshScale = src->meshScale;
    mr->castShadows = false;
    // Works on a copy, so the aircraft keeps its own shader and colour. An opaque white part ends
    // up as 0.8, 0.9, 1.0 with alpha 0.4.
    Material m = src->material();
    m.shader = ShaderKind::TransparentDiffuse;
    m.color = glm::vec4(glm::vec3(m.color) * glm::vec3(0.8f, 0.9f, 1.f), m.color.a * kGhostAlpha);
    mr->material() = m;
  }
  ghost_ = root;
}

// Clearing running_ at the start makes a second call do nothing, so end() may follow an attempt
// that has already ended. The result lines have to be added before finish() produces the text.
void LevelAttempts::endAttempt() {
  if (!running_) return;
  running_ = false;
  ghost_ = nullptr;
  car_ = nullptr;
  ghostTrack_.clear();
  recorder_.addLine(ReplayFile::line("won", won_ ? "1" : "0"));
  if (won_) recorder_.addLine(ReplayFile::line("time", ReplayFile::hexFloat(ratedTime_)));
  const std::string text = recorder_.finish(frames_);
  // No text means nothing goes to the library, not even the poses of a won run; the next level
  // start clears them.
  if (text.empty()) {
    Log::info("replays: the attempt at " + level_ + " was too long to keep");
    return;
  }
  const std::string path = library_.save(level_, aircraft_, text, won_, ratedTime_, poses_);
  if (!path.empty()) Log::info("replays: kept " + path);
  poses_.clear();
}

void LevelAttempts::end() { endAttempt(); }

}  // namespace rwd
