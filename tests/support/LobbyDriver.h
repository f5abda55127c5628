#pragma once
// For tests that boot the whole game: the game opens on the lobby, and a player enters a room by
// tapping its portal's play button. This does the same through the touch path.
namespace LobbyDriver {

// Steps frames until the lobby shows the first room's play button where a touch reaches it, then
// presses and releases there; popups over the lobby are closed by the back key first. False when no such button showed within the limit.
bool TapFirstPortal(int frameLimit = 900);

// A new player's first room opens with the tutorial's popups, one after the other: closes each by
// its close button through the touch path until none has shown for two seconds. Answers how many
// it closed.
int CloseTutorialPopups(int frameLimit = 1800);

}  // namespace LobbyDriver
