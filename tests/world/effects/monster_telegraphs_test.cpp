/*
 * Sends world frames to a monster_telegraphs layer and checks the warning zones it keeps, how far
 * they have filled, and the flashes left behind by zones that struck. A frame carries a tick and a
 * full list of zones: receive() replaces the held zones with that list and compares the old ones
 * with it to decide on flashes. Between frames step_frame() moves the local tick on, and progress
 * is worked out from that tick. Each test builds its own layer, so no state is shared.
 */
#include "world/effects/monster_telegraphs.h"
#include "client/world_stream/world_frame.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QtTest>

namespace {

// Twenty of these steps make a second, so one call of step_frame(FRAME) moves the local tick on by
// 1.
constexpr double FRAME = 0.05;  // one server tick

// start and at are ticks, not seconds: the zone begins to fill at start and strikes at at.
QJsonObject zone(double start, double at, const QString& shape = "disc", const QString& skill = "mist_slam")
{
    return {{"position", QJsonObject{{"x", 500}, {"y", 400}}},
            {"radius", 120},
            {"shape", shape},
            {"facing", 0},
            {"start", start},
            {"at", at},
            {"name", "裂地击"},
            {"skill", skill}};
}

WorldFrame frame(const QString& type, qint64 tick, const std::optional<QJsonArray>& telegraphs)
{
    WorldFrame f;
    f.type = type;
    f.tick = tick;
    // Without a value the key is left out altogether, which is a different input from a key with
    // an empty list. The flash rows below use both.
    if (telegraphs) {
        f.others.insert("telegraphs", *telegraphs);
    }
    return f;
}

}  // namespace

class MonsterTelegraphsTest : public QObject {
    Q_OBJECT

    void run(monster_telegraphs& layer, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            layer.step_frame(FRAME);
        }
    }

