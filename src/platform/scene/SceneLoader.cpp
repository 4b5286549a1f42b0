#include "platform/scene/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace rwd {

using nlohmann::json;

namespace {

// Only a regular file is read: a FIFO would block the game and a folder reads as empty.
bool readFile(const std::string& path, std::string& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Scene and prefab files nest a few levels deep; far deeper data is refused before it is
// built, since building and writing out JSON recurse once per level.
constexpr std::size_t kMaxJsonDepth = 64;

// Walks the text as a stream of JSON events (no values kept) and stops at the first array or
// object that opens deeper than kMaxJsonDepth; `path` is then its JSON path.
class DepthCheck : public nlohmann::json_sax<json> {
 public:
  bool tooDeep = false;
  std::string path() const {
    std::string out;
    for (const Level& l : levels_) out += "/" + (l.array ? std::to_string(l.index - 1) : l.key);
    return out;
  }
  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(false); }
  bool key(string_t& k) override {
    levels_.back().key = k;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  struct Level {
    bool array = false;
    std::size_t index = 0;  // in an array: values seen so far
    std::string key;        // in an object: the key of the current value
  };
  bool value() {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
    return true;
  }
  bool open(bool array) {
    value();
    if (levels_.size() >= kMaxJsonDepth) return !(tooDeep = true);
    levels_.push_back(Level{array, 0, {}});
    return true;
  }
  bool close() {
    levels_.pop_back();
    return true;
  }
  std::vector<Level> levels_;
};

// Parses JSON text; on a syntax error reports the line and column, on any other failure the file.
bool parseJson(const std::string& file, const std::string& text, json& out, std::string& error) {
  // The parse itself stops at the first array or object too deep; a second walk over the text
  // then finds where it is.
  struct TooDeep {};
  const json::parser_callback_t depthLimit = [](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= static_cast<int>(kMaxJsonDepth))
      throw TooDeep{};
    return true;
  };
  try {
    out = json::parse(text, depthLimit);
    return true;
  } catch (const TooDeep&) {
    DepthCheck depth;
    json::sax_parse(text, &depth);
    error = file + ": " + (depth.path().empty() ? "/" : depth.path()) + ": nested more than " + std::to_string(kMaxJsonDepth) +
            " levels deep";
    return false;
  } catch (const json::parse_error& e) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    error = file + ": line " + std::to_string(line) + ", column " + std::to_string(col) + ": JSON syntax error";
    return false;
  } catch (const json::exception& e) {
    // A number too large for a double (1e400) stops the parser with no position to report.
    error = file + ": JSON value out of range (" + e.what() + ")";
    return false;
  }
}

// The line on which the value at JSON pointer `pointer` ("/objects/5/position") begins in
// `text`, or 0 when the text holds no such value; a scan of its own, since the parsed document
// keeps no positions. Only called for a file already parsed, so the text is valid JSON.
class PointerLine {
 public:
  PointerLine(const std::string& text, const std::string& pointer) : t_(text) {
    std::size_t at = 1;
    while (at <= pointer.size() && pointer.size() > 1) {
      const std::size_t next = pointer.find('/', at);
      want_.push_back(pointer.substr(at, next == std::string::npos ? std::string::npos : next - at));
      if (next == std::string::npos) break;
      at = next + 1;
    }
  }
  int find() { return value(0, true); }

 private:
  void space() {
    while (i_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[i_]))) {
      if (t_[i_] == '\n') ++line_;
      ++i_;
    }
  }
  std::string string() {
    std::string out;
    for (++i_; i_ < t_.size() && t_[i_] != '"'; ++i_) {
      if (t_[i_] == '\\') ++i_;
      if (i_ < t_.size()) out.push_back(t_[i_]);
    }
    ++i_;
    return out;
  }
  // Reads one value; while `on` the path so far is the pointer's first `depth` parts.
  int value(std::size_t depth, bool on) {
    space();
    if (on && depth == want_.size()) return line_;
    if (i_ >= t_.size()) return 0;
    const char c = t_[i_];
    if (c == '{' || c == '[') {
      const bool object = c == '{';
      ++i_;
      for (std::size_t k = 0;; ++k) {
        space();
        if (i_ >= t_.size() || t_[i_] == '}' || t_[i_] == ']') {
          ++i_;
          return 0;
        }
        std::string key = std::to_string(k);
        if (object) {
          key = string();
          space();
          ++i_;  // the colon
        }
        const bool match = on && depth < want_.size() && want_[depth] == key;
        if (const int found = value(depth + 1, match)) return found;
        space();
        if (i_ < t_.size() && t_[i_] == ',') ++i_;
      }
    }
    if (c == '"') {
      string();
      return 0;
    }
    while (i_ < t_.size() && t_[i_] != ',' && t_[i_] != '}' && t_[i_] != ']' && !std::isspace(static_cast<unsigned char>(t_[i_]))) ++i_;
    return 0;
  }
  const std::string& t_;
  std::vector<std::string> want_;
  std::size_t i_ = 0;
  int line_ = 1;
};

