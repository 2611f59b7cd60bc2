/*
 * Checks what the round minimap computes and paints for a player at (1000, 800) on a 2000 by 1600
 * map. JSON records go through store_of, which decodes them as a snapshot, and then into
 * update_view; the tests read back the dots, the floor pixmap and its region. Pixels come from map
 * units times radius / 600, so each test sets the widget's size before it calls update_view. The
 * last test composes a full picture, saves it and probes two of its pixels.
 */
#include "hud/circular_minimap.h"

#include "support/decoded_frame.h"

#include <QDir>
#include <QtTest>

namespace {

QJsonObject entity(const QString& kind, double x, double y, double health = 10, bool boss = false)
{
    return {{"kind", kind}, {"position", QJsonObject{{"x", x}, {"y", y}}}, {"health_current", health}, {"boss", boss}};
}

// The store as the stream holds it: each record decoded as it would arrive.
QHash<QString, WorldEntity> store_of(const QJsonObject& records)
{
    QJsonArray enter;
    for (auto it = records.begin(); it != records.end(); ++it) {
        QJsonObject record = it.value().toObject();
        // The key of the outer object becomes the record's id, so a test names each entity once.
        record.insert("id", it.key());
        enter.append(record);
    }
    QHash<QString, WorldEntity> store;
    // Going through a snapshot frame gives the widget entities with the decoder's own defaults for
    // absent fields, which the rows without health or position rely on.
    for (const WorldEntity& entity : decoded_frame({{"type", "snapshot"}, {"enter", enter}}).enter) {
        store.insert(entity.id(), entity);
    }
    return store;
}

const QJsonObject MAP{{"id", "qingyun"}, {"theme", "forest"}, {"width", 2000}, {"height", 1600}};
// The id matches the "me" record in the stores below. That record gets no dot, so the expected
// counts cover other entities only.
const QJsonObject OWN{{"id", "me"}, {"position", QJsonObject{{"x", 1000}, {"y", 800}}}, {"facing", 0.5}};

}  // namespace

class CircularMinimapTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With a 196 square the disc radius is 98: 600 map units are 98 pixels.
    void dot_rules_data()
    {
        QTest::addColumn<QJsonObject>("other");
        QTest::addColumn<bool>("party");
        QTest::addColumn<int>("count");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<double>("radius");
        // 300 units east of the player: 300 * 98 / 600 = 49 pixels to the right.
        QTest::newRow("monster") << entity("monster", 1300, 800) << false << 1 << QPointF(49, 0)
                                 << QColor(circular_minimap::MONSTER) << 3.5;
        QTest::newRow("near boss") << entity("monster", 1000, 500, 10, true) << false << 1 << QPointF(0, -49)
                                   << QColor(circular_minimap::BOSS) << 6.0;
        // 2000 units south is far beyond the 600 in reach. A boss is then held 7 pixels inside the
        // rim, 98 - 7 = 91, and its dot shrinks from 6 to 5.
        QTest::newRow("far boss pinned to the rim") << entity("monster", 1000, 2800, 10, true) << false << 1
                                                    << QPointF(0, 91) << QColor(circular_minimap::BOSS) << 5.0;
        QTest::newRow("far monster") << entity("monster", 3000, 800) << false << 0 << QPointF() << QColor() << 0.0;
        // Being in the party does not pin a player to the rim; out of reach it is dropped like a
        // common monster.
        QTest::newRow("far player") << entity("player", 3000, 800) << true << 0 << QPointF() << QColor() << 0.0;
        QTest::newRow("player") << entity("player", 700, 800) << false << 1 << QPointF(-49, 0)
                                << QColor(circular_minimap::PLAYER) << 3.0;
        // Same place as the row above, so the colour and the larger radius come from party
        // membership alone.
        QTest::newRow("party member") << entity("player", 700, 800) << true << 1 << QPointF(-49, 0)
                                      << QColor(circular_minimap::PARTY) << 4.0;
        // Only 100 units away, so it is the zero health that removes the dot.
        QTest::newRow("dead") << entity("monster", 1100, 800, 0) << false << 0 << QPointF() << QColor() << 0.0;
        QTest::newRow("no health") << QJsonObject{{"kind", "monster"}} << false << 0 << QPointF() << QColor() << 0.0;
        // Alive and in reach; the kind alone keeps it off the map.
        QTest::newRow("npc") << entity("npc", 1100, 800) << false << 0 << QPointF() << QColor() << 0.0;
        // From the player the origin lies at (-1000, -800), about 1281 units away, so the boss is
        // pinned. Scaling that direction to a length of 91 gives roughly (-71.06, -56.85).
        QTest::newRow("no position counts as the origin")
            << QJsonObject{{"kind", "monster"}, {"health_current", 5}, {"boss", true}} << false << 1
            << QPointF(-91 * 1000 / std::hypot(1000, 800), -91 * 800 / std::hypot(1000, 800))
            << QColor(circular_minimap::BOSS) << 5.0;
    }

    void dot_rules()
    {
        QFETCH(QJsonObject, other);
        QFETCH(bool, party);
        QFETCH(int, count);
        QFETCH(QPointF, offset);
        QFETCH(QColor, color);
        QFETCH(double, radius);
        circular_minimap minimap;
        minimap.resize(196, 196);
        const QJsonObject store{{"me", entity("player", 1000, 800)}, {"other", other}};
        minimap.update_view(MAP, OWN, store_of(store), party ? QSet<QString>{"other"} : QSet<QString>{});
        QCOMPARE(minimap.dots().size(), count);
        // Rows that expect no dot carry empty placeholders for offset, colour and radius, and
        // first() needs a non-empty list.
        if (count == 1) {
            const circular_minimap::Dot dot = minimap.dots().first();
            // Pinned offsets come out of a division by a length, so they are compared with a
            // tolerance.
            QVERIFY2(std::abs(dot.offset.x() - offset.x()) < 1e-6 && std::abs(dot.offset.y() - offset.y()) < 1e-6,
                     qPrintable(QString("%1,%2").arg(dot.offset.x()).arg(dot.offset.y())));
            QCOMPARE(dot.color, color);
            QCOMPARE(dot.radius, radius);
        }
    }

    // In a 32 square (radius 16) 450 units are exactly 12 pixels, the radius - 4.
    void keeps_a_dot_on_the_inner_edge()
    {
        circular_minimap minimap;
        minimap.resize(32, 32);
        // 1450 is 450 units away, 450 * 16 / 600 = 12, and still counts as inside. One unit more
        // gives about 12.03 and the dot is gone, so the limit is inclusive.
        minimap.update_view(
            MAP, OWN, store_of({{"on_edge", entity("monster", 1450, 800)}, {"beyond", entity("monster", 1451, 800)}}),
            {});
        QCOMPARE(minimap.dots().size(), 1);
        QCOMPARE(minimap.dots().first().offset, QPointF(12, 0));
    }

    void loads_a_floor_only_when_the_map_changes()
    {
        circular_minimap minimap;
        minimap.resize(196, 196);
        minimap.update_view(MAP, OWN, {}, {});
        QCOMPARE(minimap.floor_loads(), 1);
        QVERIFY(!minimap.floor().isNull());
        const QRectF first = minimap.floor_region();
        // Only the position differs from OWN, so the second update must reuse the loaded floor and
        // just shift the region shown.
        QJsonObject moved = OWN;
        moved.insert("position", QJsonObject{{"x", 1100}, {"y", 800}});
        minimap.update_view(MAP, moved, {}, {});
        QCOMPARE(minimap.floor_loads(), 1);
        // Floor pixels per map unit, taken from the pixmap itself so that the test does not depend
        // on the picture's resolution.
        const double per_unit = minimap.floor().width() / 2000.0;
        QCOMPARE(minimap.floor_region().left() - first.left(), 100 * per_unit);
        // The region spans the disc's full width: 600 units to each side of the player.
        QCOMPARE(minimap.floor_region().width(), 1200 * per_unit);
        // The id stays the same, so a changed theme is enough to load a new floor.
        QJsonObject other_theme = MAP;
        other_theme.insert("theme", "snow");
        minimap.update_view(other_theme, moved, {}, {});
        QCOMPARE(minimap.floor_loads(), 2);
        // An empty map drops the floor without counting as a load.
        minimap.update_view({}, moved, {}, {});
        QCOMPARE(minimap.floor_loads(), 2);
        QVERIFY(minimap.floor().isNull());
    }

    void renders_the_minimap()
    {
        QWidget board;
        QPalette ground = board.palette();
        ground.setColor(QPalette::Window, QColor(0x2a3530));
        board.setPalette(ground);
        board.setAutoFillBackground(true);
        board.resize(216, 216);
        circular_minimap minimap(&board);
        minimap.setGeometry(10, 10, 196, 196);
        const QJsonObject store{{"me", entity("player", 1000, 800)},  {"m1", entity("monster", 1200, 700)},
                                {"m2", entity("monster", 900, 1000)}, {"boss", entity("monster", 3000, 300, 100, true)},
                                {"ally", entity("player", 800, 650)}, {"stranger", entity("player", 1250, 1050)}};
        // The second point lies 3000 units to the west, out of reach. Treasure points are kept
        // apart from dots() and do not add to the count below.
        minimap.set_treasure_points({QPointF(1100, 950), QPointF(-2000, 800)});
        minimap.update_view(MAP, OWN, store_of(store), {"ally"});
        board.show();
        const QImage image = board.grab().toImage();
        const QString folder = QCoreApplication::applicationDirPath() + "/renders";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(image.save(folder + "/circular_minimap.png"));
        // Two monsters, the pinned boss, the ally and the stranger; the player's own record is
        // left out.
        QCOMPARE(minimap.dots().size(), 5);
        // Corners outside the disc keep the board's colour; the facing arrow is drawn at the centre.
        QCOMPARE(QColor(image.pixel(12, 12)), QColor(0x2a3530));
        // The disc's centre is at 10 + 98 = 108 on the board. The offset (5, 3) points along
        // atan2(3, 5), about 0.54, close to the facing of 0.5 in OWN.
        QCOMPARE(QColor(image.pixel(108 + 5, 108 + 3)), QColor(circular_minimap::SELF));
    }
};

// Widgets need the application object that this macro creates. The .moc include has to follow
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(CircularMinimapTest)
#include "circular_minimap_test.moc"
