/*
 * Gives the grouped log calls their tags: Logger prints the passed text between brackets, so
 * BILLING puts [BILLING] before the message, and the spelling here is what appears in the log.
 */
#pragma once
// Names of the log groups; each member's value is its own name.
#include <string>

namespace LoggerGroups {
// Built as a std::string at run time, unlike the compile-time pointers below, so it can't stand in
// a constant expression.
inline const std::string ANALYTIC = "ANALYTIC";
inline constexpr const char* PLAY_FAB = "PLAY_FAB";
inline constexpr const char* AD_PLUGINS = "AD_PLUGINS";
inline constexpr const char* ADVERTIZER = "ADVERTIZER";
inline constexpr const char* ASSET_BUNDLES = "ASSET_BUNDLES";
inline constexpr const char* BILLING = "BILLING";
inline constexpr const char* DATABASE = "DATABASE";
inline constexpr const char* GA_HANDLER = "GA_HANDLER";
inline constexpr const char* IMAGE_LOADER = "IMAGE_LOADER";
inline constexpr const char* LOADER = "LOADER";
inline constexpr const char* NOTIFICATIONS = "NOTIFICATIONS";
inline constexpr const char* OFFERS_MANAGER = "OFFERS_MANAGER";
inline constexpr const char* OFFERS_PROVIDER = "OFFERS_PROVIDER";
inline constexpr const char* POPUPS_MANAGER = "POPUPS_MANAGER";
inline constexpr const char* SCENES = "SCENES";
inline constexpr const char* TAP_JOY = "TAP_JOY";
// Same text as Logger's default debugGroup and LoggerConfiguration::UNGROUPED_DEBUG_GROUP; the
// three are separate literals, so change them together.
inline constexpr const char* UNGROUPED = "UNGROUPED";
inline constexpr const char* HYBRID = "HYBRID";
inline constexpr const char* THRONGLE = "THRONGLE";
inline constexpr const char* AUDIO = "AUDIO";
inline constexpr const char* Rulecore = "Rulecore";
inline constexpr const char* UI = "UI";
inline constexpr const char* Pusher = "Pusher";
inline constexpr const char* Feature = "Feature";
inline constexpr const char* XP = "XP";
}  // namespace LoggerGroups
