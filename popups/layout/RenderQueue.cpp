/*
 * Sets the queue once in Awake, skipping empty material slots; changing `query` later has no
 * effect by itself.
 */
#include "popups/layout/RenderQueue.h"

#include "platform/engine/GameObject.h"
#include "platform/render/RendererComponent.h"

void RenderQueue::Awake() {
    auto* renderer = GetComponent<engine::RendererComponent>();
    if (!renderer) return;
    for (const auto& material : renderer->GetMaterials())
        if (material) material->SetRenderQueue(query);
}
