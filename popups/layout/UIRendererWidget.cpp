/*
 * Compares the panel's starting queue and the added value with those last applied, after the
 * frame's updates, and calls SetQueue only on a difference. The panel is looked up until one is
 * found.
 */
#include "popups/layout/UIRendererWidget.h"

#include "platform/engine/GameObject.h"

void UIRendererWidget::LateUpdate() {
    if (!panel) panel = engine::UIPanel::Find(transform());
    const engine::UIPanel* p = panel.Get();
    if (!p) return;
    if (p->startingRenderQueue == lastRendererQueue && rendererQueueAdditionalValue == lastRendererQueueAdditionalValue) return;
    lastRendererQueue = p->startingRenderQueue;
    lastRendererQueueAdditionalValue = rendererQueueAdditionalValue;
    SetQueue(lastRendererQueue + lastRendererQueueAdditionalValue);
}

void UIRendererWidget::SetQueue(int queue) {
    if (!cachedRenderer) cachedRenderer = GetComponent<engine::RendererComponent>();
    engine::RendererComponent* renderer = cachedRenderer.Get();
    if (!renderer || !renderer->SharedMaterial()) return;
    // Other users of the shared material keep their queue; a later change copies the copy made
    // here.
    material = engine::Material::Copy(renderer->SharedMaterial());
    material->SetRenderQueue(queue);
    renderer->SetSharedMaterial(material);
}
