#pragma once
// Whether this build carries the testers' tools (the CMake option COINPUSHER_DEBUG_TOOLS: on in
// developer builds, off in the build ./play makes), and where the game gets them from: the
// persistent ones (log console, debug text panel, the two tool managers) join the managers, and
// each lobby and room adds its debug buttons and prize list.
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace DebugTools {

#ifdef COINPUSHER_DEBUG_TOOLS
inline constexpr bool Built = true;
#else
inline constexpr bool Built = false;
#endif

inline constexpr const char* TemplateName = "DebugTools";
inline constexpr const char* SceneTemplateName = "DebugSceneTools";
inline constexpr const char* PrizeItemTemplateName = "DebugPrizeItem";

// Registers the templates; answers the persistent managers' template names, in creation order
// (none without the tools).
std::vector<std::string> RegisterTemplates();

// The debug buttons and the prize list of a lobby or room, under its UI; a room also gets the row
// of drop buttons. Nothing without the tools.
void AddToScene(engine::Transform* uiParent, bool room);

}  // namespace DebugTools
