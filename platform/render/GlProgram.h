/*
 * Owns one linked program, deleted with the object, so copying is ruled out; uniform locations are
 * remembered after their first lookup.
 */
#pragma once
// One linked GLSL program and its uniform locations.
#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Ok() const { return program_ != 0; }
    void Use() const;
    int Uniform(const char* name);

private:
    unsigned program_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace engine
