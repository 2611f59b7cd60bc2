#pragma once

#include "support/play_screen_harness.h"
#include "support/recording_landscape_hud.h"
#include "ui/screens/game_main_window.h"

#include <QJsonObject>
#include <QList>
#include <QPointF>

class main_game_screen;

// The play screen with a recording landscape HUD, a main window for landscape mode and the
// steering directions it hands the world view, for the tests of input and navigation.
class PlayInputBench {
public:
    explicit PlayInputBench(const QJsonObject& character = {});

    // Runs until the world view is built and the world stream is connected.
    bool connect_world();
    // Runs frames, with the posted events of each (layouts, masks) delivered.
    void step_frames(int count);
    // Replaces the world state by a snapshot of the same map at `tick` with `extra` keys.
    void apply_snapshot(qint64 tick, const QJsonObject& extra);

    // Declared first, so the screen that steers into it goes before it.
    QList<QPointF> steered;
    GameMainWindow window;
    PlayScreenHarness harness;
    RecordingLandscapeHud* hud = nullptr;
    main_game_screen* screen = nullptr;
};
