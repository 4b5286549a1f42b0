/*
 * Compiles a vertex and a fragment shader, links them and keeps the program id with a cache of
 * uniform locations. Building, binding and deleting need a current GL context, while releasing an
 * empty program makes no GL call. build() must succeed before use() and uniform() have a program
 * to work on.
 */
#include "platform/render/GlProgram.h"

#include <GLES3/gl3.h>

#include <vector>

namespace rwd {
namespace {

GLuint compile(GLenum stage, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(stage);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The length counts the closing zero; at least one zeroed byte keeps log.data() a valid string
    // when there is no log.
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() { release(); }

void GlProgram::release() {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  uniforms_.clear();
}

bool GlProgram::build(const char* vertex, const char* fragment, const std::string& defines, std::string& error) {
  // Released first, so a failed build leaves the program empty, not stale.
  release();
  const std::string head = "#version 300 es\n" + defines;
  GLuint vs = compile(GL_VERTEX_SHADER, head + vertex, error);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, head + fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked here and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    glGetProgramInfoLog(p, len, nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  return true;
}

void GlProgram::use() const { glUseProgram(id_); }

int GlProgram::uniform(const char* name) {
  auto it = uniforms_.find(std::string_view(name));
  if (it != uniforms_.end()) return it->second;
  int loc = glGetUniformLocation(id_, name);
  // Missing names are cached too, as -1.
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace rwd
