/*
 * Keeps textures in a list ordered by use, with a map of iterators into it for lookup by key.
 * Entries pushed out by the budget, a reused key or remove only queue their texture, and
 * beginFrame destroys the queue once the frame that may have drawn them is over. dropIdle and
 * clear destroy at once, so no pending draw may still refer to what they take.
 */
#include "engine/backend/sdl/SdlTextureLru.h"

#include <SDL.h>

#include <iterator>

namespace engine {

uint64_t SdlTextureLru::nextSerial() {
    // Textures are made on the frame loop only.
    static uint64_t last = 0;
    // The first serial is 1, so the 0 of a default Item matches no made texture.
    return ++last;
}

SdlTextureLru::~SdlTextureLru() {
    clear();
}

const SdlTextureLru::Item* SdlTextureLru::find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // Splicing relinks the node without moving it, so the iterators in index_ stay valid.
    order_.splice(order_.begin(), order_, it->second);
    it->second->lastFrame = frame_;
    return &it->second->item;
}

const SdlTextureLru::Item& SdlTextureLru::insert(const std::string& key, SDL_Texture* texture,
                                                 int width, int height, bool opaque) {
    if (auto old = index_.find(key); old != index_.end()) erase(old->second);
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    order_.push_front(
        Entry{key, Item{texture, width, height, opaque, nextSerial()}, bytes, frame_});
    index_[key] = order_.begin();
    // Eviction stops at one entry, so a texture larger than the whole budget is still kept.
    bytes_ += bytes;
    while (bytes_ > budget_ && order_.size() > 1) erase(std::prev(order_.end()));
    return order_.front().item;
}

void SdlTextureLru::keepFor(const std::string& key, int frames) {
    // The future frame only delays dropIdle; the entry keeps its place in the order and can still
    // be evicted for the budget.
    if (auto it = index_.find(key); it != index_.end()) it->second->lastFrame = frame_ + frames;
}

void SdlTextureLru::remove(const std::string& key) {
    if (auto it = index_.find(key); it != index_.end()) erase(it->second);
}

void SdlTextureLru::beginFrame() {
    releaseDropped();
    ++frame_;
}

void SdlTextureLru::dropIdle(int frames, size_t minBytes) {
    // Least recently used last: stop at the first entry that was used lately.
    auto it = order_.end();
    while (it != order_.begin()) {
        const auto older = std::prev(it);
        // At frame 100 with frames 60, an entry last used at 40 may go, and one used at 41 ends
        // the walk.
        if (older->lastFrame > frame_ - frames) break;
        if (older->bytes < minBytes) {
            it = older;
            continue;
        }
        // Not drawn in this frame, so nothing still refers to it: destroy it now.
        SDL_Texture* texture = older->item.texture;
        erase(older);
        // erase has just queued this texture; left there, it would be destroyed a second time by
        // releaseDropped.
        if (texture && !dropped_.empty() && dropped_.back() == texture) dropped_.pop_back();
        if (texture) SDL_DestroyTexture(texture);
    }
}

void SdlTextureLru::releaseDropped() {
    for (SDL_Texture* t : dropped_) SDL_DestroyTexture(t);
    dropped_.clear();
}

void SdlTextureLru::clear() {
    releaseDropped();
    for (auto& e : order_) SDL_DestroyTexture(e.item.texture);
    order_.clear();
    index_.clear();
    bytes_ = 0;
}

void SdlTextureLru::erase(std::list<Entry>::iterator it) {
    if (it->item.texture) dropped_.push_back(it->item.texture);
    bytes_ -= it->bytes;
    // The key lives in the list node, so the map entry must go first.
    index_.erase(it->key);
    order_.erase(it);
}

}  // namespace engine