private Q_SLOTS:
    void progress_fills_toward_the_strike()
    {
        monster_telegraphs layer;
        layer.receive(frame("snapshot", 110, QJsonArray{zone(100, 140)}));
        QCOMPARE(layer.zones().size(), size_t(1));
        // The reference points into the layer's own list, so it is good only until the next
        // receive() replaces that list.
        const monster_telegraphs::Zone& held = layer.zones().front();
        // (110 - 100) / (140 - 100) = 0.25.
        QCOMPARE(layer.progress(held), 0.25);
        QCOMPARE(monster_telegraphs::fill_opacity(layer.progress(held)), 0.2);
        run(layer, 20);  // the local tick runs on between frames
        QVERIFY(qFuzzyCompare(layer.tick(), 130.0));
        QVERIFY(qFuzzyCompare(layer.progress(held), 0.75));
        // The tick is now 145, past the strike at 140, and progress is held at 1.
        run(layer, 15);
        QCOMPARE(layer.progress(held), 1.0);
        // A zone whose strike is its start fills over one tick.
        layer.receive(frame("delta", 200, QJsonArray{zone(200, 200)}));
        QCOMPARE(layer.progress(layer.zones().front()), 0.0);
        run(layer, 1);
        QVERIFY(qFuzzyCompare(layer.progress(layer.zones().front()), 1.0));
    }

    // Each row first shows a zone that strikes at tick 140, then sends a second frame without it,
    // with it, or with a changed one. A flash needs a delta, a zone that is gone from the list,
    // and a tick of at least 140. Gone at 130 means the attack was interrupted, and a snapshot
    // replaces the world without flashes.
    void zones_flash_only_when_they_strike()
    {
        const struct {
            const char* name;
            qint64 dropped_at;
            std::optional<QJsonArray> next;
            const char* type;
            size_t flashes;
        } rows[] = {
            {"interrupted", 130, QJsonArray{}, "delta", 0},
            {"struck", 140, QJsonArray{}, "delta", 1},
            {"struck late", 150, QJsonArray{}, "delta", 1},
            {"list key missing", 141, std::nullopt, "delta", 1},
            {"still listed", 150, QJsonArray{zone(100, 140)}, "delta", 0},
            {"changed", 150, QJsonArray{zone(100, 141)}, "delta", 1},
            {"new map", 150, QJsonArray{}, "snapshot", 0},
        };
        for (const auto& row : rows) {
            monster_telegraphs layer;
            layer.receive(frame("delta", 100, QJsonArray{zone(100, 140)}));
            layer.receive(frame(row.type, row.dropped_at, row.next));
            QVERIFY2(layer.flashes().size() == row.flashes, row.name);
            // A delta without the key clears the zones just as an empty list does.
            QCOMPARE(layer.zones().size(), row.next ? size_t(row.next->size()) : size_t(0));
        }
    }

    // A hostile delta lists thousands of zones: only the first MAX_ZONES are kept, as many
    // flashes at most, and both frames are read in one pass over their lists.
    void a_flood_of_zones_is_capped_and_read_in_linear_time()
    {
        // Each record gets its own name, so no zone of the second frame matches one of the first.
        // All held zones are then gone after their strike tick, and each would flash if there were
        // no limit.
        const auto flood = [](int first) {
            QJsonArray zones;
            for (int index = first; index < first + 8000; ++index) {
                QJsonObject record = zone(100, 140);
                record.insert("name", QStringLiteral("招式%1").arg(index));
                zones.append(record);
            }
            return zones;
        };
        monster_telegraphs layer;
        QElapsedTimer timer;
        timer.start();
        layer.receive(frame("delta", 150, flood(0)));
        layer.receive(frame("delta", 160, flood(8000)));
        // The bound is loose so that slow machines pass. Comparing every zone of one list with
        // every zone of the other would mean 64 million pairs.
        QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(layer.zones().size(), monster_telegraphs::MAX_ZONES);
        // The second list starts at index 8000, which shows that the first records are kept, not
        // the last.
        QCOMPARE(layer.zones().front().caption, QString("招式8000"));
        QCOMPARE(layer.flashes().size(), monster_telegraphs::MAX_FLASHES);
    }

    void a_flash_lasts_a_quarter_second()
    {
        monster_telegraphs layer;
        layer.receive(frame("delta", 100, QJsonArray{zone(100, 140)}));
        layer.receive(frame("delta", 140, QJsonArray{}));
        run(layer, 4);
        QCOMPARE(layer.flashes().size(), size_t(1));
        // 0.25 less four steps of 0.05 leaves 0.05.
        QVERIFY(qFuzzyCompare(layer.flashes().front().left, 0.05));
        // One step would bring the time left to about zero. The second takes it clearly past, so
        // rounding cannot keep the flash alive.
        run(layer, 2);
        QVERIFY(layer.flashes().empty());
        const double tick = layer.tick();
        run(layer, 10);
        QCOMPARE(layer.tick(), tick);  // an empty layer does no work
    }

    // An unknown shape name such as "star" becomes a disc. The cone spans 60 degrees to each side
    // of its facing, and the record with the mist_roar skill has a note added to its caption
    // saying that it can be interrupted.
    void shapes_span_and_captions()
    {
        monster_telegraphs layer;
        QJsonObject cone = zone(0, 40, "cone", "mist_roar");
        layer.receive(frame("delta", 0, QJsonArray{cone, zone(0, 40, "ring"), zone(0, 40, "star")}));
        const auto& zones = layer.zones();
        QCOMPARE(zones[0].shape, monster_telegraphs::Shape::cone);
        QCOMPARE(monster_telegraphs::span_start(zones[0]), -M_PI / 3);
        QCOMPARE(monster_telegraphs::span_length(zones[0]), 2 * M_PI / 3);
        QCOMPARE(zones[0].caption, QString("裂地击 · 可打断"));
        QCOMPARE(zones[1].shape, monster_telegraphs::Shape::ring);
        QCOMPARE(zones[1].caption, QString("裂地击"));
        QCOMPARE(zones[2].shape, monster_telegraphs::Shape::disc);
        QCOMPARE(monster_telegraphs::span_length(zones[2]), 2 * M_PI);
        // The cone's area covers its middle and not its back.
        const QPointF centre = zones[0].place.centre;
        // Facing 0 points along positive x. With a radius of 120, a point 100 to the right lies
        // inside the cone, and the same distance to the left lies behind it.
        QVERIFY(zones[0].area.contains(centre + QPointF(100, 0)));
        QVERIFY(!zones[0].area.contains(centre - QPointF(100, 0)));
        // The ring's band leaves its middle open.
        QVERIFY(!zones[1].area.contains(centre));
        QVERIFY(zones[1].area.contains(centre + QPointF(100, 0)));
    }

    void other_frames_and_malformed_records()
    {
        monster_telegraphs layer;
        layer.receive(frame("delta", 10, QJsonArray{zone(0, 40)}));
        // Only snapshots and deltas are read. This frame leaves both the zones and the tick alone,
        // so the tick stays at 10 and does not jump to 90.
        layer.receive(frame("ack", 90, QJsonArray{}));
        QCOMPARE(layer.zones().size(), size_t(1));
        QCOMPARE(layer.tick(), 10.0);

        // Each record lacks or spoils one required value: a position with both coordinates, a
        // radius that is a number, and a strike tick. The last entries are not zone records at
        // all. Each is skipped by itself, and the frame as a whole is still applied.
        QJsonObject no_position = zone(0, 40);
        no_position.remove("position");
        QJsonObject flat_position = zone(0, 40);
        flat_position.insert("position", 5);
        QJsonObject half_position = zone(0, 40);
        half_position.insert("position", QJsonObject{{"x", 3}});
        QJsonObject no_radius = zone(0, 40);
        no_radius.remove("radius");
        QJsonObject text_radius = zone(0, 40);
        text_radius.insert("radius", "120");
        QJsonObject no_at = zone(0, 40);
        no_at.remove("at");
        const QJsonArray bad{no_position, flat_position, half_position, no_radius,    text_radius, no_at,
                             7,           "zone",        QJsonArray{},  QJsonObject{}};
        layer.receive(frame("delta", 20, bad));
        QVERIFY(layer.zones().empty());

        // Other keys read with defaults; a huge radius is held to the most a zone may be.
        const QJsonObject bare{{"position", QJsonObject{{"x", 1}, {"y", 2}}}, {"radius", 1e12}, {"at", 60}};
        layer.receive(frame("delta", 30, QJsonArray{bare}));
        QCOMPARE(layer.zones().size(), size_t(1));
        const monster_telegraphs::Zone& kept = layer.zones().front();
        QCOMPARE(kept.place.radius, ground_zone::MAX_RADIUS);
        QCOMPARE(kept.shape, monster_telegraphs::Shape::disc);
        // Without a start the strike tick is used, which gives the one-tick fill.
        QCOMPARE(kept.start, qint64(60));
        QVERIFY(kept.caption.isEmpty());
        // The painted bounds follow the held radius, so a huge number in a record cannot stretch
        // the layer's rectangle without limit.
        QVERIFY(layer.boundingRect().width() <= 2 * ground_zone::MAX_RADIUS + 200);
    }
};

QTEST_MAIN(MonsterTelegraphsTest)
#include "monster_telegraphs_test.moc"
