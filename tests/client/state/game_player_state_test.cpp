/*
 * Checks the state held for the player's own character: how server records are accepted, cleaned
 * and merged, and which signals follow. A state starts from the character snapshot of
 * PlayerFixture; game snapshots, world records, chat lines and party data are then applied to it.
 * QSignalSpy counts show that a real change is reported once and a refused or equal one not at
 * all. Tests that depend on time create a SteppedClock before the state and move it by hand, so
 * nothing waits.
 */
#include "client/state/game_player_state.h"
#include "support/player_fixture.h"
#include "support/stepped_clock.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Gives each caller a state of its own, so revisions, hashes and the world baseline do not pass
// from one test to another.
std::unique_ptr<GamePlayerState> fixture_state()
{
    return std::make_unique<GamePlayerState>(PlayerFixture::character());
}

// One made-up hash per section of the fixture, such as coins-1 for coins. A test marks a section
// as changed by replacing its hash, for example with coins-2.
QJsonObject fixture_hashes()
{
    QJsonObject hashes;
    for (const QString& name : PlayerFixture::game().keys()) {
        hashes.insert(name, name + "-1");
    }
    return hashes;
}

QJsonObject member(const QString& id, const QJsonObject& extra = {})
{
    QJsonObject record{{"id", id}, {"name", "成员" + id}, {"hp", 50}, {"max_hp", 100}};
    // insert() replaces an existing key, so extra can override the defaults as well as add fields
    // such as leader.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        record.insert(it.key(), it.value());
    }
    return record;
}

}  // namespace

class GamePlayerStateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void built_from_the_character_snapshot()
    {
        const auto state = fixture_state();
        QCOMPARE(state->character_id, QString("char-1001"));
        QCOMPARE(state->character_name, QString("青云子"));
        QCOMPARE(state->appearance_id, QString("male"));
        QCOMPARE(state->realm, QString("练气三层"));
        QCOMPARE(state->power, Q_INT64_C(5230));
        QCOMPARE(state->currencies.value("coin").toInt(), 15000);
        QCOMPARE(state->inventory.value("capacity").toInt(), 120);
        QCOMPARE(state->get_attributes().size(), 42);
        QCOMPARE(state->get_attributes().value("attack_speed").toDouble(), 1.15);
        QCOMPARE(state->skills().slot("active", 0), QString("sword_strike"));
        QCOMPARE(state->skills().level("sword_strike"), 3);

        // A record with no fields still gives a usable state, with 凡人 as the realm and an empty
        // id.
        const GamePlayerState empty(QJsonObject{});
        QCOMPARE(empty.realm, QString("凡人"));
        QVERIFY(empty.character_id.isEmpty());
    }

    void applying_the_fixture_game_snapshot()
    {
        const auto state = fixture_state();
        QSignalSpy changed(state.get(), &GamePlayerState::game_changed);
        // The first snapshot is taken as a whole and reported by one signal, although it fills
        // currencies, inventory, equipment and cultivation together.
        QVERIFY(state->apply_game_snapshot(PlayerFixture::game_snapshot(), fixture_hashes()));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(state->game.size(), 30);
        QCOMPARE(state->currencies.value("coin").toInt(), 15000);
        QCOMPARE(state->currencies.value("spirit").toInt(), 320);
        QCOMPARE(state->inventory.value("items").toArray().size(), 25);
        QCOMPARE(state->equipment.value("weapon").toString(), QString("eq-weapon-1"));
        QCOMPARE(state->cultivation.value("stage").toInt(), 3);
        QCOMPARE(state->game_hashes, fixture_hashes());
    }

    // Each row breaks one thing the snapshot must have: a revision, coins, a capacity, or items as
    // a list. An Undefined items value tells the body to take the key out.
    void refused_snapshots_change_nothing_data()
    {
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QJsonValue>("items");
        QTest::newRow("no revision") << "revision" << QJsonValue(QJsonArray{});
        QTest::newRow("no coins") << "coins" << QJsonValue(QJsonArray{});
        QTest::newRow("no capacity") << "capacity" << QJsonValue(QJsonArray{});
        QTest::newRow("items not a list") << "" << QJsonValue(QJsonObject{});
        QTest::newRow("no items") << "" << QJsonValue(QJsonValue::Undefined);
    }

    void refused_snapshots_change_nothing()
    {
        QFETCH(QString, remove);
        QFETCH(QJsonValue, items);
        const auto state = fixture_state();
        QJsonObject game = PlayerFixture::game();
        // The rows with an empty name remove nothing here, as no section has that name; their
        // fault lies in items alone.
        game.remove(remove);
        if (items.isUndefined()) {
            game.remove("items");
        } else {
            game.insert("items", items);
        }
        QSignalSpy changed(state.get(), &GamePlayerState::game_changed);
        QVERIFY(!state->apply_game_snapshot(GameSnapshot::from_json(game), fixture_hashes()));
        // Refusal is all or nothing: the valid sections of the broken snapshot are not taken over
        // either.
        QVERIFY(state->game.is_empty());
        QCOMPARE(changed.size(), 0);
    }

    void older_revision_and_equal_hashes_are_refused()
    {
        const auto state = fixture_state();
        QVERIFY(state->apply_game_snapshot(PlayerFixture::game_snapshot(), fixture_hashes()));
        QSignalSpy changed(state.get(), &GamePlayerState::game_changed);
        QJsonObject older = PlayerFixture::game();
        older["revision"] = 6;
        QJsonObject new_hashes = fixture_hashes();
        new_hashes["coins"] = "coins-2";
        // The lower revision decides: a new coins hash does not get an older snapshot in.
        QVERIFY(!state->apply_game_snapshot(GameSnapshot::from_json(older), new_hashes));
        // Same revision and same hashes mean there is nothing new. The snapshot already held is
        // refused as well when it comes without hashes.
        QVERIFY(!state->apply_game_snapshot(PlayerFixture::game_snapshot(), fixture_hashes()));
        QVERIFY(!state->apply_game_snapshot(state->game, {}));
        QCOMPARE(changed.size(), 0);
    }

    void a_new_hash_replaces_one_section_and_keeps_the_others()
    {
        const auto state = fixture_state();
        QVERIFY(state->apply_game_snapshot(PlayerFixture::game_snapshot(), fixture_hashes()));
        const GameSnapshot held = state->game;
        const QJsonObject held_inventory = state->inventory;

        QJsonObject game = PlayerFixture::game();
        // The revision stays the same; only the coins hash differs. That alone is enough for the
        // snapshot to be accepted.
        game["coins"] = 99;
        QJsonObject hashes = fixture_hashes();
        hashes["coins"] = "coins-2";
        QSignalSpy changed(state.get(), &GamePlayerState::game_changed);
        QVERIFY(state->apply_game_snapshot(GameSnapshot::from_json(game), hashes));
        QCOMPARE(changed.size(), 1);
        QVERIFY(state->game.section("coins") != held.section("coins"));
        QCOMPARE(state->game.value("coins").toInt(), 99);
        // Goes through the names held before the change, so a section that got lost would show up
        // too. QVERIFY2 prints the name of the section that differs.
        for (const QString& name : held.names()) {
            if (name != "coins") {
                QVERIFY2(state->game.section(name) == held.section(name), qPrintable(name));
            }
        }
        QCOMPARE(state->currencies.value("coin").toInt(), 99);
        QCOMPARE(state->inventory, held_inventory);
    }

    void missing_sections_keep_realm_and_spirit()
    {
        const auto state = fixture_state();
        // The realm and the spirit amount are already known from the character snapshot, so a game
        // snapshot without these sections must not reset them. Only the cultivation record itself
        // is empty.
        QJsonObject game = PlayerFixture::game();
        game.remove("cultivation");
        game.remove("spirit");
        // An unknown appearance is ignored: male stays and no signal is sent, while the rest of
        // the snapshot is still accepted.
        game["appearance"] = "robot";
        QSignalSpy appearance(state.get(), &GamePlayerState::appearance_changed);
        QVERIFY(state->apply_game_snapshot(GameSnapshot::from_json(game), {}));
        QVERIFY(state->cultivation.isEmpty());
        QCOMPARE(state->realm, QString("练气三层"));
        QCOMPARE(state->currencies.value("spirit").toInt(), 320);
        QCOMPARE(state->appearance_id, QString("male"));
        QCOMPARE(appearance.size(), 0);

        game["appearance"] = "female";
        // Raised so that this snapshot counts as newer than the one held. No hashes come with it
        // that could show a change.
        game["revision"] = 8;
        QVERIFY(state->apply_game_snapshot(GameSnapshot::from_json(game), {}));
        QCOMPARE(state->appearance_id, QString("female"));
        QCOMPARE(appearance.size(), 1);
    }

    void attributes_are_cleaned()
    {
        GamePlayerState state(QJsonObject{});
        QSignalSpy changed(&state, &GamePlayerState::attributes_changed);
        // Only attack gets through. A negative number, a number given as text, an unknown name and
        // an infinite value are each dropped without refusing the rest.
        state.set_attributes({{"attack", 10},
                              {"defense", -1},
                              {"health", "12"},
                              {"not_an_attribute", 3},
                              {"mana", std::numeric_limits<double>::infinity()}});
        QCOMPARE(state.get_attributes(), QJsonObject({{"attack", 10.0}}));
        // After cleaning, this equals what is already held, so no second signal is sent.
        state.set_attributes({{"attack", 10}});
        QCOMPARE(changed.size(), 1);
    }

    void world_attributes_take_a_baseline_then_report_changes()
    {
        const auto state = fixture_state();
        QSignalSpy deltas(state.get(), &GamePlayerState::attribute_delta_received);
        QJsonObject attributes = PlayerFixture::character().value("attributes").toObject();
        // The first world record only sets the point to compare with. Reporting it would show the
        // player a gain that never happened.
        state->apply_world_attributes(attributes, 5230);
        QCOMPARE(deltas.size(), 0);

        attributes["attack"] = attributes.value("attack").toDouble() + 5;
        state->apply_world_attributes(attributes, 5270);
        QCOMPARE(deltas.size(), 1);
        // The signal carries differences, not totals: attack rose by 5, and power by 5270 - 5230 =
        // 40. Unchanged attributes are left out.
        QCOMPARE(deltas.first().first().toJsonObject(), QJsonObject({{"attack", 5.0}, {"power", 40}}));
        QCOMPARE(state->power, Q_INT64_C(5270));

        QJsonObject game = PlayerFixture::game();
        QJsonObject game_attributes = attributes;
        // Once a world record has arrived, its attributes win: the game snapshot is accepted, but
        // its attack of 1 does not replace the world's value.
        game_attributes["attack"] = 1;
        game["attributes"] = game_attributes;
        QVERIFY(state->apply_game_snapshot(GameSnapshot::from_json(game), {}));
        QCOMPARE(state->get_attributes().value("attack").toDouble(), attributes.value("attack").toDouble());
    }

    // A world record with only some attributes changes those and keeps the rest.
    void a_partial_world_record_keeps_the_other_attributes()
    {
        const auto state = fixture_state();
        const QJsonObject full = PlayerFixture::character().value("attributes").toObject();
        // Puts the full set in place first, so the later checks on attack and defense show values
        // that were kept.
        state->set_attributes(full);
        state->apply_world_attributes({{"health", 900}, {"move_speed", 180}}, 5230);
        QCOMPARE(state->get_attributes().value("health").toDouble(), 900.0);
        QCOMPARE(state->get_attributes().value("attack").toDouble(), full.value("attack").toDouble());
        QCOMPARE(state->get_attributes().value("defense").toDouble(), full.value("defense").toDouble());
    }

    // The change is a difference of two server numbers; it sticks at the range's ends.
    void world_power_change_saturates()
    {
        const auto state = fixture_state();
        QSignalSpy deltas(state.get(), &GamePlayerState::attribute_delta_received);
        const QJsonObject attributes = PlayerFixture::character().value("attributes").toObject();
        // The first rating is the baseline. The second is 1.6e19 higher and the third 1.6e19
        // lower, both beyond the qint64 range, so the two reported changes stick at its largest
        // and smallest value.
        for (const qint64 rating : {qint64(-8'000'000'000'000'000'000), qint64(8'000'000'000'000'000'000),
                                    qint64(-8'000'000'000'000'000'000)}) {
            state->apply_world_attributes(attributes, rating);
        }
        QCOMPARE(deltas.size(), 2);
        QCOMPARE(deltas.at(0).first().toJsonObject().value("power").toInteger(), std::numeric_limits<qint64>::max());
        QCOMPARE(deltas.at(1).first().toJsonObject().value("power").toInteger(), std::numeric_limits<qint64>::min());
        // The held power is now -8e18. The rating of 0 would give a change of 8e18, which fits the
        // range; the 9e18 in the progression record gives 1.7e19 and saturates. The expected
        // maximum therefore shows that the progression's power is the one used.
        const QJsonObject progression{{"power", 9'000'000'000'000'000'000.0}, {"attributes", attributes}};
        state->apply_world_attributes(attributes, 0, progression);
        QCOMPARE(deltas.size(), 3);
        QCOMPARE(deltas.at(2).first().toJsonObject().value("power").toInteger(), std::numeric_limits<qint64>::max());
    }

    void chat_sending_rules()
    {
        SteppedClock clock;
        const auto state = fixture_state();
        QSignalSpy sent(state.get(), &GamePlayerState::social_requested);
        // all is only a view, so a line sent there goes out on world. The 130 characters are cut
        // to 120 instead of being refused.
        QVERIFY(state->append_chat("all", QString(130, QChar(u'道'))));
        QCOMPARE(sent.last().first().toJsonObject().value("message").toString().size(), 120);
        QCOMPARE(sent.last().first().toJsonObject().value("channel").toString(), QString("world"));

        // One second after the world line, 2 of its 3 seconds of cooldown are left. Party chat is
        // not held up by it.
        clock.advance_ms(1000);
        QVERIFY(!state->append_chat("world", "再来"));
        QCOMPARE(state->chat_error, QString("世界频道冷却中，请等待2秒"));
        QVERIFY(state->append_chat("party", "组队"));
        QVERIFY(!state->append_chat("party", "   "));
        QCOMPARE(state->chat_error, QString("请输入消息"));
        QVERIFY(!state->append_chat("sect", "宗门"));
        QCOMPARE(state->chat_error, QString("请先加入宗门"));
        QVERIFY(!state->append_chat("trade", "x"));
        // Together with the first second this makes 3000 ms, exactly the cooldown, and world is
        // open again at that point.
        clock.advance_ms(2000);
        QVERIFY(state->append_chat("world", "好了"));
        // One world line, one party line and the last world line; the refused ones sent no
        // request, and their reason is in chat_error where checked.
        QCOMPARE(sent.size(), 3);
    }

    void received_chat_lines()
    {
        const auto state = fixture_state();
        QSignalSpy changed(state.get(), &GamePlayerState::chat_changed);
        // Nothing can arrive on all, since it is not a channel of its own; the line is dropped
        // without a signal.
        state->receive_chat({{"channel", "all"}, {"name", "甲"}, {"message", "丢弃"}});
        QCOMPARE(changed.size(), 0);
        // A channel keeps 60 lines. With 61 sent, m0 falls out, the list starts at 甲：1, and
        // looking up the id m0 finds nothing any more.
        for (int i = 0; i < 61; ++i) {
            state->receive_chat(
                {{"channel", "world"}, {"name", "甲"}, {"message", QString::number(i)}, {"id", QString("m%1").arg(i)}});
        }
        QCOMPARE(state->get_chat_messages("world").size(), 60);
        QCOMPARE(state->get_chat_messages("world").first(), QString("甲：1"));
        QCOMPARE(state->chat_entry("m60").value("message").toString(), QString("60"));
        QVERIFY(state->chat_entry("m0").isEmpty());

        // System lines are kept apart from the chat: they are listed without the sender's name and
        // do not appear under all. append_system() adds to the same list.
        state->receive_chat({{"channel", "system"}, {"name", "系统"}, {"message", "公告"}});
        QCOMPARE(state->get_system_messages(), QStringList({"公告"}));
        QCOMPARE(state->get_chat_entries("system").size(), 1);
        QVERIFY(!state->get_chat_messages("all").contains("系统：公告"));
        state->append_system("奖励");
        QCOMPARE(state->get_system_messages().last(), QString("奖励"));
        QCOMPARE(changed.last().first().toString(), QString("system"));
    }

    void own_world_line_restarts_the_cooldown()
    {
        SteppedClock clock;
        const auto state = fixture_state();
        // sender_id equals the fixture's character id, so the line counts as the player's own. The
        // cooldown starts from what the server sends back, even though this state sent nothing
        // itself.
        state->receive_chat({{"channel", "world"}, {"name", "青云子"}, {"message", "hi"}, {"sender_id", "char-1001"}});
        QCOMPARE(state->chat_cooldown_seconds("world"), 3);
        QCOMPARE(state->chat_cooldown_seconds("party"), 0);
    }

    void party_members_are_normalized()
    {
        const auto state = fixture_state();
        QSignalSpy changed(state.get(), &GamePlayerState::party_changed);
        // Four records go in and two remain. The second p1 is dropped, so the first one's name
        // stays, and the record with an empty id is dropped too. 500 hp are limited to max_hp,
        // 100.
        state->set_party_members({member("p1", {{"hp", 500}}), member("p1", {{"name", "重复"}}),
                                  member(" char-1001 ", {{"leader", true}, {"name", "  "}, {"following", true}}),
                                  member("")});
        const QJsonArray members = state->get_party_members();
        QCOMPARE(members.size(), 2);
        QCOMPARE(members.at(0).toObject().value("hp").toInt(), 100);
        QCOMPARE(members.at(0).toObject().value("name").toString(), QString("成员p1"));
        QCOMPARE(members.at(1).toObject().value("name").toString(), QString("队伍成员"));
        QVERIFY(state->is_party_leader());
        QVERIFY(state->party_following);
        QCOMPARE(changed.size(), 1);

        state->set_party_summon({{"id", "s1"}});
        // An empty list means the party is gone, so following and the open summon must end with
        // it.
        state->set_party_members({});
        QVERIFY(!state->party_following);
        QVERIFY(state->party_summon.isEmpty());
        QVERIFY(state->update_party_member("nobody", {{"hp", 1}}) == false);
    }

    void update_party_member_keeps_its_id()
    {
        const auto state = fixture_state();
        state->set_party_members({member("p1")});
        // The update is merged into the record but may not change its id, or later updates for p1
        // would no longer find the member.
        QVERIFY(state->update_party_member("p1", {{"hp", 80}, {"id", "other"}}));
        QCOMPARE(state->get_party_members().first().toObject().value("id").toString(), QString("p1"));
        QCOMPARE(state->get_party_members().first().toObject().value("hp").toInt(), 80);
    }

    // An invitation lasts at most 30 seconds. With no time given it gets the full 30, while an
    // empty record means there is no invitation at all.
    void invitation_expiry_data()
    {
        QTest::addColumn<QJsonObject>("invite");
        QTest::addColumn<int>("seconds");
        QTest::newRow("90 s capped to 30") << QJsonObject{{"seconds", 90}} << 30;
        QTest::newRow("no seconds") << QJsonObject{{"id", "p1"}} << 30;
        QTest::newRow("empty record clears") << QJsonObject{} << 0;
        QTest::newRow("negative expires at once") << QJsonObject{{"seconds", -5}} << 0;
    }

    void invitation_expiry()
    {
        QFETCH(QJsonObject, invite);
        QFETCH(int, seconds);
        SteppedClock clock;
        const auto state = fixture_state();
        state->set_party_invitation(invite);
        QCOMPARE(state->party_invitation_seconds(), seconds);
        // 30 s is the longest possible time, so after this step every row must read 0.
        clock.advance_ms(30000);
        QCOMPARE(state->party_invitation_seconds(), 0);
    }

    void sect_brief_wins_until_the_section_changes()
    {
        const auto state = fixture_state();
        QJsonObject game = PlayerFixture::game();
        game["sect"] = QJsonObject{{"id", "sect-a"}, {"name", "天剑宗"}};
        QVERIFY(state->apply_game_snapshot(GameSnapshot::from_json(game), {}));
        QCOMPARE(state->current_sect().value("name").toString(), QString("天剑宗"));

        QSignalSpy changed(state.get(), &GamePlayerState::sect_changed);
        state->set_sect_brief({{"id", "sect-b"}, {"name", "万法门"}});
        // The same brief again is no change and sends no signal.
        state->set_sect_brief({{"id", "sect-b"}, {"name", "万法门"}});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(state->current_sect().value("name").toString(), QString("万法门"));
        QVERIFY(state->in_sect());

        // The brief stands in front of the older snapshot only. When the sect section itself
        // changes, the server's newer word counts and 玄冥宫 replaces the brief's 万法门.
        game["sect"] = QJsonObject{{"id", "sect-c"}, {"name", "玄冥宫"}};
        game["revision"] = 8;
        QVERIFY(state->apply_game_snapshot(GameSnapshot::from_json(game), {}));
        QCOMPARE(state->current_sect().value("name").toString(), QString("玄冥宫"));
    }

    void carried_items_and_combat_controls()
    {
        const auto state = fixture_state();
        QSignalSpy carried(state.get(), &GamePlayerState::carried_items_changed);
        QVERIFY(
            state->set_carried_items({{"counts", QJsonObject{{"pill-hp-1", 3}, {"mat-iron", 0}}}, {"pending", true}}));
        // This record leaves out mat-iron instead of giving it as 0. Both mean none carried, so
        // nothing changed: the call returns false, and the revision stays at 1.
        QVERIFY(!state->set_carried_items({{"counts", QJsonObject{{"pill-hp-1", 3}}}, {"pending", true}}));
        QCOMPARE(state->carried_count("pill-hp-1"), Q_INT64_C(3));
        QCOMPARE(state->carried_count("mat-iron"), Q_INT64_C(0));
        QCOMPARE(state->carried_revision, Q_INT64_C(1));
        QCOMPARE(carried.size(), 1);

        QSignalSpy mode(state.get(), &GamePlayerState::combat_mode_changed);
        QSignalSpy battle(state.get(), &GamePlayerState::auto_battle_changed);
        state->set_combat_mode(GamePlayerState::ALL);
        state->set_combat_mode(GamePlayerState::ALL);
        // Automatic battle is already off in a new state, so this sends nothing; only switching it
        // on is counted.
        state->set_auto_battle(false);
        state->set_auto_battle(true);
        QCOMPARE(mode.size(), 1);
        QCOMPARE(battle.size(), 1);
    }
};

QTEST_GUILESS_MAIN(GamePlayerStateTest)
#include "game_player_state_test.moc"
