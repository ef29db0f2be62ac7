// Building the whole catalogue: every level style of the nine game types, 200 levels each,
// read and parsed the way start-up does it (one type a frame, parses on the worker, until
// OnLoadAllLevelData), against merely reading the same level files.
//
// Counters: levels_per_second of the build, and parse_to_read, the build's time over the time
// of reading the files alone. Goal: parse_to_read at most 3.
//
// Each mode brings its own level format: its row in Formats() names its level manager and
// writes a synthetic level file of its format. Until a mode's row is there, its styles use the
// plain format below (one level a line), which measures the catalogue's own share.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/EventLogger.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "framework/events/Messenger.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "modes/line/fill/FillLevelManger.h"
#include "modes/line/hitline/HitLineLevelManager.h"
#include "modes/line/onestroke/OneLineLevelManager.h"
#include "modes/line/pairs/SquareLevelManager.h"

namespace {

constexpr int kLevelsPerStyle = 200;

// The plain format: one level a line, each line a short row of cell values.
class PlainLevelManager : public BaseLevelIndexManager {
public:
    static constexpr const char* FOLDER = "LevelData/Bench/";
    std::vector<std::string> levels;

    void Init() override {
        if (auto text = LoadLevelText(FOLDER))
            QueueParse(FOLDER + levelFile, [this, t = *text] { Parse(t); });
        LoadFinishedModel();
    }
    void SaveFinishedData(int level, int best) override { SaveFirstSolve(level, best); }

private:
    void Parse(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            levels.push_back(line);
            ++totalLevel;
        }
    }
};

std::string PlainLevels(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "7,7,1,2,0,0,3,1,2,3,0,0,4,4,1,2,0,3,3,4,2,1,0,5,5\n";
    return out;
}

// Hit-line levels as shipped at their largest: a 14 x 17 grid, its frame empty, the rest shape.
std::string HitLineLevels(int count) {
    const int w = 14, h = 17;
    std::string level = std::to_string(w) + "," + std::to_string(h) + "," + std::to_string(w + 1) + ",1\n";
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            const bool frame = r == 0 || c == 0 || r == h - 1 || c == w - 1;
            level += std::string(c ? "," : "") + (frame ? "0" : "1");
        }
        level += "\n";
    }
    std::string out;
    for (int i = 0; i < count; ++i) out += level;
    return out;
}

// Fill levels as shipped at their largest: an 8 x 8 grid with two holes and a 62-cell answer.
std::string FillLevels(int count) {
    std::string answer;
    for (int r = 0; r < 8; ++r)
        for (int i = 0; i < 8; ++i) {
            const int cell = r * 8 + (r % 2 == 0 ? i : 7 - i);
            if (cell != 56 && cell != 57) answer += (answer.empty() ? "" : ",") + std::to_string(cell);
        }
    const std::string line = "8,8,2;0;56;57;" + answer + "\n";
    std::string out;
    for (int i = 0; i < count; ++i) out += line;
    return out;
}

// Pairs levels as shipped at their largest: a 12 x 12 grid covered by twelve twelve-cell lines
// (the row count of pairs a 12 x 12 level of ours carries, and more cells in each).
std::string PairsLevels(int count) {
    std::string line = "12,0,0,12";
    for (int r = 0; r < 12; ++r) {
        line += ";";
        for (int c = 0; c < 12; ++c)
            line += (c ? "," : "") + std::to_string(r * 12 + (r % 2 == 0 ? c : 11 - c));
    }
    line += "\n";
    std::string out;
    for (int i = 0; i < count; ++i) out += line;
    return out;
}

// One-stroke levels as shipped at their largest: a 40-segment stroke over an 8 x 8 grid of points.
std::string OneLineLevels(int count) {
    std::string line = "-147,147";
    for (int i = 1; i <= 40; ++i) {
        const int row = i / 8, col = row % 2 == 0 ? i % 8 : 7 - i % 8;
        line += ";" + std::to_string(-147 + 42 * col) + "," + std::to_string(147 - 42 * row) + "," +
                std::to_string(i % 7 == 0 ? 2 : 0);
    }
    line += "\n";
    std::string out;
    for (int i = 0; i < count; ++i) out += line;
    return out;
}

struct Format {
    GameType type;
    std::string folder;  // the mode's level folder
    LevelStyleManager::ManagerFactory factory;
    std::function<std::string(int levels)> levelFile;
};

// One row per game type; a mode replaces its row with its own manager and level writer.
std::vector<Format> Formats() {
    std::vector<Format> out;
    for (int t = 1; t <= 9; ++t)
        out.push_back({static_cast<GameType>(t), PlainLevelManager::FOLDER,
                       [](engine::GameObject& h) -> BaseLevelIndexManager* {
                           return h.AddComponent<PlainLevelManager>();
                       },
                       PlainLevels});
    out[0] = {
        GameType::LineGame, SquareLevelManager::FOLDER,
        [](engine::GameObject& h) -> BaseLevelIndexManager* { return h.AddComponent<SquareLevelManager>(); },
        PairsLevels};
    out[1] = {
        GameType::FillGame, FillLevelManger::FOLDER,
        [](engine::GameObject& h) -> BaseLevelIndexManager* { return h.AddComponent<FillLevelManger>(); },
        FillLevels};
    out[2] = {
        GameType::RollingGame, HitLineLevelManager::FOLDER,
        [](engine::GameObject& h) -> BaseLevelIndexManager* { return h.AddComponent<HitLineLevelManager>(); },
        HitLineLevels};
    out[3] = {
        GameType::OneLineGame, OneLineLevelManager::FOLDER,
        [](engine::GameObject& h) -> BaseLevelIndexManager* { return h.AddComponent<OneLineLevelManager>(); },
        OneLineLevels};
    return out;
}

