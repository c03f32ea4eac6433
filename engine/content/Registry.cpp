/*
 * Finds component types by name or C++ type and answers questions about them by walking the base
 * chain from the most derived type up.
 */
#include "engine/content/Registry.h"

#include <algorithm>

namespace engine {

// The derived type is searched first, so its field hides a base field of the same name.
const FieldInfo* TypeInfo::findField(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::findOp(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& o : t->ops)
            if (o.name == n) return &o;
    return nullptr;
}

bool TypeInfo::declaresNames() const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (!t->names.empty()) return true;
    return false;
}

// Compares addresses, not names; a type counts as its own kind, and null matches nothing.
bool TypeInfo::isA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

const TypeInfo* Registry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

// Matches the object's exact runtime type, so an unregistered subclass stays unbound and does not
// pick up its base's entry. A type already set is kept.
void Registry::bindType(Component& c) const {
    if (c.type_) return;
    auto it = byType_.find(std::type_index(typeid(c)));
    if (it != byType_.end()) c.type_ = it->second;
}

const OpInfo* Registry::findOp(const Component& c, const std::string& op) const {
    return c.typeInfo() ? c.typeInfo()->findOp(op) : nullptr;
}

bool Registry::call(Component& c, const std::string& op) const {
    const OpInfo* info = findOp(c, op);
    if (!info) return false;
    info->call(c);
    return true;
}

// Sorted because the hash map's own order is unspecified.
std::vector<std::string> Registry::typeNames() const {
    std::vector<std::string> out;
    for (auto& [n, t] : byName_) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
