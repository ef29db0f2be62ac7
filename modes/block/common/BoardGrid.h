#pragma once
// A board of square cells laid over a rectangle of board units centred on the origin, row 0 at
// the bottom and column 0 on the left. A cell index is row * width + column; its centre is
// ((column - (width - 1) / 2) * pitch.x, (row - (height - 1) / 2) * pitch.y).
namespace block {

struct BoardPoint {
    float x = 0;
    float y = 0;
    bool operator==(const BoardPoint&) const = default;
};

class BoardGrid {
public:
    BoardGrid() = default;
    // width and height at least 1; the board's size in board units.
    BoardGrid(int width, int height, float boardWidth, float boardHeight)
        : m_width(width), m_height(height), m_boardWidth(boardWidth), m_boardHeight(boardHeight) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int CellCount() const { return m_width * m_height; }
    BoardPoint Size() const { return {m_boardWidth, m_boardHeight}; }

    bool Contains(int row, int column) const {
        return row >= 0 && column >= 0 && row < m_height && column < m_width;
    }
    bool IsCell(int index) const { return index >= 0 && index < CellCount(); }
    int Index(int row, int column) const { return row * m_width + column; }
    int Row(int index) const { return index / m_width; }
    int Column(int index) const { return index % m_width; }

    // The distance between neighbouring centres.
    BoardPoint Pitch() const {
        return {m_boardWidth / static_cast<float>(m_width), m_boardHeight / static_cast<float>(m_height)};
    }
    BoardPoint Centre(int row, int column) const {
        const BoardPoint p = Pitch();
        return {(static_cast<float>(column) - static_cast<float>(m_width - 1) / 2.f) * p.x,
                (static_cast<float>(row) - static_cast<float>(m_height - 1) / 2.f) * p.y};
    }
    BoardPoint Centre(int index) const { return Centre(Row(index), Column(index)); }

private:
    int m_width = 1;
    int m_height = 1;
    float m_boardWidth = 1;
    float m_boardHeight = 1;
};

}  // namespace block
