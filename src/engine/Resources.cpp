#include "engine/Resources.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Sprite.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace wb {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The drawn size of an SVG: its width and height attributes, else its view box.
bool SvgSize(const std::string& text, float& w, float& h) {
    const size_t open = text.find("<svg");
    if (open == std::string::npos)
        return false;
    const size_t close = text.find('>', open);
    const std::string tag = text.substr(open, close == std::string::npos ? std::string::npos : close - open);
    auto attribute = [&](const char* name) -> std::optional<std::string> {
        const std::regex re(std::string("[\\s]") + name + "\\s*=\\s*\"([^\"]*)\"");
        std::smatch m;
        if (std::regex_search(tag, m, re))
            return m[1].str();
        return std::nullopt;
    };
    auto number = [](const std::string& s) {
        try {
            return std::stof(s);
        } catch (...) {
            return 0.0f;
        }
    };
    const auto width = attribute("width");
    const auto height = attribute("height");
    if (width && height && number(*width) > 0 && number(*height) > 0) {
        w = number(*width);
        h = number(*height);
        return true;
    }
    if (const auto box = attribute("viewBox")) {
        std::istringstream in(*box);
        float x = 0, y = 0;
        if (in >> x >> y >> w >> h && w > 0 && h > 0)
            return true;
    }
    return false;
}

bool PngSize(const std::string& bytes, float& w, float& h) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return false;
    auto be32 = [&](size_t at) {
        return (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
    };
    w = static_cast<float>(be32(16));
    h = static_cast<float>(be32(20));
    return w > 0 && h > 0;
}

Resources& Current() {
    return Engine::Current().resources();
}

} // namespace

Resources::Resources(std::vector<fs::path> roots)
    : roots_(std::move(roots)) {}

void Resources::SetRoots(std::vector<fs::path> roots) {
    roots_ = std::move(roots);
    prefabs_.clear();
    sprites_.clear();
    clips_.clear();
}

std::optional<fs::path> Resources::Locate(const std::string& relative) const {
    if (relative.empty() || relative.find("..") != std::string::npos)
        return std::nullopt;
    for (const fs::path& root : roots_) {
        std::error_code ec;
        const fs::path candidate = root / relative;
        if (fs::is_regular_file(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::Text(const std::string& path) {
    if (auto file = Locate(path + ".txt"))
        return ReadFile(*file);
    if (auto file = Locate(path))
        return ReadFile(*file);
    if (path.find('/') == std::string::npos) {
        for (const fs::path& root : roots_) {
            std::error_code ec;
            for (const auto& dir : fs::directory_iterator(root, ec)) {
                if (!dir.is_directory())
                    continue;
                const fs::path candidate = dir.path() / (path + ".txt");
                if (fs::is_regular_file(candidate, ec))
                    return ReadFile(candidate);
            }
        }
    }
    return std::nullopt;
}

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
    if (auto file = Locate("sprites/" + name + ".svg")) {
        sprite->file = *file;
    } else if (auto png = Locate("sprites/" + name + ".png")) {
        sprite->file = *png;
    } else {
        return nullptr;
    }
    if (!PictureSize(sprite->file, sprite->widthPx, sprite->heightPx)) {
        Debug::LogWarning("Resources: sprite \"", name, "\" has no readable size; drawn at 128 px");
    }
    sprites_[name] = sprite;
    return sprite;
}

size_t Resources::UnloadUnusedAssets() {
    Resources& r = Current();
    size_t dropped = 0;
    auto sweep = [&dropped](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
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

bool Resources::PictureSize(const fs::path& file, float& widthPx, float& heightPx) {
    const auto bytes = ReadFile(file);
    if (!bytes)
        return false;
    float w = 0, h = 0;
    const bool sized = file.extension() == ".svg" ? SvgSize(*bytes, w, h) : PngSize(*bytes, w, h);
    if (sized) {
        widthPx = w;
        heightPx = h;
    }
    return sized;
}

std::shared_ptr<AudioClip> Resources::ClipNamed(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end())
        return it->second;
    const auto file = Locate("sounds/" + name + ".wav");
    if (!file || !clipLoader_)
        return nullptr;
    auto clip = clipLoader_(*file, name);
    if (clip)
        clips_[name] = clip;
    return clip;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    return Current().Text(path);
}
std::shared_ptr<const Prefab> Resources::LoadPrefab(const std::string& path) {
    return Current().PrefabAt(path);
}
std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& name) {
    return Current().SpriteNamed(name);
}
std::shared_ptr<AudioClip> Resources::LoadClip(const std::string& name) {
    return Current().ClipNamed(name);
}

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

Value FieldCodec<std::shared_ptr<Sprite>>::Write(const std::shared_ptr<Sprite>& s) {
    return s ? Value(s->name) : Value();
}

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

Value FieldCodec<std::shared_ptr<const Prefab>>::Write(const std::shared_ptr<const Prefab>& p) {
    return p ? Value(p->path) : Value();
}

} // namespace wb
