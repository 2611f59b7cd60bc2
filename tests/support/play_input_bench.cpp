/*
 * Enters a play screen whose HUD and steering output a test can read, and feeds it frames and
 * world snapshots by hand. The constructor does not wait for the world, so connect_world() has to
 * succeed before apply_snapshot(), which writes straight into the world state of the presenter's
 * stream.
 */
#include "support/play_input_bench.h"

#include "client/world_stream/game_world_stream.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_screen.h"
#include "support/decoded_frame.h"
#include "world/game_world_presenter.h"

#include <QCoreApplication>
#include <QJsonArray>

PlayInputBench::PlayInputBench(const QJsonObject& character)
{
    main_game_parts parts = main_game_parts::standard();
    // Keeps a pointer to the HUD made last; hud is null until the screen asks for one.
    parts.landscape_hud = [this](QWidget* parent) {
        hud = new RecordingLandscapeHud(parent);
        return hud;
    };
    screen = harness.enter(character, parts);
    screen->input()->set_window(&window);
    screen->input()->set_steer([this](QPointF direction) { steered << direction; });
    harness.entry.page.show();
}

bool PlayInputBench::connect_world()
{
    return harness.wait_until_ready(screen) &&
           harness.run_until([this] { return screen->presenter()->stream->connected(); });
}

void PlayInputBench::step_frames(int count)
{
    for (int i = 0; i < count; ++i) {
        // Stepped time and the frame clock move by the same length, so 60 frames are one second on
        // both.
        harness.entry.clock.advance_ms(1000.0 / 60.0);
        harness.frames.step(1.0 / 60.0);
        QCoreApplication::processEvents();
    }
}

void PlayInputBench::apply_snapshot(qint64 tick, const QJsonObject& extra)
{
    GameWorldStream* stream = screen->presenter()->stream;
    QJsonObject snapshot{{"type", "snapshot"},
                         {"instance", stream->world_state().instance()},
                         {"sequence", 1},
                         {"tick", tick},
                         {"map", stream->map_data()},
                         {"maps", stream->maps()},
                         {"self", stream->self_id()},
                         {"enter", QJsonArray()}};
    // insert() overwrites, so a key in extra wins over the default above: {"sequence", 5} replaces
    // the 1.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        snapshot.insert(it.key(), it.value());
    }
    stream->world_state().apply(decoded_frame(snapshot));
}
