#pragma once

namespace engine {

class Registry;

/// Registers the engine's own component types (sprites, camera, physics, animation, audio and
/// the UI widgets) with their designer fields and the operations that content may call.
void registerEngineTypes(Registry& registry);

}  // namespace engine
