#pragma once

#include <string>

namespace engine {

class Engine;

/// Presses and releases the button at the object path `path` as a tap that ends over it would:
/// its press, release and click bindings run at once. False, and nothing happens, when there is
/// no button there or it is hidden or not interactable. For tests, benchmarks and tools that walk
/// the screens.
bool click(Engine& engine, const std::string& path);

}  // namespace engine
