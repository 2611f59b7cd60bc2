/*
 * Draws whole worlds through GameWorldPresenter and checks the pictures that come out. Each test
 * describes a map as JSON and hands it to render(), which takes the given actors or builds a
 * crowd, parses a snapshot, steps the clocks until the view is ready, then saves and examines the
 * picture. Stepped frames are mixed with short real waits, because the sheets load on other
 * threads.
 */
#include "client/world_stream/world_frame.h"
#include "client/world_stream/world_frame_parser.h"
#include "core/frame_clock.h"
#include "support/frame_stepping.h"
#include "support/render_check.h"
#include "support/stepped_clock.h"
#include "world/actors/game_world_actor.h"
#include "world/effects/combat_art.h"
#include "world/game_world_presenter.h"
#include "world/map/map_art.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// The look of anything but a player follows from its position: x + y, cut to an int and taken
// modulo the list's size, picks the entry, so the same place gives the same look in each run. The
// sum must not be negative, or the index could be too.
QJsonObject actor(const QString& id, const QString& kind, const QString& name, double x, double y, double health)
{
    QJsonObject record{{"id", id},
                       {"kind", kind},
                       {"name", name},
                       {"position", QJsonObject{{"x", x}, {"y", y}}},
                       {"attributes", QJsonObject{{"health", 100}}},
                       {"health_current", health}};
    if (kind == "player") {
        record.insert("profession", "sword");
    } else {
        record.insert("appearance", GameWorldActor::APPEARANCES.value(int(x + y) % GameWorldActor::APPEARANCES.size()));
    }
    return record;
}

QJsonArray crowd(QPointF centre)
{
    QJsonArray enter{actor("player:1", "player", "测试角色", centre.x(), centre.y(), 100)};
    const QStringList names{"山林野狼", "青鳞蛇", "赤焰狐", "石甲熊", "灵猴", "夜枭"};
    // Four columns 240 apart and three rows 380 apart: i = 7 is column 3, row 1, so it stands at
    // centre + (360, -40) with health 30 + 42 = 72.
    for (int i = 0; i < 12; ++i) {
        const double x = centre.x() - 360 + (i % 4) * 240;
        const double y = centre.y() - 420 + (i / 4) * 380;
        enter.append(actor(QString("monster:%1").arg(i), "monster", names[i % names.size()], x, y, 30 + i * 6));
    }
    enter.append(actor("player:2", "player", "路过的剑修", centre.x() + 150, centre.y() + 120, 80));
    return enter;
}

