/*
 * Instantiates the template named by path as a child of this object.
 */
#include "framework/ObjectCreator.h"

#include "framework/log/Logger.h"
#include "platform/engine/Templates.h"
#include "platform/ui/UITools.h"

engine::GameObject* ObjectCreator::Generate() {
    // Cleared first, so that after a failure Object() gives none and not the earlier copy.
    object.Reset();
    if (!engine::Templates::Exists(path)) {
        Logger::LogError("No object template " + path);
        return nullptr;
    }
    object = engine::UITools::AddChildFromTemplate(gameObject(), path);
    return object.Get();
}
