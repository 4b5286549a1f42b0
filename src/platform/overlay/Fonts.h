#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Textures.h"

namespace rwd {

// The font files behind the game's font names, and rasterising one line of text with them.
// The default face is the file named by the settings when it can be opened, else the first
// DejaVu font found in the usual system folders; a name without a mapping uses the default.
class Fonts {
 public:
  // Picks the default face: `preferredFile` when it opens, else a system DejaVu face; logs
  // one line when none is found (text is then not drawn).
  explicit Fonts(std::string preferredFile = {});
  // Closes the open faces.
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // True when a font file was found.
  bool available() const { return !defaultFile_.empty(); }
  // The file of the default face; empty when none was found.
  const std::string& defaultFile() const { return defaultFile_; }
  // Maps a game font name to a file; a file that cannot be opened leaves the name on the default.
  void map(std::string name, std::string file);
  // The file that draws a game font name.
  const std::string& fileFor(std::string_view name) const;

  // Renders `text` (UTF-8; '\n' starts a new line) in white on a transparent background,
  // so that a tint gives it its colour. False, with `out` emptied, when the text is empty or
  // the font cannot be opened; sizes are clamped to 1..512 points.
  bool render(std::string_view font, int sizePt, std::string_view text, ImageData& out);

  // Candidate files of the default face, most preferred first (system DejaVu folders).
  static std::vector<std::string> systemCandidates();
  // True when the file exists and can be read (plain files or the app's packaged assets).
  static bool readable(const std::string& file);

 private:
  void* open(const std::string& file, int sizePt);
  std::string defaultFile_;
  std::map<std::string, std::string, std::less<>> names_;
  std::map<std::pair<std::string, int>, void*> open_;
  std::map<std::string, bool> failed_;  // files that failed to open, logged once
  bool ttfReady_ = false;
};

}  // namespace rwd
