/*
 * Puts a lock badge on a button: set_lock finds or creates it as the button's child, and the badge
 * filters the button's events to follow its width.
 */
#include "features/cultivation/game_unlock_mark.h"

#include <QEvent>

namespace {
// From 24 px to 2 px left of the right edge, from 2 px to 22 px below the top.
constexpr int RIGHT_INSET = 2;
constexpr int TOP_INSET = 2;
constexpr int WIDTH = 22;
constexpr int HEIGHT = 20;
}  // namespace

GameUnlockMark::GameUnlockMark(QWidget* button) : QLabel("锁", button)
{
    setObjectName(OBJECT_NAME);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont badge_font = font();
    badge_font.setPixelSize(14);
    setFont(badge_font);
    setStyleSheet("color: #f4e8cf; background: #4a2e1c; border: 1px solid #c9a449; border-radius: 5px;");
    button->installEventFilter(this);
    _place();
}

void GameUnlockMark::set_lock(QWidget* button, bool show_lock)
{
    if (!button) {
        return;
    }
    // The lookup by name keeps one badge per button, and searching direct children only avoids
    // taking the badge of a nested button.
    QWidget* mark = button->findChild<QWidget*>(OBJECT_NAME, Qt::FindDirectChildrenOnly);
    if (!mark && !show_lock) {
        return;
    }
    if (!mark) {
        mark = new GameUnlockMark(button);
    }
    mark->raise();
    mark->setVisible(show_lock);
}

bool GameUnlockMark::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        _place();
    }
    return QLabel::eventFilter(watched, event);
}

void GameUnlockMark::_place()
{
    const QWidget* button = parentWidget();
    // On a 120 px wide button the badge spans x = 96 to 118.
    setGeometry(button->width() - RIGHT_INSET - WIDTH, TOP_INSET, WIDTH, HEIGHT);
}
