/*
 * Holds process-wide application state in static members, with no instance to create. Most calls
 * just read or store a value; pause and focus changes also notify the engine.
 */
#pragma once
// The application as the game sees it: quitting, pause and focus, frame-rate target, identity.
#include <string>

namespace engine {

class Application {
public:
    // Only raises a flag and returns, so the caller's code goes on running; IsQuitting reports the
    // request.
    static void Quit();
    static bool IsQuitting() { return quitRequested_; }
    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static bool IsPlaying() { return true; }
    static bool IsHeadless() { return headless_; }
    static void SetHeadless(bool headless) { headless_ = headless; }
    static bool IsFocused() { return focused_; }
    static bool IsPaused() { return paused_; }
    // Returned by value, so a caller's copy is unaffected by a later SetVersion.
    static std::string Version() { return version_; }
    static void SetVersion(std::string v) { version_ = std::move(v); }
    static std::string Identifier() { return identifier_; }
    static void SetIdentifier(std::string v) { identifier_ = std::move(v); }
    static std::string ProductName() { return productName_; }
    static std::string Platform() { return "Linux"; }
    static std::string PersistentDataPath();
    static std::string StreamingAssetsPath();
    // Screen sleep: the phone's "never sleep" (-1) or the system setting (-2).
    static int SleepTimeout() { return sleepTimeout_; }
    // Stores the number as given, with no range check.
    static void SetSleepTimeout(int v) { sleepTimeout_ = v; }

    // Called by the runner; behaviours get OnApplicationPause / OnApplicationFocus.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
    static void ResetForTests();

private:
    // ResetForTests repeats the starting values of the quit, focus, pause, frame-rate and sleep
    // fields, so a default changed here must be changed there too.
    inline static bool quitRequested_ = false;
    inline static bool headless_ = false;
    inline static bool focused_ = true;
    inline static bool paused_ = false;
    inline static int targetFrameRate_ = -1;
    // Equal to SleepTimeout::SystemSetting, which is declared only after the class.
    inline static int sleepTimeout_ = -2;
    inline static std::string version_ = "1.0";
    inline static std::string identifier_ = "com.tollgrove.coinpusher";
    inline static std::string productName_ = "Coin Pusher";
};

namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

}  // namespace engine
