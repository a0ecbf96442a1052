/*
 * Keeps textures in a list ordered by last use, with a map from key to list node, so finding,
 * moving or removing an entry needs no walk along the list. Find and Insert stamp an entry with
 * the frame counter and put it at the front, while Trim and DropIdle take from the back. The byte
 * total has to follow each insertion and removal, since Trim compares it with the bound.
 */
#include "engine/sdl/SdlTextureCache.h"

#include <SDL.h>

namespace wb {

SdlTextureCache::SdlTextureCache(std::size_t maxEntries, std::size_t maxBytes)
    : maxEntries_(maxEntries)
    , maxBytes_(maxBytes) {}

SdlTextureCache::~SdlTextureCache() {
    Clear();
}

std::size_t SdlTextureCache::BytesOf(const Entry& e) {
    return static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height) * 4;
}

const SdlTextureCache::Entry* SdlTextureCache::Find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        return nullptr;
    }
    // splice relinks the node without copying it, so the iterator held in entries_ stays valid.
    order_.splice(order_.begin(), order_, it->second);
    it->second->entry.lastFrame = frame_;
    return &it->second->entry;
}

const SdlTextureCache::Entry* SdlTextureCache::Insert(const std::string& key, SDL_Texture* texture, int width,
                                                      int height) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        bytes_ -= BytesOf(it->second->entry);
        if (it->second->entry.texture) {
            SDL_DestroyTexture(it->second->entry.texture);
        }
        order_.erase(it->second);
        entries_.erase(it);
    }
    // A failed load counts as zero bytes but still takes up one of maxEntries_.
    Entry entry{texture, texture ? width : 0, texture ? height : 0, frame_};
    order_.push_front(Node{key, entry});
    entries_[key] = order_.begin();
    bytes_ += BytesOf(entry);
    Trim();
    // Trim stops at entries stamped with the current frame, so the new one survives even a bound
    // of zero.
    return &order_.front().entry;
}

void SdlTextureCache::Trim() {
    while (!order_.empty() && (entries_.size() > maxEntries_ || bytes_ > maxBytes_)) {
        Node& oldest = order_.back();
        if (oldest.entry.lastFrame == frame_) {
            return; // everything left was drawn this frame
        }
        bytes_ -= BytesOf(oldest.entry);
        if (oldest.entry.texture) {
            SDL_DestroyTexture(oldest.entry.texture);
        }
        // The key lives inside the node, so the map entry goes before pop_back destroys it.
        entries_.erase(oldest.key);
        order_.pop_back();
    }
}

bool SdlTextureCache::EvictIfIdle(const std::string& key, std::uint64_t frames) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        return true;
    }
    Entry& e = it->second->entry;
    // Last used in frame 10 with `frames` at 3, an entry stays through frame 12 and can go at 13.
    if (e.lastFrame + frames > frame_) {
        return false;
    }
    bytes_ -= BytesOf(e);
    if (e.texture) {
        SDL_DestroyTexture(e.texture);
    }
    order_.erase(it->second);
    entries_.erase(it);
    return true;
}

void SdlTextureCache::EndFrame() {
    // The counter moves first, so that Trim may evict what was drawn in the frame just ended.
    ++frame_;
    Trim();
}

void SdlTextureCache::DropIdle(std::uint64_t frames) {
    // Most recently used first, so the idle ones are at the back.
    while (frames > 0 && !order_.empty() && order_.back().entry.lastFrame + frames <= frame_) {
        Node& oldest = order_.back();
        bytes_ -= BytesOf(oldest.entry);
        if (oldest.entry.texture) {
            SDL_DestroyTexture(oldest.entry.texture);
        }
        entries_.erase(oldest.key);
        order_.pop_back();
    }
}

void SdlTextureCache::Clear() {
    for (Node& n : order_) {
        if (n.entry.texture) {
            SDL_DestroyTexture(n.entry.texture);
        }
    }
    order_.clear();
    entries_.clear();
    bytes_ = 0;
}

} // namespace wb
