/*
 * Forwards two clip messages, SendEvent and StartTween, to the ScoreMessage on the parent object,
 * looking it up again at call time if Awake found none.
 */
#include "screens/score/ScoreMessageView.h"

#include <any>

#include "screens/score/ScoreMessage.h"

void ScoreMessageView::Awake() {
    if (auto* parent = transform()->Parent()) popup_ = parent->gameObject()->GetComponent<ScoreMessage>();
    OnMessage("SendEvent", [this](const engine::MessageArg& arg) {
        // The pointer form of any_cast gives null instead of throwing, so an argument that is not
        // a string is passed on as an empty one.
        const auto* text = std::any_cast<std::string>(&arg);
        SendEvent(text ? *text : std::string());
    });
    OnMessage("StartTween", [this] { StartTween(); });
}

void ScoreMessageView::SendEvent(const std::string& arg) {
    if (!popup_)
        if (auto* parent = transform()->Parent()) popup_ = parent->gameObject()->GetComponent<ScoreMessage>();
    if (auto* p = popup_.Get()) p->RiseEvent(arg);
}

void ScoreMessageView::StartTween() {
    if (!popup_)
        if (auto* parent = transform()->Parent()) popup_ = parent->gameObject()->GetComponent<ScoreMessage>();
    if (auto* p = popup_.Get()) p->StartTween();
}
