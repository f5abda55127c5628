#pragma once
// For tests that boot the whole game: the game opens on the lobby, and a player enters a room by
// tapping its portal's play button. This does the same through the touch path.
namespace LobbyDriver {

// Steps frames until the lobby shows the first room's play button where a touch reaches it, then
// presses and releases there. False when no such button showed within the limit.
bool TapFirstPortal(int frameLimit = 900);

}  // namespace LobbyDriver
