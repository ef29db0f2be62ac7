#pragma once
// The tile codes of a roll-ball level: what each tile is, whether the player may slide it, the
// sides the ball passes through, and how it looks (background, track picture, its turn, hint).
#include <array>

namespace rollball {

inline constexpr int kMaxCode = 22;

// The sides of a tile, as bits.
enum Side : int { kTop = 1, kRight = 2, kBottom = 4, kLeft = 8 };

// The player's swipe and the ball's travel.
enum class MoveDirection : int { up = 0, down = 1, right = 2, left = 3 };
inline constexpr std::array<MoveDirection, 4> kDirections{MoveDirection::up, MoveDirection::down,
                                                          MoveDirection::right, MoveDirection::left};

constexpr bool IsTileCode(int code) {
    return code >= 1 && code <= kMaxCode;
}
constexpr bool IsStartTerminal(int code) {
    return code >= 1 && code <= 4;
}
constexpr bool IsEndTerminal(int code) {
    return code >= 5 && code <= 8;
}
constexpr bool IsTerminal(int code) {
    return code >= 1 && code <= 8;
}
constexpr bool IsMovable(int code) {
    return (code >= 9 && code <= 14) || code == 22;
}

// The sides through which the ball passes; 0 for none (empty cells, blanks, unknown codes).
constexpr int Openings(int code) {
    switch (code) {
        case 1:
        case 5:
            return kTop;
        case 2:
        case 6:
            return kRight;
        case 3:
        case 7:
            return kBottom;
        case 4:
        case 8:
            return kLeft;
        case 9:
        case 16:
            return kTop | kBottom;
        case 10:
        case 17:
            return kLeft | kRight;
        case 11:
        case 18:
            return kTop | kRight;
        case 12:
        case 19:
            return kRight | kBottom;
        case 13:
        case 20:
            return kBottom | kLeft;
        case 14:
        case 21:
            return kLeft | kTop;
        default:
            return 0;
    }
}

// The side a travelling ball leaves by, and the one it enters the next tile through.
constexpr int ExitSide(MoveDirection d) {
    switch (d) {
        case MoveDirection::up:
            return kTop;
        case MoveDirection::down:
            return kBottom;
        case MoveDirection::right:
            return kRight;
        case MoveDirection::left:
            break;
    }
    return kLeft;
}
constexpr int EntrySide(MoveDirection d) {
    switch (d) {
        case MoveDirection::up:
            return kBottom;
        case MoveDirection::down:
            return kTop;
        case MoveDirection::right:
            return kLeft;
        case MoveDirection::left:
            break;
    }
    return kRight;
}
constexpr MoveDirection DirectionOf(int side) {
    switch (side) {
        case kTop:
            return MoveDirection::up;
        case kBottom:
            return MoveDirection::down;
        case kRight:
            return MoveDirection::right;
        default:
            return MoveDirection::left;
    }
}
constexpr MoveDirection Opposite(MoveDirection d) {
    switch (d) {
        case MoveDirection::up:
            return MoveDirection::down;
        case MoveDirection::down:
            return MoveDirection::up;
        case MoveDirection::right:
            return MoveDirection::left;
        case MoveDirection::left:
            break;
    }
    return MoveDirection::right;
}

// How a tile looks. The unturned terminal picture opens to the left, the straight one runs top to
// bottom, the bend joins top and right; turns are counter-clockwise degrees.
enum class Background { Unchanged, Normal, Fixed, Terminal };
enum class Track { Unchanged, Hidden, Terminal, Line, Bend };

struct TileLook {
    Background background = Background::Unchanged;
    Track track = Track::Unchanged;
    float rotation = 0;
    // The hint picture is the track's at the same turn; none for tiles without a track.
    bool HasHint() const { return track == Track::Terminal || track == Track::Line || track == Track::Bend; }
};

constexpr TileLook LookOf(int code) {
    switch (code) {
        case 1:
        case 5:
            return {Background::Terminal, Track::Terminal, 270};
        case 2:
        case 6:
            return {Background::Terminal, Track::Terminal, 180};
        case 3:
        case 7:
            return {Background::Terminal, Track::Terminal, 90};
        case 4:
        case 8:
            return {Background::Terminal, Track::Terminal, 0};
        case 9:
            return {Background::Normal, Track::Line, 0};
        case 10:
            return {Background::Normal, Track::Line, 90};
        case 11:
            return {Background::Normal, Track::Bend, 0};
        case 12:
            return {Background::Normal, Track::Bend, 270};
        case 13:
            return {Background::Normal, Track::Bend, 180};
        case 14:
            return {Background::Normal, Track::Bend, 90};
        case 15:
            return {Background::Fixed, Track::Hidden, 0};
        case 16:
            return {Background::Fixed, Track::Line, 0};
        case 17:
            return {Background::Fixed, Track::Line, 90};
        case 18:
            return {Background::Fixed, Track::Bend, 0};
        case 19:
            return {Background::Fixed, Track::Bend, 270};
        case 20:
            return {Background::Fixed, Track::Bend, 180};
        case 21:
            return {Background::Fixed, Track::Bend, 90};
        case 22:
            return {Background::Normal, Track::Hidden, 0};
        default:
            return {};
    }
}

}  // namespace rollball
