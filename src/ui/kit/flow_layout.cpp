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

int flow_layout::_arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int row_height = 0;
    for (QLayoutItem* item : _items) {
        if (item->widget() != nullptr && item->widget()->isHidden()) continue;
        const QSize hint = item->sizeHint().boundedTo(QSize(std::max(1, area.width()), QWIDGETSIZE_MAX));
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += row_height + spacing();
            row_height = 0;
        }
        if (place) item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + spacing();
        row_height = std::max(row_height, hint.height());
    }
    const QMargins margins = contentsMargins();
    return y + row_height - rect.y() + margins.bottom();
}
