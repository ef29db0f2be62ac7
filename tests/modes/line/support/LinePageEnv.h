#pragma once
// A line mode's shipped page on the headless engine: the game's own assets and catalogue, the
// play window and the settlement, a level started as the level grid starts it. Pictures go to the
// build folder for a person to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/Messenger.h"
#include "levels/LevelsComponents.h"
#include "levels/catalogue/FunctionGates.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/types/Messages.h"
#include "rewards/RegisterRewards.h"
#include "tests/levels/LevelsTestSupport.h"

namespace linepage {

class LinePageEnv {
public:
    // registerMode: the mode's register function; the catalogue's env has emptied the list of modes.
    LinePageEnv(UIWindowType page, GameType type, void (*registerMode)()) : m_page(page), m_type(type) {
        registerMode();
        RegisterLevelsComponents();
        RegisterRewards();  // the page's hint wallet and the settlement's reward popup
        FunctionGates::Reset();
        EXPECT_EQ(env.LoadAndWait(), 1);
        EXPECT_EQ(catalogue.LoadAndWait(), 1);
        AudioManager::Instance()->LoadAudio();
    }
    ~LinePageEnv() { FunctionGates::Reset(); }

    LevelStyleManager& cat() { return catalogue.catalogue(); }

    // What the level grid does: the style chosen in normal play, then StartPlayLevel (15).
    void StartFromGrid(LevelStyle style, int level) {
        cat().gameType = m_type;
        cat().playType = PlayType::Normal;
        Messenger<LevelStyle>::Broadcast<MessageDefines::On_SelectLevelStyle>(style);
        Messenger<int>::Broadcast<MessageDefines::StartPlayLevel>(level);
        env.ui.Frame();
    }

    std::string Page(const std::string& child = "") const { return env.PathOf(m_page, child); }
    std::string Cell(int id) const { return Page("Board/" + std::to_string(id)); }
    bool Open(UIWindowType type) const { return env.manager->GetWindowIsOpen(type); }

    // One stroke through the centres of the cells, in order.
    void Drag(const std::vector<int>& cells) {
        std::vector<engine::Vector2> points;
        for (int id : cells) points.push_back(env.ui.CenterOf(Cell(id)));
        env.ui.Drag(points);
        env.ui.Frame();
    }

    // Draws the screen at half size into the build folder; answers its RGBA pixels.
    std::vector<uint8_t> Picture(const std::string& name) {
        using namespace engine::render;
        auto p = Painter::CreateOffscreen(kW, kH);
        p->Clear(engine::Color(0, 0, 0, 1));
        DrawUi(*p, Letterbox::Fit(kW, kH));
        p->Present();
        p->SavePng(std::string(GAME_BINARY_DIR) + "/" + name + ".png");
        return p->ReadPixels();
    }
    // The colour drawn at a point of the reference canvas.
    static std::array<int, 3> At(const std::vector<uint8_t>& px, engine::Vector2 ref) {
        const engine::Vector2 t = engine::render::Letterbox::Fit(kW, kH).ToTarget(ref);
        const size_t i = (static_cast<size_t>(t.y) * kW + static_cast<size_t>(t.x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }

    // Whether the beginner hint's hand is drawn with its fingertip at `ref`: its finger's skin shows
    // just below the point, whatever the press animation's scale.
    static bool HandAt(const std::vector<uint8_t>& px, engine::Vector2 ref) {
        return At(px, {ref.x, ref.y - 18}) == kHandSkin;
    }
    static constexpr std::array<int, 3> kHandSkin{255, 217, 179};

    static constexpr int kW = 540, kH = 960;
    levelstest::CatalogueEnv catalogue{""};
    uitest::WindowEnv& env = catalogue.env;
    fwtest::RecordedDeviceServices device;

private:
    UIWindowType m_page;
    GameType m_type;
};

}  // namespace linepage
