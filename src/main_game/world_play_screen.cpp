/*
 * Hosts the world view with a caption over it and turns held keys into a steering direction. Key
 * events update one set of held keys, and each accepted event recomputes the direction from that
 * set and passes it to the presenter's prediction.
 */
#include "main_game/world_play_screen.h"

#include "world/game_world_presenter.h"

#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

world_play_screen::world_play_screen(WorldStreamSession* session, QWidget* parent, FrameClock* clock,
                                     MonotonicClock* time)
    : QWidget(parent)
{
    setObjectName("WorldPlayScreen");
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _presenter = new GameWorldPresenter(this, clock, time);
    // The view must not take the focus, or key events would go to it instead of this screen.
    _presenter->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(_presenter);
    _caption = new QLabel(this);
    _caption->setObjectName("MapCaption");
    _caption->setTextFormat(Qt::PlainText);  // the map's name comes from the server
    _caption->setAlignment(Qt::AlignCenter);
    _caption->setStyleSheet("color: #f3e6c4; background: rgba(0, 0, 0, 110); font-size: 26px; padding: 6px;");
    // The caption is outside the layout, so it keeps this fixed place and floats above the view.
    _caption->setGeometry(160, 24, 400, 48);
    _caption->raise();
    // Connected before the start below, so a status sent during the start still reaches the
    // caption. Without a session the world is not started.
    connect(_presenter, &GameWorldPresenter::map_status_changed, _caption, &QLabel::setText);
    if (session) {
        _presenter->start(session);
    }
}

bool world_play_screen::entry_loading_ready() const { return _presenter->entry_ready(); }

QPointF world_play_screen::steering() const
{
    // Two keys for one direction count once, and opposite keys cancel out. D with S gives (1, 1),
    // scaled to about (0.71, 0.71), so diagonals are no faster than straight lines.
    const auto held = [this](int a, int b) { return _held.contains(a) || _held.contains(b) ? 1.0 : 0.0; };
    QPointF direction(held(Qt::Key_D, Qt::Key_Right) - held(Qt::Key_A, Qt::Key_Left),
                      held(Qt::Key_S, Qt::Key_Down) - held(Qt::Key_W, Qt::Key_Up));
    const double length = std::hypot(direction.x(), direction.y());
    // With no direction left the length is 0, and the check avoids dividing by it.
    return length > 0 ? direction / length : QPointF();
}

// The keys steer as soon as the world shows, without a click into it first.
void world_play_screen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setFocus();
}

void world_play_screen::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat can send release and press pairs while a key stays down; heeding them would make
    // the steering stutter.
    if (event->isAutoRepeat()) {
        return;
    }
    _held.insert(event->key());
    _steer();
}

void world_play_screen::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat()) {
        return;
    }
    _held.remove(event->key());
    _steer();
}

// Releasing the last steering key sends a zero direction.
void world_play_screen::_steer() { _presenter->predict_own(steering()); }
