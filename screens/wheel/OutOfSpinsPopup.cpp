/*
 * Fills its shop products with the configured spin packs each time the popup is shown, and credits
 * a bought pack to the player before hiding. Start subscribes to every product's purchase event,
 * and OnDestroy drops those subscriptions because their callbacks capture this popup.
 */
#include "screens/wheel/OutOfSpinsPopup.h"

#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "services/analytics/Analytic.h"
#include "store/ShopProduct.h"

void OutOfSpinsPopup::Start() {
    AnimatorPopup::Start();
    for (auto& ref : spinProducts)
        if (auto* product = ref.Get()) purchased_ += product->Purchased.Subscribe([this](ShopProduct* p) { ShopProduct_Purchased(p); });
}

void OutOfSpinsPopup::OnDestroy() { purchased_.Clear(); }

void OutOfSpinsPopup::Show() {
    AnimatorPopup::Show();
    Analytic::StoreOpened(StoreType::Premium);
    InitializeShop();
}

// Pairs products with packs by index up to the shorter list; a product with no pack is left as it
// was.
void OutOfSpinsPopup::InitializeShop() {
    const auto& settings = GameContext::GameSettings();
    if (!settings || !settings->Shop) return;
    const auto& packs = settings->Shop->Spins;
    for (size_t i = 0; i < spinProducts.size() && i < packs.size(); ++i)
        if (auto* product = spinProducts[i].Get()) product->Refresh(packs[i], "Spin");
}

void OutOfSpinsPopup::ShopProduct_Purchased(ShopProduct* product) {
    Player* player = Player::Instance();
    if (product && player && player->Info) {
        // Added: a pack bought while some spins remain must not take them away.
        player->SetSpins(player->Spins() + product->ProductInfo.Amount);
        player->Save(true);
    }
    Hide();
}
