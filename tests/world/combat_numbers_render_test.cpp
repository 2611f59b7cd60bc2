/*
 * Feeds a GameWorldPresenter hand-made JSON frames and checks its combat numbers, camera shake and
 * loot, both by layer state and by the pixels a layer adds. initTestCase sends one snapshot with
 * the own player and two monsters, and waits until the view is ready. The later cases share that
 * view: delta() continues the snapshot's sequence, and run() moves the clocks on. Because time and
 * sequence carry over, the cases depend on the order in which they are declared.
 */
#include "client/world_frame.h"
#include "client/world_frame_parser.h"
#include "core/frame_clock.h"
#include "support/frame_stepping.h"
#include "support/stepped_clock.h"
#include "world/combat_effects.h"
#include "world/combat_feedback.h"
#include "world/game_world_actor.h"
#include "world/game_world_presenter.h"
#include "world/loot_effects.h"
#include "world/map_art.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

constexpr const char* SELF = "player:1";
constexpr QPointF OWN_AT{1024, 1024};

// Players carry a profession and other kinds an appearance, so the key itself changes with the
// kind, not just its value.
QJsonObject actor(const QString& id, const QString& kind, double x, double y)
{
    QJsonObject record{{"id", id}, {"kind", kind}, {"name", id}, {"position", QJsonObject{{"x", x}, {"y", y}}},
                       {"attributes", QJsonObject{{"health", 100}}}, {"health_current", 100}};
    record.insert(kind == "player" ? "profession" : "appearance", kind == "player" ? "sword" : "boar");
    return record;
}

QJsonObject blow(int id, const QString& kind, const QString& source, const QString& target, double amount = 0,
                 bool critical = false)
{
    return {{"id", id}, {"kind", kind}, {"source", source}, {"target", target}, {"amount", amount}, {"critical", critical}};
}

QJsonObject loot_item(const QString& name, int count, int rank, const QString& kind, const QString& id = "x")
{
    return {{"id", id}, {"name", name}, {"count", count}, {"rank", rank}, {"kind", kind}};
}

// Samples every second pixel both ways, so a 600 by 520 picture gives 78,000 samples and the
// thresholds count samples, not pixels. Both images must have the same size, since b is read at
// the coordinates of a.
int changed_pixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); y += 2) {
        for (int x = 0; x < a.width(); x += 2) {
            count += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return count;
}

}  // namespace

// The world view with the combat numbers and the loot drawing, written under the build folder
// to be looked at; each picture must differ from the same moment without its layer. Also the
// shake of a hit on the own character moving the camera.
class CombatNumbersRenderTest : public QObject {
    Q_OBJECT

    SteppedClock _time;
    FrameClock _clock;
    // Declared after the two clocks it is given pointers to, so it is destroyed before them.
    std::unique_ptr<GameWorldPresenter> _view;
    // Must match the sequence number in the snapshot, since the first delta names it as its base.
    qint64 _sequence = 1;
    qint64 _tick = 100;

    // Wraps the keys in a delta frame that follows the last one sent: the first has base 1 and
    // sequence 2. The base has to be inserted before the increment, or it would equal the new
    // sequence.
    void delta(QJsonObject keys)
    {
        keys.insert("type", "delta");
        keys.insert("instance", "i1");
        keys.insert("base", _sequence);
        keys.insert("sequence", ++_sequence);
        keys.insert("tick", _tick);
        WorldFrameParser parser(1 << 24);
        _view->push_frame(*parser.parse_json(QJsonDocument(keys).toJson(QJsonDocument::Compact)));
    }

