#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/PixelRect.h"

namespace engine {

/// One drawing step of a frame, as far as which pixels it touches.
struct FrameStep {
    PixelRect reach;      ///< every pixel it may change (within its clip)
    PixelRect covers;     ///< pixels it surely replaces whole (opaque); empty for blended steps
    bool hidden = false;  ///< set by hideCovered
};

/// Marks the steps whose whole reach the opaque steps after them cover: drawing them changes no
/// pixel of the finished frame (a clear under a full-screen backdrop). Only the maxCover largest
/// of those opaque steps are kept in mind, from the last step back.
void hideCovered(std::vector<FrameStep>& steps, size_t maxCover = 12);

/// Where frame next differs from frame shown, drawn over it: the reach of each step of either
/// that is not paired, in order, with an equal step of the other (same(i, j): step i of shown
/// draws exactly as step j of next). A pixel outside every such reach is drawn by the same
/// steps in the same order in both frames, so it is the same. nullopt when the frames differ so
/// much that pairing their steps would take more than maxCells comparisons.
[[nodiscard]] std::optional<std::vector<PixelRect>> changedParts(
    const std::vector<FrameStep>& shown, const std::vector<FrameStep>& next,
    const std::function<bool(size_t, size_t)>& same, size_t maxCells = 250000);

}  // namespace engine
