/*
 * Applies the render queue at start, in play mode only, and does nothing without a renderer that
 * has a shared material.
 */
#include "popups/layout/SetRenderQueue.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/anim/ParticleSystemRenderer.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RendererComponent.h"

engine::RendererComponent* SetRenderQueue::Renderer() const {
    // A particle system is drawn by its own renderer, so that one is asked for first.
    if (GetComponent<engine::ParticleSystem>()) return GetComponent<engine::ParticleSystemRenderer>();
    return GetComponent<engine::RendererComponent>();
}

void SetRenderQueue::Set(bool sharedMaterial, int renderQueueValue) {
    engine::RendererComponent* renderer = Renderer();
    if (!renderer || !renderer->SharedMaterial()) return;
    if (sharedMaterial) {
        // This changes every object that uses the material.
        renderer->SharedMaterial()->SetRenderQueue(renderQueueValue);
        return;
    }
    // The copy keeps the new queue from reaching other users of the shared material.
    material = engine::Material::Copy(renderer->SharedMaterial());
    material->SetRenderQueue(renderQueueValue);
    renderer->SetSharedMaterial(material);
}

void SetRenderQueue::Start() {
    if (engine::Application::IsPlaying()) Set(useSharedMaterial, renderQueue);
}

void SetRenderQueue::OnDestroy() {
    if (engine::Application::IsPlaying()) material.reset();
}