// "FILE: /path: message" for the file `file` itself gains the line of the value:
// "FILE: /path: message (line N)".
void addLine(const std::string& file, const std::string& text, std::string& error) {
  const std::string head = file + ": /";
  if (error.rfind(head, 0) != 0) return;
  const std::size_t pathEnd = error.find(": ", head.size() - 1);
  if (pathEnd == std::string::npos) return;
  const std::string pointer = error.substr(head.size() - 1, pathEnd - (head.size() - 1));
  if (const int line = PointerLine(text, pointer).find(); line > 0)
    error += " (line " + std::to_string(line) + ")";
}

// Most objects one scene file or prefab copy may build, counting the objects of every prefab
// copy in it: copies of prefabs that copy prefabs multiply, and a chain of them could otherwise
// build millions. The largest shipped scene builds a few hundred.
constexpr std::size_t kMaxObjects = 20000;

const std::set<std::string, std::less<>> kObjectKeys = {"name",   "tag",       "active",  "position",   "rotation", "scale",
                                                        "prefab", "overrides", "comment", "components", "children"};
const std::set<std::string, std::less<>> kOverrideKeys = {"object", "class", "fields", "comment"};

std::string joinPath(const std::vector<std::string>& names, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < names.size(); ++i) out += (out.empty() ? "" : "/") + names[i];
  return out;
}

}  // namespace

struct SceneLoader::Build {
  // One entry of a prefab copy's "overrides": new values for fields of a component of the prefab.
  struct Override {
    std::string file;  // the file and JSON path of the entry, for messages
    std::string path;
    std::string object;  // path of names below the prefab's root; empty for the root itself
    const ClassInfo* info = nullptr;
    const json* fields = nullptr;
    bool used = false;
  };
  // The overrides of one prefab copy, active while the prefab's objects are built.
  struct OverrideScope {
    std::string prefab;
    std::size_t base = 0;  // names[base..] is the path of an object below the prefab's root
    std::vector<Override> overrides;
    std::set<std::string, std::less<>> objectsSeen;
  };

  SceneLoader& loader;
  Scene& scene;
  std::string file;           // file whose JSON is being read, for messages
  const std::string topFile;  // the scene or prefab file being built
  std::size_t objectsMade = 0;
  std::string error;
  FieldContext refs;
  int prefabDepth = 0;
  std::vector<PrefabNeed> needs;
  std::vector<std::string> names;  // names of the objects being built, outermost first
  std::vector<OverrideScope> scopes;
  std::set<std::pair<const SceneObject*, const ClassInfo*>> classesBuilt;

  Build(SceneLoader& l, Scene& s, std::string f) : loader(l), scene(s), file(f), topFile(std::move(f)) {}

  bool fail(const std::string& path, const std::string& message) {
    error = file + ": " + (path.empty() ? "/" : path) + ": " + message;
    return false;
  }

  // The name an object will carry: its own, or that of the prefab it copies.
  std::string nameOf(const json& j, int depth = 0) {
    if (!j.is_object()) return "Object";
    if (auto n = j.find("name"); n != j.end() && n->is_string()) return n->get<std::string>();
    auto p = j.find("prefab");
    if (p == j.end() || !p->is_string() || depth > 8) return "Object";
    std::string ignored;
    const json* pj = loader.prefab(p->get<std::string>(), ignored);
    return pj ? nameOf(*pj, depth + 1) : "Object";
  }

