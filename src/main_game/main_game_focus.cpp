/*
 * Keeps two sets of links between widgets, a Tab ring over the shown controls and a left and right
 * ring over the bottom tabs, and moves the focus along them from an event filter. wire() rebuilds
 * both from the widget tree, and follow() arranges for that to happen when the shown controls
 * change. The same filter serves both jobs: Show and Hide on the watched widgets rebuild the
 * links, and key presses on linked controls use them.
 */
#include "main_game/main_game_focus.h"

#include "main_game/main_game_pages.h"
#include "main_game/main_game_screen.h"
#include "platform/platform_info.h"
#include "ui/parts/landscape_hud_shell.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>

main_game_focus::main_game_focus(main_game_screen* screen) : QObject(screen), _screen(screen) {}

void main_game_focus::follow()
{
    const main_game_elements& made = _screen->elements();
    // An edit can change which buttons are enabled, and disabled buttons are left out of the ring.
    connect(made.chat_input, &QLineEdit::textChanged, this, [this] { wire(); });
    for (QStackedWidget* pages : {made.progress_pages, made.message_pages}) {
        connect(pages, &QStackedWidget::currentChanged, this, [this] { wire(); });
    }
    // The screen itself: the start runs before it is shown, when nothing counts as shown yet.
    for (QWidget* watched :
         {static_cast<QWidget*>(_screen), made.page_host, static_cast<QWidget*>(_screen->landscape_hud())}) {
        // The landscape HUD or the page host may be null, and is then not watched.
        if (watched) {
            _watched << watched;
            watched->installEventFilter(this);
        }
    }
}

void main_game_focus::wire(bool initial)
{
    // _collect only appends, so the old ring has to go first.
    _ring.clear();
    _collect(_screen->elements().layout, _ring);
    _link_ring();
    _link_tabs();
    if (!initial || PlatformInfo::is_mobile()) {
        return;
    }
    // The focus is set later from the event loop, so the tab is held by a QPointer in case it is
    // destroyed before then.
    const QPointer<QWidget> world = _screen->elements().tabs[main_game_elements::tab_of(main_game_pages::WORLD)];
    QMetaObject::invokeMethod(
        this,
        [world] {
            if (world) {
                world->setFocus(Qt::OtherFocusReason);
            }
        },
        Qt::QueuedConnection);
}

// Each element before its children, children in order; what does not show is left out, and so
// is a button that cannot be pressed now.
void main_game_focus::_collect(QWidget* parent, QList<QWidget*>& found)
{
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // A hidden widget is skipped with its whole subtree, and so is a child that is a window of
        // its own, such as a dialog.
        if (!widget || widget->isWindow() || !widget->isVisible()) {
            continue;
        }
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        if (widget->focusPolicy() != Qt::NoFocus && !(button && !button->isEnabled())) {
            found << widget;
        }
        // Reached even when the widget itself was left out, so controls inside a plain container
        // are still found.
        _collect(widget, found);
    }
}

// With four controls, the one at 3 leads on to (3 + 1) % 4 = 0 and the one at 0 leads back to (0 +
// 4 - 1) % 4 = 3. Adding count keeps the index from going negative, and an empty ring never
// reaches the division.
void main_game_focus::_link_ring()
{
    _next.clear();
    _previous.clear();
    const qsizetype count = _ring.size();
    for (qsizetype at = 0; at < count; ++at) {
        QWidget* control = _ring.at(at);
        _next.insert(control, _ring.at((at + 1) % count));
        _previous.insert(control, _ring.at((at + count - 1) % count));
        // Qt keeps one entry per filter object, so wiring again does not handle a key twice.
        // Controls that left the ring keep the filter but have no link.
        control->installEventFilter(this);
    }
}

// Takes every bottom tab in array order, shown or not, unlike the Tab ring.
void main_game_focus::_link_tabs()
{
    _left.clear();
    _right.clear();
    QList<QWidget*> tabs;
    for (QPushButton* tab : _screen->elements().tabs) {
        tabs << tab;
    }
    const qsizetype count = tabs.size();
    for (qsizetype at = 0; at < count; ++at) {
        QWidget* tab = tabs.at(at);
        _right.insert(tab, tabs.at((at + 1) % count));
        _left.insert(tab, tabs.at((at + count - 1) % count));
        tab->installEventFilter(this);
    }
}

bool main_game_focus::eventFilter(QObject* watched, QEvent* event)
{
    const bool shown_or_hidden = event->type() == QEvent::Show || event->type() == QEvent::Hide;
    if (shown_or_hidden && _watched.contains(static_cast<QWidget*>(watched))) {
        wire();
        // The event is only observed here; the widget still receives it.
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return QObject::eventFilter(watched, event);
    }
    const auto* control = static_cast<QWidget*>(watched);
    const int key = static_cast<QKeyEvent*>(event)->key();
    QWidget* target = nullptr;
    if (key == Qt::Key_Tab) {
        target = next_of(control);
    } else if (key == Qt::Key_Backtab) {
        target = previous_of(control);
    } else if (key == Qt::Key_Left) {
        target = left_of(control);
    } else if (key == Qt::Key_Right) {
        target = right_of(control);
    }
    // No link means another key, a control outside that ring, or a linked widget since deleted.
    // The key then goes on to the control, so the arrows still move the cursor in the chat input.
    if (!target) {
        return QObject::eventFilter(watched, event);
    }
    target->setFocus(key == Qt::Key_Backtab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // Consumes the key, or Qt would also move the focus along its own tab order.
    return true;
}
