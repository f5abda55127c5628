#pragma once
// A 3D renderer shown with toolkit panels: it draws at its panel's starting render queue plus
// `rendererQueueAdditionalValue`, on a material copy of its own, remade only when either changes.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Material.h"
#include "platform/render/RendererComponent.h"
#include "platform/ui/UIPanel.h"

class UIRendererWidget : public engine::Behaviour {
public:
    int rendererQueueAdditionalValue = 0;

    const std::shared_ptr<engine::Material>& OwnMaterial() const { return material; }

protected:
    void LateUpdate() override;
    void OnDestroy() override { material.reset(); }

private:
    void SetQueue(int queue);

    int lastRendererQueueAdditionalValue = 0;
    std::shared_ptr<engine::Material> material;
    engine::Ref<engine::UIPanel> panel;
    int lastRendererQueue = 0;
    engine::Ref<engine::RendererComponent> cachedRenderer;
};
