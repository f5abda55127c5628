#pragma once
// Colour, texture and render queue for a renderer; copies are independent.
#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace engine {

class Material {
public:
    // Looks the shader up by name; an unknown name falls back to the default shader (with a warning).
    explicit Material(const std::string& shaderName = "Lit");
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy: same values, its own identity ("<name> (Instance)"); later changes don't travel.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;
    static std::shared_ptr<Material> Copy(const std::shared_ptr<Material>& original);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);

    // The main colour ("_Color") and other named colours.
    Color GetColor() const { return GetColor(kMainColor); }
    void SetColor(const Color& c) { SetColor(kMainColor, c); }
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, const Color& c) { colors_[property] = c; }
    bool HasColor(const std::string& property) const { return colors_.count(property) > 0; }
    float GetFloat(const std::string& property, float fallback = 0) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }

    // The main texture (nullptr draws untextured) with its scale and offset in uv space.
    const std::shared_ptr<Texture>& MainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }
    Vector2 MainTextureOffset() const { return offset_; }
    void SetMainTextureOffset(Vector2 offset) { offset_ = offset; }
    Vector2 MainTextureScale() const { return scale_; }
    void SetMainTextureScale(Vector2 scale) { scale_ = scale; }
    // Other named textures ("_BumpMap": a normal map in the main texture's uv space).
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);

    // The shader's queue until one is set; -1 goes back to the shader's.
    int RenderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->RenderQueue(); }
    void SetRenderQueue(int queue) { renderQueue_ = queue < 0 ? -1 : queue; }

    static constexpr const char* kMainColor = "_Color";
    // What the lit shader reads besides colour and texture: metal (0..1) tints highlights and
    // reflections with the colour; glossiness (0..1) sharpens highlights; rim lights edges facing
    // away; emission adds light of its own.
    static constexpr const char* kMetallic = "_Metallic";
    static constexpr const char* kGlossiness = "_Glossiness";
    static constexpr const char* kRim = "_Rim";
    static constexpr const char* kRimColor = "_RimColor";
    static constexpr const char* kEmissionColor = "_EmissionColor";
    static constexpr const char* kBumpMap = "_BumpMap";
    static constexpr const char* kBumpScale = "_BumpScale";

private:
    std::string name_;
    std::shared_ptr<Shader> shader_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::shared_ptr<Texture> mainTexture_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    Vector2 offset_{0, 0}, scale_{1, 1};
    int renderQueue_ = -1;
};

}  // namespace engine
