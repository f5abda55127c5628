#pragma once
// An on-screen text panel of the last 20 debug messages (the offers manager writes to it).
#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "services/debug/DebugTools.h"

enum class DebugPanelGroup { Offers = 0, AssetBundles = 1 };

class DebugPanel : public engine::Behaviour {
public:
    static constexpr size_t kMessages = 20;

    // Without a live panel nothing happens; the group does not filter.
    static void Print(const std::string& message, DebugPanelGroup) {
        // Builds without the tools have no panel, and carry none of its code.
        if constexpr (DebugTools::Built)
            if (DebugPanel* panel = instance_.Get()) panel->PrintText(message);
    }
    void PrintText(const std::string& message);
    // Every non-empty slot, oldest first, each followed by a line break.
    std::string Text() const;
    static DebugPanel* Instance() { return instance_.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Draw();
    std::array<std::string, kMessages> messages;
    int overlay_ = 0;
    inline static engine::Ref<DebugPanel> instance_;
};
