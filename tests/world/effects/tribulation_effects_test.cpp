/*
 * Drives a tribulation_effects layer with hand-made world frames and fixed time steps, then reads
 * back its hazards, orbs, strikes and fades. Server state enters through receive(), while
 * step_frame() moves the layer's own tick on between frames. The tests depend on that split: a
 * frame sets the tick and the lists, and the steps after it show how warnings, blinking and fades
 * progress. Hazards and orbs that a later delta no longer lists become strikes or fades according
 * to the tick at which they went.
 */
#include "world/effects/tribulation_effects.h"
#include "client/world_stream/world_frame.h"

#include <QJsonArray>
#include <QtTest>

namespace {

constexpr double FRAME = 0.05;  // one server tick

QJsonObject hazard(double at, const QJsonObject& extra = {})
{
    QJsonObject record{{"position", QJsonObject{{"x", 300}, {"y", 300}}}, {"radius", 90}, {"at", at}};
    // The extras go in after the defaults and insert() replaces an existing key, so {"radius", -5}
    // overrides the 90 and does not sit beside it.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        record.insert(it.key(), it.value());
    }
    return record;
}

QJsonObject orb(int id, double until)
{
    return {{"id", id}, {"position", QJsonObject{{"x", 400}, {"y", 500}}}, {"until", until}};
}

WorldFrame frame(const QString& type, qint64 tick, const QJsonArray& hazards, const QJsonArray& orbs = {})
{
    WorldFrame f;
    f.type = type;
    f.tick = tick;
    // Both lists are present even when empty. A frame with no trial object has to be built by
    // hand, as the snapshot test does.
    f.trial = QJsonObject{{"hazards", hazards}, {"orbs", orbs}, {"wave", 3}};
    return f;
}

}  // namespace

class TribulationEffectsTest : public QObject {
    Q_OBJECT

    void run(tribulation_effects& layer, int frames)
    {
        // Each pass is one tick, so ten passes after a frame at tick 960 bring the layer to 970.
        for (int i = 0; i < frames; ++i) {
            layer.step_frame(FRAME);
        }
    }

private Q_SLOTS:
    void warnings_start_by_kind_and_weight()
    {
        const struct {
            QJsonObject extra;
            int warning;
        } rows[] = {
            {{}, 32},
            {{{"kind", "thunder"}, {"heavy", true}}, 48},
            {{{"kind", "impurity"}}, 26},
            {{{"kind", "impurity"}, {"heavy", true}}, 26},
            {{{"kind", "hail"}}, 32},  // any other kind strikes as thunder
        };
        for (const auto& row : rows) {
            tribulation_effects layer;
            // The frame arrives exactly one warning before the strike: a heavy thunder hazard due
            // at 1000 is received at 952, where its progress must still be 0.
            layer.receive(frame("delta", 1000 - row.warning, QJsonArray{hazard(1000, row.extra)}));
            const tribulation_effects::Hazard& held = layer.hazards().front();
            QCOMPARE(layer.progress(held), 0.0);
            run(layer, row.warning / 2);
            // Progress here is the result of many added fractions of a second, so it is compared
            // with a tolerance.
            QVERIFY(qFuzzyCompare(layer.progress(held), 0.5));
            // Together with the first half this runs past the strike: for a 32-tick warning, 16 +
            // 32 = 48 ticks. Progress must stop at 1 and not reach 1.5.
            run(layer, row.warning);
            QCOMPARE(layer.progress(held), 1.0);
        }
    }

    void a_tracked_strike_locks_in_its_last_ticks()
    {
        tribulation_effects layer;
        // The strike is 40 ticks away here. After the first ten steps 30 are left and it is still
        // unlocked, so the lock has to begin somewhere below 30 and no later than 14.
        layer.receive(frame("delta", 960, QJsonArray{hazard(1000, {{"track", true}})}));
        const tribulation_effects::Hazard& held = layer.hazards().front();
        QVERIFY(held.track);
        QVERIFY(!layer.locked(held));
        run(layer, 10);
        QVERIFY(!layer.locked(held));
        QVERIFY(layer.mark_turn(held) > 0.0);  // the amber marks turn
        run(layer, 16);                        // 14 ticks left
        QVERIFY(layer.locked(held));
        QCOMPARE(layer.mark_turn(held), 0.0);
    }

