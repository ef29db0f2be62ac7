/*
 * Turns pointer strokes on a square grid into lines that join pairs of terminals, and keeps the
 * score, undo, tip and win around them. A stroke is a down that starts or resumes a line, enters
 * that lengthen it, take it back or cut other lines, and an up that counts the move and makes it
 * undoable. These steps share m_state, where currentTargetBlock keys the line being drawn and
 * previousBlock is its head. Start must run first, because it fills the cells and pairs that the
 * steps look up. Results leave as queued events, so the order of Raise calls matters.
 */
#include "modes/line/pairs/rules/SquareBoard.h"

#include <algorithm>

namespace pairs {

namespace {

bool Contains(const std::vector<int>& line, int id) {
    return std::find(line.begin(), line.end(), id) != line.end();
}

// Removes `id` and every later cell.
void CutAt(std::vector<int>& line, int id) {
    // When `id` is missing, find gives end() and nothing is erased. Cutting 4,5,6,7 at 6 leaves
    // 4,5, so a caller that wants to keep the cell pushes it back.
    line.erase(std::find(line.begin(), line.end(), id), line.end());
}

// Equal cells in equal order, or the second reversed.
bool CheckPathEqual2(const std::vector<int>& a, const std::vector<int>& b) {
    // The size check must come first, since this form of std::equal reads as many cells from b as
    // a has.
    return a == b || (a.size() == b.size() && std::equal(a.begin(), a.end(), b.rbegin()));
}

}  // namespace

// ---- geometry ----

std::map<LineDirection, int> SquareBoard::GetAroundBlock(int id, int s) {
    std::map<LineDirection, int> around;
    if (id - s >= 0) around[LineDirection::Up] = id - s;
    if (id + s < s * s) around[LineDirection::Down] = id + s;
    // The column tests stop a step from wrapping into another row. On side 5, cell 5 gets no Left
    // because 4 % 5 is 4, and cell 4 gets no Right because 5 % 5 is 0.
    if (id - 1 >= 0 && (id - 1) % s != s - 1) around[LineDirection::Left] = id - 1;
    if (id + 1 < s * s && (id + 1) % s != 0) around[LineDirection::Right] = id + 1;
    return around;
}

// The answer names the side of `next` that faces `last`, not the way the finger moves. On side 5,
// going from 7 up to 2 gives Down, and going from 7 to 8 gives Left. Cells that do not touch, or
// that lie off the grid, give None.
LineDirection SquareBoard::GetDirection(int last, int next, int s) {
    if (s <= 0 || last < 0 || next < 0 || last >= s * s || next >= s * s) return LineDirection::None;
    if (next == last - s) return LineDirection::Down;
    if (next == last + s) return LineDirection::Up;
    if (next == last - 1 && last % s != 0) return LineDirection::Right;
    if (next == last + 1 && last % s != s - 1) return LineDirection::Left;
    return LineDirection::None;
}

// Diagonal counterpart of GetDirection, also seen from `next` back to `last`. On side 5, 6 to 12
// is LeftUp. The column tests refuse wrapped steps: 5 to 9 also differs by s - 1, but 9 is in the
// last column, so it gives None.
LineDirection SquareBoard::GetDirection2(int last, int next, int s) {
    if (s <= 0 || last < 0 || next < 0 || last >= s * s || next >= s * s) return LineDirection::None;
    const int col = next % s;
    if (next == last + s - 1 && next >= s && col != s - 1) return LineDirection::RightUp;
    if (next == last + s + 1 && next >= s && col != 0) return LineDirection::LeftUp;
    if (next == last - s + 1 && next < s * s - s && col != 0) return LineDirection::LeftDown;
    if (next == last - s - 1 && next < s * s - s && col != s - 1) return LineDirection::RightDown;
    return LineDirection::None;
}

LineDirection SquareBoard::ReverseDirection(LineDirection dir) {
    // The leading :: is needed: without it the name would find this member again and the call
    // would never end.
    return ::ReverseDirection(dir);
}

bool SquareBoard::HasCell(int id) const {
    return m_state.cells.count(id) > 0;
}

// Lines are searched in key order. One answer is enough because cuts and CanRestore keep two lines
// from sharing a cell.
std::optional<int> SquareBoard::LineKeyOf(int id) const {
    for (const auto& [key, line] : m_state.paths)
        if (Contains(line, id)) return key;
    return std::nullopt;
}

bool SquareBoard::IsLinedBlock(int id) const {
    const auto key = LineKeyOf(id);
    return key && *key != m_state.currentTargetBlock;
}

// `dir` is the GetDirection2 answer, so it points from the entered cell `id` back to the head. On
// side 5, head 6 and id 12 give LeftUp: corner 7 lies in the head's row and is tried first, then
// 11 in the head's column. The result is -1 when both are blocked.
int SquareBoard::GetVaildCornerID(int id, LineDirection dir) const {
    const int s = m_state.sideNum;
    // A hole is never a corner: the line would run through a position the board cannot draw.
    auto blocked = [&](int c) {
        // Cells of the current line are not blocked here. The caller handles that case by cutting
        // the line back to the corner.
        return !HasCell(c) || (IsTerminal(c) && c != m_state.currentTargetBlock) || IsLinedBlock(c);
    };
    const bool up = dir == LineDirection::RightUp || dir == LineDirection::LeftUp;
    const int inHeadRow = up ? id - s : id + s;
    if (!blocked(inHeadRow)) return inHeadRow;
    const bool left = dir == LineDirection::LeftDown || dir == LineDirection::LeftUp;
    const int inHeadColumn = left ? id - 1 : id + 1;
    return blocked(inHeadColumn) ? -1 : inHeadColumn;
}

// ---- level start ----

void SquareBoard::Start(const SquareLevelModel& levelModel, std::optional<int> best, bool newbie) {
    // Must come before the state is cleared, so that a finish still pending from the level before
    // cannot be reported for this one.
    CancelPendingFinish();
    auto& st = m_state;
    st.cells.clear();
    st.tipedPair.clear();
    st.tipPaths.clear();
    st.backPaths.clear();
    st.targetImage.clear();
    st.targetPair.clear();
    st.paths.clear();
    st.restorePaths.clear();
    st.tipOrder.clear();
    st.lastPath.reset();
    st.lastScoreData.reset();
    st.lastMovedTarget = -1;
    st.currentTargetBlock = st.previousBlock = -1;
    st.isFinished = false;
    st.sideNum = levelModel.side;

    const int s = levelModel.side;
    for (size_t i = 0; i < levelModel.data.size(); ++i) {
        const auto& entry = levelModel.data[i];
        // Cells are added before the length test below, so a one-cell entry still gives the board
        // a cell, though it has no terminal.
        for (int id : entry)
            if (id >= 0 && id < s * s) st.cells.insert(id);
        if (entry.size() < 2) continue;
        const int a = entry.front(), b = entry.back();
        st.tipOrder.push_back(a);
        st.targetPair[a] = b;
        st.targetPair[b] = a;
        // The colour is the entry's position, not a running pair number, so a short entry leaves a
        // gap. Entry 3,8,13 at position 2 gives both 3 and 13 colour 2, with solution 3,8,13 from
        // one end and 13,8,3 from the other.
        st.targetImage[a] = st.targetImage[b] = static_cast<int>(i);
        st.tipPaths[a] = entry;
        st.tipPaths[b] = std::vector<int>(entry.rbegin(), entry.rend());
    }

    st.scoreData.totalStep = levelModel.linePair;
    st.scoreData.totalBlock = s * s;
    if (best) st.scoreData.best = *best;
    // Comes after the totals and best are set, because the event it raises carries a copy of the
    // whole record.
    ResetScoreData();
    Raise(modes::UndoAvailable{false});

    st.needNewbieTip = newbie;
    Raise(modes::NewbieTip{newbie ? NewBieState::Play : NewBieState::Close});
}

// Clears only the counts of the current attempt; totals and best survive a restart.
void SquareBoard::ResetScoreData() {
    m_state.scoreData.pairs = m_state.scoreData.moves = m_state.scoreData.paint = 0;
    ScoreChange();
}

// ---- input ----

bool SquareBoard::Apply(SquareMove move) {
    // This also refuses the finger up of the winning stroke. The win check therefore counts that
    // move itself, and RestoreBlcoks takes its snapshot from lastPath.
    if (m_state.isFinished) return false;
    switch (move.input) {
        case InputState::OnInputUP:
            OnInputUP();
            return true;
        case InputState::OnBlockButtonEnter:
            if (!OnBlockButtonEnter(move.cell, false)) return false;
            // Raised before the win check, so the last piece is drawn before Won is handled.
            Raise(modes::Redraw{});
            UpdateCheckFinishedInfo(move.cell, false);
            return true;
        case InputState::OnBlockButtonDown:
            OnBlockButtonDown(move.cell, false);
            Raise(modes::Redraw{});
            return HasCell(move.cell);
        default:
            return false;
    }
}

// Must run before a down changes any line or count. The snapshot holds the full score record, so
// undoing a pending win also takes back the best it set. It becomes the undo step only when
// PushUndo moves it at the finger up.
void SquareBoard::BackLastStep() {
    m_state.lastPath = m_state.paths;
    m_state.lastScoreData = m_state.scoreData;
}

void SquareBoard::OnBlockButtonDown(int id, bool isTip) {
    auto& st = m_state;
    if (!HasCell(id)) return;
    // A down starts a new stroke even without an up before it (a second finger): the lines the
    // last stroke cut are no longer its to bring back.
    st.backPaths.clear();
    if (IsTerminal(id)) {
        // A terminal always starts its pair again from itself.
        BackLastStep();
        const int partner = st.targetPair.at(id);
        st.currentTargetBlock = st.previousBlock = id;
        st.paths[id] = {id};
        // A pair has one line at most. Leaving the partner's line in place would let the pair hold
        // two and count twice.
        st.paths.erase(partner);
        if (!isTip) {
            Raise(CellEffect{id, "FlickerAnimation"});
            Raise(CellEffect{partner, "FlickerAnimation"});
            Raise(InputColor{st.targetImage.at(id)});
        }
        if (st.needNewbieTip) Raise(modes::NewbieTip{NewBieState::Close});
    } else if (const auto key = LineKeyOf(id)) {
        // A cell of a line resumes that line there.
        BackLastStep();
        st.currentTargetBlock = *key;
        st.previousBlock = id;
        auto& line = st.paths[*key];
        CutAt(line, id);
        line.push_back(id);
        if (!isTip) {
            Raise(CellEffect{*key, "StopAnimation"});
            Raise(CellEffect{st.targetPair.at(*key), "FlickerAnimation"});
            Raise(InputColor{st.targetImage.at(*key)});
        }
        if (st.needNewbieTip) Raise(modes::NewbieTip{NewBieState::Close});
    } else {
        // With no target, later enters are refused and the finger up only clears the input colour,
        // until another down picks a line.
        st.currentTargetBlock = -1;
    }
}

// Whether the line cut at `savedAt` may come back when the stroke leaves that cell for
// `cutAt` on its own line. The saved copy is stale when the stroke left the cell and came back
// by another way: the copy may then hold cells the stroke now keeps, and two lines would share
// them.
bool SquareBoard::CanRestore(int savedAt, int cutAt) const {
    const auto& st = m_state;
    const auto& saved = st.backPaths.at(savedAt);
    const auto& own = st.paths.at(st.currentTargetBlock);
    const auto keep = std::find(own.begin(), own.end(), cutAt);  // own cells up to cutAt stay
    for (int cell : saved) {
        if (cell == savedAt) continue;
        if (std::find(own.begin(), keep + 1, cell) != keep + 1) return false;
        const auto key = LineKeyOf(cell);
        // Cells on the remainder of the cut line are fine, since the copy replaces it. So are
        // current-line cells beyond `cutAt`, which the caller is about to drop. A cell on a third
        // line bars the return.
        if (key && *key != saved.front() && *key != st.currentTargetBlock) return false;
    }
    return true;
}

// Handles two kinds of step. A touching cell, or any cell already on the current line however far
// from the head, goes through the first branch; a diagonal neighbour goes through the corner code
// below. A refused step changes nothing and returns false.
bool SquareBoard::OnBlockButtonEnter(int id, bool isTip) {
    auto& st = m_state;
    const int T = st.currentTargetBlock;
    const int head = st.previousBlock;
    if (T < 0 || id == head || !st.paths.count(T) || !IsTerminal(T)) return false;
    if (!HasCell(id)) return false;  // a hole is never entered
    const int P = st.targetPair.at(T);
    // Keeping out other pairs' terminals also means a cut never removes a line's key, so a cut
    // line keeps at least its first cell.
    if (IsTerminal(id) && id != T && id != P) return false;
    const bool onOwnLine = Contains(st.paths.at(T), id);
    if (head == P && !onOwnLine) return false;  // a joined line can only be taken back

    if (GetDirection(head, id, st.sideNum) != LineDirection::None || onOwnLine) {
        if (const auto key = LineKeyOf(id)) {
            const int K = *key;
            if (K != T) {
                auto& other = st.paths.at(K);
                // Only the first copy per cell is kept, and it is taken before the cut below
                // shortens the line.
                if (!st.backPaths.count(id)) st.backPaths[id] = other;
                if (!isTip) {
                    Raise(Sound(SquareSound::CanelLine));
                    Raise(CellEffect{K, "StopAnimation"});
                    Raise(CellEffect{st.targetPair.at(K), "StopAnimation"});
                    const auto at = std::find(other.begin(), other.end(), id);
                    // The cell before the cut becomes the other line's new end: cutting 5,6,7,8 at
                    // 7 puts the effect on 6.
                    if (at != other.begin()) Raise(CellEffect{*(at - 1), "Shinning"});
                }
            } else if (st.backPaths.count(head) && CanRestore(head, id)) {
                // Backing off the cell of a cut brings the cut line back whole.
                const auto saved = st.backPaths.at(head);
                st.paths[saved.front()] = saved;
            }
            // Serves both cases. Another line loses `id` and its tail; the current line is taken
            // back to just before `id`, and the push below makes `id` its end again.
            CutAt(st.paths.at(K), id);
        }
        auto& own = st.paths.at(T);
        own.push_back(id);
        st.previousBlock = id;
        if (id == P) {
            Raise(CellEffect{T, "CompleteAnimation"});
            Raise(CellEffect{P, "CompleteAnimation"});
            Raise(modes::Vibrate{});
        }
        return true;
    }

    // A diagonal step: the line turns through a free corner, in the head's row if it can.
    const LineDirection d = GetDirection2(head, id, st.sideNum);
    if (d == LineDirection::None || head == P) return false;
    const int corner = GetVaildCornerID(id, d);
    if (corner < 0) return false;
    const auto cornerKey = LineKeyOf(corner);
    if (cornerKey && *cornerKey != T) return false;
    if (cornerKey) CutAt(st.paths.at(T), corner);
    if (const auto key = LineKeyOf(id); key && *key != T) {
        if (!st.backPaths.count(id)) st.backPaths[id] = st.paths.at(*key);
        CutAt(st.paths.at(*key), id);
    }
    auto& own = st.paths.at(T);
    own.push_back(corner);
    own.push_back(id);
    st.previousBlock = id;
    return true;
}

// Clearing first keeps undo to one step. The snapshot is moved out, so it cannot be stacked twice.
void SquareBoard::PushUndo() {
    auto& st = m_state;
    if (!st.lastPath) return;
    st.restorePaths.clear();
    st.restorePaths.push_back(std::move(*st.lastPath));
    st.lastPath.reset();
    Raise(modes::UndoAvailable{true});
}

void SquareBoard::OnInputUP() {
    auto& st = m_state;
    Raise(InputColor{-1});
    const int T = st.currentTargetBlock;
    if (T < 0 || !IsTerminal(T) || !st.paths.count(T)) return;
    // From here the cuts of this stroke are final; only undo brings those lines back.
    st.backPaths.clear();
    const int P = st.targetPair.at(T);
    const size_t length = st.paths.at(T).size();
    // Strokes on the pair of the last counted move, and taps, are no new move.
    if (T != st.lastMovedTarget && P != st.lastMovedTarget && length > 1) {
        st.lastMovedTarget = T;
        st.scoreData.moves += 1;
        ScoreChange();
    }
    // The head is a terminal other than T only when the stroke joined its pair. With 3 joined
    // pairs the sound is 14 + 3 - 1 = 16; from 8 pairs on it stays at 21.
    if (IsTerminal(st.previousBlock) && st.previousBlock != T && st.scoreData.pairs > 0) {
        const int n = std::min(st.scoreData.pairs, 8);
        Raise(modes::PlaySound{static_cast<int>(SquareSound::Line1) + n - 1});
    }
    // A mere tap on a terminal leaves a line of one cell and is not stacked as an undo step.
    if (length > 1) PushUndo();
    if (st.paths.at(T).empty() || st.paths.at(T).back() != P) {
        Raise(CellEffect{T, "StopAnimation"});
        Raise(CellEffect{P, "StopAnimation"});
    }
    UpdateNewbieTip();
}

// ---- progress and win ----

void SquareBoard::GetFinishedData(int& finishedPair, int& paint) const {
    finishedPair = paint = 0;
    for (const auto& [key, line] : m_state.paths) {
        paint += static_cast<int>(line.size());
        // The length test matters because a line of one terminal has that terminal at both ends.
        // Enter refuses foreign terminals, so two terminal ends mean a joined pair.
        if (line.size() >= 2 && IsTerminal(line.front()) && IsTerminal(line.back())) ++finishedPair;
    }
}

void SquareBoard::UpdateCheckFinishedInfo(int id, bool isTip) {
    auto& st = m_state;
    auto& score = st.scoreData;
    GetFinishedData(score.pairs, score.paint);
    const int T = st.currentTargetBlock;
    const auto partner = st.targetPair.find(T);
    // targetPair holds each pair twice, hence the half. Cells left uncovered do not prevent a win.
    const bool allJoined = score.pairs > 0 && score.pairs == static_cast<int>(st.targetPair.size() / 2);
    // Requiring the partner cell ties the win to the very step that completes the last pair.
    if (partner != st.targetPair.end() && id == partner->second && allJoined) {
        OnGameFinished();
        // The finishing stroke counts at once: its finger up comes after the win.
        if (!isTip && T != st.lastMovedTarget && partner->second != st.lastMovedTarget) score.moves += 1;
        // Needs the move added above. With an earlier best of 9 and totalStep 6, 7 moves give 7
        // and 5 moves give 6; without an earlier best the moves are taken as they are.
        score.best =
            score.best <= 0 ? score.moves : std::max(score.totalStep, std::min(score.best, score.moves));
    }
    ScoreChange();
}

// Two flags are set: isFinished stops input, while m_finishPending marks a win not yet reported,
// which can still be taken back.
void SquareBoard::OnGameFinished() {
    Raise(Sound(SquareSound::FinishLine));
    m_state.isFinished = true;
    m_finishPending = true;
    Raise(modes::Won{});
}

std::optional<int> SquareBoard::GameFinished() {
    if (!m_finishPending || !m_state.isFinished) return std::nullopt;
    // Clearing the flag makes a second call return nullopt. isFinished stays set, so the board
    // remains closed.
    m_finishPending = false;
    return std::max(m_state.scoreData.moves, m_state.scoreData.totalStep);
}

// Does nothing when no win is pending, so callers need not check first.
void SquareBoard::CancelPendingFinish() {
    if (!m_finishPending) return;
    m_finishPending = false;
    Raise(modes::FinishCancelled{});
}

// ---- redraw ----

std::vector<SquarePiece> SquareBoard::Pieces() const {
    const auto& st = m_state;
    const int s = st.sideNum;
    std::vector<SquarePiece> pieces;
    for (const auto& [key, line] : st.paths) {
        if (line.empty()) continue;
        const int k = st.targetImage.at(key);
        const int partner = st.targetPair.at(key);
        const bool complete = line.back() == partner;
        const auto solution = st.tipPaths.find(key);
        // The light needs both a tip given for this pair and a line that still follows the
        // solution; redrawing the pair another way puts it out.
        const bool lit = complete && solution != st.tipPaths.end() &&
                         CheckPathEqual2(line, solution->second) &&
                         (st.tipedPair.count(key) || st.tipedPair.count(partner));
        auto piece = [&](int id, LineDirection in, LineDirection out, bool mask, bool light) {
            if (HasCell(id)) pieces.push_back({id, in, out, k, mask, light});
        };
        const size_t n = line.size();
        if (n == 1) {
            piece(line[0], LineDirection::None, LineDirection::None, false, false);
            continue;
        }
        LineDirection in = LineDirection::None;
        for (size_t i = 1; i < n; ++i) {
            const LineDirection d = GetDirection(line[i - 1], line[i], s);
            piece(line[i - 1], in, ReverseDirection(d), complete, i == 1 ? lit : false);
            in = d;
        }
        if (complete)
            piece(line[n - 1], in, LineDirection::None, true, lit);
        else
            piece(line[n - 1], in, LineDirection::Middle, false, false);
    }
    return pieces;
}

// ---- undo, restart, tip ----

void SquareBoard::RestoreBlcoks() {
    auto& st = m_state;
    if (st.isFinished) {
        // Undo takes back a win only while it is pending, and then the winning stroke itself:
        // its finger up, which would have stacked its snapshot, never came. A reported win, or
        // one made by a tip (which cannot be undone), stands.
        if (!m_finishPending || !st.lastPath) {
            Raise(modes::UndoAvailable{false});
            return;
        }
        CancelPendingFinish();
        st.isFinished = false;
        st.restorePaths = {std::move(*st.lastPath)};
        st.lastPath.reset();
    }
    if (!st.restorePaths.empty()) {
        SquarePaths restored = std::move(st.restorePaths.back());
        st.restorePaths.pop_back();
        // With lastMovedTarget cleared, the next stroke counts as a move whichever pair it draws.
        st.lastMovedTarget = st.currentTargetBlock = st.previousBlock = -1;
        st.backPaths.clear();
        st.paths = std::move(restored);
        // This snapshot came from the same down as the lines when a pending win is undone, so the
        // winning move is no longer counted.
        if (st.lastScoreData) st.scoreData = *st.lastScoreData;
        ScoreChange();
        Raise(modes::Redraw{});
    }
    Raise(modes::UndoAvailable{false});
}

// Keeps the level's cells, pairs, solutions and totals, unlike Start. A best set by the win just
// cancelled also stays.
void SquareBoard::ResetBlocks() {
    auto& st = m_state;
    CancelPendingFinish();
    st.isFinished = false;
    st.lastPath.reset();
    st.paths.clear();
    st.backPaths.clear();
    st.tipedPair.clear();
    st.lastMovedTarget = st.currentTargetBlock = st.previousBlock = -1;
    ResetScoreData();
    st.restorePaths.clear();
    Raise(modes::UndoAvailable{false});
    Raise(modes::Redraw{});
}

// Takes the first pair, in level order, whose line is missing or differs from its solution. The
// tip starts from the terminal the player used: a wrong line keyed by b gives the solution from b.
std::optional<std::vector<int>> SquareBoard::GetTipPath() const {
    const auto& st = m_state;
    for (int a : st.tipOrder) {
        const int b = st.targetPair.at(a);
        const auto lineA = st.paths.find(a);
        const auto lineB = st.paths.find(b);
        if (lineA == st.paths.end() && lineB == st.paths.end()) return st.tipPaths.at(a);
        if (lineA != st.paths.end() && lineA->second != st.tipPaths.at(a)) return st.tipPaths.at(a);
        if (lineB != st.paths.end() && lineB->second != st.tipPaths.at(b)) return st.tipPaths.at(b);
    }
    return std::nullopt;
}

void SquareBoard::GiveTip(const std::function<bool()>& takeOffItem) {
    auto& st = m_state;
    // A won board takes no more input: like a board with nothing to show, it only answers.
    const auto tip = st.isFinished ? std::nullopt : GetTipPath();
    if (!tip || tip->size() < 2) {
        Raise(Sound(SquareSound::Tip));
        return;
    }
    ReplayTip(*tip);
    // Paid after the replay; an empty wallet takes nothing and the tip stands all the same, as
    // in the other line modes.
    if (takeOffItem) takeOffItem();
}

// Replays the solution through the same down and enter steps as a player, so lines in its way are
// cut by the usual rules. It skips Apply, which gives one redraw at the end instead of one per
// cell.
void SquareBoard::ReplayTip(const std::vector<int>& S) {
    auto& st = m_state;
    OnBlockButtonDown(S[0], true);
    for (size_t i = 1; i < S.size(); ++i) {
        const bool accepted = OnBlockButtonEnter(S[i], false);
        if (accepted && i + 1 == S.size()) {
            if (!st.tipedPair.count(S[0])) st.tipedPair[S[0]] = st.targetPair.at(S[0]);
            // Has to run before the win check: it counts the tip's move, which the best needs, and
            // the true passed below keeps that move from being counted again.
            OnTipOver();
            Raise(modes::Redraw{});
            UpdateCheckFinishedInfo(S.back(), true);
            return;
        }
    }
    OnTipOver();
}

void SquareBoard::OnTipOver() {
    auto& st = m_state;
    st.backPaths.clear();
    if (st.currentTargetBlock != st.lastMovedTarget) {
        st.lastMovedTarget = st.currentTargetBlock;
        st.scoreData.moves += 1;
        ScoreChange();
    }
    st.restorePaths.clear();
    // The replayed down took a snapshot; dropping it and the undo stack is what makes a tip
    // impossible to undo.
    st.lastPath.reset();
    Raise(modes::UndoAvailable{false});
    UpdateNewbieTip();
}

// ---- beginner hint ----

int SquareBoard::GetNewbieTarget() const {
    const auto& st = m_state;
    for (int a : st.tipOrder) {
        const int b = st.targetPair.at(a);
        const auto lineA = st.paths.find(a);
        const auto lineB = st.paths.find(b);
        auto endsAt = [](const std::vector<int>& line, int cell) {
            return !line.empty() && line.back() == cell;
        };
        const bool joined = lineA != st.paths.end() ? endsAt(lineA->second, b)
                                                    : lineB != st.paths.end() && endsAt(lineB->second, a);
        if (!joined) return a;
    }
    return st.tipOrder.empty() ? -1 : st.tipOrder.front();
}

void SquareBoard::UpdateNewbieTip() {
    const auto& st = m_state;
    if (!st.needNewbieTip) return;
    const int a = GetNewbieTarget();
    if (a < 0) return;
    const int b = st.targetPair.at(a);
    NewBieState state = NewBieState::Close;
    const auto lineA = st.paths.find(a);
    const auto lineB = st.paths.find(b);
    const bool asSolution =
        (lineA != st.paths.end() && lineA->second == st.tipPaths.at(a)) ||
        (lineA == st.paths.end() && lineB != st.paths.end() && lineB->second == st.tipPaths.at(b));
    if (!asSolution) {
        const auto k = std::find(st.tipOrder.begin(), st.tipOrder.end(), a) - st.tipOrder.begin();
        // The third pair has k = 2 and gets the state two after TIP_1. From the sixth pair on, the
        // state stays Close.
        if (k < 5) state = static_cast<NewBieState>(static_cast<int>(NewBieState::TIP_1) + k);
    }
    Raise(modes::NewbieTip{state});
}

}  // namespace pairs
