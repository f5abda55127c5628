/*
 * Links listeners to an event through shared entries. Subscribe stores the handler in the event's
 * State and returns a move-only Subscription, whose cancel function finds the entry again through
 * weak pointers, so event and subscription may die in either order. Nothing here locks, so use
 * from several threads needs outside synchronisation.
 */
#pragma once
// Multicast event. Subscribing gives a Subscription that unsubscribes when reset or destroyed;
// raising copies the handler list first, so a handler may unsubscribe itself or others.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            // Drops the subscription held so far before taking over the new one.
            Reset();
            cancel_ = std::exchange(o.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        // Emptied before the call, so the cancel function runs once even if it leads back to
        // Reset.
        if (auto c = std::exchange(cancel_, nullptr)) c();
    }
    // Tells only that cancel hasn't run; it stays true after the event is cleared or destroyed.
    bool Active() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

// Holds several subscriptions and drops them together (a listener's OnDisable/OnDestroy).
class SubscriptionSet {
public:
    void Add(Subscription s) { subs_.push_back(std::move(s)); }
    SubscriptionSet& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }
    void Clear() { subs_.clear(); }
    size_t Size() const { return subs_.size(); }

private:
    std::vector<Subscription> subs_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        state_->entries.push_back(entry);
        // A strong pointer here would keep the handlers alive for as long as the subscription
        // exists.
        std::weak_ptr<State> weak = state_;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([weak, weakEntry] {
            auto state = weak.lock();
            auto e = weakEntry.lock();
            if (!state || !e) return;
            // Erasing alone isn't enough: a Raise in progress may still hold this entry in its
            // snapshot and checks the flag.
            e->alive = false;
            auto& v = state->entries;
            for (auto it = v.begin(); it != v.end(); ++it)
                if (*it == e) {
                    v.erase(it);
                    break;
                }
        });
    }

    // Subscribes for the event's lifetime; for listeners that never leave.
    void SubscribeForever(Handler handler) {
        state_->entries.push_back(std::make_shared<Entry>(Entry{std::move(handler), true}));
    }

    // A handler added during a raise is first called by the next one. Arguments are passed on
    // without moving, so each handler sees the same values. An exception leaves Raise and skips
    // the remaining handlers.
    void Raise(Args... args) const {
        auto snapshot = state_->entries;
        for (auto& e : snapshot)
            if (e->alive) e->handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    bool HasSubscribers() const { return !state_->entries.empty(); }
    size_t SubscriberCount() const { return state_->entries.size(); }
    void Clear() {
        for (auto& e : state_->entries) e->alive = false;
        state_->entries.clear();
    }

private:
    struct Entry {
        Handler handler;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
