#pragma once
// Scenes own their root objects. Besides the active scene there is the
// persistent scene (objects kept across loads) and the hidden asset scene,
// which holds templates: never active, never found, only copied.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    enum class Kind { Regular, Persistent, Assets };
    Scene(std::string name, Kind kind);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    Kind kind() const { return m_kind; }
    bool isLoaded() const { return m_loaded && m_kind != Kind::Assets; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(m_roots.size()); }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    std::string m_name;
    Kind m_kind;
    bool m_loaded = true;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Builders make a scene's objects; the scene is active while they run.
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Unloads the active scene (persistent objects stay) and builds `name`.
    // Called inside a frame, the switch happens at the end of that frame.
    static void LoadScene(const std::string& name);
    // Switches at the end of the next frame; isDone once built.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene* GetActiveScene();
    static Scene* PersistentScene();
    static Scene* AssetScene();
};

}  // namespace engine
