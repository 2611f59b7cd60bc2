/*
 * Checks the combat parts from two sides: as the play screen builds them, and as a stream, counter
 * and feed joined by hand. In the second case a JSON snapshot passes through the parser into the
 * stream's world state, where `own_combo` finds the streak, and then on to the feed, which makes
 * the counter show it.
 */
#include "client/world_stream/game_world_stream.h"
#include "client/world_stream/world_frame.h"
#include "client/world_stream/world_frame_parser.h"
#include "hud/combat/combo_counter.h"
#include "main_game/hud/attribute_feedback.h"
#include "main_game/hud/combo_counter_feed.h"
#include "main_game/main_game_screen.h"
#include "support/play_screen_harness.h"
#include "world/game_world_presenter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

// The play screen's standard parts bring the real stat-change overlay and the combo counter,
// placed in the battle frame and fed the own entity's kill streak.
class CombatHudPartsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_standard_parts_are_the_real_ones()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        QVERIFY(harness.wait_until_ready(screen));
        QVERIFY(qobject_cast<attribute_feedback*>(screen->stat_change()));
        auto* feed = screen->findChild<combo_counter_feed*>();
        QVERIFY(feed);
        auto* frame = screen->findChild<QWidget*>("BattleFrame");
        // The search starts from the battle frame and not from the screen, so it also checks that
        // the counter lives inside that frame.
        auto* counter = frame->findChild<combo_counter*>("ComboCounter");
        QCOMPARE(feed->counter(), counter);
        // The position is tied to the right edge and the middle height of the frame: one of 720 by
        // 1280 would put the counter at x 320, y 490.
        QCOMPARE(counter->geometry(), QRect(frame->width() - 400, frame->height() / 2 - 150, 180, 90));
    }

    void the_feed_hands_over_the_own_streak()
    {
        FrameClock clock;
        GameWorldStream stream(nullptr, &clock);
        QWidget frame;
        combo_counter counter(&frame, &clock);
        combo_counter_feed feed(&counter, &stream);
        frame.show();
        const QJsonObject own{
            {"id", "player:1"}, {"kind", "player"}, {"position", QJsonObject{{"x", 1}, {"y", 1}}}, {"combo", 12}};
        // `self` must equal the id of the entity in `enter`, since that match decides whose
        // `combo` counts as the own streak.
        const QJsonObject snapshot{{"type", "snapshot"},
                                   {"instance", "i1"},
                                   {"sequence", 1},
                                   {"self", "player:1"},
                                   {"map", QJsonObject{{"id", "m"}}},
                                   {"enter", QJsonArray{own}}};
        WorldFrameParser parser(1 << 20);
        const auto parsed = parser.parse_json(QJsonDocument(snapshot).toJson(QJsonDocument::Compact));
        QCOMPARE(combo_counter_feed::own_combo(stream), 0);  // no own entity yet
        // The state takes the frame before the feed hears of it. `own_combo` reads from the
        // stream, so until this call it gives 0, and afterwards 12.
        stream.world_state().apply(*parsed);
        QCOMPARE(combo_counter_feed::own_combo(stream), 12);
        feed.on_frame(*parsed);
        QCOMPARE(counter.number_text(), QString("12 连斩"));
        QVERIFY(counter.isVisible());
    }
};

QTEST_MAIN(CombatHudPartsTest)
#include "combat_hud_parts_test.moc"
