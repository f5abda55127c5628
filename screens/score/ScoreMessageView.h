#pragma once
// On a score message's animated child: passes the show clip's events to the message.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class ScoreMessage;

class ScoreMessageView : public engine::Behaviour {
public:
    void SendEvent(const std::string& arg);
    void StartTween();

protected:
    void Awake() override;

private:
    engine::Ref<ScoreMessage> popup_;
};
