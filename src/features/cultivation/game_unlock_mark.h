#pragma once

#include <QLabel>

// The lock badge of a button whose feature is still locked: "锁" on a small dark badge in
// the button's top-right corner. It lets pointer input through to the button and is only
// ever hidden, never removed.
class GameUnlockMark : public QLabel {
    Q_OBJECT
public:
    static constexpr const char* OBJECT_NAME = "UnlockMark";

    // Shows or hides the badge; the first time a lock is shown the badge is created.
    // A null button (one that no longer exists) is left alone.
    static void set_lock(QWidget* button, bool show_lock);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit GameUnlockMark(QWidget* button);
    void _place();
};
