/*
 * Begins an asynchronous load of the scene at index 1 when started.
 */
#include "framework/startup/PreStart.h"

#include "platform/engine/SceneManager.h"

void PreStart::Start() { engine::SceneManager::LoadSceneAsync(NextSceneIndex); }
