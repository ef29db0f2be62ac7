/*
 * Reads fill level lines into model_list, solves them in place and writes them back with their
 * answers. RunFillLevelSolver drives the steps in a fixed order: check the name, read the file,
 * LoadLevelText, Generate, WriteAnswerFile. The read and solve steps leave their results in flags
 * on the object, which the driver turns into the exit status.
 */
#include "app/tools/fill/OneLineLevelGenerate.h"

#include <system_error>

#include "app/tools/common/CommandLine.h"
#include "app/tools/common/ToolFiles.h"
#include "modes/common/LevelText.h"
#include "modes/line/fill/rules/FillLevelText.h"

namespace fs = std::filesystem;

// Each call starts from a clean state. On a bad line the levels before it stay in model_list, so
// callers must ask AllRead before using the list as a whole file.
void OneLineLevelGenerate::LoadLevelText(std::string_view text) {
    model_list.clear();
    m_allRead = true;
    m_readError.clear();
    int level = 0;
    for (auto line : modes::text::SplitLines(text)) {
        ++level;
        std::string error;
        auto read = fill::ReadLevelLine(line, level, false, error);
        if (!read) {
            m_err << "错误行数：" << level << "\n";
            m_allRead = false;
            m_readError = "line " + std::to_string(tools::LineOf(text, line)) + " (level " +
                          std::to_string(level) + "): " + error;
            return;
        }
        // Missing holes are reported once each but do not stop the read; the level is kept.
        for (int i = 0; i < read->missingHoles; ++i) m_err << "数据错误！第" << level << "行\n";
        model_list.push_back(std::move(read->model));
    }
}

// Sets model.answer only when the search succeeds; on the other outcomes it writes a message and
// leaves the record as it was. The step limit is tryCount, which a caller may change beforehand.
std::optional<std::vector<int>> OneLineLevelGenerate::GenerateAnswer(fill::FillLevelModel& model) {
    auto result = fill::Solve(model, tryCount);
    switch (result.outcome) {
        case fill::SolveResult::Outcome::Solved:
            model.answer = result.answer;
            return result.answer;
        case fill::SolveResult::Outcome::NoPath:
            m_err << fill::NoPathMessage(model.level) << "\n";
            break;
        case fill::SolveResult::Outcome::OutOfSteps:
            m_err << fill::OutOfStepsMessage(tryCount, model.level) << "\n";
            break;
    }
    return std::nullopt;
}

std::string OneLineLevelGenerate::Generate() {
    m_allSolved = true;
    std::string text;
    for (auto& model : model_list) {
        // An unsolved level lowers the flag but is still written, so the output keeps one line per
        // level in the input order.
        if (!GenerateAnswer(model)) m_allSolved = false;
        text += fill::FormatLevelLine(model) + "\n";
    }
    return text;
}

// The test for ".." is on the whole text, so "a..b" is refused as well as "..". A NUL is refused
// because system calls would end the path there.
bool OneLineLevelGenerate::IsBaseName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool OneLineLevelGenerate::WriteAnswerFile(const fs::path& dataFolder, const std::string& name,
                                           const std::string& text) {
    // Checked here as well as in the driver, since this method is public and joins the name into a
    // path.
    if (!IsBaseName(name)) {
        m_err << "\"" << name << "\" is not a base name: the output goes into the answer folder only\n";
        return false;
    }
    std::error_code ec;
    if (!fs::is_directory(dataFolder, ec)) {
        m_err << "the data folder " << dataFolder << " is not a folder\n";
        return false;
    }
    const fs::path target = dataFolder / kAnswerFolder / (name + ".txt");
    std::string error;
    if (!tools::ReplaceFile(target, text, error)) {
        m_err << error << "\n";
        return false;
    }
    m_out << "written " << target.string() << "\n";
    return true;
}

int RunFillLevelSolver(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    std::string input, name, data = ".";
    tools::CommandLine command(
        "fill_solve",
        "Finds an answer for every level of a file of fill level lines and writes the levels with "
        "their answers to <data>/LevelGenerator/LineGame_Answer/Answer/<name>.txt.");
    command.Add("input", input, "the file of fill level lines").Required().ExistingFile();
    command.Add("name", name, "the output's base name (no folders)").Required();
    command.Add("--data", data, "the data folder (default: the current folder)");
    if (auto stop = command.Parse(argc, argv, out, err)) return *stop;
    // Tested before any reading or solving, so an unusable name costs no search.
    if (!OneLineLevelGenerate::IsBaseName(name)) {
        err << command.Name() << ": \"" << name << "\" is not a base name: give the output's name without "
            << "folders\n";
        return tools::kExitUsage;
    }
    const auto text = tools::ReadFile(input);
    if (!text) {
        err << command.Name() << ": " << input << " cannot be read\n";
        return tools::kExitUsage;
    }
    OneLineLevelGenerate tool(out, err);
    out << "Start !!!\n";
    tool.LoadLevelText(*text);
    // A file that does not read is left alone, and so is the answer file: it may be the input.
    if (!tool.AllRead()) {
        err << command.Name() << ": " << input << ": " << tool.ReadError() << "; nothing is written\n";
        return tools::kExitFailed;
    }
    const std::string answers = tool.Generate();
    if (!tool.WriteAnswerFile(data, name, answers)) return tools::kExitUsage;
    out << "Over!!\n";
    // The file exists at this point even when some level has no answer; only the status tells the
    // two cases apart.
    return tool.AllSolved() ? tools::kExitDone : tools::kExitFailed;
}