    void strikes_flash_and_orbs_fade_by_how_they_left()
    {
        tribulation_effects layer;
        layer.receive(frame("delta", 100, QJsonArray{hazard(120), hazard(150, {{"kind", "impurity"}})},
                            QJsonArray{orb(1, 200), orb(2, 120), orb(3, 300)}));
        // Tick 120: the first strike lands, the second hazard is called off early; orb 1 is
        // taken 80 ticks early, orb 2 expires at its `until`; orb 3 stays.
        layer.receive(frame("delta", 120, QJsonArray{}, QJsonArray{orb(3, 300)}));
        // Only the hazard due at 120 counts as a strike. The one due at 150 went 30 ticks early
        // and leaves nothing behind.
        QCOMPARE(layer.strikes().size(), size_t(1));
        QCOMPARE(layer.strikes().front().impurity, false);
        QCOMPARE(layer.fades().size(), size_t(2));
        // Fades are read by index, so they must keep the order in which the orbs were listed: orb
        // 1 first, then orb 2.
        QVERIFY(layer.fades()[0].absorbed);
        QCOMPARE(layer.fades()[0].duration, tribulation_effects::ABSORB_SECONDS);
        QVERIFY(!layer.fades()[1].absorbed);
        QCOMPARE(layer.fades()[1].duration, tribulation_effects::EXPIRE_SECONDS);
        QCOMPARE(layer.orbs().size(), size_t(1));
        run(layer, 8);  // 0.4 s: past the strike's 0.3 s and the pick-up's 0.35 s
        QCOMPARE(layer.strikes().size(), size_t(0));
        QCOMPARE(layer.fades().size(), size_t(1));
        QVERIFY(!layer.fades().front().absorbed);
        // Eleven steps make 0.55 s in all, by which time the longer expiry fade must be over too.
        // It was still there at 0.4 s.
        run(layer, 3);
        QVERIFY(layer.fades().empty());
    }

    void an_orb_taken_within_a_tick_of_expiry_counts_as_expired()
    {
        const struct {
            qint64 vanished_at;
            // The orb runs until 200. Gone at 198 it had two ticks left and counts as absorbed;
            // gone at 199 it had one left and counts as expired, as does any later tick in the
            // table.
            bool absorbed;
        } rows[] = {{195, true}, {198, true}, {199, false}, {200, false}, {230, false}};
        for (const auto& row : rows) {
            tribulation_effects layer;
            layer.receive(frame("delta", 150, {}, QJsonArray{orb(9, 200)}));
            layer.receive(frame("delta", row.vanished_at, {}, {}));
            QCOMPARE(layer.fades().size(), size_t(1));
            QCOMPARE(layer.fades().front().absorbed, row.absorbed);
        }
    }

    void orbs_blink_in_their_last_ticks()
    {
        tribulation_effects layer;
        layer.receive(frame("delta", 100, {}, QJsonArray{orb(4, 150)}));
        const tribulation_effects::Orb& held = layer.orbs().front();
        QCOMPARE(layer.orb_strength(held), 1.0);
        run(layer, 26);  // 24 ticks left
        QCOMPARE(layer.orb_strength(held), 1.0);
        double lowest = 1.0;
        // Strength goes up and down while blinking, so one sample could fall on a bright moment.
        // Checking every tick from 127 to 146 and keeping the minimum catches a dim one.
        for (int i = 0; i < 20; ++i) {
            run(layer, 1);
            lowest = std::min(lowest, layer.orb_strength(held));
        }
        QVERIFY(lowest < 0.5);
        // Still listed after its `until`: it keeps blinking at 0.15 of its strength.
        layer.receive(frame("delta", 170, {}, QJsonArray{orb(4, 150)}));
        for (int i = 0; i < 20; ++i) {
            run(layer, 1);
            // The orb is fetched anew each time, because the reference taken at the start predates
            // the latest receive(). The allowed range is 0.0675 to 0.15, with a tiny margin for
            // rounding.
            const double a = layer.orb_strength(layer.orbs().front());
            QVERIFY(a >= 0.15 * 0.45 - 1e-9 && a <= 0.15 + 1e-9);
        }
    }

