#pragma once
// The testers' prize list: every prize of the standard set and of the current room, in the four
// prize colours, as buttons that drop the prize onto the table. Built once, when its object first
// shows.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Bundles {
class Loader;
}
namespace engine {
class GameObject;
class UIGrid;
}  // namespace engine
class PrizesData;

class ListPrizesDebug : public engine::Behaviour {
public:
    // An item: a button with a PrizeDebug; the icon goes under it.
    const engine::GameObject* itemTemplate = nullptr;

    ListPrizesDebug();
    ~ListPrizesDebug() override;

    engine::Routine LoadBundleAndCreateSection(std::string title, std::shared_ptr<PrizesData> prizesData);
    void CreatePrizesFromOneAtlas(const engine::GameObject* spriteTemplate, const std::vector<std::string>& names);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Build();
    engine::Ref<engine::UIGrid> uiGrid;
    std::unique_ptr<Bundles::Loader> loader;
};
