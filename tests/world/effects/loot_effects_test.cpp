/*
 * Feeds made-up loot records to a loot_effects layer in a scene and checks where the drops land,
 * how each rank looks and sounds, and when the drops leave. Every test starts from init(), which
 * builds a new scene, layer and own actor, so seen ids and chime counts do not carry over. Records
 * go in through receive(), drops() shows what the layer made of them, and step_frame() moves their
 * time on by hand. A slot whose name ends in _data supplies the rows for the slot with the same
 * name without that ending.
 */
#include "world/effects/loot_effects.h"
#include "client/state/game_settings.h"
#include "core/frame_clock.h"
#include "data/game_equipment_quality.h"
#include "platform/sound_voice.h"
#include "world/actors/game_world_actor.h"
#include "world/actors/outlined_caption.h"
#include "world/effects/loot_chimes.h"
#include "world/world_entity_record.h"

#include <QGraphicsScene>
#include <QJsonArray>
#include <QtTest>
#include <memory>

namespace {

QJsonObject item(const QString& name, int count, int rank = 1, const QString& kind = "material",
                 const QString& id = "herb")
{
    return {{"id", id}, {"name", name}, {"count", count}, {"rank", rank}, {"kind", kind}};
}

// The position is in logical map units, not scene units. The default {400, 400} falls at scene
// point (400, 260), because the projection scales y by 0.65.
QJsonObject payload(const QString& id, const QJsonArray& items, const QString& map = "field_1", QPointF at = {400, 400})
{
    return {
        {"loot",
         QJsonObject{
             {"id", id}, {"map_id", map}, {"position", QJsonObject{{"x", at.x()}, {"y", at.y()}}}, {"items", items}}}};
}

}  // namespace

// The loot layer: the grid a record lands in, which records show, what each rank draws and
// rings, and the flight into the own character.
class LootEffectsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QGraphicsScene> _scene;
    // Both raw pointers belong to _scene once they are added to it. They are valid only until the
    // scene is replaced, so no test deletes them.
    loot_effects* _layer = nullptr;
    GameWorldActor* _own = nullptr;

