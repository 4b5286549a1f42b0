#pragma once
#include <map>
#include <string>

namespace rwd {

// A linked GLSL ES 3.00 program with its uniform locations looked up once by name.
class GlProgram {
 public:
  // An empty program; build() makes it usable.
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links the two stages, each prefixed with the version line and `defines`
  // (lines such as "#define SHADOWS\n"); false with `error` holding the driver's log.
  bool build(const char* vertex, const char* fragment, const std::string& defines, std::string& error);
  // Binds the program for the draws that follow.
  void use() const;
  // Location of a uniform (-1 when the program has none of that name; GL ignores -1).
  int uniform(const char* name);
  unsigned int id() const { return id_; }
  // Deletes the GL program; the renderer calls it before its context goes away.
  void release();

 private:
  unsigned int id_ = 0;
  std::map<std::string, int, std::less<>> uniforms_;
};

}  // namespace rwd