// The snapshot names player:1 as self, so enter has to hold an actor of that id: render() reads
// own_actor() at the end.
WorldFrame snapshot(const QJsonObject& map, const QJsonArray& enter)
{
    WorldFrameParser parser(1 << 24);
    const QJsonObject json{{"type", "snapshot"}, {"instance", "i1"}, {"sequence", 1}, {"tick", 2},
                           {"self", "player:1"}, {"map", map},       {"enter", enter}};
    return *parser.parse_json(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

}  // namespace

class GameWorldPresenterRenderTest : public QObject {
    Q_OBJECT

    // The view in portrait with the map built and the camera settled on the own character.
    void render(const QJsonObject& map, QPointF centre, const QString& name, const QJsonArray& enter = {})
    {
        // The view is given pointers to both clocks, so they are declared before it and outlive
        // it.
        SteppedClock time;
        FrameClock clock;
        GameWorldPresenter view(nullptr, &clock, &time);
        view.resize(720, 1280);
        view.push_frame(snapshot(map, enter.isEmpty() ? crowd(centre) : enter));
        QVERIFY(step_frames_until(
            clock, [&] { return view.entry_ready(); }, 20000));
        // Sheets load on the loader threads: give them real time between frames until every
        // body shows its own (or a second has passed).
        const auto sheets_shown = [&] {
            const QList<GameWorldActor*> actors = view.actors().values();
            return std::all_of(actors.begin(), actors.end(), [](const GameWorldActor* a) { return a->sheet_shown(); });
        };
        // At least 30 rounds run, one second of view time, even if the sheets are there at once.
        // After 100 rounds the loop gives up without failing, and the picture is judged as it
        // stands.
        for (int i = 0; i < 30 || (i < 100 && !sheets_shown()); ++i) {
            clock.step(1.0 / 30);
            FrameClock::instance().step(1.0 / 30);  // the picture cache counts the application's frames
            QTest::qWait(10);
        }
        QVERIFY(view.drawn_items() > 10);
        const QStringList problems = render_check::save_and_check(&view, name);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // The own character stands in the middle of the view, drawn over the ground.
        const QImage picture = view.grab().toImage();
        const QPoint feet = view.mapFromScene(view.own_actor()->pos() + QPointF(0, -40));
        QVERIFY(QRect(0, 0, 720, 1280).contains(feet));
        QVERIFY(picture.pixelColor(feet) != picture.pixelColor(feet + QPoint(0, -300)));
    }

private Q_SLOTS:
    void initTestCase() { map_art::forget_catalog(); }

    void fallback_ground_with_actors()
    {
        const QJsonArray obstacles{QJsonObject{{"kind", "rock"}, {"x", 900}, {"y", 1200}, {"w", 120}, {"h", 60}},
                                   QJsonObject{{"kind", "water"}, {"x", 500}, {"y", 700}, {"w", 300}, {"h", 200}},
                                   QJsonObject{{"kind", "grove"}, {"x", 1250}, {"y", 700}, {"w", 240}, {"h", 200}}};
        render({{"id", "field_7"}, {"theme", "forest"}, {"width", 2048}, {"height", 2048}, {"obstacles", obstacles}},
               {1024, 1024}, "world_presenter_fallback.png");
    }

    // A dungeon the art does not know, with one of every species and a shopkeeper: the
    // ground is a cave's and every body its own.
    void a_cave_with_every_species_and_the_townsfolk()
    {
        const QPointF centre(1024, 1024);
        QJsonArray enter{actor("player:1", "player", "测试角色", centre.x(), centre.y(), 100)};
        QStringList names;
        // Repeated keys count once, and the cap of 15 keeps the grid below to three rows of five.
        for (auto monster = combat_art::MONSTERS.cbegin(); monster != combat_art::MONSTERS.cend(); ++monster) {
            if (!names.contains(monster.key()) && names.size() < 15) {
                names.append(monster.key());
            }
        }
        // Sorting ties a species' place in the grid to its name, not to the container's order.
        std::sort(names.begin(), names.end());
        // With i = 7 the column is 2 and the row 1: x is the centre's own, y is 440 above it.
        for (int i = 0; i < names.size(); ++i) {
            const double x = centre.x() - 300 + (i % 5) * 150;
            const double y = centre.y() - 700 + (i / 5) * 260;
            QJsonObject monster = actor(QString("monster:%1").arg(i), "monster", names[i], x, y, 100);
            // actor() picked a look from the position; without it the name is left to tell the
            // species.
            monster.remove("appearance");
            enter.append(monster);
        }
        enter.append(QJsonObject{{"id", "npc:1"},
                                 {"kind", "npc"},
                                 {"name", "杂货商"},
                                 {"position", QJsonObject{{"x", centre.x() + 160}, {"y", centre.y() + 60}}}});
        render({{"id", "dungeon:mist_cave:1"}, {"theme", "cave"}, {"width", 2048}, {"height", 2048}}, centre,
               "world_presenter_cave_species.png", enter);
    }

    void qingyun_with_actors()
    {
        // If the catalog had no such entry, the lookups would give empty objects and the map would
        // go in without obstacles.
        const QJsonObject entry = map_art::catalog().value("maps").toObject().value("qingyun").toObject();
        render({{"id", "qingyun"},
                {"theme", "meadow"},
                {"width", 2000},
                {"height", 1600},
                {"obstacles", entry.value("obstacles")}},
               {1000, 900}, "world_presenter_qingyun.png");
    }
};

QTEST_MAIN(GameWorldPresenterRenderTest)
#include "game_world_presenter_render_test.moc"
