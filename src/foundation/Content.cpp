/*
 * Reads the level and aircraft lists from JSON, checks each entry and answers lookups on the
 * result. ListReader opens a file and type-checks members, readLevels and readAircraft apply the
 * rules of each list, and Content::load runs both into a temporary. The first failed check ends
 * the load, with its message passed back through one error string. The game's content is a single
 * object in this file, filled by use() or, failing that, by the first current(). The lookups index
 * by number directly, relying on the order checked while reading.
 */
#include "foundation/Content.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log/Log.h"

namespace game {

namespace {

using nlohmann::json;

// The lists are a few kilobytes; anything far larger is not one of them.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
// The aircraft selection has three colour swatches.
constexpr std::size_t kMaxLiveries = 3;
// Level N is played in scene LEVELN.
constexpr const char* kLevelScenePrefix = "LEVEL";
// A level clock longer than an hour is a typing error.
constexpr int kMaxCountdown = 3600;

// The length test comes first because std::equal is given no end for b and would read past a
// shorter one. The casts matter as well: tolower is undefined for a negative char.
bool sameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A name that can stand in a file name and an object name: letters, digits, '.', '_' and '-'.
bool plainName(const std::string& s) {
  // "flight2.3" passes, while an empty name, one holding "..", one with a slash or space, or one
  // over 64 characters does not.
  return !s.empty() && s.size() <= 64 && s.find("..") == std::string::npos &&
         std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-'; });
}

// Reads one list: a regular file of JSON, its errors named with the file and, for a syntax
// error, the line.
class ListReader {
 public:
  // Keeps a reference to error, so the caller's string must outlive the reader.
  ListReader(std::string file, std::string& error) : file_(std::move(file)), error_(error) {}

  bool read(json& out) {
    namespace fs = std::filesystem;
    // The error_code overloads report a failed file query through ec instead of throwing.
    std::error_code ec;
    if (!fs::is_regular_file(file_, ec)) return fail("", "missing (the game data has no such file; run the generators)");
    // If the size cannot be read, file_size returns the largest uintmax_t, so that case is refused
    // here as well.
    if (fs::file_size(file_, ec) > kMaxFileBytes) return fail("", "larger than " + std::to_string(kMaxFileBytes) + " bytes");
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    try {
      out = json::parse(text);
    } catch (const json::parse_error& e) {
      const std::size_t upTo = std::min<std::size_t>(e.byte, text.size());
      const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(upTo), '\n');
      return fail("", "line " + std::to_string(line) + ": JSON syntax error");
    } catch (const json::exception&) {
      return fail("", "a JSON value out of range");
    }
    if (!out.is_object()) return fail("", "expected a JSON object");
    return true;
  }
  // Always returns false, so a check can report and leave in one statement. A message reads file,
  // JSON path, reason, as in "/levels/2/title: missing (a text)" after the file name; an empty
  // path is left out.
  bool fail(const std::string& path, const std::string& what) {
    error_ = file_ + ": " + (path.empty() ? std::string() : path + ": ") + what;
    return false;
  }
  // The member `key` of `o` at JSON path `path`, checked by `ok`; a missing member is an error.
  template <class Check>
  bool member(const json& o, const std::string& path, const char* key, Check ok, const char* expected) {
    const std::string where = path + "/" + key;
    auto it = o.find(key);
    if (it == o.end()) return fail(where, std::string("missing (") + expected + ")");
    if (!ok(*it)) return fail(where, std::string("expected ") + expected);
    return true;
  }
  bool text(const json& o, const std::string& path, const char* key, std::string& out, bool plain = false) {
    if (!member(o, path, key, [plain](const json& v) { return v.is_string() && (!plain || plainName(v.get<std::string>())); },
                plain ? "a name of letters, digits, '.', '_' or '-'" : "a text"))
      return false;
    // Safe to index only after member() has passed: operator[] on a const json requires the key to
    // exist, and get would throw on another type.
    out = o[key].get<std::string>();
    return true;
  }
  bool flag(const json& o, const std::string& path, const char* key, bool& out) {
    if (!member(o, path, key, [](const json& v) { return v.is_boolean(); }, "true or false")) return false;
    out = o[key].get<bool>();
    return true;
  }
  bool number(const json& o, const std::string& path, const char* key, int lo, int hi, int& out) {
    const std::string expected = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    if (!member(o, path, key,
                [lo, hi](const json& v) {
                  // Compared as long long before the narrowing to int, so 4294967297 is refused
                  // instead of wrapping to 1. A value written as 3.0 is a floating-point number in
                  // JSON terms and is refused too.
                  return v.is_number_integer() && v.get<long long>() >= lo && v.get<long long>() <= hi;
                },
                expected.c_str()))
      return false;
    out = o[key].get<int>();
    return true;
  }
  // Checks only the array itself and its length; the callers check that each entry is an object.
  bool list(const json& o, const char* key, std::size_t atMost) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_array() || it->empty()) return fail(std::string("/") + key, "expected a list of at least one entry");
    if (it->size() > atMost) return fail(std::string("/") + key, "more than " + std::to_string(atMost) + " entries");
    return true;
  }

 private:
  std::string file_;
  std::string& error_;
};

