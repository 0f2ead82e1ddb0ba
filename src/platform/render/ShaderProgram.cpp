/*
 * Builds a GL program from two shader sources and owns it until Release or destruction. Build
 * stores the program only after both stages compile and link, so a failed build leaves none. The
 * GL context must be current for all of it, the destructor included when a program is held.
 */
#include "platform/render/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <vector>

#include "platform/core/Log.h"

namespace af {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length counts the closing zero, so 1 means an empty log.
  if (length <= 1) return "(no log)";
  std::vector<char> text(static_cast<size_t>(length));
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  if (!shader) return 0;
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  Release();
}

void ShaderProgram::Release() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
}

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  Release();
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this test, so one attempt logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("shader '" + name + "' does not link: " + InfoLog(program, true));
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  return true;
}

int ShaderProgram::Uniform(const char* uniformName) const {
  // GL silently ignores a value set at location -1, so callers need no test for a missing uniform.
  return program_ ? glGetUniformLocation(program_, uniformName) : -1;
}

}  // namespace af
