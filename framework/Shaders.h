#pragma once
// Shaders looked up once by name; an unknown name is remembered as none too.
#include <map>
#include <memory>
#include <string>

#include "platform/render/Shader.h"

class Shaders {
public:
    static std::shared_ptr<engine::Shader> GetShader(const std::string& shaderName);
    static void Clear() { sz_ShaderLookup.clear(); }

private:
    inline static std::map<std::string, std::shared_ptr<engine::Shader>> sz_ShaderLookup;
};
