/*
 * Sizes and places a group's children as equal cells in rows and columns. The calculate methods
 * turn the child count and the constraint into column and row counts, then report the space those
 * need for each axis. The set pass goes through SetCellsAlongAxis, which gives cells their size on
 * the horizontal call and their position on the vertical one. The flexible row count reads the
 * rectangle's current width, so the width has to be settled before the vertical calculation runs.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (m_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_constraintCount;
    } else if (m_constraint == Constraint::FixedRowCount) {
        // Divides and rounds up: 7 children in 3 rows give ceil(2.332) = 3 columns. The small
        // subtraction keeps float error in an exact division from adding a column, so 6 in 3 rows
        // stays at 2.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(count / static_cast<float>(m_constraintCount) - 0.001f));
    } else {
        // With no fixed count the grid can shrink to one column and prefers a roughly square
        // shape: 10 children have a root of about 3.16, so 4 columns are preferred.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float pad = static_cast<float>(padding().horizontal());
    // Each column is counted with one gap and the surplus gap is taken off again. Three 100 wide
    // cells with spacing 10 and padding 20 need 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + (m_cellSize.x + m_spacing.x) * minColumns - m_spacing.x,
                          pad + (m_cellSize.x + m_spacing.x) * preferredColumns - m_spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (m_constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(m_constraintCount) - 0.001f));
    } else if (m_constraint == Constraint::FixedRowCount) {
        minRows = m_constraintCount;
    } else {
        float width = rectTransform()->rect().width;
        // One spacing is added to the width because the last column needs no gap after it. A width
        // of 320 with 100 wide cells, spacing 10 and no padding gives 330.001 / 110, so 3 columns;
        // the 0.001 protects such exact fits from rounding down.
        int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - padding().horizontal() + m_spacing.x + 0.001f) /
                                                    (m_cellSize.x + m_spacing.x))));
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
    }
    float minSpace = padding().vertical() + (m_cellSize.y + m_spacing.y) * minRows - m_spacing.y;
    // Minimum and preferred are the same, as the rows needed are already known and cells do not
    // shrink.
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes only; positions are set with the vertical pass, when both are known.
        for (RectTransform* child : children) {
            // Both anchors sit on the parent's top left corner, so the size delta set next is the
            // cell's full size and does not vary with the parent.
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(m_cellSize);
        }
        return;
    }
    Rect r = rectTransform()->rect();
    float width = r.width, height = r.height;
    int cellCountX = 1, cellCountY = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        cellCountX = m_constraintCount;
        // Integer division rounded up: 7 children in 3 columns give 2 + 1 = 3 rows. When the
        // children fit in one row the count stays 1.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (m_constraint == Constraint::FixedRowCount) {
        cellCountY = m_constraintCount;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A cell plus gap of zero or less would make the division meaningless, so the count
        // becomes unlimited and is cut down to the child count below.
        cellCountX =
            m_cellSize.x + m_spacing.x <= 0
                ? INT_MAX
                : std::max(
                      1, static_cast<int>(std::floor((width - padding().horizontal() + m_spacing.x + 0.001f) /
                                                     (m_cellSize.x + m_spacing.x))));
        cellCountY =
            m_cellSize.y + m_spacing.y <= 0
                ? INT_MAX
                : std::max(
                      1, static_cast<int>(std::floor((height - padding().vertical() + m_spacing.y + 0.001f) /
                                                     (m_cellSize.y + m_spacing.y))));
    }
    // Relies on the order of Corner: the remainder by 2 tells left from right, the quotient upper
    // from lower. LowerLeft is 2, giving 0 and 1.
    int cornerX = static_cast<int>(m_startCorner) % 2;
    int cornerY = static_cast<int>(m_startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    // The upper bound may be 0 for an empty group, below the lower bound of 1, which std::clamp
    // does not permit. Here that case yields 0.
    auto clampCount = [](int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); };
    if (m_startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // The counts are reduced to what the children occupy, so alignment works on the used
        // block: 2 children in a grid 3 columns wide are aligned as 2 columns.
        actualX = clampCount(cellCountX, 1, count);
        actualY = clampCount(cellCountY, 1,
                             static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = clampCount(cellCountY, 1, count);
        actualX = clampCount(cellCountX, 1,
                             static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
    }
    Vector2 required{actualX * m_cellSize.x + (actualX - 1) * m_spacing.x,
                     actualY * m_cellSize.y + (actualY - 1) * m_spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int posX, posY;
        if (m_startAxis == Axis::Horizontal) {
            // Child 4 with 3 cells per row lands in column 1 of row 1.
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors the index within the used columns when starting from the right: with 3 columns,
        // column 0 becomes 2.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0, start.x + (m_cellSize.x + m_spacing.x) * posX,
                          m_cellSize.x, 1);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1, start.y + (m_cellSize.y + m_spacing.y) * posY,
                          m_cellSize.y, 1);
    }
}

}  // namespace engine
