/*
 * Wires step buttons to a spin box and enables them by its value. A click changes the box, its
 * valueChanged signal runs refresh, and refresh compares the value with the range. The helper
 * object is a child of the box and goes with it.
 */
#include "ui/kit/quantity_steps.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QSpinBox>

quantity_steps::quantity_steps(QSpinBox* box, QAbstractButton* less, QAbstractButton* more, QAbstractButton* most)
    : QObject(box), _box(box), _less(less), _more(more), _most(most)
{
    connect(box, &QSpinBox::valueChanged, this, &quantity_steps::refresh);
    refresh();
}

quantity_steps::row quantity_steps::lay_out(QBoxLayout* line, QSpinBox* box,
                                            const std::function<QPushButton*(const QString&)>& make,
                                            std::function<int()> most)
{
    if (!most) {
        // Read at the click, so a range changed later still counts.
        most = [box] { return box->maximum(); };
    }
    QPushButton* less = make(QStringLiteral("−"));
    line->addWidget(less);
    line->addWidget(box, 1);
    QPushButton* more = make(QStringLiteral("＋"));
    line->addWidget(more);
    QPushButton* largest = make(QStringLiteral("最大"));
    line->addWidget(largest);
    // The box is the connection's context, so the link ends when the box is destroyed.
    connect(less, &QPushButton::clicked, box, [box] { box->stepBy(-1); });
    connect(more, &QPushButton::clicked, box, [box] { box->stepBy(1); });
    connect(largest, &QPushButton::clicked, box, [box, most = std::move(most)] { box->setValue(most()); });
    return {less, more, largest, new quantity_steps(box, less, more, largest)};
}

void quantity_steps::refresh()
{
    if (!_box) {
        return;
    }
    // In a range of 1 to 5, value 1 disables less and value 5 disables more and most; a disabled
    // box disables all three.
    const bool usable = _box->isEnabled();
    const int value = _box->value();
    if (_less) {
        _less->setEnabled(usable && value > _box->minimum());
    }
    for (QAbstractButton* up : {_more.data(), _most.data()}) {
        if (up) {
            up->setEnabled(usable && value < _box->maximum());
        }
    }
}
