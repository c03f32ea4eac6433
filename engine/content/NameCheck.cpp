/*
 * Checks that the names a component type declares in code exist in the loaded content.
 * checkDeclaredNames walks the type and its bases, handing parameter lists to checkParameters and
 * asking Content about pools, tags and scenes. Problems go to the LoadContext and do not stop the
 * walk, so one pass reports them together. Links must already be resolved, because linked
 * animators are read from the live component.
 */
#include "engine/content/NameCheck.h"

#include "engine/anim/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Also serves as the animator callback that setsIf stores, which is why it returns a plain
// Component pointer.
Component* ownAnimator(Component& c) {
    return c.gameObject().getComponent<Animator>();
}

namespace {

std::string inQuotes(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

/// `onWhat` names the animator for the message ("its object's Animator", "the Animator hit_Ani
/// links to").
void checkParameters(const Component* target, const std::vector<AnimParam>& parameters,
                     const TypeInfo& type, const std::string& onWhat, LoadContext& ctx,
                     const std::string& where) {
    // A type that sets no parameters needs no Animator, so its absence must not be reported.
    if (parameters.empty()) return;
    const auto* animator = dynamic_cast<const Animator*>(target);
    // Without a controller there is nothing to look names up in, so one error quoting the first
    // parameter stands for the whole list. A null target fails the cast and lands here too.
    if (!animator || !animator->controller) {
        ctx.error(where, type.name + " sets parameters (" + inQuotes(parameters.front().view()) +
                             ", ...) on " + onWhat + ", but there is " +
                             (animator ? "no controller on it" : "no Animator"));
        return;
    }
    const AnimatorController& controller = *animator->controller.controller;
    for (const AnimParam& p : parameters)
        if (controller.parameterIndex(p.view()) < 0)
            ctx.error(where, type.name + " sets animator parameter " + inQuotes(p.view()) + " on " +
                                 onWhat + ", which controller " + inQuotes(controller.name) +
                                 " does not have");
}

}  // namespace

void checkDeclaredNames(Component& component, const TypeInfo& type, LoadContext& ctx,
                        const std::string& where) {
    const Content& content = ctx.content();
    // Names are declared on the type that uses them, so the bases are walked as well; messages
    // still name the placed type.
    for (const TypeInfo* t = &type; t; t = t->base) {
        const DeclaredNames& n = t->names;
        checkParameters(ownAnimator(component), n.parameters, type, "its object's Animator", ctx,
                        where);
        // An empty link or a cleared flag makes applies false. Without that test, an optional link
        // left empty would be reported as a missing Animator.
        for (const auto& linked : n.linkedParameters)
            if (linked.applies(component))
                checkParameters(linked.animator(component), linked.parameters, type,
                                linked.animatorName, ctx, where + "/" + linked.field);
        for (const PoolName& p : n.pools)
            if (!content.hasPool(p.view()))
                ctx.error(where, type.name + " uses pool " + inQuotes(p.view()) +
                                     ", which is not listed under \"pools\" in settings.json");
        for (const Tag& tag : n.tags)
            if (!content.hasTag(tag.view()))
                ctx.error(where, type.name + " looks for tag " + inQuotes(tag.view()) +
                                     ", which is not listed under \"tags\" in settings.json");
        for (const SceneName& s : n.scenes)
            if (!content.hasScene(s.view()))
                ctx.error(where, type.name + " loads scene " + inQuotes(s.view()) +
                                     ", which is not in the build order");
    }
}

}  // namespace engine
