/*
 * Declares a layout group that arranges children in cells of one fixed size. Its settings are
 * plain stored values that the layout overrides read when they run. Both set overrides share one
 * private method, told apart by the axis number: 0 for horizontal, 1 for vertical.
 */
#pragma once
// Children in a grid of fixed cells, filled row by row (or column by column)
// from a start corner; the number of columns or rows may be fixed.
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    // The order matters: the layout code takes the side from the value modulo 2 and the upper or
    // lower half from the value divided by 2.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    Corner startCorner() const { return m_startCorner; }
    void SetStartCorner(Corner c) { m_startCorner = c; }
    Axis startAxis() const { return m_startAxis; }
    void SetStartAxis(Axis a) { m_startAxis = a; }
    Vector2 cellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 s) { m_cellSize = s; }
    Vector2 spacing() const { return m_spacing; }
    void SetSpacing(Vector2 s) { m_spacing = s; }
    Constraint constraint() const { return m_constraint; }
    void SetConstraint(Constraint c) { m_constraint = c; }
    int constraintCount() const { return m_constraintCount; }
    // Kept at 1 or more because the layout divides by it.
    void SetConstraintCount(int n) { m_constraintCount = n < 1 ? 1 : n; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // This call only sizes the cells; their positions on both axes wait for the vertical call,
    // which must follow.
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Corner m_startCorner = Corner::UpperLeft;
    Axis m_startAxis = Axis::Horizontal;
    Vector2 m_cellSize{100, 100};
    Vector2 m_spacing{0, 0};
    Constraint m_constraint = Constraint::Flexible;
    // Has no effect while the constraint is Flexible.
    int m_constraintCount = 2;
};

}  // namespace engine