  // Reads a copy's "overrides" into a scope; the checks that need the prefab's objects come later.
  bool readOverrides(const json& list, const std::string& path, OverrideScope& scope) {
    if (!list.is_array()) return fail(path, "expected an array of overrides");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& e = list[i];
      const std::string at = path + "/" + std::to_string(i);
      if (!e.is_object()) return fail(at, "expected an object with \"class\" and \"fields\"");
      for (auto& [k, v] : e.items()) {
        if (!kOverrideKeys.count(k)) return fail(at + "/" + k, "unknown key \"" + k + "\"");
      }
      Override ov;
      ov.file = file;
      ov.path = at;
      if (auto o = e.find("object"); o != e.end()) {
        if (!o->is_string()) return fail(at + "/object", "expected a path of object names, e.g. \"panel/button\"");
        ov.object = o->get<std::string>();
      }
      auto c = e.find("class");
      if (c == e.end() || !c->is_string()) return fail(at + "/class", "expected the name of a class");
      ov.info = loader.registry_.find(c->get<std::string>());
      if (!ov.info) return fail(at + "/class", "unknown class \"" + c->get<std::string>() + "\"");
      auto f = e.find("fields");
      if (f == e.end() || !f->is_object() || f->empty()) return fail(at + "/fields", "expected an object of field values");
      for (auto& [k, v] : f->items()) {
        if (k != "enabled" && !ov.info->field(k))
          return fail(at + "/fields/" + k, "unknown field \"" + k + "\" of class " + ov.info->name);
      }
      ov.fields = &*f;
      scope.overrides.push_back(std::move(ov));
    }
    return true;
  }

  // After the prefab is built: every override must have found its component.
  bool checkOverrides(const OverrideScope& scope) {
    for (const Override& ov : scope.overrides) {
      if (ov.used) continue;
      file = ov.file;
      if (!scope.objectsSeen.count(ov.object))
        return fail(ov.path + "/object", "no object \"" + ov.object + "\" in prefab \"" + scope.prefab + "\"");
      return fail(ov.path + "/class",
                  "object \"" + ov.object + "\" of prefab \"" + scope.prefab + "\" has no " + ov.info->name + " component");
    }
    return true;
  }

  // Applies the overrides that name this component (the first of its class on its object); the
  // outermost copy applies last, so it has the last word.
  bool applyOverrides(Behaviour& b, const ClassInfo& info, SceneObject& o) {
    if (scopes.empty() || !classesBuilt.insert({&o, &info}).second) return true;
    const std::string ownFile = file;
    for (auto s = scopes.rbegin(); s != scopes.rend(); ++s) {
      const std::string at = joinPath(names, s->base);
      for (Override& ov : s->overrides) {
        if (ov.info != &info || ov.object != at) continue;
        ov.used = true;
        for (auto& [k, v] : ov.fields->items()) {
          file = ov.file;
          refs.file = ov.file;
          refs.path = ov.path + "/fields/" + k;
          if (k == "enabled") {
            if (!v.is_boolean()) return fail(refs.path, "expected true or false");
            b.setEnabled(v.get<bool>());
            continue;
          }
          std::string err;
          if (!info.field(k)->set(b, v, refs, err)) return fail(refs.path, err);
        }
      }
    }
    file = ownFile;
    return true;
  }

  // `copyName` is set while building the prefab of a copy: the name the copy will carry.
  SceneObject* object(const json& j, const std::string& path, SceneObject* parent, const std::string* copyName = nullptr) {
    if (!j.is_object()) return fail(path, "expected an object"), nullptr;
    for (auto& [k, v] : j.items()) {
      if (!kObjectKeys.count(k)) return fail(path + "/" + k, "unknown key \"" + k + "\""), nullptr;
    }
    const std::string ownName = copyName ? *copyName : nameOf(j);
    if (!copyName) names.push_back(ownName);
    struct PopName {
      std::vector<std::string>& names;
      bool pop;
      ~PopName() {
        if (pop) names.pop_back();
      }
    } popName{names, copyName == nullptr};
    SceneObject* o = nullptr;
    if (auto it = j.find("prefab"); it != j.end()) {
      if (!it->is_string()) return fail(path + "/prefab", "expected a prefab name"), nullptr;
      if (prefabDepth > 8) return fail(path + "/prefab", "prefabs nest too deeply"), nullptr;
      std::string perr;
      const json* pj = loader.prefab(it->get<std::string>(), perr);
      if (!pj) return fail(path + "/prefab", perr), nullptr;
      const bool overrides = j.contains("overrides");
      if (overrides) {
        scopes.emplace_back();
        scopes.back().prefab = it->get<std::string>();
        scopes.back().base = names.size();
        if (!readOverrides(j["overrides"], path + "/overrides", scopes.back())) return nullptr;
      }
      const std::string savedFile = file;
      file = loader.assetsDir_ + "/prefabs/" + it->get<std::string>() + ".json";
      ++prefabDepth;
      o = object(*pj, "", parent, &ownName);
      --prefabDepth;
      if (!o) return nullptr;  // error names the prefab file (or the override)
      o->setPrefab(it->get<std::string>());
      file = savedFile;
      if (overrides) {
        const OverrideScope scope = std::move(scopes.back());
        scopes.pop_back();
        if (!checkOverrides(scope)) return nullptr;
        file = savedFile;
      }
    } else {
      if (j.contains("overrides"))
        return fail(path + "/overrides", "overrides belong to a copy of a prefab (\"prefab\")"), nullptr;
      std::string name = "Object";
      if (auto n = j.find("name"); n != j.end()) {
        if (!n->is_string()) return fail(path + "/name", "expected a string"), nullptr;
        name = n->get<std::string>();
      }
      if (++objectsMade > kMaxObjects)
        return fail(path, topFile + " builds more than " + std::to_string(kMaxObjects) + " objects"), nullptr;
      o = scene.createObject(name, parent);
      for (OverrideScope& s : scopes) s.objectsSeen.insert(joinPath(names, s.base));
    }
    if (!properties(j, path, *o)) return nullptr;
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) return fail(path + "/components", "expected an array"), nullptr;
      for (std::size_t i = 0; i < it->size(); ++i) {
        if (!component((*it)[i], path + "/components/" + std::to_string(i), *o)) return nullptr;
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) return fail(path + "/children", "expected an array"), nullptr;
      for (std::size_t i = 0; i < it->size(); ++i) {
        if (!object((*it)[i], path + "/children/" + std::to_string(i), o)) return nullptr;
      }
    }
    return o;
  }

  bool properties(const json& j, const std::string& path, SceneObject& o) {
    std::string err;
    FieldContext ctx;
    if (auto n = j.find("name"); n != j.end()) {
      if (!n->is_string()) return fail(path + "/name", "expected a string");
      o.setName(n->get<std::string>());
    }
    if (auto t = j.find("tag"); t != j.end()) {
      if (!t->is_string()) return fail(path + "/tag", "expected a string");
      o.setTag(t->get<std::string>());
    }
    if (auto p = j.find("position"); p != j.end()) {
      glm::vec3 v;
      if (!FieldCodec<glm::vec3>::read(*p, v, ctx, err)) return fail(path + "/position", err);
      o.setLocalPosition(v);
    }
    if (auto r = j.find("rotation"); r != j.end()) {
      glm::quat q;
      if (!FieldCodec<glm::quat>::read(*r, q, ctx, err)) return fail(path + "/rotation", err);
      o.setLocalRotation(q);
    }
    if (auto s = j.find("scale"); s != j.end()) {
      glm::vec3 v;
      if (s->is_number()) {
        v = glm::vec3(s->get<float>());
      } else if (!FieldCodec<glm::vec3>::read(*s, v, ctx, err)) {
        return fail(path + "/scale", err);
      }
      o.setLocalScale(v);
    }
    if (auto a = j.find("active"); a != j.end()) {
      if (!a->is_boolean()) return fail(path + "/active", "expected true or false");
      o.setActive(a->get<bool>());
    }
    return true;
  }

  bool component(const json& j, const std::string& path, SceneObject& o) {
    if (!j.is_object()) return fail(path, "expected an object with a \"class\"");
    auto c = j.find("class");
    if (c == j.end() || !c->is_string()) return fail(path + "/class", "expected the name of a class");
    const ClassInfo* info = loader.registry_.find(c->get<std::string>());
    if (!info) return fail(path + "/class", "unknown class \"" + c->get<std::string>() + "\"");
    auto made = info->create();
    Behaviour* b = made.get();
    for (auto& [k, v] : j.items()) {
      if (k == "class" || k == "comment") continue;
      if (k == "enabled") {
        if (!v.is_boolean()) return fail(path + "/enabled", "expected true or false");
        b->setEnabled(v.get<bool>());
        continue;
      }
      const FieldInfo* f = info->field(k);
      if (!f) return fail(path + "/" + k, "unknown field \"" + k + "\" of class " + info->name);
      std::string err;
      refs.file = file;
      refs.path = path + "/" + k;
      if (!f->set(*b, v, refs, err)) return fail(refs.path, err);
    }
    if (!applyOverrides(*b, *info, o)) return false;
    for (const std::string& p : info->requiredPrefabs) needs.push_back(PrefabNeed{file + ": " + path, info->name, p});
    o.addComponent(std::move(made), info);
    return true;
  }

  // Object references resolve inside `root`'s subtree first, then in the whole scene.
  bool resolve(SceneObject* root) {
    for (auto& r : refs.refs) {
      SceneObject* target = nullptr;
      if (root) {
        if (root->name() == r.name)
          target = root;
        else
          target = root->findChild(r.name);
      }
      if (!target) target = scene.findIncludingHidden(r.name);
      if (!target) target = scene.manager().persistent().findIncludingHidden(r.name);
      if (!target) {
        file = r.file;  // the reference may sit in a prefab the scene uses
        return fail(r.path, "no object named \"" + r.name + "\"");
      }
      *r.target = ObjectRef(target);
    }
    refs.refs.clear();
    return true;
  }
};

