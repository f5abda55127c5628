#pragma once
// When the player has not touched the screen for a while, enters the offer location NoInput and
// lets the offers manager decide. Sleeps while the shop is open; gone for the rest of the run once
// consent is withdrawn. Times are game time, which stands still while a popup or an offer holds it.
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

class OffersManager;

class IdleAdController : public engine::Behaviour {
public:
    static IdleAdController* Instance() { return instance; }
    // Stops and removes the live controller; no controller is made again in this run.
    static void WithdrawConsent();
    static bool IsWithdrawn() { return withdrawn; }
    // The offers manager puts one into every lobby and room scene.
    static void AddToScene();
    static void ResetForTests() { withdrawn = false; }

    float TimeWithoutInput() const { return timeWithoutInput; }
    bool IsActive() const { return isActive; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static float Now();

    float lastPressedTime = 0;
    bool isActive = false;
    float timeWithoutInput = 10;
    float timeBetweenAttempts = 1;
    engine::Ref<OffersManager> manager;
    engine::Subscription press, popupShown, shopHided;

    inline static IdleAdController* instance = nullptr;
    inline static bool withdrawn = false;
};
