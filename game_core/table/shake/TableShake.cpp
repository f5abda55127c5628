/*
 * Installs the function that the shake widget calls to start a shake, and removes it when this
 * object is destroyed. Each call builds fresh parameters, links their events to the widget and
 * runs the shake logic.
 */
#include "game_core/table/shake/TableShake.h"

#include "game_core/player/Player.h"
#include "game_core/table/shake/IShake.h"
#include "game_core/table/shake/ShakeCamera.h"
#include "game_core/table/shake/ShakeItUniversalLogic.h"
#include "platform/engine/Engine.h"
#include "screens/hud/ShakeWidget.h"

using Minigames::CoinPusher::Logics::ShakeItParam;

void TableShake::Awake() {
    ShakeWidget::StartShake = [](ShakeWidget& widget, int level) {
        auto param = std::make_shared<ShakeItParam>(level, &widget, engine::Engine::FindObjectsOfType<ShakeCamera>(true),
                                                    std::make_shared<Tollgrove::Infrastructure::ShakeWidgetImpl>());
        // The handlers may run after the widget is gone, so they go through a reference and check
        // it.
        engine::Ref<ShakeWidget> host(&widget);
        // The meter hears the start and the finish; the handlers go with the shake's parameters.
        auto started = std::make_shared<engine::Subscription>();
        auto finished = std::make_shared<engine::Subscription>();
        *started = param->OnShakeStarted.Subscribe([host](ShakeItParam*) {
            if (ShakeWidget* w = host.Get()) w->OnShakeStarted();
        });
        *finished = param->OnShakeFinished.Subscribe([host, started, finished](ShakeItParam*) {
            started->Reset();
            if (ShakeWidget* w = host.Get()) w->OnShakeFinished();
            // The handler ends its own subscription last, after it has used its captured values.
            finished->Reset();
        });
        // Subscribing must come first: Update raises the start before it returns, and the finish
        // too if there is no host.
        Minigames::CoinPusher::Logics::ShakeItUniversalLogic(param, Player::Instance()).Update();
    };
}

void TableShake::OnDestroy() { ShakeWidget::StartShake = nullptr; }
