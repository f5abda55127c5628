/*
 * Drives one bundle request to its end as a coroutine, over a state object that the Loader and the
 * running routine share. The routine checks the URL, subscribes to the download manager's answers,
 * asks for the bundle and then polls isDone once a frame. An answer for the URL fills in error and
 * isDone, while Dispose() clears enabled, which the routine tests after each wait.
 */
#include "framework/content/Bundles/Loader.h"

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/content/DownloadManager.h"
#include "platform/net/Network.h"

namespace Bundles {

Loader::Loader(DownloadManager* bundlesManager, AssetBundleObject bundle) : state_(std::make_shared<State>()) {
    state_->bundlesManager = bundlesManager;
    state_->bundle = std::move(bundle);
}

void Loader::Dispose() {
    state_->enabled = false;
    state_->listening.Reset();
}

engine::Routine Loader::Load() { return Run(state_); }

engine::Routine Loader::Run(std::shared_ptr<State> s) {
    const std::string url = s->bundle.AssetBundleUrl;
    // No answer would ever come for these: end with an error at once.
    if (url.empty()) {
        Logger::LogError("Url is null. Name : " + s->bundle.Name, LoggerGroups::UNGROUPED);
        s->error = "Url is null. Name : " + s->bundle.Name;
        s->isDone = true;
        co_return;
    }
    if (!s->bundlesManager || !s->bundlesManager->IsAssetBundleRegistered(url)) {
        s->error = "Unknown bundle " + url;
        s->isDone = true;
        co_return;
    }
    // The handler gets a raw pointer because the state owns the subscription: a shared_ptr here
    // would form a cycle and keep the state alive.
    State* raw = s.get();
    s->listening = s->bundlesManager->AssetBundleLoaded().Subscribe([raw, url](const LoadAssetBundleEventArgs& args) {
        if (args.AssetBundleUrl != url) return;
        raw->error = args.Error;
        raw->isDone = true;
    });
    for (;;) {
        if (!s->enabled) co_return;
        // Cleared before the request, since LoadAssetBundle answers inside the call when the
        // bundle is already loaded.
        s->isDone = false;
        s->bundlesManager->LoadAssetBundle(url);
        while (!s->isDone && s->enabled) {
            co_await engine::NextFrame();
            if (!s->bundlesManager) {
                s->error = "No download manager";
                s->isDone = true;
            }
        }
        if (!s->enabled || s->error.empty() || engine::Network::IsReachable()) co_return;
        do {
            co_await engine::WaitForSeconds(2);
        } while (!engine::Network::IsReachable() && s->enabled);
    }
}

}  // namespace Bundles
