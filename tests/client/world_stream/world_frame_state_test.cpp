/*
 * Feeds snapshots and deltas to the frame state and checks the outcome of each and the world that
 * results. The helpers build JSON frames and pass them through the codec, so the state sees the
 * same frame type as in the stream. A snapshot gives the baseline; a delta is accepted only if it
 * belongs to the same instance and its base is the sequence of the last accepted frame. A gap
 * makes the state wait, ignoring deltas, until a usable snapshot arrives. The later tests follow
 * entities and feature states across such frames.
 */
#include "client/world_stream/world_frame_state.h"
#include "client/world_stream/world_packet_codec.h"
#include "core/json_helpers.h"
#include "support/decoded_frame.h"

#include <QtTest>

using Outcome = WorldFrameState::Outcome;
// Registers the list with Qt's metatype system, through which the data table stores and fetches
// the outcomes column.
Q_DECLARE_METATYPE(QList<Outcome>)

namespace {

QJsonObject snapshot(const QString& instance, int sequence, const QJsonArray& enter = {})
{
    // The tick is offset from the sequence so that the two cannot be confused in a check: sequence
    // 4 gives tick 104.
    return {{"type", "snapshot"},
            {"instance", instance},
            {"sequence", sequence},
            {"tick", 100 + sequence},
            {"map", QJsonObject{{"id", "town"}, {"name", "青云镇"}}},
            {"self", "p1"},
            {"enter", enter}};
}

QJsonObject delta(const QString& instance, int sequence, int base, const QJsonObject& extra = {})
{
    QJsonObject frame{
        {"type", "delta"}, {"instance", instance}, {"sequence", sequence}, {"base", base}, {"tick", 100 + sequence}};
    // A key in extra replaces the standard one of the same name, because insert overwrites.
    for (auto key = extra.begin(); key != extra.end(); ++key) {
        frame.insert(key.key(), key.value());
    }
    return frame;
}

// Frames reach the state the way the stream hands them over: decoded by the codec.
WorldFrame decoded(const QJsonObject& frame)
{
    return decoded_frame(frame);
}

Outcome apply(WorldFrameState& world, const QJsonObject& frame)
{
    return world.apply(decoded(frame));
}

QJsonObject entity(const QString& id, double x)
{
    return {{"id", id}, {"position", QJsonObject{{"x", x}, {"y", 0}}}, {"hp", 100}};
}

}  // namespace

class WorldFrameStateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sequencing_data()
    {
        QTest::addColumn<QJsonArray>("frames");
        QTest::addColumn<QList<Outcome>>("outcomes");
        QTest::addColumn<bool>("awaiting");
        QTest::newRow("delta before any snapshot") << QJsonArray{delta("a", 1, 0)} << QList{Outcome::ignored} << true;
        // Base 1 matches the snapshot's sequence, so only the differing instance can cause the
        // refusal. It must not start a resync either: awaiting stays false.
        QTest::newRow("delta of another instance")
            << QJsonArray{snapshot("a", 1), delta("b", 2, 1)} << QList{Outcome::accepted, Outcome::ignored} << false;
        // Sequence numbers may jump. Delta 7 follows frame 5 directly because its base names 5;
        // continuity is judged by the base, not by counting up by one.
        QTest::newRow("delta building on the last frame")
            << QJsonArray{snapshot("a", 5), delta("a", 7, 5)} << QList{Outcome::accepted, Outcome::accepted} << false;
        // Delta 7 builds on 4 while 5 is the last accepted frame, hence the gap. After that even
        // delta 6 on base 5, which would have fitted before the gap, is ignored.
        QTest::newRow("gap, then deltas wait for a snapshot")
            << QJsonArray{snapshot("a", 5), delta("a", 7, 4), delta("a", 8, 7), delta("a", 6, 5)}
            << QList{Outcome::accepted, Outcome::gap, Outcome::ignored, Outcome::ignored} << true;
        // Snapshot 1 is accepted although 5 came earlier: a snapshot starts the numbering afresh,
        // and delta 2 then builds on it.
        QTest::newRow("a snapshot ends the resync")
            << QJsonArray{snapshot("a", 5), delta("a", 7, 4), snapshot("a", 1), delta("a", 2, 1)}
            << QList{Outcome::accepted, Outcome::gap, Outcome::accepted, Outcome::accepted} << false;
        // A missing base counts as a gap rather than as a frame to ignore, so the state goes back
        // to waiting for a snapshot.
        QTest::newRow("delta without base is a gap")
            << QJsonArray{snapshot("a", 1), QJsonObject{{"type", "delta"}, {"instance", "a"}, {"sequence", 2}}}
            << QList{Outcome::accepted, Outcome::gap} << true;
        // On its second arrival delta 2 has base 1 while the last sequence is 2. The mismatch must
        // not be reported as a gap, since a frame that is not newer is harmless and needs no
        // resync. The next row shows the same for delta 2 arriving after 3.
        QTest::newRow("repeated frame") << QJsonArray{snapshot("a", 1), delta("a", 2, 1), delta("a", 2, 1)}
                                        << QList{Outcome::accepted, Outcome::accepted, Outcome::ignored} << false;
        QTest::newRow("older frame") << QJsonArray{snapshot("a", 1), delta("a", 3, 1), delta("a", 2, 1)}
                                     << QList{Outcome::accepted, Outcome::accepted, Outcome::ignored} << false;
        // The store is emptied by a snapshot numbered 0, which must not let a delta build on it.
        QTest::newRow("snapshot numbered 0 keeps waiting")
            << QJsonArray{snapshot("a", 3), snapshot("a", 0), delta("a", 1, 0)}
            << QList{Outcome::accepted, Outcome::baseline_lost, Outcome::ignored} << true;
        // Both malformed snapshots are ignored without becoming a baseline, so the state is still
        // waiting afterwards.
        QJsonObject mapless = snapshot("a", 1);
        mapless.remove("map");
        QJsonObject enterless = snapshot("a", 1);
        enterless["enter"] = QJsonObject();
        QTest::newRow("snapshot without map") << QJsonArray{mapless} << QList{Outcome::ignored} << true;
        QTest::newRow("snapshot whose enter is no list") << QJsonArray{enterless} << QList{Outcome::ignored} << true;
        // The snapshot carries the text "7" and the delta the number 7. The codec turns both into
        // text, so the instances compare equal.
        QTest::newRow("numeric instance matches its text")
            << QJsonArray{snapshot("7", 1),
                          QJsonObject{{"type", "delta"}, {"instance", 7}, {"sequence", 2}, {"base", 1}}}
            << QList{Outcome::accepted, Outcome::accepted} << false;
    }

    void sequencing()
    {
        QFETCH(QJsonArray, frames);
        QFETCH(QList<Outcome>, outcomes);
        QFETCH(bool, awaiting);
        WorldFrameState world;
        QList<Outcome> seen;
        // All frames of a row go through one state in order, because each outcome depends on what
        // the earlier frames left behind.
        for (const QJsonValue& frame : frames) {
            seen << apply(world, frame.toObject());
        }
        QCOMPARE(seen, outcomes);
        QCOMPARE(world.awaiting_baseline(), awaiting);
    }

    void a_new_connection_needs_a_new_snapshot()
    {
        WorldFrameState world;
        QCOMPARE(apply(world, snapshot("a", 1)), Outcome::accepted);
        world.reset_connection();
        // Without the reset this delta would be accepted, as its instance and base both fit. That
        // it is ignored shows the baseline is gone.
        QCOMPARE(apply(world, delta("a", 2, 1)), Outcome::ignored);
        QCOMPARE(apply(world, snapshot("a", 1)), Outcome::accepted);
    }

    void snapshot_sets_the_baseline()
    {
        WorldFrameState world;
        QJsonObject frame = snapshot("a", 4, {entity("m1", 1), entity("m2", 2)});
        // The snapshot() helper leaves maps out, so it is added here; the other tests show that a
        // snapshot is accepted without it.
        frame["maps"] = QJsonArray{"town", "field"};
        QCOMPARE(apply(world, frame), Outcome::accepted);
        QCOMPARE(world.instance(), QString("a"));
        QCOMPARE(world.self_id(), QString("p1"));
        QCOMPARE(world.server_tick(), 104);
        QCOMPARE(world.map_data().value("name").toString(), QString("青云镇"));
        QCOMPARE(world.maps(), (QJsonArray{"town", "field"}));
        QCOMPARE(world.entities().size(), 2);
    }

    void entities_enter_update_and_leave()
    {
        WorldFrameState world;
        // The third entity has a numeric id and no other member. It is kept under the text key
        // "42", where the numeric entity_id of the update below finds it.
        QCOMPARE(apply(world, snapshot("a", 1, {entity("m1", 1), entity("m2", 2), QJsonObject{{"id", 42}}})),
                 Outcome::accepted);
        // The store starts with m1, m2 and 42. Enter adds m3 and m4 and skips the entry without an
        // id, and the update for ghost creates nothing. Leave removes m2 and also m4, which
        // entered in this same frame, so leaves must be applied after enters. Left are m1, m3 and
        // 42.
        const QJsonObject changes{
            {"enter", QJsonArray{entity("m3", 3), entity("m4", 4), QJsonObject{{"name", "no id"}}}},
            {"update",
             QJsonArray{QJsonObject{{"entity_id", "m1"}, {"position", QJsonObject{{"x", 9}}}},
                        QJsonObject{{"entity_id", "ghost"}, {"hp", 1}}, QJsonObject{{"entity_id", 42}, {"hp", 5}}}},
            {"leave", QJsonArray{"m2", "m4", "never-there"}},
        };
        QCOMPARE(apply(world, delta("a", 2, 1, changes)), Outcome::accepted);
        QCOMPARE(QSet<QString>(world.entities().keyBegin(), world.entities().keyEnd()),
                 (QSet<QString>{"m1", "m3", "42"}));
        const WorldEntity m1 = world.entities().value("m1");
        // One level deep: the position is replaced as a whole, other keys stay.
        QCOMPARE(m1.value("position").toObject(), (QJsonObject{{"x", 9}}));
        QCOMPARE(m1.x(), 9.0);
        // The new position has no y at all, so y() falls back to 0.
        QCOMPARE(m1.y(), 0.0);
        QCOMPARE(m1.value("hp").toInt(), 100);
        QCOMPARE(world.entities().value("42").value("hp").toInt(), 5);

        // The snapshot has the same instance and a lower sequence, yet it replaces the store
        // instead of merging into it, leaving m9 alone.
        QCOMPARE(apply(world, snapshot("a", 1, {entity("m9", 0)})), Outcome::accepted);
        QCOMPARE(world.entities().keys(), QStringList{"m9"});
        // The replaced store is handed over whole, once, for freeing elsewhere.
        const QHash<QString, WorldEntity> retired = world.take_retired();
        QCOMPARE(QSet<QString>(retired.keyBegin(), retired.keyEnd()), (QSet<QString>{"m1", "m3", "42"}));
        QVERIFY(world.take_retired().isEmpty());
    }

    void feature_states()
    {
        WorldFrameState world;
        // The four members fall into two groups: trial, like arena below, belongs to a single
        // frame, while the others are kept across the deltas of an instance.
        QJsonObject first = snapshot("a", 1);
        first["trial"] = QJsonObject{{"phase", 1}};
        first["progression_stats"] = QJsonObject{{"kills", 3}};
        first["skills"] = QJsonObject{{"fire", 2}};
        first["revival"] = QJsonObject{{"ready", true}};
        QCOMPARE(apply(world, first), Outcome::accepted);
        QCOMPARE(world.trial().value("phase").toInt(), 1);
        QCOMPARE(world.skill_progress().value("fire").toInt(), 2);

        // A trial of the wrong type does not spoil the delta; it counts as absent, and an absent
        // trial clears the old one.
        QCOMPARE(apply(world, delta("a", 2, 1, {{"arena", QJsonObject{{"round", 2}}}, {"trial", "not an object"}})),
                 Outcome::accepted);
        QVERIFY(world.trial().isEmpty());  // feature states last as long as the frame
        QCOMPARE(world.arena().value("round").toInt(), 2);
        QCOMPARE(world.progression_stats().value("kills").toInt(), 3);  // own states stay
        QCOMPARE(world.skill_progress().value("fire").toInt(), 2);

        // This snapshot is for another instance and carries no feature states, so the ones kept
        // across deltas must go too, or progress from instance a would show in b.
        QCOMPARE(apply(world, snapshot("b", 1)), Outcome::accepted);
        QVERIFY(world.progression_stats().isEmpty());
        QVERIFY(world.skill_progress().isEmpty());
        QVERIFY(world.revival().isEmpty());
        QVERIFY(world.arena().isEmpty());
    }
};

QTEST_GUILESS_MAIN(WorldFrameStateTest)
#include "world_frame_state_test.moc"
