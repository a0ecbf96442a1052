#pragma once

#include <memory>
#include <string>
#include <vector>

namespace wb {

class GameObject;
void DontDestroyOnLoad(GameObject* object);

// The objects of one loaded scene. Owns them; roots are kept in order.
class Scene {
public:
    explicit Scene(std::string name, int number = -1);
    ~Scene();

    const std::string& name() const { return name_; }
    // For a scene of a family ("Level7" from Level.json) its number, else -1.
    int number() const { return number_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return owned_.size(); }
    // A root by name, or a path "Root/Child/Grandchild"; inactive objects included.
    GameObject* FindPath(const std::string& path) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class SceneBuilder;
    friend class Engine;
    friend void DontDestroyOnLoad(GameObject* object);

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void AddRoot(GameObject* object, int index = -1);
    void RemoveRoot(GameObject* object);
    void EraseDoomed();

    std::string name_;
    int number_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> roots_;
};

} // namespace wb
