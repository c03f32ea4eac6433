/*
 * Resolves a sorting layer name to the index kept in layerIndex_, on Awake and on each
 * setSortingLayer call.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Engine.h"
#include "engine/content/Content.h"

namespace engine {

void SpriteRenderer::setSortingLayer(const std::string& name) {
    sortingLayer = name;
    int i = engine().content().sortingLayerIndex(name);
    // An unknown name falls back to layer 0 here; check reports it as a content error.
    layerIndex_ = i < 0 ? 0 : i;
}

void SpriteRenderer::Awake() {
    setSortingLayer(sortingLayer);
}

void SpriteRenderer::check(SpriteRenderer& r, LoadContext& ctx, const std::string& where) {
    if (ctx.content().sortingLayerIndex(r.sortingLayer) < 0)
        ctx.error(where + "/sortingLayer",
                  "no sorting layer named \"" + r.sortingLayer + "\" in settings.json");
}

}  // namespace engine
