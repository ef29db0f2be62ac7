/*
 * Builds pairs levels backwards from their solution: the grid is cut into paths that together
 * cover each cell once, and the two ends of a path become a pair. MakeLevel grows such a partition
 * by joining single cells, then anneals it with small changes that keep it a partition, guided by
 * a cost for folds and crowded terminals. MakePacks repeats this with a rising side, drops levels
 * that equal an earlier one under rotation or mirroring, and has the game's own check confirm the
 * rest. One random generator runs through all of it, so the order of the calls decides the result.
 */
#include "app/tools/pairs/PairsLevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <stdexcept>

#include "app/tools/common/CommandLine.h"
#include "app/tools/common/LevelPacks.h"
#include "modes/line/pairs/rules/SquareLevelParser.h"

namespace pairsgen {

using pairs::CheckSquareLevel;
using pairs::kSquareColourCount;
using pairs::kSquareMaxSide;
using pairs::SquareLevelModel;

namespace {

using Path = std::deque<int>;

// Cells are numbered row by row, so on side 5 cell 7 is row 1, column 2 and has the neighbours 2,
// 12, 6 and 8. The border tests keep a step from wrapping: cell 4 ends row 0 and does not lead to
// cell 5.
std::vector<int> Neighbours(int id, int s) {
    std::vector<int> n;
    const int r = id / s, c = id % s;
    if (r > 0) n.push_back(id - s);
    if (r < s - 1) n.push_back(id + s);
    if (c > 0) n.push_back(id - 1);
    if (c < s - 1) n.push_back(id + 1);
    return n;
}

// Compares rows and columns instead of the difference of the ids, since on side 5 the cells 4 and
// 5 differ by one but lie at opposite ends of two rows. A cell does not touch itself.
bool Touch(int a, int b, int s) {
    const int dr = a / s - b / s, dc = a % s - b % s;
    return (dr == 0 && (dc == 1 || dc == -1)) || (dc == 0 && (dr == 1 || dr == -1));
}

// Self-touches of a line: cells that touch without following each other (its two terminals
// touching among them). Each is a shortcut a player may take instead of the stored line.
int Shortcuts(const Path& p, int s) {
    int count = 0;
    // The inner loop starts two cells on because direct followers always touch. On side 5 the path
    // 0, 1, 6, 5 counts one shortcut, between 0 and 5.
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 2; j < p.size(); ++j)
            if (Touch(p[i], p[j], s)) ++count;
    return count;
}

// `paths` and `owner` describe the same division from two sides: owner[id] is the index in `paths`
// of the path holding the cell. Whoever moves cells or shifts indices must update both.
// Consecutive cells of a path touch, and no path is empty, since front() and back() are read
// without a test.
struct Partition {
    int s = 0;
    std::vector<Path> paths;
    std::vector<int> owner;

