#pragma once
// Shaders by name. The GL renderer has one program; a shader names how it is used: lit or not,
// how it blends, and the render queue its materials start in.
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class ShaderBlend { Opaque, AlphaBlend, Additive };

namespace RenderQueues {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueues

class Shader {
public:
    Shader(std::string name, bool lit, ShaderBlend blend, int renderQueue);
    const std::string& Name() const { return name_; }
    bool Lit() const { return lit_; }
    ShaderBlend Blend() const { return blend_; }
    int RenderQueue() const { return renderQueue_; }

    // Built in: "Lit", "Lit/Transparent", "Unlit", "Unlit/Transparent", "Unlit/Additive", "UI".
    // nullptr for a name nobody registered.
    static std::shared_ptr<Shader> Find(const std::string& name);
    static std::shared_ptr<Shader> Default();  // "Lit"
    // Content may add names (replacing one of the same name).
    static void Register(std::shared_ptr<Shader> shader);
    static std::vector<std::string> Names();

private:
    std::string name_;
    bool lit_;
    ShaderBlend blend_;
    int renderQueue_;
};

}  // namespace engine
