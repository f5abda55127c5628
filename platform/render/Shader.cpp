/*
 * A registry from name to shader, filled with the built-in ones on first use; Find, Register and
 * Names all go through it. A shader here is only a description: lighting, blending and starting
 * queue.
 */
#include "platform/render/Shader.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Shader>>& registry() {
    static std::map<std::string, std::shared_ptr<Shader>> shaders = [] {
        std::map<std::string, std::shared_ptr<Shader>> m;
        auto add = [&](const char* name, bool lit, ShaderBlend blend, int queue) {
            m[name] = std::make_shared<Shader>(name, lit, blend, queue);
        };
        // Blended shaders start in the Transparent queue, which the renderer sorts back to front;
        // opaque ones start in Geometry, where draws are grouped.
        add("Lit", true, ShaderBlend::Opaque, RenderQueues::Geometry);
        add("Lit/Transparent", true, ShaderBlend::AlphaBlend, RenderQueues::Transparent);
        add("Unlit", false, ShaderBlend::Opaque, RenderQueues::Geometry);
        add("Unlit/Transparent", false, ShaderBlend::AlphaBlend, RenderQueues::Transparent);
        add("Unlit/Additive", false, ShaderBlend::Additive, RenderQueues::Transparent);
        add("UI", false, ShaderBlend::AlphaBlend, RenderQueues::Transparent);
        return m;
    }();
    return shaders;
}
}  // namespace

Shader::Shader(std::string name, bool lit, ShaderBlend blend, int renderQueue)
    : name_(std::move(name)), lit_(lit), blend_(blend), renderQueue_(renderQueue) {}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

std::shared_ptr<Shader> Shader::Default() {
    // Looked up once and kept, so registering another "Lit" after the first call doesn't change
    // the default.
    static auto fallback = Find("Lit");
    return fallback;
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    // Replacing a name affects later lookups only; whoever holds the old shader keeps it alive.
    // Null is ignored.
    if (shader) registry()[shader->Name()] = std::move(shader);
}

std::vector<std::string> Shader::Names() {
    std::vector<std::string> out;
    // The map is ordered, so names come out sorted.
    for (const auto& [name, s] : registry()) out.push_back(name);
    return out;
}

}  // namespace engine
