/*
 * Pushes alchemy frames through the fixture world and checks that the open page moves to the
 * full-screen host when the screen turns to landscape. Each frame must be received before the next
 * check, which the push helper ensures.
 */
#include "client/world_stream/game_world_stream.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_navigation.h"
#include "main_game/main_game_screen.h"
#include "main_game/modes/main_game_modes.h"
#include "support/fixture_world.h"
#include "support/play_input_bench.h"
#include "ui/screens/fullscreen_page_host.h"
#include "world/game_world_presenter.h"

#include <QtTest>

// push() is an ordinary private method, not a slot, so QtTest does not run it as a test.
class MainGameModesLandscapeTest : public QObject {
    Q_OBJECT

    void push(PlayInputBench& bench, const QJsonObject& frame)
    {
        bool seen = false;
        GameWorldStream* stream = bench.screen->presenter()->stream;
        // Connected before the frame is pushed, so the frame cannot slip past unseen.
        const auto connection = connect(stream, &GameWorldStream::frame_received, this, [&] { seen = true; });
        bench.harness.world->push(frame);
        QVERIFY(bench.harness.run_until([&] { return seen; }));
        disconnect(connection);
    }

private Q_SLOTS:
    // Entering landscape mode during a run moves the alchemy page into the full-screen host.
    void brewing_follows_the_player_into_landscape_mode()
    {
        PlayInputBench bench;
        QVERIFY(bench.connect_world());
        const QJsonObject brewing{{"recipe", "pill_a"}, {"slider", 40}};
        push(bench, {{"alchemy", brewing}});
        QCOMPARE(bench.screen->active_page(), QString("alchemy"));
        bench.screen->input()->enter_fullscreen();
        QVERIFY(bench.screen->landscape());
        push(bench, {{"alchemy", brewing}});
        fullscreen_page_host* host = bench.screen->navigation()->fullscreen();
        QVERIFY(host);
        QCOMPARE(host->page_id(), QString("alchemy"));
        // A repeated frame must keep the open host: the same pointer proves it was not replaced.
        push(bench, {{"alchemy", brewing}});
        QCOMPARE(bench.screen->navigation()->fullscreen(), host);
        QVERIFY(!bench.screen->findChild<main_game_modes*>()->alchemy_open_pending());
    }
};

QTEST_MAIN(MainGameModesLandscapeTest)
#include "main_game_modes_landscape_test.moc"