private Q_SLOTS:
    void init()
    {
        // The settings instance is shared by the whole process. One left in place by another test
        // could silence the chimes that later tests count.
        GameSettings::set_instance(nullptr);
        // Assigning a new scene destroys the previous one together with the layer and actor it
        // owned.
        _scene = std::make_unique<QGraphicsScene>();
        _layer = new loot_effects;
        _scene->addItem(_layer);
        // receive() shows a record only if its map matches this id, so the id has to be set before
        // the first record arrives.
        _layer->map_id = "field_1";
        _own = new GameWorldActor(FrameClock::instance());
        _own->install(WorldEntityRecord::from_json({{"id", "player:own"},
                                                    {"kind", "player"},
                                                    {"name", "me"},
                                                    {"position", QJsonObject{{"x", 600}, {"y", 600}}}}),
                      true);
        _scene->addItem(_own);
        // Drops fly to the actor's scene position, so the logical point (600, 600) is projected
        // here to (600, 390).
        _own->setPos(GameWorldActor::project({600, 600}));
        _layer->player = _own;
    }

    // Places fill row by row, left then right, with rows 40 apart. The columns sit half a spacing
    // either side of the fall point, and an odd last item stays in the left column: item 4 lands
    // at (-s/2, 80) instead of being centred.
    void five_items_land_in_two_centred_columns()
    {
        const QJsonArray items{item("灵草", 3), item("铁矿", 1), item("兽骨", 2), item("玄铁", 9), item("丹砂", 4)};
        _layer->receive(payload("l1", items));
        const double s = loot_effects::column_spacing(items);
        const QPointF fall(400, 400 * 0.65);
        const QList<QPointF> expected{{-s / 2, 0}, {s / 2, 0}, {-s / 2, 40}, {s / 2, 40}, {-s / 2, 80}};
        QCOMPARE(int(_layer->drops().size()), 5);
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(_layer->drops()[std::size_t(k)].ground, fall + expected.at(k));
            // Drops start one after another by means of a negative age: 0, -0.08, -0.16, -0.24 and
            // -0.32 seconds. A drop whose age is below zero has not begun its hop.
            QVERIFY(std::abs(_layer->drops()[std::size_t(k)].age + 0.08 * k) < 1e-12);
        }
    }

    void one_item_lands_on_the_fall_point_and_empty_counts_take_no_place()
    {
        _layer->receive(payload("l1", {item("灵草", 1)}));
        QCOMPARE(_layer->drops().front().ground, QPointF(400, 260));
        // The zero count and the plain string are left out before places are given. Two items
        // remain, so the grid has two columns and the first real item takes the left place.
        _layer->receive(payload("l2", {item("空", 0), item("灵草", 2), "not an item", item("铁矿", 1)}));
        QCOMPARE(int(_layer->drops().size()), 3);
        QCOMPARE(_layer->drops()[1].name, "灵草");
        QVERIFY(_layer->drops()[1].ground.x() < 400);  // the first place of the second record
    }

    void column_spacing_follows_the_widest_caption()
    {
        // 70 is the least spacing, used when every caption is narrow.
        QCOMPARE(loot_effects::column_spacing({item("草", 1)}), 70.0);
        const QString long_name = "上古神兵·天陨断龙剑";
        // The caption is measured as drawn, with its count, at size 13, and 16 is added as a gap.
        // The check that this exceeds 70 makes sure the widest caption decides the result and not
        // the minimum.
        const double wide = OutlinedCaption::measure(long_name + " ×12", 13) + 16;
        QVERIFY(wide > 70);
        QCOMPARE(loot_effects::column_spacing({item("草", 1), item(long_name, 12)}), wide);
    }

    void records_show_once_and_only_for_this_map()
    {
        _layer->receive(payload("l1", {item("灵草", 1)}));
        _layer->receive(payload("l1", {item("灵草", 1)}));
        QCOMPARE(int(_layer->drops().size()), 1);
        // A record for another map is not shown, but its id is still remembered. That is why the
        // same record stays hidden below, even after the map has changed to field_2.
        _layer->receive(payload("l2", {item("灵草", 1)}, "field_2"));
        _layer->map_id = "field_2";
        _layer->receive(payload("l2", {item("灵草", 1)}, "field_2"));  // the player walked there
        QCOMPARE(int(_layer->drops().size()), 1);
        _layer->receive(payload("", {item("灵草", 1)}, "field_2"));
        _layer->receive({{"chat", "hello"}});
        _layer->receive({{"loot", QJsonObject{{"id", "l3"}, {"map_id", "field_2"}, {"items", "none"}}}});
        QCOMPARE(int(_layer->drops().size()), 1);
        // The three ids are l1, l2 and l3. The empty id and the chat payload are not counted,
        // while l3 counts although its items are no list.
        QCOMPARE(_layer->seen_count(), 3);
    }

    void seen_ids_are_bounded()
    {
        // Ten ids more than the limit push out the ten oldest, x0 to x9. They name another map, so
        // filling the memory creates no drops.
        for (int i = 0; i < loot_effects::MAX_SEEN + 10; ++i) {
            _layer->receive(payload(QString("x%1").arg(i), {item("灵草", 1)}, "elsewhere"));
        }
        QCOMPARE(_layer->seen_count(), loot_effects::MAX_SEEN);
        _layer->map_id = "elsewhere";
        // x0 is new again and makes the one drop. x20 is still remembered and makes none.
        _layer->receive(payload("x0", {item("灵草", 1)}, "elsewhere"));  // forgotten long ago
        _layer->receive(payload("x20", {item("灵草", 1)}, "elsewhere"));
        QCOMPARE(int(_layer->drops().size()), 1);
    }

    // Only equipment shows its full rank, held to 5 at most. Materials and coins are drawn at rank
    // 3 at most but keep the colour of their true rank, except coins, which have a colour of their
    // own. The longer time on the ground and the larger caption begin with equipment of rank 4.
    void ranks_colours_beams_and_hold_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<double>("ground");
        QTest::addColumn<int>("caption");
        const auto quality = [](int rank) { return GameEquipmentQuality::color_for(rank).name(); };
        QTest::newRow("rank 5 material") << item("龙鳞", 1, 5) << quality(5) << 3 << 1.1 << 13;
        QTest::newRow("rank 5 weapon") << item("剑", 1, 5, "equipment") << quality(5) << 5 << 2.6 << 15;
        QTest::newRow("rank 4 weapon") << item("剑", 1, 4, "equipment") << quality(4) << 4 << 1.8 << 15;
        QTest::newRow("rank 2 weapon") << item("剑", 1, 2, "equipment") << quality(2) << 2 << 1.1 << 13;
        QTest::newRow("coins") << item("铜钱", 50, 4, "material", "coin") << "#f4d27a" << 3 << 1.1 << 13;
        QTest::newRow("rank out of range") << item("剑", 1, 9, "equipment") << quality(5) << 5 << 2.6 << 15;
        QTest::newRow("no rank") << QJsonObject{{"id", "x"}, {"count", 1}} << quality(1) << 1 << 1.1 << 13;
    }
    void ranks_colours_beams_and_hold()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(QString, colour);
        QFETCH(int, drawn);
        QFETCH(double, ground);
        QFETCH(int, caption);
        _layer->receive(payload("l1", {entry}));
        const loot_effects::Drop& drop = _layer->drops().front();
        QCOMPARE(drop.colour.name(), colour);
        QCOMPARE(drop.rank, drawn);
        QCOMPARE(drop.ground_time, ground);
        QCOMPARE(drop.caption_size, caption);
    }

    // Only equipment of rank 2 or more rings. A record rings once, for its best piece: ranks 3 and
    // 5 together give chime 5 and a count of 1, not 2.
    void chimes_data()
    {
        QTest::addColumn<QJsonArray>("items");
        QTest::addColumn<int>("chime");
        QTest::newRow("rank 2 weapon") << QJsonArray{item("剑", 1, 2, "equipment")} << 2;
        QTest::newRow("rank 2 material") << QJsonArray{item("草", 1, 2)} << 0;
        QTest::newRow("rank 5 material") << QJsonArray{item("鳞", 1, 5)} << 0;
        QTest::newRow("rank 3 and 5 gear")
            << QJsonArray{item("甲", 1, 3, "equipment"), item("剑", 1, 5, "equipment")} << 5;
        QTest::newRow("rank 1 gear") << QJsonArray{item("剑", 1, 1, "equipment")} << 0;
    }
    void chimes()
    {
        QFETCH(QJsonArray, items);
        QFETCH(int, chime);
        _layer->receive(payload("l1", items));
        QCOMPARE(_layer->last_chime(), chime);
        QCOMPARE(_layer->chimes_rung(), chime ? 1 : 0);
        if (chime) {
            QCOMPARE(_layer->voice()->volume_db(), loot_effects::CHIME_DB);
            QCOMPARE(_layer->voice()->last_sample_count(), loot_chimes::make(chime).size());
        }
    }

    void no_chime_at_zero_effects_volume()
    {
        GameSettings settings;
        GameSettings::set_instance(&settings);
        settings.set_value("effects_volume", 0.0);
        _layer->receive(payload("l1", {item("剑", 1, 4, "equipment")}));
        // The instance is cleared before the check because a failing QCOMPARE returns at once, and
        // the shared pointer would then outlive the local settings object.
        GameSettings::set_instance(nullptr);
        QCOMPARE(_layer->chimes_rung(), 0);
    }

    // The checksums pin the generated samples, so any change to the synthesis shows up here even
    // if the length stays the same. Rank 2 is 22050 x 0.5 = 11025 samples and rank 4 is 22050 x
    // 0.9 = 19845.
    void chime_sounds_are_fixed_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("samples");
        QTest::addColumn<quint32>("checksum");
        // 22050 x 0.7 and x 1.4 come out just below a whole number and are cut down.
        QTest::newRow("2") << 2 << 11025 << quint32(683195755U);
        QTest::newRow("3") << 3 << 15434 << quint32(303132471U);
        QTest::newRow("4") << 4 << 19845 << quint32(566265378U);
        QTest::newRow("5") << 5 << 30869 << quint32(3223684520U);
    }
    void chime_sounds_are_fixed()
    {
        QFETCH(int, rank);
        QFETCH(int, samples);
        QFETCH(quint32, checksum);
        const synth_sound chime = loot_chimes::make(rank);
        QCOMPARE(chime.size(), samples);
        QCOMPARE(chime.checksum(), checksum);
        QVERIFY(loot_chimes::make(1).empty());
    }

    void a_drop_hops_out_stands_and_flies_into_the_character()
    {
        _layer->receive(payload("l1", {item("剑", 1, 3, "equipment"), item("草", 1)}));
        // This is a copy, so its start and ground stay readable while the layer goes on changing
        // its own list.
        const loot_effects::Drop first = _layer->drops().front();
        _layer->step_frame(0.12);  // half the hop: raised 22 px between start and ground
        const QPointF hop = _layer->drop_position(_layer->drops().front());
        QVERIFY(std::abs(hop.y() - ((first.start.y() + first.ground.y()) / 2 - 22)) < 1e-9);
        // The time on the ground is counted from age 0 and includes the hop, so the flight ends at
        // 1.1 + 0.65 = 1.75 seconds. The 0.12 already stepped is taken off.
        _layer->step_frame(1.1 - 0.12 + 0.65);  // the end of the flight
        const QPointF arrived = _layer->drop_position(_layer->drops().front());
        // The flight aims 24 px above the actor's position, not at the position itself.
        QVERIFY(QLineF(arrived, _own->pos() - QPointF(0, 24)).length() < 1e-6);
        _layer->step_frame(0.01);
        QCOMPARE(int(_layer->drops().size()), 1);  // the second, 80 ms later, still flies
        // The second drop started at age -0.08, so it passes 1.75 only now, at 1.76.
        _layer->step_frame(0.08);
        QVERIFY(_layer->drops().empty());
    }

    void every_drop_vanishes_without_an_own_actor()
    {
        _layer->receive(payload("l1", {item("草", 1), item("草", 2)}));
        _layer->player = nullptr;
        // One frame is enough, even for the second drop, whose age is still below zero.
        _layer->step_frame(1.0 / 60);
        QVERIFY(_layer->drops().empty());
    }

    void at_most_48_drops()
    {
        QJsonArray many;
        for (int i = 0; i < 60; ++i) {
            many.append(item("草", 1));
        }
        // The limit holds within one record of 60 items, and also when a later record meets a
        // layer that is already full.
        _layer->receive(payload("l1", many));
        _layer->receive(payload("l2", {item("草", 1)}));
        QCOMPARE(int(_layer->drops().size()), loot_effects::MAX_DROPS);
        _layer->clear_drops();
        QVERIFY(_layer->drops().empty());
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included after it.
// Without that include the Q_OBJECT class does not link.
QTEST_MAIN(LootEffectsTest)
#include "loot_effects_test.moc"
