/*
 * Checks the rules behind the game modes and the chat links as plain functions, without a screen
 * or a world. Most tests are tables: the _data slot lists inputs with the expected answer, and the
 * slot of the same name makes one call per row. Chat links go through two steps, parse() for the
 * text of a link and for_entry() for the record of a chat entry, and both answer with an action
 * made of a kind and its data.
 */
#include "main_game/modes/main_game_modes_rules.h"
#include "main_game/chat/main_game_chat_links_rules.h"
#include "main_game/modes/main_game_modes_progress.h"

#include <QtTest>

using links = main_game_chat_links_rules;
using Kind = links::Kind;
// The tables below have a Kind column, and QtTest handles column values through the metatype
// system. The declaration has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(links::Kind)

class MainGameModesRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The answer needs both the action and the phase: in phase ready, arena_ready goes out at once
    // but arena_exit does not. Once the match is settling or finished there is nothing left to
    // give up, so arena_exit goes out at once again.
    void arena_actions_go_out_at_once_except_leaving_a_live_match_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<bool>("at_once");
        QTest::newRow("ready in ready") << "arena_ready"
                                        << "ready" << true;
        QTest::newRow("cancel while queued") << "arena_cancel"
                                             << "queued" << true;
        QTest::newRow("give up while fighting") << "arena_exit"
                                                << "fighting" << false;
        QTest::newRow("give up in countdown") << "arena_exit"
                                              << "countdown" << false;
        QTest::newRow("give up when ready") << "arena_exit"
                                            << "ready" << false;
        QTest::newRow("back while settling") << "arena_exit"
                                             << "settling" << true;
        QTest::newRow("back when finished") << "arena_exit"
                                            << "finished" << true;
    }
    void arena_actions_go_out_at_once_except_leaving_a_live_match()
    {
        QFETCH(QString, action);
        QFETCH(QString, phase);
        QFETCH(bool, at_once);
        QCOMPARE(main_game_modes_rules::send_at_once(action, phase), at_once);
    }

    void a_lost_challenge_keeps_its_rank_line_plain()
    {
        const QJsonObject lost{{"result", "失败"}, {"rank", 7}, {"points", 2}, {"weekly_points", 40}};
        QVERIFY(!main_game_modes_rules::challenge_won(lost));
        // mid(1) leaves the first line unchecked. The values go straight into the texts: rank 7,
        // points 2 as +2 and 40 of 1000 for the week.
        QCOMPARE(main_game_modes_rules::challenge_body_lines(lost).mid(1),
                 (QStringList{"当前排名：第7名", "竞技积分 +2 · 本周 40 / 1000"}));
        // An empty record still gives two lines, one fewer than the record above, so callers can
        // count on some text even when fields are missing.
        QCOMPARE(main_game_modes_rules::challenge_body_lines({}).size(), 2);
    }

    // A missing target never matches a missing next id.
    void insight_gain_falls_back_to_the_aimed_stage_data()
    {
        QTest::addColumn<QJsonObject>("previous");
        QTest::addColumn<QJsonObject>("result");
        // The rows must stream qint64 values, because QtTest insists that a value has its column's
        // type and a bare 0 would be an int.
        QTest::addColumn<qint64>("gain");
        const QJsonObject next{{"id", "s3"}, {"insight_percent", 15}};
        // A rise in insight is the gain itself: 25 - 10 = 15. In the next row insight stays at 10,
        // but the target s3 is the id of the next stage, so that stage's insight_percent of 15
        // counts instead.
        QTest::newRow("gain") << QJsonObject{{"insight", 10}} << QJsonObject{{"insight", 25}} << qint64(15);
        QTest::newRow("aimed") << QJsonObject{{"insight", 10}, {"next", next}}
                               << QJsonObject{{"insight", 10}, {"target", "s3"}} << qint64(15);
        QTest::newRow("other target") << QJsonObject{{"next", next}} << QJsonObject{{"target", "s4"}} << qint64(0);
        // Neither side has an id here, and two absent values must not count as a match, or the
        // gain would be 9.
        QTest::newRow("both missing") << QJsonObject{{"next", QJsonObject{{"insight_percent", 9}}}} << QJsonObject{}
                                      << qint64(0);
    }
    void insight_gain_falls_back_to_the_aimed_stage()
    {
        QFETCH(QJsonObject, previous);
        QFETCH(QJsonObject, result);
        QFETCH(qint64, gain);
        QCOMPARE(main_game_modes_progress::insight_gain(previous, result), gain);
    }

    void link_values_name_a_player_an_entry_or_nothing_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("id");
        // Ids are percent-encoded UTF-8. The first row decodes to two characters with a space
        // between them, and %2F in the second becomes a slash.
        QTest::newRow("player") << "player:%E6%9D%8E%20%E5%9B%9B" << Kind::profile << "李 四";
        // parse() sees only the link's text, so an entry link comes back as stale together with
        // its id. What the entry opens is decided by for_entry() from its record.
        QTest::newRow("entry") << "entry:e%2F1" << Kind::stale << "e/1";
        QTest::newRow("web link") << "https://example.com" << Kind::nothing << "";
        QTest::newRow("bare prefix") << "player" << Kind::nothing << "";
    }
    void link_values_name_a_player_an_entry_or_nothing()
    {
        QFETCH(QString, value);
        QFETCH(Kind, kind);
        QFETCH(QString, id);
        const links::Action action = links::parse(value);
        QCOMPARE(action.kind, kind);
        QCOMPARE(action.id, id);
    }

    // Decoded ids that would climb or split the profile path are refused.
    void hostile_character_ids_are_refused_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "player:c42" << true;
        QTest::newRow("chinese") << "player:%E6%9D%8E" << true;
        // Decodes to ../../admin, which would leave the profile path if it were put into one.
        QTest::newRow("encoded slash") << "player:..%2F..%2Fadmin" << false;
        QTest::newRow("backslash") << "player:a%5Cb" << false;
        QTest::newRow("query") << "player:a%3Fx%3D1" << false;
        QTest::newRow("fragment") << "player:a%23b" << false;
        QTest::newRow("dot dot") << "player:.." << false;
        // A single dot is refused like the double one, also when it arrives encoded.
        QTest::newRow("encoded dot") << "player:%2E" << false;
        QTest::newRow("newline") << "player:a%0Ab" << false;
        QTest::newRow("nul") << "player:a%00" << false;
        QTest::newRow("empty") << "player:" << false;
    }
    void hostile_character_ids_are_refused()
    {
        QFETCH(QString, value);
        QFETCH(bool, safe);
        // The check works on the decoded id. Applied to the raw link it would see %2F or %3F and
        // miss the slash or the question mark they stand for.
        QCOMPARE(links::safe_character_id(links::parse(value).id), safe);
    }

    void entries_open_what_they_carry_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QJsonObject>("record");
        const QJsonObject item{{"id", "i1"}, {"name", "青锋剑"}};
        // An item entry hands over the item record unchanged, while the party and boss rows build
        // a new command record from the link's fields.
        QTest::newRow("item") << QJsonObject{{"item", item}} << Kind::item << item;
        QTest::newRow("party") << QJsonObject{{"link", QJsonObject{{"party_id", 7}, {"recruit_id", "r2"}}}}
                               << Kind::party_join
                               << QJsonObject{{"type", "party_join"}, {"target_id", "7"}, {"ability", "r2"}};
        QTest::newRow("party without recruit")
            << QJsonObject{{"link", QJsonObject{{"party_id", "p1"}}}} << Kind::party_join
            << QJsonObject{{"type", "party_join"}, {"target_id", "p1"}, {"ability", ""}};
        // A report is told by its kind alone, and its record stays empty.
        QTest::newRow("report") << QJsonObject{{"link", QJsonObject{{"report_id", "b9"}}}} << Kind::boss_report
                                << QJsonObject{};
        QTest::newRow("boss") << QJsonObject{{"link", QJsonObject{{"map_id", "forest"}, {"boss_id", 3}}}}
                              << Kind::boss_teleport
                              << QJsonObject{{"type", "boss_teleport"}, {"map_id", "forest"}, {"target_id", "3"}};
        // An item needs a name to be opened: with only an id it is treated like an entry that
        // carries nothing.
        QTest::newRow("item without name")
            << QJsonObject{{"item", QJsonObject{{"id", "i1"}}}} << Kind::stale << QJsonObject{};
        QTest::newRow("gone") << QJsonObject{} << Kind::stale << QJsonObject{};
    }
    void entries_open_what_they_carry()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(Kind, kind);
        QFETCH(QJsonObject, record);
        const links::Action action = links::for_entry(entry);
        QCOMPARE(action.kind, kind);
        // The whole record is compared, so an extra field fails just as a missing one does.
        QCOMPARE(action.record, record);
    }
};

QTEST_MAIN(MainGameModesRulesTest)
#include "main_game_modes_rules_test.moc"
