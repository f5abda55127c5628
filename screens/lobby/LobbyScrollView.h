#pragma once
// Springs the lobby's portal list to show a given item; for the lobby's content to call.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class UIPanel;
}

class LobbyScrollView : public engine::Behaviour {
public:
    engine::Ref<engine::UIPanel> clipPanel;
    float startOffset = 0;
    float itemSize = 0;
    int itemsCount = 0;

    void SetActiveItem(int index);
    void SetPosition(float x);
};
