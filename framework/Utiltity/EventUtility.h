#pragma once
// Raises a game event only when somebody listens. Handlers' exceptions pass through.
#include <utility>

#include "platform/engine/Event.h"

namespace Utiltity {

class EventUtility {
public:
    template <class... Args, class... Params>
    static void Rise(const engine::Event<Args...>& event, Params&&... params) {
        if (event.HasSubscribers()) event.Raise(std::forward<Params>(params)...);
    }
};

}  // namespace Utiltity
