/*
 * Drives each started routine as a chain: the root coroutine plus the routines it awaits, of which
 * the innermost is the one resumed. Start runs a chain to its first wait, then the three
 * frame-phase calls go through Resume, which asks Ready and hands ripe chains to Step. Finish
 * destroys the coroutine frames, while the Chain record stays in chains_ until Compact runs
 * outside the Resume loops. Routines may start or stop others while running, so a running chain is
 * just marked cancelled and Step finishes it afterwards.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace engine {

using detail::WaitKind;

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine) {
    if (!routine.Valid()) return RoutineHandle{};
    auto chain = std::make_unique<Chain>();
    chain->id = nextId_++;
    chain->root = routine.Release();
    chain->host = host;
    chain->hostKey = host;
    Chain* raw = chain.get();
    // Indexed before the first step, so the id already counts as running while the routine's own
    // code executes.
    byId_[raw->id] = raw;
    chains_.push_back(std::move(chain));
    // Runs at once up to its first wait, like the phone engine.
    Step(*raw);
    return RoutineHandle(raw->id);
}

// A cancelled chain reads as stopped at once, even while its code is still on the stack.
bool RoutineScheduler::IsRunning(long long id) const {
    auto it = byId_.find(id);
    return it != byId_.end() && !it->second->finished && !it->second->cancelled;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto it = byId_.find(handle.id_);
    if (it == byId_.end()) return;
    Chain* c = it->second;
    c->cancelled = true;
    // A coroutine can't be destroyed while it executes; for a running chain Step calls Finish once
    // resume() returns.
    if (!c->running) Finish(*c);
}

void RoutineScheduler::StopAll(const Behaviour* host) {
    for (auto& c : chains_)
        if (c->hostKey == host && !c->finished) {
            c->cancelled = true;
            if (!c->running) Finish(*c);
        }
}

detail::RoutineHandleT RoutineScheduler::Innermost(detail::RoutineHandleT h) {
    while (h.promise().wait.kind == WaitKind::Child && h.promise().child) h = h.promise().child;
    return h;
}

void RoutineScheduler::Step(Chain& chain) {
    chain.running = true;
    for (;;) {
        auto h = Innermost(chain.root);
        try {
            h.resume();
        } catch (...) {
            h.promise().error = std::current_exception();
        }
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& e) {
                Log::Error(std::string("exception in routine: ") + e.what());
            } catch (...) {
                Log::Error("exception in routine");
            }
            // An error at any depth ends the whole chain; the awaiting routines don't get to catch
            // it.
            chain.finished = true;
            break;
        }
        if (chain.cancelled) break;
        if (h.done()) {
            if (h == chain.root) {
                chain.finished = true;
                break;
            }
            // Hand control back to the routine that awaited this one, in the same frame.
            auto parent = chain.root;
            while (parent.promise().child != h) parent = parent.promise().child;
            parent.promise().child.destroy();
            parent.promise().child = {};
            // Clearing the Child wait makes Innermost stop at the parent, which the next pass
            // resumes.
            parent.promise().wait = {};
            continue;
        }
        // If an empty Routine was awaited there is no child, and the next pass resumes the same
        // routine past its await.
        if (h.promise().wait.kind == WaitKind::Child) continue;  // start the awaited routine now
        break;
    }
    chain.running = false;
    if (chain.finished || chain.cancelled) Finish(chain);
}

void RoutineScheduler::Finish(Chain& chain) {
    chain.finished = true;
    byId_.erase(chain.id);
    if (chain.root) {
        auto root = chain.root;
        // Cleared before destroy(), so code run by the frame's destructors finds no root to
        // destroy again.
        chain.root = {};
        root.destroy();
    }
}

bool RoutineScheduler::Ready(const Chain& chain, WaitKind phase) const {
    const auto& w = Innermost(chain.root).promise().wait;
    const long long frame = Time::FrameCount();
    switch (phase) {
        case WaitKind::EndOfFrame: return w.kind == WaitKind::EndOfFrame;
        case WaitKind::FixedStep: return w.kind == WaitKind::FixedStep && Time::FixedStepCount() > w.setFixedStep;
        default: break;
    }
    // Waits of this phase last until a later frame: WaitForSeconds(0) set on frame 10 resumes on
    // frame 11 at the earliest.
    if (frame <= w.setFrame) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::GameTime: return Time::GameTime() >= w.until;
        case WaitKind::RealTime: return Time::RealtimeSinceStartup() >= w.until;
        case WaitKind::Until: return !w.predicate || w.predicate();
        default: return false;
    }
}

void RoutineScheduler::Resume(WaitKind phase) {
    ++depth_;
    // Chains started during the pass have already run to their first wait, so they're left for a
    // later pass.
    const size_t n = chains_.size();
    for (size_t i = 0; i < n; ++i) {
        // The Chain itself stays put when a routine starts another and chains_ reallocates.
        Chain* c = chains_[i].get();
        if (c->finished || c->cancelled || c->running || !c->root) continue;
        bool ready = false;
        try {
            ready = Ready(*c, phase);
        } catch (const std::exception& e) {
            Log::Error(std::string("exception in routine wait: ") + e.what());
            Finish(*c);
            continue;
        }
        if (ready) Step(*c);
    }
    if (--depth_ == 0) Compact();
}

void RoutineScheduler::ResumeFrameWaits() { Resume(WaitKind::NextFrame); }
void RoutineScheduler::ResumeFixedWaits() { Resume(WaitKind::FixedStep); }
void RoutineScheduler::ResumeEndOfFrame() { Resume(WaitKind::EndOfFrame); }

void RoutineScheduler::Compact() {
    chains_.erase(std::remove_if(chains_.begin(), chains_.end(), [](const std::unique_ptr<Chain>& c) { return c->finished && !c->running; }),
                  chains_.end());
}

void RoutineScheduler::Clear() {
    for (auto& c : chains_)
        if (!c->finished) {
            c->cancelled = true;
            if (!c->running) Finish(*c);
        }
    if (depth_ == 0) Compact();
}

// Counts from byId_, as chains_ may still hold finished records.
size_t RoutineScheduler::Count() const { return byId_.size(); }

}  // namespace engine