SceneLoader::SceneLoader(ClassRegistry& registry, std::string assetsDir)
    : registry_(registry), assetsDir_(std::move(assetsDir)) {}

bool SceneLoader::loadScene(const std::string& file, Scene& scene, std::string& error, std::vector<PrefabNeed>* needs) {
  std::string text;
  if (!readFile(file, text)) {
    error = file + ": cannot be read";
    return false;
  }
  json root;
  if (!parseJson(file, text, root, error)) return false;
  if (buildScene(file, root, scene, error, needs)) return true;
  addLine(file, text, error);
  return false;
}

bool SceneLoader::buildScene(const std::string& file, const json& root, Scene& scene, std::string& error,
                             std::vector<PrefabNeed>* needs) {
  Build b{*this, scene, file};
  if (!root.is_object()) {
    b.fail("", "expected an object with \"objects\"");
    error = b.error;
    return false;
  }
  for (auto& [k, v] : root.items()) {
    if (k != "objects" && k != "comment") {
      b.fail("/" + k, "unknown key \"" + k + "\"");
      error = b.error;
      return false;
    }
  }
  auto objs = root.find("objects");
  if (objs == root.end() || !objs->is_array()) {
    b.fail("/objects", "expected an array of objects");
    error = b.error;
    return false;
  }
  for (std::size_t i = 0; i < objs->size(); ++i) {
    if (!b.object((*objs)[i], "/objects/" + std::to_string(i), nullptr)) {
      error = b.error;
      return false;
    }
  }
  b.file = file;
  if (!b.resolve(nullptr)) {
    error = b.error;
    return false;
  }
  if (needs) needs->insert(needs->end(), b.needs.begin(), b.needs.end());
  return true;
}

