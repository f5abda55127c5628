#pragma once
// The shake meter's looks: a sector lit with its sound when the level rises, empty at level 0,
// and the click look of the level shaken. Lighting the first sector is announced.
#include <map>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "screens/ILogic.h"

namespace engine {
class Animator;
}
class ShakeWidget;

class ShakeWidgetAnimationLogic : public ILogic {
public:
    inline static engine::Event<int> SectorWasFilled;

    static constexpr const char* ShakeCounterChangeSound = "Shake_Counter_Change";
    static constexpr const char* LevelValue = "Level";
    static constexpr const char* FilledSector = "FillSector";
    static constexpr const char* EmptyValue = "Empty";

    explicit ShakeWidgetAnimationLogic(ShakeWidget* widget);
    void Logic() override;
    void Clicked() override;
    int LastLevel() const { return lastLevel_; }

private:
    ShakeWidget* widget_;
    engine::Ref<engine::Animator> animator_;
    int lastLevel_ = 0;
    int level_ = 0;
    std::map<int, std::string> dic_{{1, "1"}, {2, "2"}, {3, "3"}};
};
