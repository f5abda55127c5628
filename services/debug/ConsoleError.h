#pragma once
// An overlay console of every log line of the run, toggled with left Ctrl and the backquote key.
// Its text keeps the newest lines up to a cap, so a long run cannot fill the memory.
#include <mutex>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Component.h"

class ConsoleError : public engine::Behaviour {
public:
    static constexpr const char* tilda = "`";
    static constexpr const char* LeftCtrl = "left ctrl";
    static constexpr size_t kMaxText = 64 * 1024;

    // The content's initial value, inverted once at start (shown while true).
    bool consoleishidden = true;

    void ShowHideConsole() { consoleishidden = !consoleishidden; }
    bool Shown() const { return consoleishidden; }
    // Any thread (log lines come from pool threads too).
    void HandleLog(const std::string& text, const std::string& stackTrace, engine::Log::Level type);
    std::string Output() const;

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void Append(std::string& text, const std::string& line);
    void Draw();
    mutable std::mutex mutex;
    std::string output;
    std::string stack;
    bool scrollToEnd = false;
    int listener_ = 0;
    int overlay_ = 0;
};
