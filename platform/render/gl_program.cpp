/*
 * Compiles a vertex and a fragment source into one linked program and feeds its uniforms. Both
 * stages get the same version line and defines, and the program id is kept only after a successful
 * link, so a failed build frees what it made. The setters write to whichever program is current,
 * so use() has to come before them.
 */
#include "platform/render/gl_program.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/graphics_context.h"
#include "platform/render/instance_buffer.h"

namespace og {

namespace {

GLuint compile(GLenum kind, const std::string& body, const std::vector<std::string>& defines, std::string* error) {
  std::string src = "#version 330 core\nprecision highp float;\n";
  for (const auto& d : defines) src += "#define " + d + "\n";
  // Restarts line counting so that the driver's messages match the body and not the added prefix.
  src += "#line 1\n" + body;
  GLuint s = glCreateShader(kind);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + buf;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_ && GraphicsContext::available()) glDeleteProgram(id_);
}

bool GlProgram::build(const std::string& vertex, const std::string& fragment, const std::vector<std::string>& defines,
                      std::string* error) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex, defines, error);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, defines, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  // Attribute slots are fixed so that every mesh layout fits every program.
  glBindAttribLocation(p, 0, "aPosition");
  glBindAttribLocation(p, 1, "aNormal");
  glBindAttribLocation(p, 2, "aUv");
  glBindAttribLocation(p, 3, "aColor");
  // A matrix takes one slot per column: iModel fills 4 to 7, iNormalMatrix 8 to 10, and
  // iReceiveShadows gets 11.
  glBindAttribLocation(p, kModelAttribute, "iModel");
  glBindAttribLocation(p, kNormalMatrixAttribute, "iNormalMatrix");
  glBindAttribLocation(p, kReceiveShadowsAttribute, "iReceiveShadows");
  // Linking is what applies the slot bindings, so they have to be made before it.
  glLinkProgram(p);
  // The shaders are still attached, so GL only marks them and frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
    if (error) *error = std::string("link: ") + buf;
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  return true;
}

void GlProgram::use() const { glUseProgram(id_); }

int GlProgram::loc(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  int l = glGetUniformLocation(id_, name);
  // A missing uniform is cached as -1 too, and GL silently ignores writes to that location.
  locations_.emplace(name, l);
  return l;
}

void GlProgram::set(const char* name, int v) { glUniform1i(loc(name), v); }
void GlProgram::set(const char* name, float v) { glUniform1f(loc(name), v); }
void GlProgram::set(const char* name, Vec2 v) { glUniform2fv(loc(name), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* name, Vec3 v) { glUniform3fv(loc(name), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* name, Vec4 v) { glUniform4fv(loc(name), 1, glm::value_ptr(v)); }
// No transpose, since glm already stores matrices by column as GL expects.
void GlProgram::set(const char* name, const Mat4& m) { glUniformMatrix4fv(loc(name), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace og
