#pragma once
// Scenes registered by build index and name; loading replaces the current scene over a few frames.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Event.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

struct Scene {
    int handle = 0;        // unique per load
    int buildIndex = -1;
    std::string name;
    bool isLoaded = false;
    bool IsValid() const { return handle != 0; }
    bool operator==(const Scene& o) const { return handle == o.handle; }
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    // Registers a scene; its builder makes the scene's objects when it loads.
    static void Register(int buildIndex, const std::string& name, Builder builder);
    // A scene that comes with a loaded asset bundle: known by name only, never in the build
    // settings. Refused (false) when a build scene has that name; another bundle's scene of that
    // name is replaced.
    static bool RegisterBundleScene(const std::string& name, Builder builder);
    // Forgets a bundle scene (a build scene of that name is left alone).
    static void UnregisterBundleScene(const std::string& name);
    static bool Exists(const std::string& name);
    static bool Exists(int buildIndex);
    static int SceneCountInBuildSettings();
    static std::string NameOfBuildIndex(int buildIndex);

    // Loads over a few frames; progress rises to 0.9, then the scene activates when allowed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at the end of the current frame.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static Scene GetActiveScene();
    static std::vector<Scene> LoadedScenes();

    // Raised after a loaded scene's builder ran.
    inline static Event<Scene, LoadSceneMode> sceneLoaded;
    inline static Event<Scene> sceneUnloaded;

    // Frames a load takes before activation (content may make loads slower or faster).
    static void SetLoadFrames(int frames);

    // Driven by the engine.
    static void Tick();
    static void Reset();
};

}  // namespace engine