    void run(double seconds)
    {
        // The small slack keeps accumulated rounding from adding a step: run(0.1) takes 6 steps
        // and run(1.0 / 60) exactly one. The shared clock, the view's clock and its time source
        // advance together.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            FrameClock::instance().step(1.0 / 60);
            _clock.step(1.0 / 60);
            _time.advance_ms(1000.0 / 60);
        }
    }

    QImage picture() const
    {
        // The crop follows the own actor wherever the camera puts it, with 340 pixels above and
        // 180 below.
        const QPoint centre = _view->mapFromScene(_view->own_actor()->pos());
        return _view->grab().toImage().copy(QRect(centre - QPoint(300, 340), QSize(600, 520)));
    }

    // No frame is stepped between the two grabs, so the layer is the only thing meant to differ.
    // It is shown again before any check can return early, which keeps it visible for later cases.
    void save_compared(QGraphicsItem* layer, const QString& name, int at_least)
    {
        const QImage shown = picture();
        layer->hide();
        const QImage bare = picture();
        layer->show();
        const QString folder = QCoreApplication::applicationDirPath() + "/renders";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(shown.save(folder + "/" + name));
        QVERIFY2(changed_pixels(bare, shown) > at_least, qPrintable(name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        map_art::forget_catalog();
        _view = std::make_unique<GameWorldPresenter>(nullptr, &_clock, &_time);
        _view->resize(720, 1280);
        WorldFrameParser parser(1 << 24);
        const QJsonObject map{{"id", "field_7"}, {"theme", "forest"}, {"width", 2048}, {"height", 2048}, {"obstacles", QJsonArray{}}};
        const QJsonArray enter{actor(SELF, "player", OWN_AT.x(), OWN_AT.y()),
                               actor("monster:1", "monster", OWN_AT.x() + 220, OWN_AT.y() - 60),
                               actor("monster:2", "monster", OWN_AT.x() - 200, OWN_AT.y() + 120)};
        const QJsonObject snapshot{{"type", "snapshot"}, {"instance", "i1"}, {"sequence", 1}, {"tick", _tick},
                                   {"self", SELF}, {"map", map}, {"enter", enter}};
        _view->push_frame(*parser.parse_json(QJsonDocument(snapshot).toJson(QJsonDocument::Compact)));
        // The wait steps the clock the view was built with, not the shared instance.
        QVERIFY(step_frames_until(_clock, [&] { return _view->entry_ready(); }, 20000));
        run(0.5);
    }

    void the_layers_are_the_real_ones()
    {
        QVERIFY(dynamic_cast<combat_effects*>(_view->numbers_layer()));
        QVERIFY(dynamic_cast<loot_effects*>(_view->loot_layer()));
    }

    void combat_numbers_float_over_their_targets()
    {
        // One after another, as a fight sends them, so the rising numbers stand apart.
        const QJsonArray events{blow(1, "hit", SELF, "monster:1", 128, true), blow(2, "hit", "monster:1", SELF, 37),
                                blow(3, "miss", SELF, "monster:2"),          blow(4, "heal", SELF, SELF, 60),
                                blow(5, "guard_up", SELF, SELF),             blow(6, "dodge", "monster:2", SELF),
                                blow(7, "evade", "monster:2", SELF)};
        for (const QJsonValue& event : events) {
            delta({{"events", QJsonArray{event}}});
            run(0.1);
        }
        const auto* layer = static_cast<combat_effects*>(_view->numbers_layer());
        // Seven events sent over 0.7 seconds leave six numbers and one streak, so one kind of
        // event is drawn without a number.
        QCOMPARE(int(layer->numbers().size()), 6);
        QCOMPARE(int(layer->streaks().size()), 1);
        save_compared(_view->numbers_layer(), "combat_numbers.png", 300);
    }

    void a_hit_on_the_own_character_shakes_the_camera()
    {
        // The previous case also struck the own character, so half a second passes before the
        // resting camera rectangle is read.
        run(0.5);
        const QRectF still = _view->sceneRect();
        delta({{"events", QJsonArray{blow(9, "hit", "monster:1", SELF, 12)}}});
        // One frame is enough to move the camera and is still within the shake time.
        run(1.0 / 60);
        QVERIFY(_view->feedback()->shake_age() < combat_feedback::SHAKE_TIME);
        QVERIFY(_view->sceneRect() != still);
        run(0.3);
    }

    void loot_bursts_out_and_stands_in_its_grid()
    {
        const QJsonArray items{loot_item("灵石", 120, 1, "material", "coin"), loot_item("青锋剑", 1, 5, "equipment"),
                               loot_item("玄铁甲", 1, 4, "equipment"), loot_item("聚气丹", 3, 3, "material"),
                               loot_item("铁戒", 1, 2, "equipment")};
        const QJsonObject record{{"id", "loot:1"}, {"map_id", "field_7"},
                                 {"position", QJsonObject{{"x", OWN_AT.x() + 60}, {"y", OWN_AT.y() + 200}}},
                                 {"items", items}};
        _view->loot_layer()->receive_social({{"loot", record}});
        run(0.7);
        const auto* layer = static_cast<loot_effects*>(_view->loot_layer());
        // Each item makes one drop whatever its count: the 120 coins are a single drop.
        QCOMPARE(int(layer->drops().size()), 5);
        QCOMPARE(layer->last_chime(), 5);
        save_compared(_view->loot_layer(), "loot_grid.png", 400);
        run(0.75);  // the plain drops fly into the character
        // Taken 1.45 seconds after the loot arrived. The threshold falls from 400 to 20, as far
        // less of the layer needs to be visible by then.
        save_compared(_view->loot_layer(), "loot_flight.png", 20);
    }
};

QTEST_MAIN(CombatNumbersRenderTest)
#include "combat_numbers_render_test.moc"
