/*
 * Sizes and places the active children that have a rectangle, row by row from the top left, on
 * each call. The fit type first settles the row and column counts, these settle the cell size on
 * the fitted axes, and each child's index then gives its cell. The results overwrite the public
 * fields, so rows, columns and cellSize are outputs as well as settings.
 */
#include "views/FlexibleGridLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIRect.h"

#include <cmath>
#include <vector>

namespace bc {

void FlexibleGridLayout::Arrange()
{
    const UIRect* own = gameObject().GetComponent<UIRect>();
    if (!own) return;
    std::vector<UIRect*> cells;
    for (GameObject* child : gameObject().children())
        if (child->activeSelf())
            if (UIRect* r = child->GetComponent<UIRect>()) cells.push_back(r);
    const int n = int(cells.size());
    if (n == 0) return;
    if (fitType == FitType::Uniform || fitType == FitType::Width || fitType == FitType::Height) {
        fitX = fitY = true;
        rows = columns = int(std::ceil(std::sqrt(float(n))));
    }
    // A fixed count of 0 (or less) is taken as 1: a grid always has a row and a column.
    if (fitType == FitType::Uniform || fitType == FitType::Width || fitType == FitType::FixedColumns) {
        // Rounds up so that a partly filled last row still counts. Uniform passes through both
        // blocks: 5 children start as 3 by 3, become 2 rows here and keep 3 columns below.
        columns = std::max(1, columns);
        rows = (n + columns - 1) / columns;
    }
    if (fitType == FitType::Uniform || fitType == FitType::Height || fitType == FitType::FixedRows) {
        rows = std::max(1, rows);
        columns = (n + rows - 1) / rows;
    }
    rows = std::max(1, rows);
    columns = std::max(1, columns);
    const Vec2 size = own->size().x > 0 || own->size().y > 0 ? own->size() : own->sizeDelta();
    const float cols = float(columns), rws = float(rows);
    // Gaps lie only between cells: a width of 320 with 3 columns, spacing 10 and no padding gives
    // 100.
    if (fitX)
        cellSize.x =
            size.x / cols - (spacing.x / cols) * (cols - 1) - paddingLeft / cols - paddingRight / cols;
    if (fitY)
        cellSize.y = size.y / rws - (spacing.y / rws) * (rws - 1) - paddingTop / rws - paddingBottom / rws;
    for (int i = 0; i < n; ++i) {
        const int row = i / columns, column = i % columns;
        UIRect& cell = *cells[size_t(i)];
        // Measured from the top left corner, downwards.
        cell.SetAnchors({0, 1}, {0, 1});
        cell.SetPivot({0, 1});
        cell.SetAnchoredPosition({(cellSize.x + spacing.x) * float(column) + paddingLeft,
                                  -((cellSize.y + spacing.y) * float(row) + paddingTop)});
        cell.SetSizeDelta(cellSize);
    }
}

} // namespace bc
