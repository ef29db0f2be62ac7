// libFuzzer harness: the fuzzer's bytes as a level file of one of the four line modes (the
// first byte picks the mode), read by the mode's parser; every level it accepts is played on
// the mode's board with moves taken from the rest of the bytes. Whatever a level file says,
// reading and playing it must not crash, hang or touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "modes/line/fill/rules/FillBoard.h"
#include "modes/line/fill/rules/FillLevelText.h"
#include "modes/line/fill/rules/FillSolver.h"
#include "modes/line/hitline/rules/HitLineBoard.h"
#include "modes/line/hitline/rules/HitLineLevelText.h"
#include "modes/line/onestroke/rules/OneLineBoard.h"
#include "modes/line/onestroke/rules/OneLineLevelText.h"
#include "modes/line/pairs/rules/SquareBoard.h"
#include "modes/line/pairs/rules/SquareLevelParser.h"

namespace {

// The moves: the bytes after the file's, read one at a time.
struct Moves {
    // A view into the fuzzer's own buffer, not a copy; it holds for one call of the harness.
    std::string_view bytes;
    size_t at = 0;
    bool More() const { return at < bytes.size(); }
    // The cast keeps bytes above 127 from turning negative: 0xFF below 6 gives 255 % 6 = 3, where
    // a signed char would give -1. A limit of 0 or less gives 0 and uses no byte.
    int Next(int below) { return below <= 0 ? 0 : static_cast<unsigned char>(bytes[at++]) % below; }
};

// The moves come by value, but one copy serves all levels of the file, so a later level goes on
// where the one before it stopped. Once the bytes run out, the remaining levels are still started,
// just not played.
void Pairs(std::string_view text, Moves moves) {
    // The parse result is a temporary. Binding the loop to its levels member keeps the whole
    // result alive until the loop ends.
    for (const auto& level : pairs::ParseSquareLevelFile(text, "fuzz").levels) {
        if (!level) continue;
        pairs::SquareBoard board;
        board.Start(*level, 0, true);
        const int cells = level->side * level->side;
        // The cap of 64 moves bounds the time spent on one level and leaves bytes for the levels
        // after it.
        for (int i = 0; i < 64 && moves.More(); ++i) {
            switch (moves.Next(6)) {
                case 0:
                    // Subtracting 1 gives -1 to cells, one step beyond each end of 0 to cells - 1.
                    // With side 3 that is -1 to 9 around the nine cells 0 to 8. One byte reaches
                    // 254 at most, so the far cells of a larger board are not hit.
                    board.Apply({InputState::OnBlockButtonDown, moves.Next(cells + 2) - 1});
                    break;
                case 1:
                case 2:
                    board.Apply({InputState::OnBlockButtonEnter, moves.Next(cells + 2) - 1});
                    break;
                case 3:
                    board.Apply({InputState::OnInputUP, -1});
                    break;
                case 4:
                    board.RestoreBlcoks();
                    break;
                default:
                    board.GiveTip([] { return true; });
            }
            // The answers are dropped. The calls run after each move so that they meet
            // half-finished boards too, not just the final one.
            board.GameFinished();
            board.Pieces();
            board.TakeEvents();
        }
    }
}

void Fill(std::string_view text, Moves moves) {
    for (const auto& level : fill::ParseLevelFile(text, "fuzz").levels) {
        if (!level) continue;
        // The solver gets each accepted level before any move is made, even when no move bytes are
        // left.
        fill::Solve(*level, 20'000);
        fill::FillBoard board;
        board.Start(*level, true);
        const int cells = level->width * level->height;
        for (int i = 0; i < 64 && moves.More(); ++i) {
            // Each test draws its own byte: 8 of 32 moves touch down, 3 of 32 ask for a tip (3/4
            // times 1/8) and the other 21 enter a cell, so long drags are common.
            if (moves.Next(4) == 0)
                board.TouchDown(moves.Next(cells + 2) - 1);
            else if (moves.Next(8) == 0)
                board.GiveTip();
            else
                board.Enter(moves.Next(cells + 2) - 1);
        }
    }
}

void OneStroke(std::string_view text, Moves moves) {
    for (const auto& level : onestroke::ParseLevelFile(text, "fuzz").levels) {
        if (!level) continue;
        onestroke::OneLineBoard board;
        board.Start(*level, moves.Next(2) == 0);
        for (int i = 0; i < 64 && moves.More(); ++i) {
            switch (moves.Next(5)) {
                case 0:
                    board.OnPostSquareInput(InputState::OnBlockButtonDown,
                                            moves.Next(level->PointCount + 2) - 1);
                    break;
                case 1:
                    // A move by position passes -1 as the point. The coordinates run from -1024 to
                    // 1016 in steps of 8; byte 128 gives 0.
                    board.OnPostSquareInput(
                        InputState::OnInputEnter, -1,
                        onestroke::OneLineVec2{static_cast<float>(moves.Next(256) * 8 - 1024),
                                               static_cast<float>(moves.Next(256) * 8 - 1024)});
                    break;
                case 2:
                    board.OnPostSquareInput(InputState::OnInputUP, -1);
                    break;
                case 3:
                    board.RestoreBlcoks();
                    break;
                default:
                    board.GiveTip();
            }
            board.TakeEvents();
        }
    }
}

void HitLine(std::string_view text, Moves moves) {
    for (const auto& level : hitline::ParseLevelFile(text, "fuzz").levels) {
        if (!level) continue;
        hitline::HitLineBoard board(*level, true);
        hitline::OutlinePieces(*level);
        for (int i = 0; i < 64 && moves.More(); ++i) {
            // The four values 0 to 3 are cast straight to the status. When Apply answers true,
            // EndSlide follows at once, so no further status arrives between the two.
            if (board.Apply(static_cast<HitLineInputStatus>(moves.Next(4)))) board.EndSlide();
            board.TakeEvents();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no mode byte, and size - 1 below would wrap around.
    if (size < 1) return 0;
    const std::string_view all(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The level file runs up to the first NUL; the moves follow it.
    const size_t nul = all.find('\0');
    // Without a NUL, nul is npos and substr takes everything as the level file.
    const std::string_view text = all.substr(0, nul);
    // The npos case needs its own branch: npos + 1 wraps to 0, and the whole level text would be
    // replayed as moves.
    const Moves moves{nul == std::string_view::npos ? std::string_view() : all.substr(nul + 1)};
    // Any first byte picks a mode. The digits '0' to '3' are 48 to 51, so in a hand-written corpus
    // file they pick cases 0 to 3 in that order.
    switch (data[0] % 4) {
        case 0:
            Pairs(text, moves);
            break;
        case 1:
            Fill(text, moves);
            break;
        case 2:
            OneStroke(text, moves);
            break;
        default:
            HitLine(text, moves);
    }
    return 0;
}
