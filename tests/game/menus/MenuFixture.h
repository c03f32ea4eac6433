#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/core/Names.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestGame.h"

namespace menutest {

/// The real game booted to the hub, with helpers to read and press what the menus show.
struct Menus : ::testing::Test {
    testsupport::TestGame game;

    void SetUp() override {
        ASSERT_TRUE(game.ok()) << game.error();
        game.start();
        game.seconds(2.1f);
        ASSERT_EQ(game.scene(), "Home");
    }
    void progress(engine::PrefKey key, int value) { game.prefs().setInt(key, value); }
    int pref(engine::PrefKey key, int fallback) { return game.prefs().getInt(key, fallback); }

    /// The hub's map button, then one frame for the world map to open.
    void openWorldMap() {
        ASSERT_TRUE(game.click("Canvas/MapButton"));
        game.frames(1);
        ASSERT_EQ(game.scene(), "Level");
    }
    /// The component on the object at path; a test failure (and nullptr) when either is missing.
    template <class T>
    T* get(const std::string& path) {
        engine::GameObject* o = game.find(path);
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) ADD_FAILURE() << "nothing to read at " << path;
        return c;
    }
    bool shown(const std::string& path) {
        engine::GameObject* o = game.find(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) {
        auto* t = get<engine::Text>(path);
        return t ? t->text : "";
    }
    bool textShown(const std::string& path) {
        auto* t = get<engine::Text>(path);
        return t && shown(path) && t->enabled();
    }
    bool interactable(const std::string& path) {
        auto* b = get<engine::Button>(path);
        return b && b->interactable;
    }
    std::string sprite(const std::string& path) {
        auto* i = get<engine::Image>(path);
        return i && i->sprite ? i->sprite.asset->name : "";
    }
    /// A tap where a player would tap: pointer down and up over the object's middle.
    void tap(const std::string& path) {
        engine::GameObject* o = game.find(path);
        ASSERT_NE(o, nullptr) << path;
        engine::Vec3 p = o->transform().position();
        engine::Vec2 px = game.engine().renderer().canvasToPixels({p.x, p.y});
        for (auto type :
             {engine::InputEvent::Type::PointerDown, engine::InputEvent::Type::PointerUp}) {
            engine::InputEvent e;
            e.type = type;
            e.position = px;
            game.engine().queueEvent(e);
            game.frames(1);
        }
    }
    void key(const char* name) {
        game.engine().queueEvent({engine::InputEvent::Type::KeyDown, name, 0, {}});
        game.frames(1);
        game.engine().queueEvent({engine::InputEvent::Type::KeyUp, name, 0, {}});
        game.frames(1);
    }
};

}  // namespace menutest
