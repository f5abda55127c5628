#pragma once
// The whole game booted on a fresh data folder as a headless run boots it, past the consent gate
// and the lobby, in its first room (entered by the first portal's play button).
#include <functional>

#include "support/EngineFixture.h"

class RoomFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    bool FramesUntil(const std::function<bool()>& done, int limit = 1200);
};
