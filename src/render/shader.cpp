/*
 * Turns a pair of GLSL sources into one GL program and feeds its uniforms. Build compiles both
 * stages, links them and keeps only the program's id, which the destructor deletes, so a GL
 * context must still be current then. The setters write to whichever program is in use, so Use has
 * to come before them.
 */
#include "render/shader.hpp"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/log.hpp"

namespace render {
namespace {
unsigned Compile(GLenum type, const char* src, const std::string& name) {
  const unsigned s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    engine::Log::Error("shader " + name + ": " + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                       " stage does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

Shader::~Shader() {
  if (_program) glDeleteProgram(_program);
}

bool Shader::Build(const std::string& name, const char* vs, const char* fs, const std::string& defines) {
  // GLSL wants #version ahead of everything else, so the defines follow it.
  const std::string head = "#version 330 core\n" + defines;
  const unsigned v = Compile(GL_VERTEX_SHADER, (head + vs).c_str(), name);
  const unsigned f = Compile(GL_FRAGMENT_SHADER, (head + fs).c_str(), name);
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  _program = glCreateProgram();
  glAttachShader(_program, v);
  glAttachShader(_program, f);
  glLinkProgram(_program);
  // An attached shader is only marked for deletion here and goes away with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  int ok = 0;
  glGetProgramiv(_program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(_program, sizeof log, nullptr, log);
    engine::Log::Error("shader " + name + ": does not link: " + log);
    glDeleteProgram(_program);
    // Back to 0, so the destructor does not delete the same id again.
    _program = 0;
    return false;
  }
  return true;
}

void Shader::Use() const { glUseProgram(_program); }
// Gives -1 for a uniform the program lacks or has optimised away; glUniform calls ignore that
// location, so setting it does nothing.
int Shader::Location(const char* u) const { return glGetUniformLocation(_program, u); }
void Shader::Set(const char* u, int v) const { glUniform1i(Location(u), v); }
void Shader::Set(const char* u, float v) const { glUniform1f(Location(u), v); }
void Shader::Set(const char* u, const engine::Vec2& v) const { glUniform2fv(Location(u), 1, glm::value_ptr(v)); }
void Shader::Set(const char* u, const engine::Vec3& v) const { glUniform3fv(Location(u), 1, glm::value_ptr(v)); }
void Shader::Set(const char* u, const engine::Vec4& v) const { glUniform4fv(Location(u), 1, glm::value_ptr(v)); }
void Shader::Set(const char* u, const engine::Mat4& m) const {
  glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace render