    void Own(int p) {
        for (int id : paths[p]) owner[id] = p;
    }
    // A pair whose terminals touch is joined in one step.
    bool Trivial() const {
        return std::any_of(paths.begin(), paths.end(),
                           [&](const Path& p) { return Touch(p.front(), p.back(), s); });
    }
    // Shortcuts, and terminals of different pairs side by side (a cluster of terminals gives the
    // level away).
    int Cost() const {
        int cost = 0;
        std::vector<char> terminal(s * s, 0);
        for (const auto& p : paths) {
            // A shortcut weighs three times as much as two foreign terminals side by side. A
            // partition with one shortcut and two such contacts costs 5.
            cost += 3 * Shortcuts(p, s);
            terminal[p.front()] = terminal[p.back()] = 1;
        }
        // Asking for n > id counts each touching couple once. Touching terminals of the same path
        // are left out here because Shortcuts already counts them for paths of three cells or
        // more.
        for (int id = 0; id < s * s; ++id)
            if (terminal[id])
                for (int n : Neighbours(id, s))
                    if (n > id && terminal[n] && owner[n] != owner[id]) cost += 1;
        return cost;
    }
};

// Every cell a path of its own, then paths joined end to end at random, the joins that make
// no shortcut first, until `pairs` paths are left. nullopt when it runs into a dead end or
// leaves a path shorter than three cells.
std::optional<Partition> Grow(engine::Random& random, int s, int pairs) {
    Partition part;
    part.s = s;
    part.owner.resize(s * s);
    for (int id = 0; id < s * s; ++id) {
        part.paths.push_back(Path{id});
        part.owner[id] = id;
    }
    struct Join {
        int a, b;
        bool aFront, bFront;
    };
    while (static_cast<int>(part.paths.size()) > pairs) {
        int small = 0;
        for (const auto& p : part.paths) small += p.size() < 3;
        // Each join removes one path, so the size minus `pairs` is the number of joins left. Once
        // at least that many paths are still short, joins that use up a short one are preferred.
        const bool mustJoinSmall = small >= static_cast<int>(part.paths.size()) - pairs;
        std::vector<Join> best;
        int bestRank = -1;
        for (int a = 0; a < static_cast<int>(part.paths.size()); ++a) {
            const Path& A = part.paths[a];
            for (bool aFront : {true, false}) {
                // In a path of one cell the front is also the back. Trying both would list the
                // same join twice and make it likelier to be drawn; the test on B below has the
                // same purpose.
                if (!aFront && A.size() == 1) continue;
                const int e = aFront ? A.front() : A.back();
                for (int n : Neighbours(e, s)) {
                    const int b = part.owner[n];
                    if (b <= a) continue;  // each pair of paths once, from its lower index
                    const Path& B = part.paths[b];
                    for (bool bFront : {true, false}) {
                        if ((bFront ? B.front() : B.back()) != n || (!bFront && B.size() == 1)) continue;
                        Path joined(A.begin(), A.end());
                        if (aFront) std::reverse(joined.begin(), joined.end());
                        if (bFront)
                            joined.insert(joined.end(), B.begin(), B.end());
                        else
                            joined.insert(joined.end(), B.rbegin(), B.rend());
                        const bool joinsSmall = A.size() < 3 || B.size() < 3;
                        // Doubling the shortcuts puts them first: a join without a shortcut that
                        // misses the short paths ranks 1, one that uses a short path but makes a
                        // shortcut ranks 2. The extra point only decides between equal shortcut
                        // counts, so short paths can still be left at the end.
                        const int rank = Shortcuts(joined, s) * 2 + (mustJoinSmall && !joinsSmall ? 1 : 0);
                        if (bestRank < 0 || rank < bestRank) {
                            best.clear();
                            bestRank = rank;
                        }
                        if (rank == bestRank) best.push_back({a, b, aFront, bFront});
                    }
                }
            }
        }
        // No end of a path touches an end of another, so nothing can be joined; the caller starts
        // again with a new partition.
        if (best.empty()) return std::nullopt;
        const Join j = best[random.Range(0, static_cast<int>(best.size()))];
        Path& A = part.paths[j.a];
        const Path B = part.paths[j.b];
        // The joining end of A has to come last and that of B first. With A = 7, 8 joined at its
        // front to B = 6, 5 at its front, A turns into 8, 7 and the result is 8, 7, 6, 5.
        if (j.aFront) std::reverse(A.begin(), A.end());
        if (j.bFront)
            A.insert(A.end(), B.begin(), B.end());
        else
            A.insert(A.end(), B.rbegin(), B.rend());
        // b is greater than a, so the erase leaves A in place but moves the later paths down by
        // one index. That is why the owners of all paths are written again.
        part.paths.erase(part.paths.begin() + j.b);
        for (int p = 0; p < static_cast<int>(part.paths.size()); ++p) part.Own(p);
    }
    for (const auto& p : part.paths)
        if (p.size() < 3) return std::nullopt;
    return part;
}

// One random change that keeps a partition into paths of three cells or more: an end cell
// moves to the touching end of another path, or a path turns about one of its own cells.
bool Perturb(engine::Random& random, Partition& part) {
    // A false return may leave A reversed, which changes neither its cells nor their owner.
    // MakeLevel works on a copy and drops it in that case.
    const int s = part.s;
    const int a = random.Range(0, static_cast<int>(part.paths.size()));
    Path& A = part.paths[a];
    if (random.Range(0, 2) == 0) std::reverse(A.begin(), A.end());
    const auto around = Neighbours(A.back(), s);
    const int next = around[random.Range(0, static_cast<int>(around.size()))];
    const int b = part.owner[next];
    if (b == a) {
        const auto k = std::find(A.begin(), A.end(), next) - A.begin();
        // `next` is the cell just before the end, so the two are already joined and there is
        // nothing to turn.
        if (k + 2 == static_cast<long>(A.size())) return false;
        // Join the end to `next` and drop the step after `next`: the part beyond turns round.
        std::reverse(A.begin() + k + 1, A.end());
        return true;
    }
    Path& B = part.paths[b];
    // B must keep three cells after giving one away. Only an end can be given, since taking an
    // inner cell would cut B in two.
    if (B.size() <= 3) return false;
    if (B.front() == next)
        B.pop_front();
    else if (B.back() == next)
        B.pop_back();
    else
        return false;
    A.push_back(next);
    part.owner[next] = a;
    return true;
}

// About as many pairs as the side, a few more on large grids, whose long paths would
// otherwise fold onto themselves.
int PairsFor(engine::Random& random, int side) {
    // Range leaves out its upper bound, so side 5 gives 4 or 5 pairs and side 8 gives 9 to 11,
    // before the cap by the number of colours.
    const int pairs = side < 8 ? side - 1 + random.Range(0, 2) : side + random.Range(1, 4);
    return std::min(kSquareColourCount, pairs);
}

}  // namespace

