/*
 * Turns analytics calls into lines of text that a test can compare. The overrides convert their
 * arguments with N and Dump and hand them to Record, directly or through Ad, and Record alone
 * appends to calls. It runs the during hook first, then checks failOn, then writes the line.
 * Nothing here locks, so reports must not arrive from several threads at once.
 */
#pragma once
// An analytics provider for tests: writes each report it gets as one text line, e.g.
// "SendEvent(app_open)" or "LevelUp(3)", and can be told to fail on, or run code during, a report.
//
//   auto rec = std::make_shared<test::RecordingAnalytic>();
//   Analytic::StartApplication({rec});
//   ...
//   EXPECT_EQ(rec->Calls("SendEvent"), std::vector<std::string>{"SendEvent(app_open)"});
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/analytics/IAnalytic.h"

namespace test {

// Operations are known by name alone, so overloads share one: an entry "ItemAcquired" in failOn
// makes both of its forms throw, and Calls returns the lines of both.
class RecordingAnalytic : public IAnalytic {
public:
    // Lines in the order they were finished; a report that threw leaves none.
    std::vector<std::string> calls;
    // Operation names that throw instead of recording.
    std::set<std::string> failOn;
    // Runs at every report, before it is recorded (to log from inside a provider, for example).
    std::function<void(const std::string& operation)> during;

    // The recorded lines of one operation.
    std::vector<std::string> Calls(const std::string& operation) const {
        std::vector<std::string> out;
        // The opening bracket is part of the match, so asking for "Purchase" compares nine
        // characters with "Purchase(" and passes over "PurchaseCancelled(...)".
        for (const auto& c : calls)
            if (c.compare(0, operation.size() + 1, operation + "(") == 0) out.push_back(c);
        return out;
    }

