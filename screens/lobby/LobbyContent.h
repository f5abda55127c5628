#pragma once
// The lobby's content built in code: the scene builder the lobby bundle's scene names ("Lobby"),
// the portal, coming-soon and dot templates, and the object builder of the portal bundles' art
// ("PortalArt").
#include "platform/data/Json.h"

class LobbyContent {
public:
    static constexpr const char* SceneBuilder = "Lobby";
    static constexpr const char* ArtBuilder = "PortalArt";
    static constexpr const char* PortalTemplate = "LobbyPortal";
    static constexpr const char* ComingSoonTemplate = "LobbyComingSoon";
    static constexpr const char* DotTemplate = "LobbyDot";
    static constexpr float CellWidth = 360;

    // Builders and templates; the lobbies of the game flow as scenes, once the flow is known.
    static void Register();
    static void BuildLobby(const engine::Json& parameters);
};