// Spreads the sides evenly by integer division. From 5 to 7 over 30 levels, indices 0 to 9 give 5,
// 10 to 19 give 6 and 20 to 29 give 7. An index below `count` never passes sideTo; with fewer
// levels than sides, some sides are skipped.
int SideOf(const Pack& pack, int index, int count) {
    const int sizes = pack.sideTo - pack.sideFrom + 1;
    return pack.sideFrom + index * sizes / count;
}

SquareLevelModel MakeLevel(engine::Random& random, int side, int pairs) {
    // A path needs at least three cells, so more than side * side / 3 pairs cannot fit. Without
    // this test Grow would fail on each attempt until the limit below.
    if (side < 3 || side > kSquareMaxSide || pairs < 1 || 3 * pairs > side * side ||
        pairs > kSquareColourCount)
        throw std::invalid_argument("no level of side " + std::to_string(side) + " with " +
                                    std::to_string(pairs) + " pairs");
    // Of a few grown partitions, the one with the fewest shortcuts and touching terminals.
    std::optional<Partition> best;
    int bestCost = 0;
    // At least eight attempts run; after that the loop goes on only while no usable partition has
    // been found, up to the limit that throws.
    for (int attempt = 0; attempt < 8 || !best; ++attempt) {
        if (attempt > 10000) throw std::runtime_error("no partition found");
        auto part = Grow(random, side, pairs);
        if (!part) continue;
        // Then small changes, annealed: worse ones now and then early on, to get out of the
        // folds the joins left; the best partition seen is kept.
        auto costOf = [](const Partition& p) { return p.Cost() + (p.Trivial() ? 1000 : 0); };
        int cost = costOf(*part);
        Partition kept = *part;
        int keptCost = cost;
        const int steps = 3000 * pairs;
        for (int iter = 0; iter < steps && keptCost > 0; ++iter) {
            Partition trial = *part;
            if (!Perturb(random, trial)) continue;
            const int trialCost = costOf(trial);
            const float heat = 2.0f * (1.0f - static_cast<float>(iter) / steps);
            // Equal or better changes are always taken. A change that costs 2 more is measured
            // against exp(-1), about 0.37, at the start where heat is 2, and exp(-2), about 0.14,
            // halfway. The floor of 0.01 keeps the divisor from reaching zero.
            if (trialCost <= cost || random.value() < std::exp((cost - trialCost) / std::max(heat, 0.01f))) {
                *part = std::move(trial);
                cost = trialCost;
                if (cost < keptCost) {
                    kept = *part;
                    keptCost = cost;
                }
            }
        }
        *part = std::move(kept);
        // Even the best state of the walk may still have a pair whose terminals touch; such a
        // partition is thrown away whatever its cost.
        if (part->Trivial()) continue;
        if (!best || cost < bestCost) {
            best = std::move(part);
            bestCost = cost;
        }
    }
    SquareLevelModel level;
    level.linePair = pairs;
    level.side = level.width = level.height = side;
    for (const auto& p : best->paths) level.data.emplace_back(p.begin(), p.end());
    return level;
}

// Gives the same text for levels that differ only by rotation, mirroring, the order of their lines
// or the direction a line is stored in. The full paths go into it, so two levels with equal
// terminals but different paths count as different.
std::string CanonicalKey(const SquareLevelModel& level) {
    const int s = level.side;
    std::string best;
    for (int t = 0; t < 8; ++t) {
        auto map = [&](int id) {
            int r = id / s, c = id % s;
            // The three bits of t swap rows with columns, flip the rows and flip the columns,
            // which together give the eight symmetries of a square. On side 3, cell 1 goes to 3
            // for t = 1 and to 7 for t = 2.
            if (t & 1) std::swap(r, c);
            if (t & 2) r = s - 1 - r;
            if (t & 4) c = s - 1 - c;
            return r * s + c;
        };
        std::vector<std::vector<int>> lines;
        for (const auto& entry : level.data) {
            std::vector<int> line;
            for (int id : entry) line.push_back(map(id));
            // Starting each line at its smaller end and then sorting the lines removes the stored
            // direction and order; the smallest of the eight texts is the key.
            if (line.back() < line.front()) std::reverse(line.begin(), line.end());
            lines.push_back(std::move(line));
        }
        std::sort(lines.begin(), lines.end());
        std::string key = std::to_string(s) + ":";
        for (const auto& line : lines) {
            for (int id : line) key += std::to_string(id) + ",";
            key += ";";
        }
        if (best.empty() || key < best) best = key;
    }
    return best;
}

