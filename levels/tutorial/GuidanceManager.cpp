/*
 * Decides whether a level grants a one-time tool gift, shows the tutorial panel and reward popup
 * for it, and records that it was given. bGiveGuidanceTool leaves the gift's preference key in a
 * member, and SaveSpecificLevelGiveTool later writes that key, so the check must come first and no
 * other level may be checked in between. Showing the windows records nothing by itself.
 */
#include "levels/tutorial/GuidanceManager.h"

#include <charconv>
#include <string_view>

#include "backend/sync/ServerGameData.h"
#include "engine/core/EnumTable.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/ui/BaseUIWindow.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/tutorial/GuidanceUIPanel.h"

using engine::PlayerPrefs;

namespace {

// A piece of a server list as a level number; anything else (blank, text, out of range) is none.
bool PieceIs(std::string_view piece, int level) {
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece has to be digits: " 12 " matches level 12 after trimming, while "12a" stops
    // at the letter and is rejected.
    return ec == std::errc{} && end == piece.data() + piece.size() && value == level;
}

}  // namespace

void GuidanceManager::OnEnable() {
    Messenger<int>::AddListener<MessageDefines::StartPlayLevel>(
        this, &GuidanceManager::CheckFirstStartGameSendTool);
}

void GuidanceManager::OnDisable() {
    StopListening<MessageDefines::StartPlayLevel, int>(this, &GuidanceManager::CheckFirstStartGameSendTool);
}

void GuidanceManager::CheckFirstStartGameSendTool(int) {}

bool GuidanceManager::bGiveGuidanceTool(int level) {
    // Drops the key of an earlier check, so a false answer from the early returns leaves nothing
    // for the save step to write.
    FirstEnterSpecificLevelGiveTool.clear();
    const LevelStyleManager& catalogue = *LevelStyleManager::Instance();
    const Game_Data& data = tarvolen::ServerGameData::Instance()->data();
    std::string_view list;
    LevelStyle firstStyle = LevelStyle::None;
    switch (catalogue.gameType) {
        case GameType::LineGame:
            list = data.LineGame;
            firstStyle = static_cast<LevelStyle>(1);
            break;
        case GameType::FillGame:
            list = data.FillGame;
            firstStyle = static_cast<LevelStyle>(101);
            break;
        case GameType::OneLineGame:
            list = data.OneLineGame;
            firstStyle = static_cast<LevelStyle>(301);
            break;
        default:
            return false;
    }
    // Gifts belong only to the first style of each game type; the same level number in another
    // style gets none.
    if (catalogue.GetCurrentLevelStyle() != firstStyle) return false;
    const std::string typeName(engine::EnumName(kGameTypeTable, catalogue.gameType));
    // Walks the '#'-separated list piece by piece. For "5#12#20" and level 12, "5" fails and is
    // cut off with its '#', then "12" matches and ends the search. An empty list yields one empty
    // piece, which matches nothing.
    while (true) {
        const size_t hash = list.find('#');
        const std::string_view piece = list.substr(0, hash);
        if (PieceIs(piece, level)) {
            FirstEnterSpecificLevelGiveTool = LEVEL_REWARD + typeName + "_" + std::to_string(level);
            // The key's presence alone marks the gift as given. The member stays filled even when
            // the answer is false for that reason.
            return !PlayerPrefs::HasKey(FirstEnterSpecificLevelGiveTool);
        }
        if (hash == std::string_view::npos) return false;
        list.remove_prefix(hash + 1);
    }
}

void GuidanceManager::ShowGiveToolGiftPage(float fYield) {
    StartCoroutine(YieldGiftPage(fYield));
}

engine::Task GuidanceManager::YieldGiftPage(float fYield) {
    co_await engine::Seconds(fYield);
    // The panel's callback can run long after this coroutine has ended, so it holds a Ref and
    // tests it before calling back, in case the manager is gone by then.
    engine::Ref<GuidanceManager> self(this);
    if (auto* panel = UIManager::Instance()->ShowWindow<GuidanceUIPanel>(UIWindowType::Guidance_Page))
        panel->ShowGuidance(5, nullptr, {}, [self] {
            if (self) self->ShowRewardPangeWindow();
        });
}

void GuidanceManager::ShowRewardPangeWindow() {
    BaseUIWindow* popup = UIManager::Instance()->ShowWindow(UIWindowType::Reward_Page);
    if (!popup) return;
    // Passes the literal text, not the preference key held in the member of the same name.
    popup->HandleShow("FirstEnterSpecificLevelGiveTool");
    popup->HandleShow("hit_1");
}

void GuidanceManager::SaveSpecificLevelGiveTool() {
    if (!FirstEnterSpecificLevelGiveTool.empty()) {
        PlayerPrefs::SetString(FirstEnterSpecificLevelGiveTool, "1");
        PlayerPrefs::Save();
    }
    // Emptied after saving, so a repeated call writes nothing until another check fills it.
    FirstEnterSpecificLevelGiveTool.clear();
}
