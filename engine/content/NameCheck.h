#pragma once

#include <string>

namespace engine {

class Component;
class LoadContext;
struct TypeInfo;

/// Resolves the names a placed component's type (and its bases) declares against the content:
/// each animator parameter against the controller of the animator it is set on, each pool and
/// tag against settings.json's lists, each scene against the build order. Every name that does
/// not resolve is a content error at the component's place. Runs once the component's object and
/// links are complete.
void checkDeclaredNames(Component& component, const TypeInfo& type, LoadContext& ctx,
                        const std::string& where);

}  // namespace engine
