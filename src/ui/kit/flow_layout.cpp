/*
 * Arranges items in wrapping rows through one routine, `_arrange`, that either measures or places.
 * `heightForWidth` runs it without touching the items and `setGeometry` runs it for real, so the
 * measured height matches the placed rows. The layout owns its items until `takeAt` hands one
 * over.
 */
#include "ui/kit/flow_layout.h"

#include <QWidget>
#include <algorithm>

flow_layout::flow_layout(QWidget* parent, int spacing) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

flow_layout::~flow_layout()
{
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void flow_layout::addItem(QLayoutItem* item)
{
    _items.append(item);
}

QLayoutItem* flow_layout::itemAt(int index) const
{
    return index >= 0 && index < _items.size() ? _items.at(index) : nullptr;
}

QLayoutItem* flow_layout::takeAt(int index)
{
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

int flow_layout::heightForWidth(int width) const
{
    return _arrange(QRect(0, 0, width, 0), false);
}

QSize flow_layout::minimumSize() const
{
    QSize size;
    // The widest and the tallest item, not a sum: rows can shrink to one item each, and the height
    // they then need comes from `heightForWidth`.
    for (const QLayoutItem* item : _items) size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize flow_layout::sizeHint() const
{
    return minimumSize();
}

void flow_layout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    _arrange(rect, true);
}

// Rows are filled first and placed once full, so a row can be centred when the layout's
// alignment asks for it.
int flow_layout::_arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const bool centred = alignment() & Qt::AlignHCenter;
    QList<std::pair<QLayoutItem*, QSize>> row;
    int y = area.y();
    int row_width = 0;
    int row_height = 0;
    const auto place_row = [&] {
        int x = area.x() + (centred ? std::max(0, area.width() - row_width) / 2 : 0);
        for (const auto& [item, hint] : row) {
            if (place) item->setGeometry(QRect(QPoint(x, y), hint));
            x += hint.width() + spacing();
        }
    };
    for (QLayoutItem* item : _items) {
        if (item->widget() != nullptr && item->widget()->isHidden()) continue;
        // An item wider than the area is cut to it; the floor of 1 keeps the bound positive when
        // the margins leave no width.
        const QSize hint = item->sizeHint().boundedTo(QSize(std::max(1, area.width()), QWIDGETSIZE_MAX));
        // With an area of 100, spacing 10 and items 40 wide, two take 90 and the third would need
        // 140, so it opens a new row.
        if (!row.isEmpty() && row_width + spacing() + hint.width() > area.width()) {
            place_row();
            y += row_height + spacing();
            row.clear();
            row_width = 0;
            row_height = 0;
        }
        row_width += (row.isEmpty() ? 0 : spacing()) + hint.width();
        row_height = std::max(row_height, hint.height());
        row.append({item, hint});
    }
    // The loop places a row only when the next one starts, so the last is still waiting.
    place_row();
    const QMargins margins = contentsMargins();
    return y + row_height - rect.y() + margins.bottom();
}
