#pragma once
// Whether this build carries the testers' tools (the CMake option COINPUSHER_DEBUG_TOOLS: on in
// developer builds, off in the build ./play makes), and the object that holds the ones that live
// for the whole run: the log console, the debug text panel and the debug buttons.
namespace DebugTools {

#ifdef COINPUSHER_DEBUG_TOOLS
inline constexpr bool Built = true;
#else
inline constexpr bool Built = false;
#endif

inline constexpr const char* TemplateName = "DebugTools";

// Registers the template (a no-op without the tools); true when it exists.
bool RegisterTemplate();

}  // namespace DebugTools
