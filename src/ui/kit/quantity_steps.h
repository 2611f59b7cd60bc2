#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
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

    void refresh();

private:
    QPointer<QSpinBox> _box;
    QPointer<QAbstractButton> _less;
    QPointer<QAbstractButton> _more;
    QPointer<QAbstractButton> _most;
};
