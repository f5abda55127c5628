#pragma once
// The room's screens as the game builds them: the popup manager with its score anchors, the
// economy hub and the HUD with its watchers, over the small settings of ScreensFixture.
#include "ScreensFixture.h"
#include "game_core/table/coins/Gift.h"

class RoomScreensFixture : public ScreensFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // A table object of that kind, as the collector hands it over.
    template <class T = Tollgrove::Entity::Gift>
    T* Object(const char* category, Tollgrove::Enums::Sort sort, int amount = 1, int experience = 1) {
        auto* go = engine::GameObject::Create(category);
        auto* gift = go->AddComponent<T>();
        gift->Category = category;
        gift->Sort = sort;
        gift->Amount = amount;
        gift->Experience = experience;
        return gift;
    }
    // Shows a popup through the manager (the message box), as any popup of the game would be.
    void ShowAPopup();
    engine::GameObject* hud_ = nullptr;
};
