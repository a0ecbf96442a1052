#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wb {

class AudioClip;
struct Prefab;
struct Sprite;

// Assets by name, searched in the asset roots in order (the committed assets, then what the build
// generates). Texts by path without extension, sprites and clips by name, prefabs by path.
class Resources {
public:
    explicit Resources(std::vector<std::filesystem::path> roots = {});

    void SetRoots(std::vector<std::filesystem::path> roots);
    const std::vector<std::filesystem::path>& roots() const { return roots_; }
    // The first existing file for a path relative to a root; nothing for a path that would leave the
    // roots ("..", or one from the top of the file system).
    std::optional<std::filesystem::path> Locate(const std::string& relative) const;

    // "boards/Animals_0" reads <root>/boards/Animals_0.txt; a bare name is also looked for one
    // folder down ("TRVInGameDictionary" finds words/TRVInGameDictionary.txt).
    static std::optional<std::string> LoadText(const std::string& path);
    static std::shared_ptr<const Prefab> LoadPrefab(const std::string& path);
    static std::shared_ptr<Sprite> LoadSprite(const std::string& name);
    // Null when no file has the name; a file that cannot be read logs its error once and gives a clip of
    // silence, so one damaged sound never keeps a scene from loading.
    static std::shared_ptr<AudioClip> LoadClip(const std::string& name);

    // Instance forms of the above, for code that holds the Resources object.
    std::optional<std::string> Text(const std::string& path);
    std::shared_ptr<const Prefab> PrefabAt(const std::string& path);
    std::shared_ptr<Sprite> SpriteNamed(const std::string& name);
    std::shared_ptr<AudioClip> ClipNamed(const std::string& name);
    // Forgets every cached prefab, sprite and clip that nothing else holds any more (the loading
    // relay's full collection between scenes); the next use loads it again. Returns how many went.
    static size_t UnloadUnusedAssets();
    // The pixel size of a picture file (an SVG's width and height or view box, a PNG's header), scaled
    // down to at most Sprite::MAX_SIZE_PX across; false when it cannot be read or tells no size.
    static bool PictureSize(const std::filesystem::path& file, float& widthPx, float& heightPx);
    // Where a named asset kind's loader looks: lets the audio layer plug in its WAV reader.
    void SetClipLoader(
        std::function<std::shared_ptr<AudioClip>(const std::filesystem::path&, const std::string&)> l) {
        clipLoader_ = std::move(l);
    }

private:
    std::vector<std::filesystem::path> roots_;
    std::map<std::string, std::shared_ptr<const Prefab>> prefabs_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::function<std::shared_ptr<AudioClip>(const std::filesystem::path&, const std::string&)> clipLoader_;
};

} // namespace wb
