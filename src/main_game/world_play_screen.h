#pragma once

#include "ui/entry_loading_ready.h"

#include <QSet>
#include <QWidget>

class FrameClock;
class GameWorldPresenter;
class MonotonicClock;
class QLabel;
class WorldStreamSession;

// Stands at the play screen's path until the play screen is built: the live world of the
// held character with the map's name above it, steered with WASD or the arrow keys through
// the own movement prediction. It holds the loading overlay until the world's first view is
// ready. The world view lives inside the screen for now.
class world_play_screen : public QWidget, public EntryLoadingReady {
    Q_OBJECT

public:
    // session: the client object the world stream connects with; the stream starts at once.
    explicit world_play_screen(WorldStreamSession* session, QWidget* parent = nullptr, FrameClock* clock = nullptr,
                               MonotonicClock* time = nullptr);

    GameWorldPresenter* presenter() const { return _presenter; }
    bool entry_loading_ready() const override;
    // The steering direction the held keys give (y down).
    QPointF steering() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void _steer();

    GameWorldPresenter* _presenter = nullptr;
    QLabel* _caption = nullptr;
    QSet<int> _held;
};