    void SendEvent(const std::string& eventName) override { Record("SendEvent", {eventName}); }
    // The parameters follow the name as one JSON object. An empty set still adds "{}", so the line
    // "SendEvent(x,{})" differs from the "SendEvent(x)" of the form without parameters.
    void SendEvent(const std::string& eventName, const AnalyticParameters& p) override {
        Record("SendEvent", {eventName, Dump(p)});
    }
    // The offer and product pointers are left out and never dereferenced, so a test may pass null
    // for them. The location is written as its enum number.
    void PriceFlowPerspective(const OfferItem*, ScenarioLocation l, const ProductInfo*, long long b, int u, int c) override {
        Record("PriceFlowPerspective", {N(static_cast<int>(l)), N(b), N(u), N(c)});
    }
    void Offer(const OfferItem*, ScenarioLocation l, const ProductInfo*, long long b, int u, int c) override {
        Record("Offer", {N(static_cast<int>(l)), N(b), N(u), N(c)});
    }
    void WithdrawConsent() override { Record("WithdrawConsent", {}); }
    void LevelQuit(const std::string& n) override { Record("LevelQuit", {n}); }
    void LevelStart(const std::string& n) override { Record("LevelStart", {n}); }
    void GameStart(const std::string& n) override { Record("GameStart", {n}); }
    void LevelUp(int level) override { Record("LevelUp", {N(level)}); }
    void GameOver(const std::string& n) override { Record("GameOver", {n}); }
    // The acquisition type comes first as its enum number, then the rest in parameter order.
    void ItemSpent(AcquisitionType t, const std::string& ctx, float amount, const std::string& id, float balance) override {
        Record("ItemSpent", {N(static_cast<int>(t)), ctx, N(amount), id, N(balance)});
    }
    void ItemAcquired(AcquisitionType t, const std::string& ctx, float amount, const std::string& id, float balance) override {
        Record("ItemAcquired", {N(static_cast<int>(t)), ctx, N(amount), id, N(balance)});
    }
    // Writes four fields where the form with a balance writes five, which is how a test tells the
    // two apart.
    void ItemAcquired(AcquisitionType t, const std::string& ctx, float amount, const std::string& id) override {
        Record("ItemAcquired", {N(static_cast<int>(t)), ctx, N(amount), id});
    }
    void PushNotificationClick(const std::string& id) override { Record("PushNotificationClick", {id}); }
    void StoreItemClick(StoreType t, const std::string& id, const std::string& name) override {
        Record("StoreItemClick", {N(static_cast<int>(t)), id, name});
    }
    void StoreOpened(StoreType t) override { Record("StoreOpened", {N(static_cast<int>(t))}); }
    void ScreenVisit(const std::string& n) override { Record("ScreenVisit", {n}); }
    void TutorialStep(int step, const std::string& id) override { Record("TutorialStep", {N(step), id}); }
    void TutorialStart() override { Record("TutorialStart", {}); }
    void FirstInteraction() override { Record("FirstInteraction", {}); }
    void FlushEvents() override { Record("FlushEvents", {}); }
    void InitiatedCheckout(const std::string& id, const std::string& type, int n, const std::string& cur, float price) override {
        Record("InitiatedCheckout", {id, type, N(n), cur, N(price)});
    }
    // The price moves through N while the text fields go in as they are; an empty text leaves two
    // commas side by side.
    void Purchase(const std::string& ctx, double price, const std::string& id, const std::string& type,
                  const std::string& level, const std::string& tx, const std::string& cur, int n) override {
        Record("Purchase", {ctx, N(price), id, type, level, tx, cur, N(n)});
    }
    void Subscription(const std::string& ctx, double price, const std::string& id, const std::string& type,
                      const std::string& level, const std::string& tx, const std::string& cur, int n) override {
        Record("Subscription", {ctx, N(price), id, type, level, tx, cur, N(n)});
    }
    void PurchaseCancelled(const std::string& id, const std::string& type, int n, const std::string& cur, float price) override {
        Record("PurchaseCancelled", {id, type, N(n), cur, N(price)});
    }
    // With r true, a network whose enum value is 2 and p "menu", the line is
    // "PostAdAction(true,2,menu)".
    void PostAdAction(bool r, AdvertisingNetwork net, const std::string& p) override { Ad("PostAdAction", r, net, p); }
    void AdComplete(bool r, AdvertisingNetwork net, const std::string& p) override { Ad("AdComplete", r, net, p); }
    void AdStart(bool r, AdvertisingNetwork net, const std::string& p) override { Ad("AdStart", r, net, p); }
    // The network arrives as text here, so this report bypasses Ad and its line holds that text
    // instead of an enum number.
    void AdTimeOut(bool r, const std::string& net) override { Record("AdTimeOut", {N(r), net}); }
    void AdSkip(bool r, AdvertisingNetwork net, const std::string& p) override { Ad("AdSkip", r, net, p); }
    void AdOffer(bool r, AdvertisingNetwork net, const std::string& p) override { Ad("AdOffer", r, net, p); }
    void TutorialComplete() override { Record("TutorialComplete", {}); }
    void TutorialSkip() override { Record("TutorialSkip", {}); }
    void Login(const std::string& id) override { Record("Login", {id}); }
    void SendConversionEvent(const std::string& id) override { Record("SendConversionEvent", {id}); }
    void ApplicationPauseChanged(bool paused) override { Record("ApplicationPauseChanged", {N(paused)}); }
    void SendError(const std::string& name, const AnalyticParameters& p) override { Record("SendError", {name, Dump(p)}); }
    void FacebookConnect() override { Record("FacebookConnect", {}); }

private:
    // Formats one value for a line. Enums are cast to int by the callers before they get here, so
    // lines hold their numbers and change if an enum is renumbered.
    template <class T>
    static std::string N(T v) {
        if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
        else return engine::Json(v).dump();
    }
    // Builds a single object, so a key that occurs twice would keep its last value.
    static std::string Dump(const AnalyticParameters& p) {
        engine::Json j = engine::Json::object();
        for (const auto& [k, v] : p) j[k] = v;
        return j.dump();
    }
    // Shared by the ad reports that carry an enum network; op must be the operation's own name,
    // since failOn and Calls go by it.
    void Ad(const char* op, bool r, AdvertisingNetwork net, const std::string& p) {
        Record(op, {N(r), N(static_cast<int>(net)), p});
    }
    void Record(const std::string& op, const std::vector<std::string>& args) {
        // Runs even for a report that is about to fail, and may still add the name to failOn to
        // make this very call throw. If the hook reports to this same object, it is entered again
        // and must end that itself; the inner line then lands before the outer one.
        if (during) during(op);
        // Thrown before the line is built, so calls holds only reports that went through.
        if (failOn.count(op)) throw std::runtime_error(op + " failed");
        std::string line = op + "(";
        // A comma goes before every argument but the first: {"a", "b"} gives "a,b", and no
        // arguments leave "FlushEvents()". Arguments are not quoted, so a comma inside one looks
        // the same as a separator.
        for (size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + args[i];
        calls.push_back(line + ")");
    }
};

}  // namespace test
