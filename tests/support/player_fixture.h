#pragma once

#include "data/game_snapshot.h"

#include <QJsonObject>

// One character snapshot and one game snapshot as the game server sends them, with ids
// our catalogs know: the benchmark fixture (resources/diagnostics/ui_fixture.json).
class PlayerFixture {
public:
    static QJsonObject character();
    static QJsonObject game();
    static GameSnapshot game_snapshot() { return GameSnapshot::from_json(game()); }
};