// Generous caps: a content list longer than this is not one a player could play through.
constexpr std::size_t kMaxLevels = 200;
constexpr std::size_t kMaxAircraft = 50;

// Appends each level once all of its checks have passed. On failure the levels before the bad
// entry remain in the vector, which is why load() passes a temporary.
bool readLevels(const std::string& file, std::vector<Content::Level>& levels, std::string& error) {
  ListReader r(file, error);
  json j;
  if (!r.read(j) || !r.list(j, "levels", kMaxLevels)) return false;
  for (std::size_t i = 0; i < j["levels"].size(); ++i) {
    const json& e = j["levels"][i];
    const std::string path = "/levels/" + std::to_string(i);
    if (!e.is_object()) return r.fail(path, "expected an object");
    Content::Level l;
    // The same value is given as lower and upper bound, so the entry's number must match its
    // position: index 0 must say 1, index 1 must say 2. Gaps, duplicates and reordering all fail
    // here, and level() depends on that.
    const int place = static_cast<int>(i) + Content::kFirstLevel;
    if (!r.text(e, path, "scene", l.scene, true) || !r.number(e, path, "number", place, place, l.number) ||
        !r.text(e, path, "title", l.title) || !r.flag(e, path, "night", l.night) || !r.flag(e, path, "help", l.help) ||
        !r.number(e, path, "countdown", 0, kMaxCountdown, l.countdown))
      return false;
    // The level controller reads the number from the scene's name.
    const std::string rule = kLevelScenePrefix + std::to_string(l.number);
    // Level 3 must name LEVEL3; "level3" passes as well because case is ignored.
    if (!sameName(l.scene, rule)) return r.fail(path + "/scene", "level " + std::to_string(l.number) + " is played in scene " + rule);
    levels.push_back(std::move(l));
  }
  return true;
}

bool readAircraft(const std::string& file, Content& out, std::string& error) {
  ListReader r(file, error);
  json j;
  // The default key is read before the aircraft, since each livery is compared with it in the loop
  // below.
  if (!r.read(j) || !r.text(j, "", "default", out.defaultAircraft, true) || !r.list(j, "aircraft", kMaxAircraft)) return false;
  bool defaultFound = false;
  for (std::size_t i = 0; i < j["aircraft"].size(); ++i) {
    const json& e = j["aircraft"][i];
    const std::string path = "/aircraft/" + std::to_string(i);
    if (!e.is_object()) return r.fail(path, "expected an object");
    Content::Aircraft a;
    // As with the levels, the type must equal the position counted from 1, which lets
    // aircraftOfType() index directly.
    const int place = static_cast<int>(i) + 1;
    if (!r.number(e, path, "type", place, place, a.type) || !r.text(e, path, "name", a.name) ||
        !r.number(e, path, "caption", 1, 1000, a.caption) || !r.number(e, path, "opensAbove", 0, 1000000, a.opensAbove))
      return false;
    auto liveries = e.find("liveries");
    if (liveries == e.end() || !liveries->is_array() || liveries->empty() || liveries->size() > kMaxLiveries)
      return r.fail(path + "/liveries", "expected a list of 1 to " + std::to_string(kMaxLiveries) + " liveries");
    for (std::size_t c = 0; c < liveries->size(); ++c) {
      const json& l = (*liveries)[c];
      const std::string lpath = path + "/liveries/" + std::to_string(c);
      if (!l.is_object()) return r.fail(lpath, "expected an object");
      Content::Livery v;
      if (!r.text(l, lpath, "key", v.key, true) || !r.text(l, lpath, "model", v.model, true) || !r.text(l, lpath, "record", v.record))
        return false;
      // The default must match a livery key exactly, including letter case, as in aircraftOfKey().
      defaultFound |= v.key == out.defaultAircraft;
      a.liveries.push_back(std::move(v));
    }
    // The colour swatches stand for every aircraft at once.
    if (!out.aircraft.empty() && a.liveries.size() != out.aircraft.front().liveries.size())
      return r.fail(path + "/liveries", "every aircraft comes in the same number of liveries as the first");
    out.aircraft.push_back(std::move(a));
  }
  if (!defaultFound) return r.fail("/default", "\"" + out.defaultAircraft + "\" is none of the aircraft's liveries");
  return true;
}

