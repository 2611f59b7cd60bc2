/*
 * Hands combat events directly to a combat_effects layer in a bare graphics scene and checks the
 * numbers and dodge streaks it then holds. Before each slot, and again before each data row, init
 * builds a new scene, layer and three actors, so no state carries over. The slots pass the actor
 * table along with each event, since the layer finds the actors concerned through it. Slots about
 * motion advance time by calling step_frame, so an age is the sum of the steps given.
 */
#include "world/effects/combat_effects.h"
#include "core/frame_clock.h"
#include "world/actors/game_world_actor.h"
#include "world/effects/combat_number_item.h"
#include "world/world_entity_record.h"

#include <QGraphicsScene>
#include <QtTest>
#include <memory>

namespace {

// The id must start with "player", because add_actor derives the actor kind from that prefix.
constexpr const char* OWN = "player:own";

// The id matters only where the sideways lane of a number is tested; other callers leave it at 2.
QJsonObject blow(const QString& kind, const QString& source, const QString& target, double amount = 0,
                 bool critical = false, bool blocked = false, qint64 id = 2)
{
    return {{"id", id},         {"kind", kind},         {"source", source},  {"target", target},
            {"amount", amount}, {"critical", critical}, {"blocked", blocked}};
}

}  // namespace

// The combat numbers layer: captions and colours, which events show, the bounded lists and
// the motion of a number.
class CombatEffectsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QGraphicsScene> _scene;
    // Owned by the scene once added to it, as are the actors below. Replacing the scene deletes
    // them all, so these pointers are valid only until the next init.
    combat_effects* _layer = nullptr;
    QHash<QString, GameWorldActor*> _actors;

    void add_actor(const QString& id, QPointF logical, double facing = 0)
    {
        auto* actor = new GameWorldActor(FrameClock::instance());
        const QString kind = id.startsWith("player") ? "player" : "monster";
        // The record holds the logical position, while the item itself is placed at the projected
        // one below. The second argument marks the player's own actor.
        actor->install(WorldEntityRecord::from_json({{"id", id},
                                                     {"kind", kind},
                                                     {"name", id},
                                                     {"facing", facing},
                                                     {"position", QJsonObject{{"x", logical.x()}, {"y", logical.y()}}},
                                                     {"attributes", QJsonObject{{"health", 100}}},
                                                     {"health_current", 100}}),
                       id == OWN);
        _scene->addItem(actor);
        actor->setPos(GameWorldActor::project(logical));
        _actors.insert(id, actor);
    }

    // Needs at least one number in the list, since back() on an empty one is undefined. The
    // reference should not be kept across a step_frame that may remove the number.
    const combat_effects::Number& last() const { return _layer->numbers().back(); }

