/*
 * Collects per-object records on the CPU, uploads them in one go and aims the instance attributes
 * at a chosen record. Call upload() after the last add() and before point(), which reads from the
 * uploaded store.
 */
#include "platform/render/instance_buffer.h"

#include <epoxy/gl.h>

#include "platform/render/graphics_context.h"

namespace og {

// 26 floats make 104 bytes; padding would break this layout.
static_assert(sizeof(InstanceData) == (16 + 9 + 1) * sizeof(float), "instance records are tightly packed floats");

InstanceBuffer::~InstanceBuffer() {
  if (id_ && GraphicsContext::available()) glDeleteBuffers(1, &id_);
}

void InstanceBuffer::upload() {
  // The buffer name is made on first upload, so constructing the object needs no GL context.
  if (!id_) glGenBuffers(1, &id_);
  glBindBuffer(GL_ARRAY_BUFFER, id_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(records_.size() * sizeof(InstanceData)), records_.data(), GL_STREAM_DRAW);
}

void InstanceBuffer::point(size_t first) const {
  constexpr GLsizei stride = sizeof(InstanceData);
  const size_t base = first * sizeof(InstanceData);
  // With a buffer bound, the pointer is a byte offset: record 2 starts at 208, and its normal
  // matrix, after 64 bytes of model, at 272.
  auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  glBindBuffer(GL_ARRAY_BUFFER, id_);
  for (unsigned c = 0; c < 4; ++c)
    glVertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, model) + c * 16));
  for (unsigned c = 0; c < 3; ++c)
    glVertexAttribPointer(kNormalMatrixAttribute + c, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(InstanceData, normalMatrix) + c * 12));
  glVertexAttribPointer(kReceiveShadowsAttribute, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, receiveShadows)));
}

void InstanceBuffer::enableOn() {
  for (unsigned a = kModelAttribute; a <= kReceiveShadowsAttribute; ++a) {
    glEnableVertexAttribArray(a);
    // Divisor 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(a, 1);
  }
}

void InstanceBuffer::setConstant(const InstanceData& d) {
  for (unsigned c = 0; c < 4; ++c) glVertexAttrib4fv(kModelAttribute + c, &d.model[int(c)][0]);
  for (unsigned c = 0; c < 3; ++c) glVertexAttrib3fv(kNormalMatrixAttribute + c, &d.normalMatrix[int(c)][0]);
  glVertexAttrib1f(kReceiveShadowsAttribute, d.receiveShadows);
}

}  // namespace og