bool SceneLoader::tryPrefab(std::string_view prefabName, Scene& scene, std::string& error) {
  const std::size_t before = scene.objects_.size();
  SceneObject* root = instantiate(prefabName, scene, error);
  scene.discardFrom(before);
  return root != nullptr;
}

const json* SceneLoader::prefab(std::string_view name, std::string& error) {
  if (auto it = prefabs_.find(name); it != prefabs_.end()) return &it->second;
  // Prefab names come from scene data and shared values: keep them inside the prefab folder.
  if (name.empty() || name.find("..") != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name.front() == '/') {
    error = "invalid prefab name \"" + std::string(name) + "\"";
    return nullptr;
  }
  const std::string file = assetsDir_ + "/prefabs/" + std::string(name) + ".json";
  std::string text;
  if (!readFile(file, text)) {
    std::error_code ec;
    error = std::filesystem::exists(file, ec) ? "prefab \"" + std::string(name) + "\": " + file + ": cannot be read"
                                              : "no prefab \"" + std::string(name) + "\" (" + file + ")";
    return nullptr;
  }
  json j;
  if (!parseJson(file, text, j, error)) return nullptr;
  return &prefabs_.emplace(std::string(name), std::move(j)).first->second;
}

SceneObject* SceneLoader::instantiate(std::string_view prefabName, Scene& scene, std::string& error) {
  const json* pj = prefab(prefabName, error);
  if (!pj) return nullptr;
  Build b{*this, scene, assetsDir_ + "/prefabs/" + std::string(prefabName) + ".json"};
  const std::size_t before = scene.objects_.size();
  SceneObject* root = b.object(*pj, "", nullptr);
  if (root && b.resolve(root)) return root;
  error = b.error;
  // Take back what was built: none of its behaviours has run yet.
  scene.discardFrom(before);
  return nullptr;
}

}  // namespace rwd
