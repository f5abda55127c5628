#pragma once
// One behaviour of an offer view (close, confirm, buy a pack, show an ad). It binds the view's
// elements through the ids of its context and reports exactly one result through Processed.
#include <memory>
#include <string>
#include <vector>

#include "offers/ActionData.h"
#include "offers/OfferActionEventArgs.h"
#include "offers/UIElement.h"
#include "platform/engine/Event.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

class OfferPopupAction {
public:
    using Elements = std::vector<engine::Ref<UIElement>>;

    OfferPopupAction(Offers::ActionData data, Elements elements);
    virtual ~OfferPopupAction() = default;

    engine::Event<OfferPopupAction*, const OfferActionEventArgs&> Processed;

    virtual void Dispose() {}
    virtual void Show() {}
    virtual void TimeOut() {}
    // The back key on its view: true when this action closes the view for it, as its button does.
    virtual bool OnBackKey() { return false; }
    bool Reported() const { return reported_; }

    const Offers::ActionData& Data() const { return data; }
    engine::GameObject* GetSceneObjectById(const std::string& id) const;
    UIElement* GetUIElementById(const std::string& id) const;
    engine::GameObject* GetSceneObjectFromContext(const std::string& contextId) const;
    template <class T>
    T* GetUIElementFromContext(const std::string& contextId) const {
        engine::GameObject* object = GetSceneObjectFromContext(contextId);
        return object ? object->GetComponentInChildren<T>(true) : nullptr;
    }

protected:
    engine::UIButton* InitializeButton(const std::string& keyId, std::function<void()> callback);
    engine::UILabel* InitializeLabel(const std::string& keyId, const std::string& text);
    // The reward's entries as text in the element "RewardView".
    void InitializeRewardView(const engine::Json& reward);
    void OnProcessed(const OfferActionEventArgs& e) {
        reported_ = true;
        Processed.Raise(this, e);
    }

    Offers::ActionData data;
    Elements elements;

private:
    bool reported_ = false;
};

// The context's text under the key, or "" when it has none.
std::string ContextText(const engine::Json& context, const std::string& key);
// "1500 COINS" etc.: what the reward view shows of a reward.
std::string RewardText(const engine::Json& reward);
