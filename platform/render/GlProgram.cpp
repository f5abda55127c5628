/*
 * Compiles a vertex and a fragment shader, links them and looks up uniforms by name. Failures are
 * logged with the driver's text and leave program_ at 0, which Ok() reports; nothing is thrown.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

#include "platform/core/Log.h"

namespace engine {

namespace {

// Returns 0 on failure, after deleting the shader, so the constructor can test the result like a
// flag.
GLuint compile(GLenum kind, const char* source, const std::string& name) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetShaderInfoLog(s, sizeof text - 1, nullptr, text);
        Log::Error("shader " + name + " doesn't compile: " + text);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char text[2048] = {};
            glGetProgramInfoLog(program_, sizeof text - 1, nullptr, text);
            Log::Error("shader " + name + " doesn't link: " + text);
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // The linked program no longer needs the shader objects. This also frees the one that compiled
    // when the other failed.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

void GlProgram::Use() const { glUseProgram(program_); }

int GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    int loc = glGetUniformLocation(program_, name);
    // A name the program lacks gives -1, which is cached as well; the glUniform calls silently
    // ignore that location.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace engine
