#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

/// The level title and the three panels that stop a battle (pause, win, lost), with the
/// buttons that leave it and the one-time rating reward. It only shows and hides them: the
/// battle controller opens them and stops or restarts time with its state.
class UIPlayController final : public engine::Component {
public:
    engine::Ref<engine::GameObject> mainUIObject;
    engine::Ref<engine::GameObject> pauseUIObject;
    engine::Ref<engine::GameObject> lostUIObject;
    engine::Ref<engine::GameObject> winUIObject;
    engine::Ref<engine::Text> txtTitleLevel;
    engine::Ref<engine::Text> txtGemLost;
    engine::Ref<engine::Text> txtGemWin;
    engine::Ref<engine::GameObject> btnRate;
    /// The win and lost panels' double-gem video buttons: offered while the battle has gems to
    /// double and has not doubled them yet.
    engine::Ref<engine::GameObject> btnDoubleGemWin;
    engine::Ref<engine::GameObject> btnDoubleGemLost;

    void SetTitleLevel(const std::string& s);
    void ShowPauseUI();
    void ClosePauseUI();
    void ShowLostUI();
    void ShowWinUI();
    void ShowMoneyEarnLost();
    void ShowMoneyEarnWin();
    void PlayAgain();
    void ReturnHome();
    void LoadLevelScene();
    void Load_Map();
    void RateGame();

    /// The store page of this application, as the rate button opens it.
    [[nodiscard]] static std::string StoreURL(const std::string& applicationId);

private:
    void requestInterstitial();
    void offerDoubleGem();
    /// The rating reward pays once per opened win panel, even if the button is pressed again.
    bool ratePaidThisPanel_ = false;
};

}  // namespace game
