/*
 * Stores per-material values in maps keyed by property name, where a missing key reads as a
 * default instead of failing.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"

namespace engine {

// The delegated constructor has already replaced a null lookup with Shader::Default(); the second
// lookup only decides whether to warn.
Material::Material(const std::string& shaderName) : Material(Shader::Find(shaderName)) {
    if (!Shader::Find(shaderName)) Log::Warning("no shader named \"" + shaderName + "\"; using \"Lit\"");
}

Material::Material(std::shared_ptr<Shader> shader) : name_("Material") { SetShader(std::move(shader)); }

// The value maps are duplicated, but the shader and textures stay shared through their pointers.
Material::Material(const Material& other)
    : name_(other.name_ + " (Instance)"),
      shader_(other.shader_),
      colors_(other.colors_),
      floats_(other.floats_),
      mainTexture_(other.mainTexture_),
      textures_(other.textures_),
      offset_(other.offset_),
      scale_(other.scale_),
      renderQueue_(other.renderQueue_) {}

std::shared_ptr<Material> Material::Copy(const std::shared_ptr<Material>& original) {
    return original ? std::make_shared<Material>(*original) : nullptr;
}

// Null selects the default shader, because RenderQueue() dereferences shader_ without a check.
void Material::SetShader(std::shared_ptr<Shader> shader) { shader_ = shader ? std::move(shader) : Shader::Default(); }

Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::white() : it->second;
}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

// Setting null erases the entry, so the map holds no null textures and GetTexture returns nullptr
// either way.
void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
    if (texture)
        textures_[property] = std::move(texture);
    else
        textures_.erase(property);
}

}  // namespace engine
