#pragma once
// The fill-level solver as an authoring tool: reads a file of fill level lines, finds each
// level's first covering path (fill::Solve) and writes the levels back with it as their answer
// to "<data folder>/LevelGenerator/LineGame_Answer/Answer/<name>.txt". The game never reads that
// folder; the lines are level lines whose answer the fill hint reveals.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "modes/line/fill/rules/FillLevelModel.h"
#include "modes/line/fill/rules/FillSolver.h"

class OneLineLevelGenerate {
public:
    static constexpr const char* kAnswerFolder = "LevelGenerator/LineGame_Answer/Answer";

    // Progress lines go to `out`; the lines about unreadable or unsolved levels to `err`.
    OneLineLevelGenerate(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

    int64_t tryCount = fill::kTryCount;
    std::vector<fill::FillLevelModel> model_list;

    // The levels of the text; an answer field is dropped, a line that is no level ends the read.
    void LoadLevelText(std::string_view text);
    // Solves every level of model_list in order and returns the output text.
    std::string Generate();
    // The search for one level: its answer, also set on the record, or nothing.
    std::optional<std::vector<int>> GenerateAnswer(fill::FillLevelModel& model);

    // Whether every line was read and every level got an answer by the last runs.
    bool AllRead() const { return m_allRead; }
    bool AllSolved() const { return m_allSolved; }
    // Where and why the last read stopped: "line N (level L): why"; empty when all was read.
    const std::string& ReadError() const { return m_readError; }

    // A base name for the output: not empty, no "/" or "\", no "..", so it stays in the folder.
    static bool IsBaseName(std::string_view name);
    // Writes the text to the answer folder under `dataFolder` (which must exist), replacing
    // only the file of that name. False, with a line on `err`, when it cannot.
    bool WriteAnswerFile(const std::filesystem::path& dataFolder, const std::string& name,
                         const std::string& text);

private:
    std::ostream& m_out;
    std::ostream& m_err;
    bool m_allRead = true;
    bool m_allSolved = true;
    std::string m_readError;
};

// The command line: INPUT NAME [--data DIR] (default: the current folder). Returns the exit
// status: 0 when every level was read and answered; 1 when a line does not read (the file and
// line are named and nothing is written) or the file was written without some answer; 2 for a
// command line, input or data folder it cannot use (nothing is written).
int RunFillLevelSolver(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
