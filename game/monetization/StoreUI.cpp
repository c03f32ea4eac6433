/*
 * Fills the gem store panel and hands purchases on to the Purchaser. Opening the panel refreshes
 * gems and prices through Purchaser's static lookups; the buy methods go through its instance and
 * do nothing while there is none.
 */
#include "game/monetization/StoreUI.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "game/monetization/Purchaser.h"

namespace game {

void StoreUI::OnEnable() {
    const std::string* ids[] = {&Purchaser::goi_Mua_2_Dollar, &Purchaser::goi_Mua_5_Dollar,
                                &Purchaser::goi_Mua_10_Dollar, &Purchaser::goi_Mua_20_Dollar,
                                &Purchaser::goi_Mua_50_Dollar};
    // The index ties a pack to its texts. Short lists and unset references are skipped, so three
    // gem texts fill just the first three packs.
    for (size_t i = 0; i < std::size(ids); ++i) {
        if (i < gemTexts.size())
            if (engine::Text* t = gemTexts[i].get())
                t->text = std::to_string(Purchaser::GemsOf(*ids[i]));
        // Without a product the old text stays until a later opening finds one.
        if (i < priceTexts.size())
            if (engine::Text* t = priceTexts[i].get())
                if (const engine::Product* p = Purchaser::ProductOf(*ids[i])) t->text = p->price;
    }
}

void StoreUI::Buy2Dollar() {
    if (Purchaser* p = Purchaser::Instance.get()) p->Buy2Dollar();
}
void StoreUI::Buy5Dollar() {
    if (Purchaser* p = Purchaser::Instance.get()) p->Buy5Dollar();
}
void StoreUI::Buy10Dollar() {
    if (Purchaser* p = Purchaser::Instance.get()) p->Buy10Dollar();
}
void StoreUI::Buy20Dollar() {
    if (Purchaser* p = Purchaser::Instance.get()) p->Buy20Dollar();
}
void StoreUI::Buy50Dollar() {
    if (Purchaser* p = Purchaser::Instance.get()) p->Buy50Dollar();
}
void StoreUI::Close() {
    gameObject().setActive(false);
}

}  // namespace game
