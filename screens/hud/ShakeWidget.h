#pragma once
// The shake meter: every object that falls into the collector adds one; three sectors of
// GameSettings::Shake objects each make the shake level (0 to 3). From level 1 a click shakes the
// table with that level's strength through the game core's shake and empties the meter. The
// count is kept in the player's record through the economy hub.
#include <array>
#include <functional>
#include <memory>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIBasicSprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventHandler.h"
#include "screens/ILogic.h"

class ShakeWidget : public engine::Behaviour, public engine::UIEventHandler {
public:
    // The count after a change that is to be kept.
    inline static engine::Event<int> OnShakeUpdate;
    // Starts the game core's shake for a level with this meter as host; the meter hears back
    // through OnShakeStarted and OnShakeFinished. Installed by the table's shake.
    inline static std::function<void(ShakeWidget& host, int level)> StartShake;

    engine::Ref<engine::UIButton> Button;
    engine::Ref<engine::UIBasicSprite> Progress;

    int Coins() const { return coins_; }
    int ShakeAmount() const { return shakeAmount_; }
    float Filled() const { return filled_; }
    int GetFilledLevel() const;

    void OnClick() override;
    void UpdateProgress();
    void Reset();
    void Fill(bool riseEvent);
    void Logic();
    void OnGotObject();
    // The game core's shake began and ended: objects collected meanwhile don't count.
    void OnShakeStarted();
    void OnShakeFinished();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { gotObject_.Reset(); }
    void OnDestroy() override { gotObject_.Reset(); }
    void Start() override;
    void Update() override;

private:
    void Listen();

    std::array<std::unique_ptr<ILogic>, 2> logic_;
    int shakeAmount_ = -1;
    int coins_ = -1;
    float filled_ = 0;
    bool shaking_ = false;
    engine::Subscription gotObject_;
};
