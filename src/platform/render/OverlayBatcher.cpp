/*
 * Turns an overlay list into one vertex buffer and draws it with as few texture changes as list
 * order allows. init() must succeed before draw() does anything. Each draw() rebuilds all the
 * vertices on the CPU and uploads them whole, while the index buffer depends only on the quad
 * count and is kept until a longer list comes. Quads are already in pixels and rotated here, so
 * the shader gets only the frame size and the texture unit.
 */
#include "platform/render/OverlayBatcher.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <glm/vec2.hpp>

#include "platform/overlay/OverlayDrawList.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GlTextures.h"

namespace rwd {

namespace {
constexpr int kFloatsPerVertex = 8;  // x, y, u, v, r, g, b, a
}

OverlayBatcher::~OverlayBatcher() { release(); }

void OverlayBatcher::release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  // Zeroed names make a second call harmless: the destructor runs this again after an explicit
  // release().
  vao_ = vbo_ = ibo_ = 0;
  // A new index buffer starts empty, so the next draw() after another init() has to fill it.
  indexQuads_ = 0;
  program_.release();
}

bool OverlayBatcher::init(std::string& error) {
  // Failing here leaves vao_ at 0, which makes draw() return at once.
  if (!program_.build(GlShaders::overlayVertex, GlShaders::overlayFragment, "", error)) return false;
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so vbo_ must be
  // bound first. A vertex takes 32 bytes: position at 0, texture coordinate at 8, colour at 16.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
  glGenBuffers(1, &ibo_);
  // The vertex array remembers this binding, so it must be made while vao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBindVertexArray(0);
  return true;
}

int OverlayBatcher::draw(const OverlayDrawList& list, GlTextures& textures, int w, int h) {
  if (list.quads.empty() || !vao_) return 0;
  const std::size_t n = list.quads.size();
  vertices_.resize(n * 4 * kFloatsPerVertex);
  float* v = vertices_.data();
  for (const OverlayQuad& q : list.quads) {
    const float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.z, y1 = q.rect.y + q.rect.w;
    // Corners bottom-left, bottom-right, top-right, top-left; v0 is the image's top row.
    glm::vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const glm::vec2 uvs[4] = {{q.uv.x, q.uv.w}, {q.uv.z, q.uv.w}, {q.uv.z, q.uv.y}, {q.uv.x, q.uv.y}};
    if (q.angleDeg != 0.f) {
      // Clockwise on a screen whose y points up is a negative mathematical angle.
      const float a = -q.angleDeg * 3.14159265358979f / 180.f;
      const float c = std::cos(a), s = std::sin(a);
      for (glm::vec2& p : corners) {
        glm::vec2 d = p - q.pivot;
        // At angleDeg 90, c is about 0 and s is -1, so an offset of (1, 0) from the pivot becomes
        // (0, -1): right turns to down.
        p = q.pivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
      }
    }
    for (int k = 0; k < 4; ++k) {
      *v++ = corners[k].x;
      *v++ = corners[k].y;
      *v++ = uvs[k].x;
      *v++ = uvs[k].y;
      *v++ = q.tint.r;
      *v++ = q.tint.g;
      *v++ = q.tint.b;
      *v++ = q.tint.a;
    }
  }
  // Must come before the index upload below, which reaches ibo_ through the vertex array's own
  // binding.
  glBindVertexArray(vao_);
  if (indexQuads_ < n) {
    // At least doubling keeps refills rare while lists grow: with 10 quads covered, a list of 11
    // makes room for 20.
    indexQuads_ = std::max<std::size_t>(n, indexQuads_ * 2);
    std::vector<std::uint32_t> idx(indexQuads_ * 6);
    for (std::size_t i = 0; i < indexQuads_; ++i) {
      auto b = static_cast<std::uint32_t>(i * 4);
      std::uint32_t* p = idx.data() + i * 6;
      p[0] = b;
      p[1] = b + 1;
      p[2] = b + 2;
      p[3] = b;
      p[4] = b + 2;
      p[5] = b + 3;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(), GL_STREAM_DRAW);

  program_.use();
  glUniform2f(program_.uniform("uScreen"), static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1)));
  glUniform1i(program_.uniform("uTex"), 0);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The source colour is added unscaled, so it has to be already multiplied by its alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);

  int draws = 0;
  std::size_t start = 0;
  // Only neighbours are merged, because reordering would change what covers what: textures A, A,
  // B, A take three draws. The third run starts at quad 3, which is byte 72 of the index buffer.
  while (start < n) {
    std::size_t end = start + 1;
    while (end < n && list.quads[end].texture == list.quads[start].texture) ++end;
    glBindTexture(GL_TEXTURE_2D, textures.glTexture(list.quads[start].texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(start * 6 * sizeof(std::uint32_t)));
    ++draws;
    start = end;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // glClear obeys the depth mask, so a later depth clear would do nothing if writes stayed off.
  glDepthMask(GL_TRUE);
  return draws;
}

}  // namespace rwd
