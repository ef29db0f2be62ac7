#include "framework/ui/UIWindowType.h"

namespace {

struct NamedType {
    UIWindowType type;
    std::string_view name;
};

constexpr NamedType kTypes[] = {
    {UIWindowType::None, "None"},
    {UIWindowType::Home_Page, "Home_Page"},
    {UIWindowType::Setting_Page, "Setting_Page"},
    {UIWindowType::Mall_Page, "Mall_Page"},
    {UIWindowType::LevelStyle_Page, "LevelStyle_Page"},
    {UIWindowType::LevelIndex_Page, "LevelIndex_Page"},
    {UIWindowType::SquareBlock_Play_Page, "SquareBlock_Play_Page"},
    {UIWindowType::Settlement_Page, "Settlement_Page"},
    {UIWindowType::BackGround_Page, "BackGround_Page"},
    {UIWindowType::CashPanel_Page, "CashPanel_Page"},
    {UIWindowType::Gift_Page, "Gift_Page"},
    {UIWindowType::Reward_Page, "Reward_Page"},
    {UIWindowType::FillBlock_Play_Page, "FillBlock_Play_Page"},
    {UIWindowType::Discspinning_Page, "Discspinning_Page"},
    {UIWindowType::Lock_Page, "Lock_Page"},
    {UIWindowType::UnLockShop_Page, "UnLockShop_Page"},
    {UIWindowType::Loadingwait_Page, "Loadingwait_Page"},
    {UIWindowType::RateAppWindow, "RateAppWindow"},
    {UIWindowType::Sure_Page, "Sure_Page"},
    {UIWindowType::Language_Page, "Language_Page"},
    {UIWindowType::HitLine_Page, "HitLine_Page"},
    {UIWindowType::OneLine_Page, "OneLine_Page"},
    {UIWindowType::Sign_Page, "Sign_Page"},
    {UIWindowType::LastPlay_Page, "LastPlay_Page"},
    {UIWindowType::UnlockStage_Page, "UnlockStage_Page"},
    {UIWindowType::Achievement_Page, "Achievement_Page"},
    {UIWindowType::Rank_Page, "Rank_Page"},
    {UIWindowType::Guidance_Page, "Guidance_Page"},
    {UIWindowType::ActivityRank_Page, "ActivityRank_Page"},
    {UIWindowType::Email_Page, "Email_Page"},
    {UIWindowType::Tip_Page, "Tip_Page"},
    {UIWindowType::FlodingLevel_page, "FlodingLevel_page"},
    {UIWindowType::SixFill_Page, "SixFill_Page"},
    {UIWindowType::Jigsaw_Page, "Jigsaw_Page"},
    {UIWindowType::Escape_page, "Escape_page"},
    {UIWindowType::CashChallenge_Page, "CashChallenge_Page"},
    {UIWindowType::CashChallenge_Content_Page, "CashChallenge_Content_Page"},
    {UIWindowType::CollectionGame_Page, "CollectionGame_Page"},
    {UIWindowType::CashChallenge_Email_Page, "CashChallenge_Email_Page"},
    {UIWindowType::Input_Page, "Input_Page"},
    {UIWindowType::RollBall_Page, "RollBall_Page"},
    {UIWindowType::GM_Page, "GM_Page"},
};

struct NamedStyle {
    UIWindowStyle style;
    std::string_view name;
};

constexpr NamedStyle kStyles[] = {
    {UIWindowStyle::NormalWindow, "NormalWindow"},
    {UIWindowStyle::PopUpWindow, "PopUpWindow"},
    {UIWindowStyle::AlwaysFrontWindow, "AlwaysFrontWindow"},
    {UIWindowStyle::AlwaysLastWindow, "AlwaysLastWindow"},
};

}  // namespace

std::string ToString(UIWindowType type) {
    for (const auto& t : kTypes)
        if (t.type == type) return std::string(t.name);
    return std::to_string(static_cast<int>(type));
}

std::string ToString(UIWindowStyle style) {
    for (const auto& s : kStyles)
        if (s.style == style) return std::string(s.name);
    return std::to_string(static_cast<int>(style));
}

std::optional<UIWindowType> ParseUIWindowType(std::string_view name) {
    for (const auto& t : kTypes)
        if (t.name == name) return t.type;
    return std::nullopt;
}

std::optional<UIWindowStyle> ParseUIWindowStyle(std::string_view name) {
    for (const auto& s : kStyles)
        if (s.name == name) return s.style;
    return std::nullopt;
}

bool IsKnownWindowType(int value) {
    for (const auto& t : kTypes)
        if (t.type != UIWindowType::None && static_cast<int>(t.type) == value) return true;
    return false;
}
