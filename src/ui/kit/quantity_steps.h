#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QBoxLayout;
class QPushButton;
class QSpinBox;

// The buttons beside a count field: one less, one more and the most. Each stands disabled
// where it could not change the count (one less at the least, one more and the most at the
// most), so a press on an enabled one always changes what the field shows. It follows the
// field's value and whether the field itself is enabled; who changes the field's range without
// changing its value calls `refresh`.
class quantity_steps : public QObject {
    Q_OBJECT
public:
    quantity_steps(QSpinBox* box, QAbstractButton* less, QAbstractButton* more, QAbstractButton* most);

    // The −, count, ＋, 最大 row: lays them out on `line` in that order, the box taking the spare
    // width, and wires them (− and ＋ step by one, 最大 sets `most()`, by default the box's
    // largest). Screens draw the steps in their own looks, so `make` builds one step button
    // in the caller's look, not yet laid out; the caller sizes the buttons it gets back.
    struct row {
        QPushButton* less;
        QPushButton* more;
        QPushButton* most;
        quantity_steps* steps;
    };
    static row lay_out(QBoxLayout* line, QSpinBox* box, const std::function<QPushButton*(const QString&)>& make,
                       std::function<int()> most = {});

    void refresh();

private:
    QPointer<QSpinBox> _box;
    QPointer<QAbstractButton> _less;
    QPointer<QAbstractButton> _more;
    QPointer<QAbstractButton> _most;
};
