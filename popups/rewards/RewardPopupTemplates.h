#pragma once
// The templates of the reward popups, registered by their kind's name.
class RewardPopupTemplates {
public:
    static void Register();
};
