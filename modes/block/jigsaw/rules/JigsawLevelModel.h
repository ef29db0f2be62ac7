#pragma once
// A jigsaw level as its resource gives it: pieces of one or more polygons in level units (the
// board is 500 x 500, x right and y up from the bottom-left corner), each with its place in the
// tray and its size there.
#include <vector>

namespace jigsaw {

struct JigsawVector2 {
    int x = 0;
    int y = 0;
    bool operator==(const JigsawVector2&) const = default;
};

struct JigsawBlockModel {
    int colorId = 0;  // 1 or more: movable; 0 or less: fixed on its place
    std::vector<std::vector<JigsawVector2>> vertexArray;
    JigsawVector2 tipPos;
    double scaleNum = 1;

    bool Movable() const { return colorId >= 1; }
    bool operator==(const JigsawBlockModel&) const = default;
};

struct JigsawLevelModel {
    double scaleNum = 1;
    std::vector<JigsawBlockModel> blockData;
    bool operator==(const JigsawLevelModel&) const = default;
};

}  // namespace jigsaw
