#include "services/debug/CheatCode.h"

#include "framework/Utiltity/EventUtility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "popups/system/MessagePopup.h"
#include "popups/PopupsManager.h"

CheatCode::CheatCode() {
    for (int value : {1, 3, 2, 4, 4, 2, 3, 1, 1, 4}) debugButton.push_back(value);
    // Debug mode lasts for the run: a new world starts locked.
    static bool watching = false;
    if (!watching) {
        watching = true;
        engine::Engine::Resetting.SubscribeForever([] { Unlocked = false; });
    }
}

void CheatCode::Start() { sequence.clear(); }

void CheatCode::HookButtons() {
    hooked = true;
    struct Entry {
        engine::Ref<engine::UIButton>& button;
        int value;
    } entries[] = {{Sound, 1}, {Music, 2}, {Vibration, 3}, {Notification, 4}};
    for (auto& e : entries)
        if (auto* button = e.button.Get()) button->onClick.Add([this, value = e.value] { Add(value); });
}

void CheatCode::Add(int value) {
    // A pause of two seconds or more starts a fresh attempt; the timer stops counting at two.
    if (timer >= kPause) sequence.clear();
    timer = 0;
    sequence.push_back(value);
}

bool CheatCode::IsEqual(const std::vector<int>& a, const std::vector<int>& b) { return a == b; }

void CheatCode::Update() {
    // At the first update: the popup carrying the switches has set their own handlers by then.
    if (!hooked) HookButtons();
    if (timer < kPause) timer += engine::Time::UnscaledDeltaTime();
    if (!IsEqual(sequence, debugButton)) return;
    if (auto* popups = PopupsManager::Instance())
        if (auto* box = dynamic_cast<MessagePopup*>(popups->Spawn(Tollgrove::Enums::PopupType::MessageDefault))) {
            box->SetMessage(CONGRATULATION);
            popups->ShowOnTop(box, false);
        }
    sequence.clear();
    Unlocked = true;
    Utiltity::EventUtility::Rise(DebugButtonsUnlocked);
}
