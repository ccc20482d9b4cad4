// Compiling and linking GLSL programs, with the log in the error on failure.
#pragma once

#include <string>

namespace desktop {

// 0 on failure, with `error` holding the compiler's or linker's message.
// `defines` go into both sources right after their version line.
unsigned compileProgram(const char* vertexSource, const char* fragmentSource, std::string& error,
                        const char* defines = "");

// The renderer's programs.
extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;
extern const char* const kDepthVertexShader;  // the sun's shadow map
extern const char* const kDepthFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;

}  // namespace desktop