std::vector<std::vector<SquareLevelModel>> MakePacks(const std::vector<Pack>& packs, int count,
                                                     uint32_t seed) {
    engine::Random random(seed);
    // Shared by all packs, as is the generator: a level cannot come back in a later pack, and
    // changing an earlier pack's plan can change the ones after it.
    std::set<std::string> seen;
    std::vector<std::vector<SquareLevelModel>> out;
    for (const auto& pack : packs) {
        std::vector<SquareLevelModel> levels;
        while (static_cast<int>(levels.size()) < count) {
            const int side = SideOf(pack, static_cast<int>(levels.size()), count);
            const int pairs = PairsFor(random, side);
            SquareLevelModel level = MakeLevel(random, side, pairs);
            // A repeated level is dropped before it gets a number, so the next try has the same
            // index and side and the numbering has no gaps.
            if (!seen.insert(CanonicalKey(level)).second) continue;
            level.level = static_cast<int>(levels.size()) + 1;
            if (auto why = CheckSquareLevel(level))
                throw std::logic_error("made a level the game refuses: " + *why);
            levels.push_back(std::move(level));
        }
        out.push_back(std::move(levels));
    }
    return out;
}

// The cells of each path follow in order, so the line holds the solution too. Three straight rows
// on side 3 give 3,0,0,3;0,1,2;3,4,5;6,7,8.
std::string LevelLine(const SquareLevelModel& level) {
    std::string line = std::to_string(level.side) + ",0,0," + std::to_string(level.data.size());
    for (const auto& entry : level.data) {
        line += ";";
        for (size_t i = 0; i < entry.size(); ++i) line += (i ? "," : "") + std::to_string(entry[i]);
    }
    return line;
}

int RunLevelGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    tools::CommandLine command(
        "pairs_generate",
        "Writes pairs level files: random partitions of the grid into paths of three cells or more.");
    std::string outDir;
    uint32_t seed = 18;
    int count = 30;
    std::vector<std::string> packPlans;
    command.Add("--out-dir", outDir, "folder the level files are written to").Required();
    command.Add("--seed", seed, "seed of the generator; the same seed writes the same files");
    command.Add("--count", count, "levels per pack").Range(1, 1000);
    command.Add("--pack", packPlans, "name=from-to: a level file and the sides its levels rise through")
        .Required();
    // Parse gives a value when the run should end here, and that value is the exit code.
    if (auto stop = command.Parse(argc, argv, out, err)) return *stop;

    std::vector<Pack> packs;
    for (const auto& s : packPlans) {
        const auto plan = tools::ReadPackPlan(s, "#-#");
        if (!plan) {
            err << command.Name() << ": --pack " << s << " is not name=from-to with a base name\n";
            return 2;
        }
        Pack pack{plan->name, plan->numbers[0], plan->numbers[1]};
        if (pack.sideFrom < 5 || pack.sideTo < pack.sideFrom || pack.sideTo > kSquareMaxSide) {
            err << command.Name() << ": --pack " << s << ": sides must rise within 5 to " << kSquareMaxSide
                << "\n";
            return 2;
        }
        packs.push_back(pack);
    }

    try {
        // All packs are made before the first is written, so a failure in making them leaves the
        // folder untouched. A failed write stops the run but keeps the packs already written.
        const auto levels = MakePacks(packs, count, seed);
        for (size_t p = 0; p < packs.size(); ++p) {
            std::string text, error;
            for (const auto& level : levels[p]) text += LevelLine(level) + "\n";
            if (!tools::WritePack(outDir, packs[p].name, text, error)) {
                err << command.Name() << ": " << error << "\n";
                return 1;
            }
            out << tools::PackFile(outDir, packs[p].name).string() << ": " << levels[p].size()
                << " levels, sides " << levels[p].front().side << " to " << levels[p].back().side << "\n";
        }
    } catch (const std::exception& e) {
        err << command.Name() << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace pairsgen
