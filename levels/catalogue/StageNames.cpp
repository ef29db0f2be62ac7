/*
 * Gives a stage its display name in two steps: the game type picks a row of term indices, and the
 * 1-based position picks one of them. The term found is then translated through the languages
 * controller.
 */
#include "levels/catalogue/StageNames.h"

#include <array>
#include <span>

#include "framework/l10n/LanguagesController.h"
#include "levels/catalogue/LevelStyleManager.h"

namespace {

// The stage rows below refer to these terms by index, so inserting or reordering one renames
// stages in every row that uses a shifted index; new terms belong at the end.
constexpr std::array<const char*, 36> kTerms = {
    "Novice",        "5 Fever",       "Rainbow A",   "6 Fever",       "Ordinary A", "Secondary",
    "7 Fever",       "Premier",       "Diversity A", "High",          "Amateurish", "Expert",
    "Disturbance A", "Complicated A", "Impure A",    "Complicated B", "Ordinary B", "Rainbow B",
    "Disturbance B", "Proficient",    "Master",      "Quorvith A",    "Quorvith B", "Quorvith C",
    "Quorvith D",    "Fever",         "Ordinary",    "Primary",       "Diversity",  "Newbie",
    "Disturbance",   "Potential",     "Profession",  "Elite",         "King",       "Difficulty",
};

// Position 2 of this row holds 26, which is "Ordinary". Each index must stay below the size of
// kTerms, as the lookup does not check it.
constexpr int kLineStages[] = {0, 26, 27, 5, 7, 9, 10, 11, 19, 20};
constexpr int kFillStages[] = {0, 25, 29, 2, 26, 27, 5, 7, 12, 31, 28, 9, 10, 11, 19, 20, 32, 33, 34, 35};
constexpr int kRollingStages[] = {0, 27, 5, 7, 28, 9, 11, 19, 20};
constexpr int kFlodingStages[] = {0, 27, 5, 7, 9, 11, 19, 20};
constexpr int kSixFillStages[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                  13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
constexpr int kJigsawStages[] = {0, 25, 26, 27, 5, 7, 28, 9, 10, 11, 19, 20, 35};
constexpr int kEscapeStages[] = {0, 25, 26, 27, 5, 7, 28, 9, 10, 11, 19, 20};

// The spans view constants that live as long as the program, so returning them is sound. Other
// types get an empty span, which makes every position out of range.
std::span<const int> StagesOf(GameType gameType) {
    switch (gameType) {
        case GameType::LineGame:
        case GameType::OneLineGame:
            return kLineStages;
        case GameType::FillGame:
            return kFillStages;
        case GameType::RollingGame:
            return kRollingStages;
        case GameType::FlodingGame:
            return kFlodingStages;
        case GameType::SixFillGame:
            return kSixFillStages;
        case GameType::Jigsaw:
            return kJigsawStages;
        case GameType::EscapeGame:
        case GameType::RollBall:
            return kEscapeStages;
        default:
            return {};
    }
}

}  // namespace

std::string StageNames::StageTerm(GameType gameType, int position) {
    auto stages = StagesOf(gameType);
    // The fill row has 20 entries: position 20 gives "Difficulty", while 0 and 21 give an empty
    // string.
    if (position < 1 || position > static_cast<int>(stages.size())) return "";
    return kTerms[stages[position - 1]];
}

// Depends on the catalogue's game type at the moment of the call. An empty term is returned as it
// is, without asking for a translation.
std::string StageNames::GetStageTxt(int position) {
    const std::string term = StageTerm(LevelStyleManager::Instance()->gameType, position);
    return term.empty() ? "" : LanguagesController::Instance()->GetTermTranslation(term);
}