// The game type of a style by its number: 1-10 connect-the-pairs, 101-120 fill and so on.
GameType TypeOfStyle(int style) {
    static const int kTypeByHundreds[] = {1, 2, 3, 4, 0, 5, 6, 7, 8, 9};
    const int hundreds = style / 100;
    return style > 0 && hundreds < 10 ? static_cast<GameType>(kTypeByHundreds[hundreds]) : GameType::None;
}

// A synthetic assets root: the nine catalogue assets and a level file per style.
class SyntheticCatalogue {
public:
    SyntheticCatalogue() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "catalogue-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return;
        root = tmpl;
        for (const Format& f : Formats()) {
            std::string list;
            for (const auto& e : kLevelStyleTable) {
                const int style = static_cast<int>(e.value);
                if (TypeOfStyle(style) != f.type) continue;
                const std::string file = "style_" + std::to_string(style);
                Write(f.folder + file + ".txt", f.levelFile(kLevelsPerStyle));
                files.push_back(f.folder + file);
                list += std::string(list.empty() ? "" : ",") + R"({"style":)" + std::to_string(style) +
                        R"(,"styleName":"Style )" + std::to_string(style % 100) + R"(","levelPackage":")" +
                        file + R"(","saveName":"bench_)" + std::to_string(style) + R"("})";
            }
            Write(std::string("Json/LoadInfo/") + Asset(f.type) + ".json",
                  R"({"LoadingText_List":[)" + list + "]}");
        }
    }
    ~SyntheticCatalogue() {
        if (!root.empty()) std::filesystem::remove_all(root);
    }
    static std::string Asset(GameType t) { return "Bench_" + std::to_string(static_cast<int>(t)); }

    std::string root;
    std::vector<std::string> files;  // level files by resource path

private:
    void Write(const std::string& path, const std::string& text) {
        const auto full = std::filesystem::path(root) / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
    }
};

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The build of one catalogue, from the first step to OnLoadAllLevelData; the time it took.
double BuildOnce(engine::PrefStore& store) {
    engine::PlayerPrefs::Bind(&store);
    auto clock = std::make_shared<engine::ManualClock>();
    double took = 0;
    {
        engine::Engine engine(clock);
        int signals = 0;
        Messenger<>::AddListener<MessageDefines::OnLoadAllLevelData>(
            Messenger<>::Callback::Bind([&] { ++signals; }));
        const auto start = std::chrono::steady_clock::now();
        auto* catalogue = LevelStyleManager::Instance();
        catalogue->StartCoroutine(catalogue->Load());
        while (signals == 0) engine.Tick(1.0 / 60);
        took = Seconds(std::chrono::steady_clock::now() - start);
        MessengerInternal::RemoveAllListener(MessageDefines::OnLoadAllLevelData);
    }
    engine::PlayerPrefs::Bind(nullptr);
    return took;
}

double ReadOnce(const std::vector<std::string>& files, size_t& bytes) {
    const auto start = std::chrono::steady_clock::now();
    bytes = 0;
    for (const auto& f : files)
        if (auto text = engine::Resources::LoadText(f)) bytes += text->size();
    return Seconds(std::chrono::steady_clock::now() - start);
}

void BM_CatalogueBuild(benchmark::State& state) {
    SyntheticCatalogue synthetic;
    if (synthetic.root.empty()) {
        state.SkipWithError("no temp folder");
        return;
    }
    engine::Resources::SetRoot(synthetic.root);
    LevelStyleManager::UnregisterAllModes();
    for (const Format& f : Formats())
        LevelStyleManager::RegisterMode(f.type, SyntheticCatalogue::Asset(f.type), f.factory);
    const std::string prefsDir = synthetic.root + "/prefs";
    std::filesystem::create_directories(prefsDir);
    engine::PrefStore store(prefsDir);

    double build = 0, read = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const double b = BuildOnce(store);
        state.SetIterationTime(b);
        build += b;
        read += ReadOnce(synthetic.files, bytes);
    }
    const double levels = static_cast<double>(synthetic.files.size()) * kLevelsPerStyle;
    state.counters["styles"] = static_cast<double>(synthetic.files.size());
    state.counters["levels_per_second"] = benchmark::Counter(levels * state.iterations() / build);
    state.counters["parse_to_read"] = build / read;
    state.counters["level_bytes"] = static_cast<double>(bytes);
    LevelStyleManager::UnregisterAllModes();
    engine::Resources::SetRoot("");
}
BENCHMARK(BM_CatalogueBuild)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
