#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace wb {

// Textures by key, least recently used first out. The bound holds between frames: within one frame
// nothing drawn in that frame is evicted (its draw may still be queued, and throwing it out would only
// rasterise it again a few items later), so a frame that needs more than the bound gets it, and EndFrame
// trims the cache back.
class SdlTextureCache {
public:
    struct Entry {
        SDL_Texture* texture =
            nullptr; // owned; null for a load that failed (remembered so it is not retried)
        int width = 0, height = 0;
        std::uint64_t lastFrame = 0;
    };

    SdlTextureCache(std::size_t maxEntries, std::size_t maxBytes);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The entry for the key, marked as used this frame; null when there is none.
    const Entry* Find(const std::string& key);
    // Whether the key is in the cache, without marking it used.
    bool Contains(const std::string& key) const { return entries_.contains(key); }
    // Takes ownership of the texture (which may be null for a failed load) and returns its entry.
    const Entry* Insert(const std::string& key, SDL_Texture* texture, int width, int height);

    // Drops the entry when no frame has used it for `frames` frames; true when the key is not (or no
    // longer) in the cache.
    bool EvictIfIdle(const std::string& key, std::uint64_t frames);
    // Starts the next frame; trims what the last one left above the bound.
    void EndFrame();
    // Drops every entry that no frame has used for `frames` frames (0 keeps them all).
    void DropIdle(std::uint64_t frames);
    // Destroys every texture (the renderer is going, or lost them).
    void Clear();

    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }
    std::size_t maxEntries() const { return maxEntries_; }
    std::size_t maxBytes() const { return maxBytes_; }

private:
    struct Node {
        std::string key;
        Entry entry;
    };
    using List = std::list<Node>;

    void Trim();
    static std::size_t BytesOf(const Entry& e);

    std::size_t maxEntries_;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    List order_; // most recently used first
    std::unordered_map<std::string, List::iterator> entries_;
};

} // namespace wb
