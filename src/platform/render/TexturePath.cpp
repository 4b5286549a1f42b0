/*
 * Refuses a name at the first check it fails, setting `error` and leaving `path` alone; only a
 * name that passes them all becomes a file path.
 */
#include "platform/render/TexturePath.h"

namespace rwd {

bool TexturePath::resolve(const std::string& assetsDir, std::string_view name, std::string& path, std::string& error) {
  if (name.empty()) return error = "empty texture name", false;
  if (name.size() > 200) return error = "texture name too long", false;
  if (name.front() == '/' || name.back() == '/')
    return error = "texture name \"" + std::string(name) + "\" is not a relative name", false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    // The last part has no slash after it: "colors/f11" gives "colors" (0 to 6) and "f11" (7 to
    // 10), then start is 11 and the loop ends.
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..")
      return error = "texture name \"" + std::string(name) + "\" has an empty or dot path part", false;
    start = end + 1;
  }
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '\\' || c == ':')
      return error = "texture name \"" + std::string(name) + "\" has a character not allowed in names", false;
  }
  path = assetsDir + "/ui/" + std::string(name) + ".png";
  return true;
}

}  // namespace rwd
