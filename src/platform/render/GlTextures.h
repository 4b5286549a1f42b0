#pragma once
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>

#include "platform/render/Textures.h"

namespace rwd {

// The texture table of GL runs: images are read from <assets>/ui/<name>.png on first use and
// uploaded with premultiplied alpha (so filtered edges get no dark fringes) and mipmaps; images
// put by code are uploaded at once, except large ones (a downloaded picture), which go up a band
// of rows a frame so that no frame stalls on them, and draw as nothing until whole. A missing
// texture is logged once and drawn as a magenta checker. Needs the renderer's GL context
// current for every call.
class GlTextures : public Textures {
 public:
  explicit GlTextures(std::string assetsDir);
  ~GlTextures() override;
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // True when loaded, put, or loadable from disk.
  bool has(std::string_view name) override;
  // Pixel size; (0, 0) when missing.
  glm::ivec2 size(std::string_view name) override;
  // Uploads or replaces an image (refused with a log line when its pixel count is wrong).
  void put(std::string_view name, ImageData image) override;

  // The GL texture of a name, loading it on first use: plain white for an empty name, the
  // magenta checker when missing. The renderer calls it while drawing. Pictures load without
  // mipmaps (screen images are drawn near their own size, and the first frame need not wait
  // for the mipmapped sampler); a texture the 3D pass asks for `mipmapped` gets them then.
  unsigned int glTexture(std::string_view name, bool mipmapped = false);
  // The plain white texture of the materials without a picture.
  unsigned int white();
  // Uploads the next band of the images put in pieces (at most kPieceBytes); the renderer
  // calls it once a frame.
  void uploadPiece();
  // True while an image put in pieces is not whole yet.
  bool uploading() const { return pieces_ > 0; }
  // Images larger than this go up in pieces of about this size (a 512x512 picture's bytes).
  static constexpr std::size_t kPieceBytes = 1u << 20;
  // Deletes every GL texture; the renderer calls it before its context goes away.
  void releaseAll();
  // Number of names looked up or put (missing ones included): soak runs check it stays flat.
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    unsigned int id = 0;
    glm::ivec2 size{0};
    bool missing = false;
    bool put = false;        // uploaded by put(): no mipmaps, may be refilled in place
    bool mipmapped = false;  // its mipmaps are made
    ImageData pending;       // rows still to upload (from `nextRow` on); empty when whole
    int nextRow = 0;
  };
  Entry& lookup(std::string_view name);
  unsigned int placeholder();
  unsigned int clear();
  std::string assetsDir_;
  std::map<std::string, Entry, std::less<>> entries_;
  unsigned int placeholder_ = 0;
  unsigned int white_ = 0;
  unsigned int clear_ = 0;
  int pieces_ = 0;  // entries with rows still to upload
};

}  // namespace rwd
