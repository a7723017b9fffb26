#pragma once
// A linked GLSL program made from one vertex and one fragment source, with a list of defines.
// Sources use the subset that GLES 3.0 also accepts; the version line is added here.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

namespace og {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; false with the driver's message in `error`.
  bool build(const std::string& vertex, const std::string& fragment, const std::vector<std::string>& defines,
             std::string* error);
  void use() const;
  unsigned id() const { return id_; }
  /// Uniform location, cached by the name's address (callers pass string literals); -1 when
  /// the program has no such uniform.
  int loc(const char* name);

  void set(const char* name, int v);
  void set(const char* name, float v);
  void set(const char* name, Vec2 v);
  void set(const char* name, Vec3 v);
  void set(const char* name, Vec4 v);
  void set(const char* name, const Mat4& m);

 private:
  unsigned id_ = 0;
  std::unordered_map<const char*, int> locations_;
};

}  // namespace og
