#include "game/monetization/MonetizationTypes.h"

#include "engine/content/Registry.h"
#include "game/monetization/AdsController.h"
#include "game/monetization/ButtonRewardDiamondCodec.h"
#include "game/monetization/Purchaser.h"
#include "game/monetization/StoreUI.h"

namespace game {

void registerMonetizationTypes(engine::Registry& r) {
    // Both wake with the other managers of the boot scene, before any screen asks for them.
    r.add<AdsController>("AdsController").executionOrder(-80);
    r.add<Purchaser>("Purchaser").executionOrder(-80);
    r.add<ButtonRewardDiamond>("ButtonRewardDiamond")
        // "type" names the component in content, so the field goes by "rewardType" there.
        .field("rewardType", &ButtonRewardDiamond::type)
        .op("OnShowVideo", &ButtonRewardDiamond::OnShowVideo)
        .op("OnShowVideoX2", &ButtonRewardDiamond::OnShowVideoX2)
        .op("OnShowInter", &ButtonRewardDiamond::OnShowInter)
        .op("OnShowOffWall", &ButtonRewardDiamond::OnShowOffWall);
    r.add<StoreUI>("StoreUI")
        .field("gemTexts", &StoreUI::gemTexts)
        .field("priceTexts", &StoreUI::priceTexts)
        .op("Buy2Dollar", &StoreUI::Buy2Dollar)
        .op("Buy5Dollar", &StoreUI::Buy5Dollar)
        .op("Buy10Dollar", &StoreUI::Buy10Dollar)
        .op("Buy20Dollar", &StoreUI::Buy20Dollar)
        .op("Buy50Dollar", &StoreUI::Buy50Dollar)
        .op("Close", &StoreUI::Close);
}

}  // namespace game
