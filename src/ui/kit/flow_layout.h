#pragma once

#include <QLayout>
#include <QList>

// Lays its items out in rows from left to right, starting a new row when the next item
// would pass the right edge; the height follows the width, so wrapped rows of chips take
// the room they need inside columns and scroll areas.
class flow_layout : public QLayout {
public:
    explicit flow_layout(QWidget* parent, int spacing);
    ~flow_layout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items inside rect (only measures when place is false); the height used.
    int _arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> _items;
};
