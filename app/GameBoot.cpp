#include "app/GameBoot.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/startup/ApplicationManager.h"
#include "framework/Dispatcher.h"
#include "framework/startup/FirstSetUp.h"
#include "framework/FontCached.h"
#include "framework/startup/LoadingScreen.h"
#include "framework/PoolsCached.h"
#include "framework/startup/PreStart.h"
#include "framework/startup/QualityManager.h"
#include "framework/ResourcesManager.h"
#include "framework/startup/ScenesManager.h"
#include "framework/SingletonManager.h"
#include "framework/content/DownloadManager.h"
#include "game_core/player/Player.h"
#include "game_core/table/TableContent.h"
#include "offers/OffersManager.h"
#include "offers/OffersTemplates.h"
#include "platform/bundles/ContentBuilders.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RunReport.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "popups/system/CheckInternetConnectionPopup.h"
#include "popups/PopupTemplates.h"
#include "screens/collections/CollectionsContent.h"
#include "screens/lobby/LobbyContent.h"
#include "screens/tutorial/TutorialContent.h"
#include "screens/hud/HudBuilder.h"
#include "screens/wheel/WheelContent.h"
#include "services/debug/DebugTools.h"
#include "services/GDPRConsentPopup.h"
#include "services/GDPRWithdrawConsent.h"
#include "services/PrivacyPolicyManager.h"
#include "services/RaterPopup.h"
#include "services/SupportPopup.h"
#include "store/PaymentManager.h"

namespace GameBoot {

namespace {

constexpr const char* kManagersTemplate = "Managers";
// SDK answers reach the game through it; it lives as long as the managers.
constexpr const char* kDispatcherTemplate = "Dispatcher";

template <class T>
void RegisterManager(const char* name) {
    if (!engine::Templates::Exists(name))
        engine::Templates::Register(name, [](engine::GameObject& g) { g.AddComponent<T>(); });
}

// The persistent managers, in creation order.
std::vector<std::string> ManagerTemplates() {
    std::vector<std::string> names{ApplicationManager::TemplateName, "ResourcesManager", "ScenesManager", LoadingScreen::TemplateName,
            "DownloadManager", "Player", PopupTemplates::ManagerTemplate, "PaymentManager", "OffersManager",
            PrivacyPolicyManager::TemplateName, QualityManager::TemplateName, PoolsCached::TemplateName, kDispatcherTemplate};
    for (auto& name : DebugTools::RegisterTemplates()) names.push_back(name);
    return names;
}

void RegisterTemplates() {
    RegisterManager<ApplicationManager>(ApplicationManager::TemplateName);
    RegisterManager<ResourcesManager>("ResourcesManager");
    RegisterManager<ScenesManager>("ScenesManager");
    LoadingScreen::RegisterTemplate();
    RegisterManager<DownloadManager>("DownloadManager");
    RegisterManager<Player>("Player");
    PopupTemplates::Register();
    CollectionsContent::Register();
    TutorialContent::Register();
    WheelContent::Register();  // the bonus wheel scene and its popup
    GDPRConsentPopup::RegisterTemplate();
    GDPRWithdrawConsent::RegisterTemplate();
    RaterPopup::RegisterTemplate();
    SupportPopup::RegisterTemplate();
    OffersTemplates::Register();  // the offers manager with its views, the shop and its confirmation
    RegisterManager<PaymentManager>("PaymentManager");
    RegisterManager<OffersManager>("OffersManager");
    RegisterManager<PrivacyPolicyManager>(PrivacyPolicyManager::TemplateName);
    RegisterManager<QualityManager>(QualityManager::TemplateName);
    PoolsCached::RegisterTemplate();
    if (!engine::Templates::Exists(kDispatcherTemplate))
        engine::Templates::Register(kDispatcherTemplate, [](engine::GameObject& g) {
            g.AddComponent<Dispatcher>();
            engine::DontDestroyOnLoad(&g);
        });
    engine::Templates::Register(kManagersTemplate, [](engine::GameObject& g) {
        g.AddComponent<SingletonManager>()->singletons = ManagerTemplates();
    });
}

void RegisterScenes() {
    engine::SceneManager::Register(0, "Boot", [] { engine::GameObject::Create("PreStart")->AddComponent<PreStart>(); });
    engine::SceneManager::Register(PreStart::NextSceneIndex, "Main", [] {
        engine::Templates::Instantiate(kManagersTemplate);
        engine::GameObject::Create("FirstSetUp")->AddComponent<FirstSetUp>();
        engine::GameObject::Create("FontCached")->AddComponent<FontCached>();
    });
}

// The balances of the headless run's line: the record is copied while the player still exists,
// since the report is made after everything has been destroyed.
void ReportBalances() {
    auto info = std::make_shared<std::shared_ptr<GameInfo>>();
    engine::Engine::AddHook(engine::FramePhase::EndOfFrame, [info] {
        if (Player* player = Player::Instance(); player && player->Info) *info = player->Info;
    });
    engine::RunReport::AddProvider([info](engine::Json& r) {
        const std::shared_ptr<GameInfo>& record = *info;
        if (!record) return;
        r["coins"] = record->Coins;
        r["gold"] = record->Golds;
        r["xp"] = record->XP;
        r["level"] = record->Level;
        r["bottles"] = record->Bottles;
        r["spins"] = record->Spins;
    });
}

}  // namespace

void Start() {
    RegisterTemplates();
    TableContent::SetScreens(&BuildRoomScreens);
    TableContent::Register();  // the table's templates; its room scenes once the game flow is known
    // The rooms' bundle scenes name the builder "Room".
    if (!engine::ContentBuilders::HasScene("Room"))
        engine::ContentBuilders::RegisterScene("Room", [](const engine::Json&) { TableContent::BuildRoom(); });
    LobbyContent::Register();  // the lobby's builders; its scenes too once the game flow is known
    ApplicationManager::GameReady.SubscribeForever([] {
        TableContent::Register();
        LobbyContent::Register();
    });
    // Nobody answers popups in a headless run: the gate records the answers itself.
    PrivacyPolicyManager::AnswerForThePlayer = engine::Application::IsHeadless();
    RegisterScenes();
    ReportBalances();
    engine::SceneManager::LoadScene(0);
}

engine::GameObject* BuildRoomScreens() {
    engine::GameObject* hud = HudBuilder::BuildInRoom();
    DebugTools::AddToScene(hud->transform()->Parent(), true);  // developer builds: the testers' buttons
    CheckInternetConnectionPopup::Build(hud->transform()->Parent());  // the room's own way back to the lobby, hidden
    return hud;
}

}  // namespace GameBoot
