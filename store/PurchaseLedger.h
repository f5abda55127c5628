#pragma once
// Paid purchases that the player has not been given yet, kept in the player's save. A purchase is
// written here, in one save, before the store hears that it is complete; it is paid and removed
// in one further save when its confirmation closes, or at the next start when the game stopped
// (crash or quit) in between. So a paid purchase is never lost and never paid twice.
#include <functional>
#include <string>
#include <vector>

#include "popups/rewards/Reward.h"
#include "store/PurchaseSource.h"

class PurchaseLedger {
public:
    static constexpr const char* KEY = "PaidPurchases";

    struct Entry {
        std::string ProductId;
        std::string Transaction;
        std::string Source;
        int Coins = 0;
        int Golds = 0;
        // A feature's next level, by the feature's name; empty for none.
        std::string Feature;
    };

    // What the product pays, said by the view that sells it before it buys. Without it a shop
    // pack pays its configured amount and anything else nothing.
    // Without it an upgrade's product raises its feature (by the settings) one level.
    static void Expect(const std::string& productId, int coins, int golds);
    // Written to the save at once; false when there is no save yet or it could not be written.
    static bool Record(const std::string& productId, const std::string& transaction, PurchaseSource source);
    // Pays the oldest unpaid purchase of the product and removes it, in one save; false when
    // there is none.
    static bool Grant(const std::string& productId);
    // The same, with `pay` crediting the reward (the economy hub following an event) in place of
    // the ledger; the removal and what `pay` changed reach the disk in one write.
    static bool Grant(const std::string& productId, const std::function<void(const Entry&)>& pay);
    // Pays every unpaid purchase; the number paid.
    static int GrantAll();
    static std::vector<Entry> Unpaid();
    static bool IsUnpaid(const std::string& productId);
    // What an unpaid purchase of the product pays (the oldest); none without one.
    static Tollgrove::Popups::Reward RewardOf(const std::string& productId);

    static void ResetForTests();

private:
    static bool Pay(size_t index, const std::function<void(const Entry&)>& pay);
};
