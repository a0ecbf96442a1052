/*
 * Finds assets by name under an ordered list of root folders and hands them out as texts, prefabs,
 * sprites and clips. Prefabs, sprites and clips take the same path: look in the cache, locate the
 * file, build the object, store it, so later calls share one instance. Texts are read from disk on
 * each call. Clips also need a loader to be set first; without one, an uncached clip is not found.
 * The static functions and the field codecs work on the Resources of the current Engine.
 */
#include "engine/Resources.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/FileBytes.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/SvgRoot.h"

#include <algorithm>

namespace wb {

namespace fs = std::filesystem;

namespace {

constexpr int SILENT_CLIP_RATE = 44100;

// Width and height are big-endian 32-bit numbers at bytes 16 and 20, hence the minimum of 24
// bytes. A zero in either makes the result false, but w and h have been written by then.
bool PngSize(const std::string& bytes, float& w, float& h) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return false;
    auto be32 = [&](size_t at) {
        // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended into
        // the higher bits.
        return (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
    };
    w = static_cast<float>(be32(16));
    h = static_cast<float>(be32(20));
    return w > 0 && h > 0;
}

// The size a picture file declares, scaled down to Sprite::MAX_SIZE_PX (keeping its shape) when it
// declares more: a size no screen shows would only ask the renderer for pictures it cannot make. False,
// with `why`, when the file tells no size.
bool DeclaredSize(const fs::path& file, float& w, float& h, std::string& why) {
    const auto bytes = ReadFileBytes(file);
    if (!bytes) {
        why = "it cannot be read";
        return false;
    }
    // Only the exact extension ".svg" goes to the SVG reader; a file with another extension is
    // taken as a PNG.
    if (file.extension() == ".svg") {
        if (!SvgRoot::ReadSize(*bytes, w, h, why))
            return false;
    } else if (!PngSize(*bytes, w, h)) {
        why = "its header gives no size";
        return false;
    }
    if (w > Sprite::MAX_SIZE_PX || h > Sprite::MAX_SIZE_PX) {
        Debug::LogWarning("Resources: ", file.string(), " declares ", w, "x", h, " px; drawn at most ",
                          Sprite::MAX_SIZE_PX, " px across");
        // The longer side decides the factor, so a picture twice the limit wide gets k = 0.5 on
        // both sides. The floor of 1 below keeps the short side of a very thin picture from
        // shrinking under one pixel.
        const float k = Sprite::MAX_SIZE_PX / std::max(w, h);
        w = std::max(1.0f, w * k);
        h = std::max(1.0f, h * k);
    }
    return true;
}

Resources& CurrentResources() {
    return Engine::Current().resources();
}

} // namespace

Resources::Resources(std::vector<fs::path> roots)
    : roots_(std::move(roots)) {}

// The caches are keyed by name alone, and a name may lead to another file under the new roots, so
// they are emptied. Assets still held elsewhere live on through their shared pointers.
void Resources::SetRoots(std::vector<fs::path> roots) {
    roots_ = std::move(roots);
    prefabs_.clear();
    sprites_.clear();
    clips_.clear();
}

// The test for ".." is on the plain text, so a name such as "a..b" is refused too. Earlier roots
// win when several hold the same file.
std::optional<fs::path> Resources::Locate(const std::string& relative) const {
    // Assets name files inside the roots: a way out of them ("..", or a path from the top) finds nothing.
    if (relative.empty() || relative.find("..") != std::string::npos || fs::path(relative).has_root_path())
        return std::nullopt;
    for (const fs::path& root : roots_) {
        std::error_code ec;
        const fs::path candidate = root / relative;
        // With an error code, a root that is missing or cannot be examined is passed over instead
        // of throwing.
        if (fs::is_regular_file(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

// Tries the path with ".txt" in the roots, then the path exactly as given, and last, for a name
// without a slash, the direct subfolders of each root. Nothing is cached.
std::optional<std::string> Resources::Text(const std::string& path) {
    if (auto file = Locate(path + ".txt"))
        return ReadFileBytes(*file);
    if (auto file = Locate(path))
        return ReadFileBytes(*file);
    if (path.find('/') == std::string::npos) {
        for (const fs::path& root : roots_) {
            std::error_code ec;
            // The order of the subfolders is unspecified, so a bare name should exist in only one
            // folder of a root. A root that cannot be opened gives an empty loop.
            for (const auto& dir : fs::directory_iterator(root, ec)) {
                if (!dir.is_directory())
                    continue;
                const fs::path candidate = dir.path() / (path + ".txt");
                if (fs::is_regular_file(candidate, ec))
                    return ReadFileBytes(candidate);
            }
        }
    }
    return std::nullopt;
}

// Only a prefab that parsed is cached. A missing or malformed one is looked for again, and logged
// again, on the next call.
std::shared_ptr<const Prefab> Resources::PrefabAt(const std::string& path) {
    if (auto it = prefabs_.find(path); it != prefabs_.end())
        return it->second;
    const auto file = Locate(path + ".json");
    if (!file) {
        Debug::LogError("Resources: no prefab \"", path, "\"");
        return nullptr;
    }
    auto prefab = std::make_shared<Prefab>();
    prefab->path = path;
    prefab->file = file->string();
    std::string error;
    if (!Value::ParseFile(prefab->file, prefab->data, error)) {
        Debug::LogError(error);
        return nullptr;
    }
    prefabs_[path] = prefab;
    return prefab;
}

std::shared_ptr<Sprite> Resources::SpriteNamed(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end())
        return it->second;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    // All roots are searched for the SVG before any is searched for the PNG, so an SVG in a later
    // root wins over a PNG in an earlier one.
    if (auto file = Locate("sprites/" + name + ".svg")) {
        sprite->file = *file;
    } else if (auto png = Locate("sprites/" + name + ".png")) {
        sprite->file = *png;
    } else {
        return nullptr;
    }
    float w = 0, h = 0;
    std::string why;
    // Without a readable size the sprite keeps the size it was constructed with. It is cached
    // either way, so the warning is not repeated while it stays cached.
    if (DeclaredSize(sprite->file, w, h, why)) {
        sprite->widthPx = w;
        sprite->heightPx = h;
    } else {
        Debug::LogWarning("Resources: sprite \"", name, "\" has no readable size (", why, "); drawn at ",
                          sprite->widthPx, " px");
    }
    sprites_[name] = sprite;
    return sprite;
}

size_t Resources::UnloadUnusedAssets() {
    Resources& r = CurrentResources();
    size_t dropped = 0;
    auto sweep = [&dropped](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            // A count of one means the cache holds the only reference. Erasing returns the next
            // entry, so the iterator moves on by hand only when the entry stays.
            if (it->second.use_count() == 1) {
                it = cache.erase(it);
                ++dropped;
            } else {
                ++it;
            }
        }
    };
    sweep(r.prefabs_);
    sweep(r.sprites_);
    sweep(r.clips_);
    return dropped;
}

// Works on local copies because the size reader may write its outputs before failing; the caller's
// values change only on success.
bool Resources::PictureSize(const fs::path& file, float& widthPx, float& heightPx) {
    float w = 0, h = 0;
    std::string why;
    if (!DeclaredSize(file, w, h, why))
        return false;
    widthPx = w;
    heightPx = h;
    return true;
}

// Null, when there is no file or no loader, is not cached, so a later call can still succeed.
std::shared_ptr<AudioClip> Resources::ClipNamed(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end())
        return it->second;
    const auto file = Locate("sounds/" + name + ".wav");
    if (!file || !clipLoader_)
        return nullptr;
    auto clip = clipLoader_(*file, name);
    if (!clip) {
        // The loader has said what is wrong with the file. One bad sound must not keep a scene from
        // loading: it plays as silence, and the error stays the only one.
        clip = AudioClip::FromSamples(name, {}, 1, SILENT_CLIP_RATE);
    }
    clips_[name] = clip;
    return clip;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    return CurrentResources().Text(path);
}
std::shared_ptr<const Prefab> Resources::LoadPrefab(const std::string& path) {
    return CurrentResources().PrefabAt(path);
}
std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& name) {
    return CurrentResources().SpriteNamed(name);
}
std::shared_ptr<AudioClip> Resources::LoadClip(const std::string& name) {
    return CurrentResources().ClipNamed(name);
}

// A null value is valid and clears the field, while a name that finds no sprite is an error and
// leaves the field null.
bool FieldCodec<std::shared_ptr<Sprite>>::Read(const Value& v, std::shared_ptr<Sprite>& out, LoadContext&,
                                               std::string& error) {
    if (v.isNull())
        return (out = nullptr), true;
    if (!v.isString())
        return (error = "expected a sprite name, got " + v.Describe()), false;
    out = Resources::LoadSprite(v.asString());
    if (!out)
        return (error = "names a missing sprite \"" + v.asString() + "\""), false;
    return true;
}

// Writes the name the sprite was loaded by, so reading it back finds the same cache entry; no
// sprite becomes a null value.
Value FieldCodec<std::shared_ptr<Sprite>>::Write(const std::shared_ptr<Sprite>& s) {
    return s ? Value(s->name) : Value();
}

// Follows the same rules as the sprite codec, with the prefab's path as the name.
bool FieldCodec<std::shared_ptr<const Prefab>>::Read(const Value& v, std::shared_ptr<const Prefab>& out,
                                                     LoadContext&, std::string& error) {
    if (v.isNull())
        return (out = nullptr), true;
    if (!v.isString())
        return (error = "expected a prefab path, got " + v.Describe()), false;
    out = Resources::LoadPrefab(v.asString());
    if (!out)
        return (error = "names a missing prefab \"" + v.asString() + "\""), false;
    return true;
}

// The path is the one given to PrefabAt, without root or extension, so the written data does not
// depend on where the assets lie.
Value FieldCodec<std::shared_ptr<const Prefab>>::Write(const std::shared_ptr<const Prefab>& p) {
    return p ? Value(p->path) : Value();
}

} // namespace wb
