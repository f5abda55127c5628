#pragma once
// One load of one bundle. Disposing stops the load if it still runs and releases its request.
#include <memory>
#include <string>

#include "platform/engine/Routine.h"

namespace engine {
class AssetBundle;
class Texture;
}  // namespace engine

class ILoader {
public:
    virtual ~ILoader() = default;

    // The loaded bundle, or none.
    virtual std::shared_ptr<engine::AssetBundle> AssetBundle() const = 0;
    // Empty while running and after success.
    virtual std::string Error() const = 0;
    // The address read (for a shipped bundle, its local path).
    virtual std::string Url() const = 0;
    // True once the load has ended, well or not.
    virtual bool IsDone() const = 0;
    // 0 to 1.
    virtual float Progress() const = 0;
    // An image result; bundle loaders have none.
    virtual std::shared_ptr<engine::Texture> Texture() const = 0;
    // Starts the load as a routine; a waiting routine can await the handle.
    virtual engine::RoutineHandle Load() = 0;
    virtual void Dispose() = 0;
};