    void snapshots_and_missing_lists_empty_the_layer()
    {
        tribulation_effects layer;
        layer.receive(frame("delta", 100, QJsonArray{hazard(100)}, QJsonArray{orb(1, 300)}));
        // The hazard was due and the orb was still running, so a delta with empty lists would have
        // left a strike and a fade. A snapshot drops both without either.
        layer.receive(frame("snapshot", 110, {}, {}));
        QVERIFY(layer.strikes().empty() && layer.fades().empty() && layer.hazards().empty());

        layer.receive(frame("delta", 100, QJsonArray{hazard(100)}, QJsonArray{orb(1, 300)}));
        WorldFrame bare;
        bare.type = "delta";
        bare.tick = 101;
        layer.receive(bare);  // no trial at all
        // A missing trial acts like empty lists: the hazard due at 100 has struck by tick 101, and
        // the orb, good until 300, starts a fade.
        QCOMPARE(layer.strikes().size(), size_t(1));
        QCOMPARE(layer.fades().size(), size_t(1));
        QVERIFY(layer.hazards().empty() && layer.orbs().empty());
        // A frame that is neither a delta nor a snapshot must change nothing, so the tick stays at
        // 101 and the hazard it carries is not taken up.
        layer.receive(frame("pong", 500, QJsonArray{hazard(900)}));
        QCOMPARE(layer.tick(), 101.0);
        QVERIFY(layer.hazards().empty());
    }

    void malformed_records_are_skipped()
    {
        QJsonObject no_position = hazard(50);
        no_position.remove("position");
        QJsonObject no_radius = hazard(50);
        no_radius.remove("radius");
        QJsonObject no_at = hazard(50);
        no_at.insert("at", QJsonValue::Null);
        const QJsonArray hazards{no_position,
                                 no_radius,
                                 no_at,
                                 3,
                                 QJsonObject{},
                                 hazard(50, {{"radius", -5}}),
                                 hazard(50, {{"radius", 1e300}, {"heavy", "yes"}, {"track", 1}})};
        const QJsonArray orbs{QJsonObject{{"id", 1}}, QJsonObject{{"id", 2}, {"position", "here"}}, "orb",
                              QJsonObject{{"position", QJsonObject{{"x", 1}, {"y", 1}}}}};
        tribulation_effects layer;
        layer.receive(frame("delta", 10, hazards, orbs));
        // Two of the seven entries survive. The radius of 1e300 is cut to MAX_RADIUS, and "yes"
        // and 1 are not JSON booleans, so heavy and track stay false.
        QCOMPARE(layer.hazards().size(), size_t(2));
        QCOMPARE(layer.hazards()[0].place.radius, 0.0);
        QCOMPARE(layer.hazards()[1].place.radius, ground_zone::MAX_RADIUS);
        QVERIFY(!layer.hazards()[1].heavy && !layer.hazards()[1].track);
        // A usable position is enough to keep an orb. The last entry has nothing else, so its id
        // and until read as 0.
        QCOMPARE(layer.orbs().size(), size_t(1));
        QCOMPARE(layer.orbs().front().id, qint64(0));
        QCOMPARE(layer.orbs().front().until, qint64(0));
        run(layer, 5);
        layer.receive(frame("delta", 60, {}, {}));
        // Both kept hazards were due at 50 and strike by tick 60, including the one whose radius
        // is 0.
        QCOMPARE(layer.strikes().size(), size_t(2));
    }
};

QTEST_MAIN(TribulationEffectsTest)
#include "tribulation_effects_test.moc"