// A function-local static is built on first use, so it is ready whichever code asks for it first.
Content& game() {
  static Content content;
  return content;
}
// Set once use() has succeeded or current() has tried the built-in assets; from then on current()
// loads nothing.
bool taken = false;

}  // namespace

// Both lists go into a local object that is moved to out only when both have passed, so a failure
// leaves out as it was.
bool Content::load(const std::string& assetsDir, Content& out, std::string& error) {
  Content c;
  if (!readLevels(assetsDir + "/content/levels.json", c.levels, error)) return false;
  if (!readAircraft(assetsDir + "/content/aircraft.json", c, error)) return false;
  out = std::move(c);
  return true;
}

bool Content::use(const std::string& assetsDir, std::string& error) {
  Content c;
  if (!load(assetsDir, c, error)) return false;
  // Replaces the contents of the one shared object. References from current() then see the new
  // lists, but Level and Aircraft pointers taken earlier must be looked up again.
  game() = std::move(c);
  taken = true;
  return true;
}

const Content& Content::current() {
  if (!taken) {
    // Code run outside the game (a test of one rule) sees the built game data's content.
    taken = true;
    std::string error;
    // The flag is already set here, so a failed load is logged once and later calls return the
    // empty content without another attempt.
    if (!load(RWD_DEFAULT_ASSETS, game(), error)) rwd::Log::error("content: " + error);
  }
  return game();
}

const Content::Level* Content::level(int number) const {
  if (number < 1 || number > levelCount()) return nullptr;
  // The range test above and the numbering checked in readLevels() make number - 1 the right
  // index: level 1 is levels[0].
  return &levels[static_cast<std::size_t>(number - 1)];
}

std::string Content::levelHeading(int number) const {
  const Level* l = level(number);
  if (!l) return {};
  return "LEVEL " + std::to_string(number) + (l->title.empty() ? std::string() : "  \u00b7  " + l->title);
}

const Content::Level* Content::levelOfScene(const std::string& scene) const {
  for (const Level& l : levels) {
    if (sameName(l.scene, scene)) return &l;
  }
  return nullptr;
}

std::string Content::levelScene(int number) const {
  const Level* l = level(number);
  // With no entry for 250, the result is "LEVEL250".
  return l ? l->scene : kLevelScenePrefix + std::to_string(number);
}

bool Content::isNight(int number) const {
  const Level* l = level(number);
  // A number outside the list counts as a day level.
  return l && l->night;
}

const Content::Aircraft* Content::aircraftOfType(int type) const {
  if (type < 1 || type > aircraftCount()) return nullptr;
  return &aircraft[static_cast<std::size_t>(type - 1)];
}

// Searches in carousel order, so if two aircraft shared a key the first would be returned. An
// unknown or empty pick that matches no livery gives null.
const Content::Aircraft* Content::aircraftOfKey(const std::string& key) const {
  for (const Aircraft& a : aircraft) {
    for (const Livery& l : a.liveries) {
      if (l.key == key) return &a;
    }
  }
  return nullptr;
}

}  // namespace game
