/*
 * Checks that world entities keep their data through decoding, read back through typed accessors
 * and take updates correctly. Records are wrapped in a snapshot or delta frame, turned into JSON
 * text and run through the packet decoder, so decoder and entity are tested together. Two shared
 * constants supply much of the input, one with usual shapes and one with unusual ones. Merges are
 * compared with a plain JSON merge, then with an entity decoded afresh from the merged record.
 */
#include "client/world_stream/world_entity.h"
#include "client/world_stream/world_packet_codec.h"
#include "core/json_helpers.h"

#include <QtTest>

namespace {

// A frame that fails to decode becomes an empty one, so the helpers below find no entity in it and
// the comparisons fail instead of reading an empty optional.
WorldFrame decoded(const QJsonObject& frame)
{
    const std::optional<WorldFrame> result =
        world_packet_codec::decode(json::compact(frame), true, world_packet_codec::PROTOCOL_PLAIN);
    return result.value_or(WorldFrame());
}

// Returns a default entity unless exactly one record came through, which keeps front() from being
// called on an empty list.
WorldEntity entered(const QJsonObject& record)
{
    const WorldFrame frame = decoded({{"type", "snapshot"}, {"enter", QJsonArray{record}}});
    return frame.enter.size() == 1 ? frame.enter.front() : WorldEntity();
}

WorldEntity update_of(const QJsonObject& record)
{
    QJsonObject named = record;
    // A delta names its target by entity_id, apart from the record's own members. The expected
    // merge is built without this key, so it must not turn up among the changes.
    named["entity_id"] = "e1";
    const WorldFrame frame = decoded({{"type", "delta"}, {"update", QJsonArray{named}}});
    return frame.update.size() == 1 ? frame.update.front().changes : WorldEntity();
}

// What a merge means: the update's keys overwrite the entity's, one level deep.
QJsonObject merged_json(QJsonObject entity, const QJsonObject& update)
{
    // Works on a copy of the entity, so shared constants stay unchanged. Nested objects are
    // replaced, not combined: attributes of only health 80 leave no move_speed behind.
    for (auto key = update.begin(); key != update.end(); ++key) {
        entity.insert(key.key(), key.value());
    }
    return entity;
}

// Mixes typed members with ones that have no accessor checked here, such as level. The name holds
// quotes, a newline and non-ASCII text to exercise escaping, and the buff list holds a numeric id
// and an entry that is not an object.
const QJsonObject FULL{
    {"id", "monster:7"},
    {"kind", "monster"},
    {"name", "灵宝·\"山狼\"\n"},
    {"realm", "筑基"},
    {"title", "巡山"},
    {"tier", "elite"},
    {"appearance", "wolf"},
    {"species", "beast"},
    {"profession", "sword"},
    {"state", "idle"},
    {"casting_skill", "bite"},
    {"target_id", "player:1"},
    {"facing", 1.5},
    {"health_current", 80},
    {"shield", 5},
    {"pk_value", 2},
    {"attack_ready_tick", 4000},
    {"protected_until", 3900},
    {"boss", true},
    {"flying", false},
    {"pvp", true},
    {"position", QJsonObject{{"x", 10.5}, {"y", -3}}},
    {"attributes", QJsonObject{{"health", 120}, {"move_speed", 90}, {"attack_speed", 1.5}, {"attack", 33}}},
    {"buffs", QJsonArray{QJsonObject{{"id", "stun"}, {"stacks", 1}}, QJsonObject{{"id", 9}}, "odd"}},
    {"level", 12},
    {"备注", QJsonObject{{"nested", QJsonArray{1, 2, QJsonValue::Null}}}},
};

// Every typed member in an unusual shape.
const QJsonObject ODD{
    {"id", 42},
    {"name", 7},
    {"health_current", "12"},
    {"boss", "yes"},
    {"facing", QJsonValue::Null},
    {"state", QJsonArray{"dead"}},
    {"position", QJsonObject{{"x", "3"}, {"y", 4}, {"z", 1}}},
    {"attributes", "strong"},
    {"buffs", QJsonObject{{"id", "stun"}}},
};

}  // namespace

class WorldEntityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with the test of the same name without _data and runs that test once per
    // row. The column names must match the names given to QFETCH.
    void records_read_back_as_sent_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::newRow("every typed member, and others") << FULL;
        QTest::newRow("typed members in other shapes") << ODD;
        QTest::newRow("position without y") << QJsonObject{{"id", "a"}, {"position", QJsonObject{{"x", 9}}}};
        QTest::newRow("position as a list") << QJsonObject{{"id", "a"}, {"position", QJsonArray{1, 2}}};
        QTest::newRow("only other members") << QJsonObject{{"hp", 3}, {"level", 2}};
    }

    void records_read_back_as_sent()
    {
        QFETCH(QJsonObject, record);
        const WorldEntity entity = entered(record);
        QCOMPARE(entity.to_json(), record);
        for (auto key = record.begin(); key != record.end(); ++key) {
            // Looks up each member by key as well, since a lookup could go wrong even where the
            // whole record is rebuilt correctly.
            QCOMPARE(entity.value(key.key()), key.value());
        }
        // Undefined means the key is absent, unlike a member sent as null, which must read back as
        // null.
        QVERIFY(entity.value("missing").isUndefined());
        QVERIFY(!entity.contains("missing"));
    }

    void typed_members()
    {
        const WorldEntity entity = entered(FULL);
        QCOMPARE(entity.id(), QString("monster:7"));
        QCOMPARE(entity.name(), QString("灵宝·\"山狼\"\n"));
        QCOMPARE(entity.tier(), QString("elite"));
        QCOMPARE(entity.casting_skill(), QString("bite"));
        QVERIFY(entity.has_position());
        QCOMPARE(entity.x(), 10.5);
        QCOMPARE(entity.y(), -3.0);
        QCOMPARE(entity.facing(), 1.5);
        QCOMPARE(entity.health_current(), 80.0);
        // The maximum comes from health inside attributes, while the current value is a top-level
        // member.
        QCOMPARE(entity.health_max(), 120.0);
        QCOMPARE(entity.move_speed(), 90.0);
        QCOMPARE(entity.attack_speed(), 1.5);
        QCOMPARE(entity.attack_ready_tick(), 4000);
        QCOMPARE(entity.protected_until(), 3900);
        QVERIFY(entity.boss() && entity.pvp() && !entity.flying());
        // The numeric id 9 is read as text, and the bare string "odd" is skipped because it is not
        // an object with an id.
        QCOMPARE(entity.buff_ids(), (QStringList{"stun", "9"}));
        QVERIFY(entity.has_buff("stun"));
    }

    void unusual_shapes_read_with_defaults()
    {
        const WorldEntity entity = entered(ODD);
        // Numbers read as text and numeric text reads as a number, so 42 gives "42" and "12" gives
        // 12.
        QCOMPARE(entity.id(), QString("42"));
        QCOMPARE(entity.name(), QString("7"));
        QCOMPARE(entity.health_current(), 12.0);
        // The text "yes" does not count as true; null and list values likewise fall back to 0 and
        // an empty string below.
        QVERIFY(!entity.boss());
        QCOMPARE(entity.facing(), 0.0);
        QCOMPARE(entity.state(), QString());
        QCOMPARE(entity.x(), 3.0);
        QCOMPARE(entity.y(), 4.0);
        // Attributes arrived as a string, so there is nothing to look inside and the defaults
        // apply.
        QCOMPARE(entity.health_max(), WorldEntity::DEFAULT_HEALTH_MAX);
        QCOMPARE(entity.move_speed(), WorldEntity::DEFAULT_MOVE_SPEED);
        QVERIFY(entity.buff_ids().isEmpty());
        const WorldEntity empty = entered({{"level", 1}});
        QVERIFY(!empty.has_position());
        QCOMPARE(empty.kind(), QString());
        QCOMPARE(empty.attack_speed(), WorldEntity::DEFAULT_ATTACK_SPEED);
        // Ticks beyond a whole number's range are held at its edge, not converted wildly.
        QVERIFY(entered({{"attack_ready_tick", 1e300}}).attack_ready_tick() > 9'000'000'000'000'000'000LL);
    }

    void updates_merge_one_level_deep_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QJsonObject>("update");
        QTest::newRow("position only") << FULL << QJsonObject{{"position", QJsonObject{{"x", 1}, {"y", 2}}}};
        // A current health of 0 must overwrite 80, so a zero in an update cannot be treated as a
        // missing member.
        QTest::newRow("typed and other members")
            << FULL << QJsonObject{{"state", "dead"}, {"health_current", 0}, {"level", 13}, {"title", "新"}};
        // The old move_speed of 90 goes with the old attributes, so the accessor must return to
        // its default.
        QTest::newRow("attributes replaced whole") << FULL << QJsonObject{{"attributes", QJsonObject{{"health", 80}}}};
        QTest::newRow("buffs replaced") << FULL << QJsonObject{{"buffs", QJsonArray{QJsonObject{{"id", "root"}}}}};
        QTest::newRow("odd shape over a usual one")
            << FULL << QJsonObject{{"state", 5}, {"position", QJsonObject{{"x", 1}}}, {"boss", QJsonValue::Null}};
        // The new position has no z, so the odd one kept from the first record must vanish
        // entirely, and id changes from 42 to "b".
        QTest::newRow("usual shape over an odd one")
            << ODD << QJsonObject{{"state", "idle"}, {"position", QJsonObject{{"x", 1}, {"y", 2}}}, {"id", "b"}};
        QTest::newRow("new members") << QJsonObject{{"id", "a"}} << QJsonObject{{"kind", "npc"}, {"备注", "x"}};
    }

    void updates_merge_one_level_deep()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QJsonObject, update);
        WorldEntity entity = entered(record);
        entity.merge(update_of(update));
        const QJsonObject expected = merged_json(record, update);
        QCOMPARE(entity.to_json(), expected);
        // The typed view agrees with a fresh read of the merged record.
        const WorldEntity fresh = entered(expected);
        // The JSON can be right while a typed value is still the old one, so the accessors are
        // compared separately.
        QCOMPARE(entity.id(), fresh.id());
        QCOMPARE(entity.state(), fresh.state());
        QCOMPARE(entity.x(), fresh.x());
        QCOMPARE(entity.y(), fresh.y());
        QCOMPARE(entity.boss(), fresh.boss());
        QCOMPARE(entity.health_current(), fresh.health_current());
        QCOMPARE(entity.health_max(), fresh.health_max());
        QCOMPARE(entity.move_speed(), fresh.move_speed());
        QCOMPARE(entity.buff_ids(), fresh.buff_ids());
    }
};

// Provides main() with a core application and no GUI, so no display is needed. Because it defines
// main(), this file needs its own executable, and the moc include below supplies the code that
// Q_OBJECT requires for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(WorldEntityTest)
#include "world_entity_test.moc"
