#pragma once
// A linked GLSL ES program built from vertex and fragment sources. Compile and link failures are
// logged with the GL info log and leave the program invalid, so callers skip their draws.
#include <string>

namespace af {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Needs a current GL context. Returns false (and logs why) on failure; a second call rebuilds.
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  bool Valid() const { return program_ != 0; }
  unsigned Id() const { return program_; }
  // -1 when the uniform is absent or was optimised away.
  int Uniform(const char* uniformName) const;
  void Release();

 private:
  unsigned program_ = 0;
};

}  // namespace af