private Q_SLOTS:
    void init()
    {
        // Assigning the new scene destroys the old one together with its layer and actors, so the
        // table is cleared and the layer pointer replaced before either is used again.
        _scene = std::make_unique<QGraphicsScene>();
        _actors.clear();
        _layer = new combat_effects;
        _scene->addItem(_layer);
        // Set before any event is added: the layer tells own events from remote ones by this id.
        _layer->own_id = OWN;
        add_actor(OWN, {500, 500});
        add_actor("monster:1", {700, 500});
        add_actor("player:2", {300, 600});
    }

    // Amounts are cut, not rounded: 37.9 reads "37". A blow that is both critical and blocked gets
    // the critical caption, colour and size. For the remote row, f4e7be is 244, 231, 190; times
    // 0.85 that is 207.4, 196.35, 161.5, which rounds to 207, 196, 162, or cfc4a2.
    void captions_colours_and_sizes_data()
    {
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("size");
        QTest::newRow("hit taken") << blow("hit", "monster:1", OWN, 37.9) << "37"
                                   << "#ff998a" << 23;
        QTest::newRow("own hit") << blow("hit", OWN, "monster:1", 12) << "12"
                                 << "#f4e7be" << 23;
        QTest::newRow("own critical") << blow("hit", OWN, "monster:1", 88, true) << "暴击 88"
                                      << "#ffd16d" << 28;
        QTest::newRow("blocked") << blow("hit", "monster:1", OWN, 5, false, true) << "格挡 5"
                                 << "#ff998a" << 23;
        QTest::newRow("critical and blocked") << blow("hit", OWN, "monster:1", 9, true, true) << "暴击 9"
                                              << "#ffd16d" << 28;
        QTest::newRow("own miss") << blow("miss", OWN, "monster:1") << "未命中"
                                  << "#c6d0d4" << 23;
        QTest::newRow("evade") << blow("evade", "monster:1", OWN) << "闪避"
                               << "#bfe3ff" << 23;
        QTest::newRow("critical heal") << blow("heal", OWN, OWN, 40, true) << "+暴击 40"
                                       << "#a9e6b2" << 28;
        QTest::newRow("guard up") << blow("guard_up", "player:2", "player:2") << "护体罡气"
                                  << "#f0c75a" << 23;
        QTest::newRow("guard break") << blow("guard_break", OWN, "monster:1") << "罡气破碎！"
                                     << "#ffe08a" << 23;
        // 15% darker: f4e7be -> cfc4a1
        QTest::newRow("remote hit") << blow("hit", "player:2", "monster:1", 7) << "7"
                                    << "#cfc4a2" << 16;
    }
    void captions_colours_and_sizes()
    {
        QFETCH(QJsonObject, event);
        QFETCH(QString, caption);
        QFETCH(QString, colour);
        QFETCH(int, size);
        _layer->add_event(event, _actors);
        // Checked first because last() needs a number to return.
        QCOMPARE(_layer->numbers().size(), std::size_t(1));
        const combat_number_item* text = last().text;
        QCOMPARE(text->text(), caption);
        // QColor::name() gives lower-case #rrggbb, so the colours in the table must be written
        // that way to match.
        QCOMPARE(text->colour().name(), colour);
        QCOMPARE(text->pixel_size(), size);
        QVERIFY(text->isVisible());
    }

    // Guard events still show a number with either switch off, and a dodge adds a streak but no
    // number. An event between two other actors counts as remote. The id monster:9 is not in the
    // actor table, so its hit shows nothing.
    void which_events_show_data()
    {
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("streaks");
        QTest::newRow("numbers off: hit") << false << true << blow("hit", "monster:1", OWN, 3) << 0 << 0;
        QTest::newRow("numbers off: guard") << false << true << blow("guard_up", OWN, OWN) << 1 << 0;
        QTest::newRow("numbers off: dodge") << false << true << blow("dodge", "monster:1", OWN) << 0 << 1;
        QTest::newRow("remote off: others") << true << false << blow("hit", "player:2", "monster:1", 3) << 0 << 0;
        QTest::newRow("remote off: others dodge") << true << false << blow("dodge", "player:2", "monster:1") << 0 << 0;
        QTest::newRow("remote off: others guard")
            << true << false << blow("guard_break", "player:2", "monster:1") << 1 << 0;
        QTest::newRow("target gone") << true << true << blow("hit", OWN, "monster:9", 3) << 0 << 0;
        QTest::newRow("cast makes none") << true << true << blow("cast", OWN, "monster:1") << 0 << 0;
    }
    void which_events_show()
    {
        QFETCH(bool, numbers);
        QFETCH(bool, remote);
        QFETCH(QJsonObject, event);
        QFETCH(int, shown);
        QFETCH(int, streaks);
        // Both switches are set before the event goes in, and the lists are read without stepping
        // a frame, so the counts reflect what add_event itself did.
        _layer->show_numbers = numbers;
        _layer->show_remote = remote;
        _layer->add_event(event, _actors);
        QCOMPARE(int(_layer->numbers().size()), shown);
        QCOMPARE(int(_layer->streaks().size()), streaks);
    }

    void a_full_list_gives_way_to_own_events()
    {
        // Fills the list with own hits whose amounts run from 0 to CAPACITY - 1, so a caption
        // tells how old a number is: "0" is the oldest. A hit of amount 0 still gets a number.
        for (int i = 0; i < combat_effects::CAPACITY; ++i) {
            _layer->add_event(blow("hit", "monster:1", OWN, i), _actors);
        }
        QCOMPARE(_layer->free_texts(), 0);
        // With only own numbers in a full list, a remote hit finds nothing to replace and is
        // itself discarded. The size stays the same and "0" is still in front.
        _layer->add_event(blow("hit", "player:2", "monster:1", 999), _actors);
        QCOMPARE(int(_layer->numbers().size()), combat_effects::CAPACITY);
        QCOMPARE(_layer->numbers().front().text->text(), "0");  // the unimportant one was dropped
        _layer->add_event(blow("hit", "monster:1", OWN, 500), _actors);
        QCOMPARE(_layer->numbers().front().text->text(), "1");  // the oldest made room
        QCOMPARE(last().text->text(), "500");
        // Clearing hands the text items back for reuse, so the free count returns from 0 to the
        // full CAPACITY.
        _layer->clear_effects();
        QCOMPARE(_layer->free_texts(), combat_effects::CAPACITY);
        QVERIFY(_layer->numbers().empty());
    }

    void an_own_event_pushes_out_the_oldest_remote_one_first()
    {
        // The own hit "1" is the oldest and the remote hit "2" comes second, so dropping by age
        // alone would remove the wrong one. With CAPACITY - 2 more, the list is exactly full.
        _layer->add_event(blow("hit", "monster:1", OWN, 1), _actors);
        _layer->add_event(blow("hit", "player:2", "monster:1", 2), _actors);
        for (int i = 0; i < combat_effects::CAPACITY - 2; ++i) {
            _layer->add_event(blow("hit", "monster:1", OWN, 3), _actors);
        }
        _layer->add_event(blow("hit", "monster:1", OWN, 4), _actors);
        // "1" is still in front although it is the oldest, and no unimportant number remains, so
        // it was the remote hit that gave way.
        QCOMPARE(_layer->numbers().front().text->text(), "1");
        QVERIFY(std::all_of(_layer->numbers().begin(), _layer->numbers().end(),
                            [](const combat_effects::Number& n) { return n.important; }));
    }

    void a_number_rises_pops_and_fades()
    {
        _layer->add_event(blow("hit", OWN, "monster:1", 50, true, false, 4), _actors);  // lane 2
        // A copy, because the anchor is compared again after the number has moved. Its text is
        // still a pointer to the live item.
        const combat_effects::Number start = last();
        const QPointF target = _actors.value("monster:1")->pos();
        QCOMPARE(start.lane, 2);
        // The text is centred by taking off half its width, then shifted 28 to the right for lane
        // 2 and placed 83 above the target. Scene y grows downwards, so up is negative.
        QCOMPARE(start.anchor, target + QPointF(28 - start.text->text_width() / 2, -83));
        _layer->step_frame(0.09);  // the pop's peak
        QVERIFY(std::abs(last().text->scale() - 1.32) < 1e-9);
        // The age is now 0.09 + 0.36 = 0.45, which at t = 0.5 means a life of 0.9.
        _layer->step_frame(0.36);  // half way: t = 0.5
        const QPointF moved = last().text->pos() - start.anchor;
        QVERIFY(std::abs(moved.x() - 12.0) < 1e-9);
        // The rise slows with age: 0.75 is 1 - (1 - 0.5) squared, so half way through its life the
        // number has climbed 41.25 of 55.
        QVERIFY(std::abs(moved.y() + 55 * 0.75) < 1e-9);
        QCOMPARE(last().text->opacity(), 1.0);
        // The age is 0.81. An opacity of 1/3 fits a straight fade over the last 0.3 of the life:
        // (1 - 0.9) / 0.3.
        _layer->step_frame(0.36);  // t = 0.9
        QVERIFY(std::abs(last().text->opacity() - 1.0 / 3) < 1e-6);
        // The age reaches 0.91, just past 0.9, so the number is removed and its text item becomes
        // free again.
        _layer->step_frame(0.1);
        QVERIFY(_layer->numbers().empty());
        QCOMPARE(_layer->free_texts(), combat_effects::CAPACITY);
    }

    void a_dodge_streak_follows_the_facing_and_ends()
    {
        // The actors start with facing 0, so turning this one first proves that the streak takes
        // its angle from the target of the dodge and not from a default.
        _actors.value(OWN)->set_facing(M_PI / 2);
        _layer->add_event(blow("dodge", "monster:1", OWN), _actors);
        QCOMPARE(_layer->streaks().size(), std::size_t(1));
        QVERIFY(std::abs(_layer->streaks().front().angle - M_PI / 2) < 1e-9);
        QVERIFY(!_layer->boundingRect().isEmpty());
        // One step of exactly the full life already removes the streak; it does not last for one
        // more frame.
        _layer->step_frame(combat_effects::STREAK_LIFE);
        QVERIFY(_layer->streaks().empty());
    }

    // The expected lanes match the non-negative remainder of id by 5, less 2: -9 gives 1 and so
    // -1, and -3 gives 2 and so 0. The plain C++ remainder of -9 is -4, which would fall outside
    // the range. The large id does not fit in 32 bits, so it also catches narrowing: it ends in 3,
    // hence lane 1.
    void lanes_stay_in_range_for_any_id_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("lane");
        QTest::newRow("-3") << qint64(-3) << 0;
        QTest::newRow("-9") << qint64(-9) << -1;
        QTest::newRow("1e15 + 3") << qint64(1000000000000003) << 1;
    }
    void lanes_stay_in_range_for_any_id()
    {
        QFETCH(qint64, id);
        QFETCH(int, lane);
        QCOMPARE(combat_effects::lane(id), lane);
    }
};

// The actors, text items and scene need the application object that this macro creates before the
// slots run.
QTEST_MAIN(CombatEffectsTest)
#include "combat_effects_test.moc"
