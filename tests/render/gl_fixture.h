#pragma once
// A hidden window with a GL context for pixel tests; skips when the machine offers none.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/graphics_context.h"

namespace og::test {

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto r = GraphicsContext::create("test", 160, 120, false);
    if (!r) GTEST_SKIP() << "no GL context: " << r.error();
    gl = std::move(*r);
  }
  /// RGBA of one pixel of the bound read framebuffer, origin bottom-left.
  static glm::ivec4 pixel(int x, int y) {
    unsigned char p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
  }
  std::unique_ptr<GraphicsContext> gl;
};

}  // namespace og::test
