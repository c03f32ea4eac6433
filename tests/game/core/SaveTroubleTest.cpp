// A save that cannot be written: the player sees the progress it holds and is told why, on
// screen; the store and the reward buttons are off until writing works again; and a reward the
// save could not keep is not shown as given.
#include <gtest/gtest.h>

#include "engine/prefs/PrefStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/core/SaveNotice.h"
#include "game/menus/UpgradeUI.h"
#include "game/monetization/Purchaser.h"
#include "support/ScriptedServices.h"
#include "support/TestGame.h"

namespace {

using engine::SaveTrouble;

constexpr const char* kHubNotice = "Canvas/SaveNoticeSpot/SaveNotice/Plate";
constexpr const char* kStoreNotice = "Canvas/StorePanel/Frame/SaveNotice/Plate";
const char* const kPacks[] = {"Pack1", "Pack2", "Pack3", "Pack4", "Pack5"};

/// A player with 6420 gems on the hub, whose save the test can stop (and start) taking writes.
struct Hub {
    testsupport::TestGame game;
    testsupport::ScriptedAds* ads = nullptr;

    explicit Hub(SaveTrouble trouble) {
        EXPECT_TRUE(game.ok()) << game.error();
        auto scripted = std::make_unique<testsupport::ScriptedAds>();
        ads = scripted.get();
        game.engine().services().setAds(std::move(scripted));
        game.prefs().setInt("TotalGem", 6420);
        game.prefs().setInt("BaseDamageLevel", 7);
        store().setTrouble(trouble);
        game.start();
        game.seconds(2.1f);
        EXPECT_EQ(game.scene(), "Home");
    }
    engine::MemoryPrefStore& store() { return static_cast<engine::MemoryPrefStore&>(game.prefs()); }
    int gems() { return game.prefs().getInt("TotalGem", 20); }
    bool shown(const std::string& path) {
        engine::GameObject* o = game.find(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) {
        engine::GameObject* o = game.find(path);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "(none)";
    }
    bool interactable(const std::string& path) {
        engine::GameObject* o = game.find(path);
        auto* b = o ? o->getComponent<engine::Button>() : nullptr;
        return b && b->interactable;
    }
    bool packsOn() {
        bool on = true;
        for (const char* p : kPacks)
            on = interactable(std::string("Canvas/StorePanel/Frame/") + p + "/Buy") && on;
        return on;
    }
};

TEST(SaveTrouble, ThePlayerSeesTheirProgressAndWhyNothingIsSaved) {
    struct Case {
        SaveTrouble trouble;
        const char* reason;
    };
    const Case cases[] = {
        {SaveTrouble::ReadOnly, "The save folder is read-only."},
        {SaveTrouble::DiskFull, "The disk is full."},
        {SaveTrouble::InUse, "Another copy of the game has it open."},
        {SaveTrouble::NewerVersion, "A newer version of the game made it."},
        {SaveTrouble::WriteFailed, "The save cannot be written."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::toString(c.trouble));
        Hub hub(c.trouble);
        EXPECT_EQ(hub.text("Canvas/GemLabel/Value"), "6420");
        ASSERT_TRUE(hub.shown(kHubNotice));
        EXPECT_EQ(hub.text(std::string(kHubNotice) + "/Headline"), "Progress cannot be saved");
        EXPECT_EQ(hub.text(std::string(kHubNotice) + "/Detail"), c.reason);
        EXPECT_FALSE(hub.interactable("Canvas/VideoReward"));
        EXPECT_FALSE(hub.interactable("Canvas/InterReward"));

        ASSERT_TRUE(hub.game.click("Canvas/OpenStore"));
        hub.game.frames(1);
        EXPECT_FALSE(hub.packsOn());
        ASSERT_TRUE(hub.shown(kStoreNotice));
        EXPECT_EQ(hub.text(std::string(kStoreNotice) + "/Headline"), "The store is closed");
        EXPECT_EQ(hub.text(std::string(kStoreNotice) + "/Detail"), c.reason);
        EXPECT_FALSE(hub.shown("Canvas/StorePanel/Frame/Note")) << "the notice takes its place";
    }
}

TEST(SaveTrouble, NothingIsSoldOrBoughtUntilWritingWorksAgain) {
    Hub hub(SaveTrouble::DiskFull);
    hub.game.seconds(1);  // the store has answered
    // Pressed anyway (a script, a press in the same frame): the purchase fails before any
    // payment, and the upgrade takes nothing.
    game::Purchaser::Instance->Buy10Dollar();
    ASSERT_TRUE(hub.game.engine().services().pressButton("store.buy"));
    hub.game.frames(2);
    EXPECT_EQ(hub.gems(), 6420);
    EXPECT_TRUE(hub.game.prefs().pendingPurchases().empty());
    ASSERT_TRUE(hub.game.click("Canvas/OpenUpgrade"));
    hub.game.frames(1);
    EXPECT_FALSE(hub.interactable("Canvas/UpgradePanel/Frame/Damage/Buy"));
    hub.game.find("Canvas/UpgradePanel")->getComponent<game::UpgradeUI>()->UpgradeBaseDamage();
    EXPECT_EQ(hub.gems(), 6420);
    EXPECT_EQ(hub.game.prefs().getInt("BaseDamageLevel", 1), 7);

    // Room again: the notices go, the store and the rewards come back, the note returns.
    hub.store().setTrouble(SaveTrouble::None);
    hub.game.find("Canvas/UpgradePanel")->setActive(false);
    ASSERT_TRUE(hub.game.click("Canvas/OpenStore"));
    hub.game.frames(1);
    EXPECT_FALSE(hub.shown(kHubNotice));
    EXPECT_FALSE(hub.shown(kStoreNotice));
    EXPECT_TRUE(hub.shown("Canvas/StorePanel/Frame/Note"));
    EXPECT_TRUE(hub.packsOn());
    EXPECT_TRUE(hub.interactable("Canvas/VideoReward"));
}

TEST(SaveTrouble, ARewardTheSaveCannotKeepIsNotShownAsGiven) {
    Hub hub(SaveTrouble::None);
    hub.game.frames(1);
    ASSERT_TRUE(hub.game.click("Canvas/VideoReward"));
    hub.store().setTrouble(SaveTrouble::DiskFull);  // the disk fills while the video plays
    hub.ads->earn();
    hub.ads->closeVideo();
    hub.game.frames(1);
    EXPECT_EQ(hub.gems(), 6420);
    EXPECT_EQ(hub.text("Canvas/GemLabel/Value"), "6420");
    ASSERT_TRUE(hub.shown(kHubNotice));
    EXPECT_EQ(hub.text(std::string(kHubNotice) + "/Headline"), "Reward not given");
    EXPECT_EQ(hub.text(std::string(kHubNotice) + "/Detail"), "It could not be saved.");
    hub.game.seconds(4.5f);
    EXPECT_EQ(hub.text(std::string(kHubNotice) + "/Headline"), "Progress cannot be saved");
}

}  // namespace
