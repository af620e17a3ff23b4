/*
 * Compiles a fragment shader together with a shared vertex shader, and loads a material's values
 * into it. The constructor links the program and lists its properties once. `Use` then makes it
 * current for a view and sets each listed property by its type. The main texture stays on unit 0
 * and is left out of that list.
 */
#include "engine/graphics/program.h"

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "engine/graphics/material.h"
#include "engine/graphics/texture.h"

namespace {

constexpr std::string_view kVertexSource = R"(#version 300 es
layout(location = 0) in vec2 vertexPosition;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
uniform vec4 viewCentreAndScale;
out vec2 uv;
out vec4 tint;
out vec2 canvasPosition;
void main() {
  uv = vertexUv;
  tint = vertexColor;
  canvasPosition = vertexPosition;
  gl_Position = vec4((vertexPosition - viewCentreAndScale.xy) * viewCentreAndScale.zw, 0.0, 1.0);
})";

// The `#line` at the end makes the compiler count lines from the start of the shader's own source,
// without this prelude.
constexpr std::string_view kFragmentPrelude = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
in vec2 uv;
in vec4 tint;
in vec2 canvasPosition;
out vec4 fragColor;
#line 1
)";

/// Returns the compiler's complaint, or nothing.
std::string AttachShader(GLuint program, GLenum stage, std::string_view source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  // Success is not tested here. The log is returned, and shows up in the error if linking fails.
  glCompileShader(shader);
  char log[1024] = "";
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  glAttachShader(program, shader);
  glDeleteShader(shader);  // it goes with the program
  return log;
}

}  // namespace

Program::Program(std::string_view name, std::string_view fragmentSource) : name_(glCreateProgram()) {
  std::string complaints = AttachShader(name_, GL_VERTEX_SHADER, kVertexSource);
  complaints += AttachShader(name_, GL_FRAGMENT_SHADER, std::string(kFragmentPrelude).append(fragmentSource));
  glLinkProgram(name_);
  GLint linked = GL_FALSE;
  glGetProgramiv(name_, GL_LINK_STATUS, &linked);
  if (!linked) {
    char log[1024] = "";
    glGetProgramInfoLog(name_, sizeof log, nullptr, log);
    // A constructor that throws does not run its destructor, so the program is deleted by hand.
    Delete();
    throw std::runtime_error(fmt::format("shader {}: {}{}", name, complaints, log));
  }
  viewLocation_ = glGetUniformLocation(name_, "viewCentreAndScale");
  FindProperties();
}

void Program::Delete() const { glDeleteProgram(name_); }

void Program::FindProperties() {
  GLint count = 0;
  glGetProgramiv(name_, GL_ACTIVE_UNIFORMS, &count);
  for (GLint index = 0; index < count; ++index) {
    char text[128] = "";
    Property property{};
    glGetActiveUniform(name_, index, sizeof text, nullptr, &property.length, &property.type, text);
    property.location = glGetUniformLocation(name_, text);
    property.name = text;
    // OpenGL reports an array as `name[0]`, while materials know it as `name`.
    property.name = property.name.substr(0, property.name.find('['));
    if (property.location != viewLocation_ && property.name != "_MainTex") properties_.push_back(std::move(property));
  }
}

void Program::Use(const Rect& view, const Material* material) const {
  glUseProgram(name_);
  // Maps the view to the range from -1 to 1. With a view 4 wide centred on x = 10, x = 12 becomes
  // (12 - 10) * 2 / 4 = 1.
  glUniform4f(viewLocation_, view.Center().x, view.Center().y, 2 / view.size.x, 2 / view.size.y);
  if (!material) return;

  // Materials share programs, so what this one leaves unset must be set too.
  int unit = 0;
  for (const auto& [name, location, type, length] : properties_) {
    const auto given = material->GetVectorArray(name);
    std::vector<Vec4> values(given.begin(), given.end());
    // Pads with zeros or cuts to the length that the shader declares. This also ensures that there
    // is a first element to point to.
    values.resize(length, Vec4(0));
    const float* numbers = &values[0].x;
    switch (type) {
      case GL_FLOAT:
        glUniform1fv(location, 1, numbers);
        break;
      case GL_FLOAT_VEC2:
        glUniform2fv(location, 1, numbers);
        break;
      case GL_FLOAT_VEC3:
        glUniform3fv(location, 1, numbers);
        break;
      case GL_FLOAT_VEC4:
        // Only vec4 properties are loaded as whole arrays. The other number types take their first
        // value.
        glUniform4fv(location, length, numbers);
        break;
      case GL_INT:
      case GL_BOOL:
        // Integers are stored as floats in the material, so they are rounded back.
        glUniform1i(location, RoundToInt(*numbers));
        break;
      case GL_SAMPLER_2D:
        // Counts up before use, so these textures start at unit 1 and leave unit 0 to `_MainTex`.
        glUniform1i(location, ++unit);
        glActiveTexture(GL_TEXTURE0 + unit);
        if (const Texture* texture = material->GetTexture(name)) {
          texture->Bind();
        } else {
          // Unbinds what an earlier material may have left on this unit.
          glBindTexture(GL_TEXTURE_2D, 0);
        }
        // Later binds are meant for the main texture, so unit 0 is made active again.
        glActiveTexture(GL_TEXTURE0);
        break;
    }
  }
}
