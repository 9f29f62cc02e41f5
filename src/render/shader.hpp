#pragma once
#include <string>

#include "engine/math.hpp"

namespace render {

/// A linked GLSL program; uniforms set by name.
class Shader {
public:
  Shader() = default;
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  /// Compiles and links GLSL 3.30 sources (written without their #version line), each preceded by
  /// `defines` (e.g. "#define SPOTS 1\n"); false with one log line naming `name` and the compiler's message.
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
             const std::string& defines = "");
  void Use() const;
  unsigned Id() const { return _program; }
  int Location(const char* uniform) const;
  void Set(const char* u, int v) const;
  void Set(const char* u, float v) const;
  void Set(const char* u, const engine::Vec2& v) const;
  void Set(const char* u, const engine::Vec3& v) const;
  void Set(const char* u, const engine::Vec4& v) const;
  void Set(const char* u, const engine::Mat4& m) const;

private:
  unsigned _program = 0;
};

}  // namespace render
