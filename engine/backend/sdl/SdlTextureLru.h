#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Texture;

namespace engine {

/// Textures by key, least recently used dropped first once their pixels exceed a byte budget.
/// A dropped texture is destroyed at the next beginFrame, not at once: the frame being drawn (and
/// its screenshot) may still use it.
class SdlTextureLru {
public:
    struct Item {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;  ///< every pixel fully covered: may be drawn without blending
        /// Unique to this texture among every texture made in the process: a destroyed texture's
        /// address may come back for another picture, its serial never does.
        uint64_t serial = 0;
    };
    /// A serial for a texture made outside a cache.
    [[nodiscard]] static uint64_t nextSerial();

    explicit SdlTextureLru(size_t budgetBytes) : budget_(budgetBytes) {}
    ~SdlTextureLru();
    SdlTextureLru(const SdlTextureLru&) = delete;
    SdlTextureLru& operator=(const SdlTextureLru&) = delete;

    /// Marks the entry as just used. The pointer stays valid until the next insert or clear.
    [[nodiscard]] const Item* find(const std::string& key);
    /// Takes ownership of texture; evicts older entries (never this one) to stay in budget.
    const Item& insert(const std::string& key, SDL_Texture* texture, int width, int height,
                       bool opaque = false);
    /// Counts the entry as used for the next `frames` frames too: made ahead for a screen about to
    /// show, it must not go as idle before that screen draws it.
    void keepFor(const std::string& key, int frames);
    /// Destroys the entry's texture, if there is one.
    void remove(const std::string& key);
    /// Destroys the textures dropped during the last frame and starts counting a new one.
    void beginFrame();
    /// Destroys entries of at least minBytes that were not used in the last `frames` frames
    /// (at least 1, so never one drawn in the frame being drawn).
    void dropIdle(int frames, size_t minBytes);
    /// Destroys every texture (renderer reset, shutdown).
    void clear();

    [[nodiscard]] size_t bytes() const { return bytes_; }
    [[nodiscard]] size_t size() const { return order_.size(); }

private:
    struct Entry {
        std::string key;
        Item item;
        size_t bytes = 0;
        long lastFrame = 0;
    };
    void releaseDropped();
    void erase(std::list<Entry>::iterator it);

    size_t budget_;
    size_t bytes_ = 0;
    long frame_ = 0;
    std::list<Entry> order_;  // front is the most recently used
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::vector<SDL_Texture*> dropped_;
};

}  // namespace engine
