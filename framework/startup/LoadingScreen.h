#pragma once
// The full-screen loading overlay: up while at least one holder, named by a text, holds it. It
// also carries a wait view (a spinner over the screen, for purchases and the consent withdrawal)
// and a popup splash, each switched on its own.
#include <string>
#include <vector>

#include "framework/BaseSingleton.h"
#include "platform/engine/Object.h"

class LoadingScreen : public BaseGenericSingleton<LoadingScreen> {
public:
    static constexpr const char* TemplateName = "LoadingScreen";
    static constexpr int Layer = 6;

    // Set in the template.
    engine::Ref<engine::GameObject> view;
    engine::Ref<engine::GameObject> waitView;
    engine::Ref<engine::GameObject> popupView;

    void Show(const std::string& source);
    // An unknown holder changes nothing but still takes the overlay down when nobody holds it.
    void Hide(const std::string& source);
    void ShowWaitView();
    void HideWaitView();
    void ShopPopupSplash();
    void HidePopupSplash();

    bool State() const { return state; }
    const std::vector<std::string>& Sources() const { return sources; }

    // The manager's template: the overlay's own UI root, camera and views, all down.
    static void RegisterTemplate();

protected:
    void UniqueAwake() override;

private:
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);

    std::vector<std::string> sources;
    bool state = false;
};
