#pragma once
// Resumable routines on C++20 coroutines, hosted by a behaviour and resumed by the engine's frame.
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);   // game time, frozen at time scale 0
//       co_await NextFrame();
//       co_await OtherRoutine();         // runs the other routine to its end
//   }
//   StartRoutine(Blink());
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;

struct NextFrame {};
struct EndOfFrame {};
struct FixedStep {};
struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
};
// GCC 12 destroys the captures of a lambda written inside `co_await WaitUntil(...)` twice: give
// such lambdas only references, pointers or plain values, or build the wait as a named variable
// first and `co_await std::move(wait)`.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

// Anything with IsDone() can be awaited: scene loads, downloads, requests.
template <class T>
concept AsyncLike = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

class Routine;

namespace detail {

enum class WaitKind { None, NextFrame, EndOfFrame, FixedStep, GameTime, RealTime, Until, Child };

struct Wait {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // GameTime / RealTime target
    long long setFrame = 0;           // frame on which the wait began
    long long setFixedStep = 0;       // fixed step count when the wait began
    std::function<bool()> predicate;  // Until (WaitWhile is stored negated)
};

struct RoutinePromise;
using RoutineHandleT = std::coroutine_handle<RoutinePromise>;

struct RoutinePromise {
    Wait wait;
    RoutineHandleT child;             // the routine this one awaits, owned here
    std::exception_ptr error;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Suspend {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    Suspend await_transform(NextFrame);
    Suspend await_transform(EndOfFrame);
    Suspend await_transform(FixedStep);
    Suspend await_transform(WaitForSeconds w);
    Suspend await_transform(WaitForSecondsRealtime w);
    Suspend await_transform(WaitUntil w);
    Suspend await_transform(WaitWhile w);
    Suspend await_transform(Routine&& r);
    template <AsyncLike T>
    Suspend await_transform(std::shared_ptr<T> op) {
        return await_transform(WaitUntil([op] { return op->IsDone(); }));
    }
    template <AsyncLike T>
    Suspend await_transform(T* op) {
        return await_transform(WaitUntil([op] { return op->IsDone(); }));
    }
    void setWait(WaitKind kind);
    ~RoutinePromise();
};

}  // namespace detail

// The return type of a routine function; owns the coroutine until it is started.
class Routine {
public:
    using promise_type = detail::RoutinePromise;
    Routine() = default;
    explicit Routine(detail::RoutineHandleT h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }
    bool Valid() const { return static_cast<bool>(handle_); }
    detail::RoutineHandleT Release() { return std::exchange(handle_, {}); }

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    detail::RoutineHandleT handle_;
};

// Identifies a started routine: stop it, ask whether it is still running, or await it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    bool IsDone() const { return !IsRunning(); }
    explicit operator bool() const { return IsRunning(); }
    long long Id() const { return id_; }

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(long long id) : id_(id) {}
    long long id_ = 0;
};

}  // namespace engine
