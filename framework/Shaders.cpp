/*
 * Looks shaders up by name and holds them in a shared map until Clear empties it.
 */
#include "framework/Shaders.h"

std::shared_ptr<engine::Shader> Shaders::GetShader(const std::string& shaderName) {
    auto found = sz_ShaderLookup.find(shaderName);
    if (found != sz_ShaderLookup.end()) return found->second;
    return sz_ShaderLookup[shaderName] = engine::Shader::Find(shaderName);
}
