#pragma once
// Turns the highest simple coin on the table into a special coin when the mutation feature's
// chance succeeds: the old coin plays its mutation and leaves, the new one grows in its place
// under a puff of smoke and a ray of its colour.
#include <map>
#include <string>
#include <vector>

#include "game_core/catalog/Sort.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

class CoinMutation;
namespace Tollgrove::Entity {
class Gift;
}

class ReplaceCoinWatcher : public engine::Behaviour {
public:
    static constexpr const char* COIN_MUTATION_EFFECT = "CoinMutationEffect";
    inline static const std::map<Tollgrove::Enums::Sort, std::string> coinMutationEffectColored{
        {Tollgrove::Enums::Sort::MegaCoin, "RaysRed"},  {Tollgrove::Enums::Sort::MegaThrongle, "RaysBlue"},
        {Tollgrove::Enums::Sort::Shower, "RaysBlue"},   {Tollgrove::Enums::Sort::Silver, "RaysBlue"},
        {Tollgrove::Enums::Sort::Walls, "RaysPurple"}, {Tollgrove::Enums::Sort::XP, "RaysGreen"}};

    void ReplaceCoin();
    engine::Transform* SpecialCoin() const { return specialCoin_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Play(CoinMutation* mutation);
    void MutationFinished(CoinMutation* mutation);

    std::vector<engine::Ref<Tollgrove::Entity::Gift>>* simpleCoins_ = nullptr;
    engine::Ref<engine::Transform> specialCoin_;
    engine::Ref<Tollgrove::Entity::Gift> oldCoin_;
    engine::Subscription replace_;
    std::map<CoinMutation*, engine::Subscription> finished_;
};
