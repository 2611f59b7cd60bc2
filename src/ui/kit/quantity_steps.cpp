#include "ui/kit/quantity_steps.h"

#include <QAbstractButton>
#include <QSpinBox>

quantity_steps::quantity_steps(QSpinBox* box, QAbstractButton* less, QAbstractButton* more, QAbstractButton* most)
    : QObject(box), _box(box), _less(less), _more(more), _most(most)
{
    connect(box, &QSpinBox::valueChanged, this, &quantity_steps::refresh);
    refresh();
}

void quantity_steps::refresh()
{
    if (!_box) {
        return;
    }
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
