/*
 * Checks the party rules as plain functions: the texts for party and follow state, the commands a
 * role may send, and the lists of other members and nearby players. Fixed inputs go in and
 * finished texts or JSON come out, so no screen or server takes part. The nearby lists start from
 * records that are decoded like a world snapshot first, which puts them in the form the rule
 * takes.
 */
#include "main_game/main_game_party_rules.h"
#include "client/world_stream/world_entity.h"
#include "core/code_points.h"
#include "support/decoded_frame.h"

#include <QJsonArray>
#include <QtTest>

namespace rules = main_game_party_rules;

namespace {

// Entities are keyed by id, so two records with one id would leave a single entity. A QHash has no
// fixed order, and therefore any order in the results comes from the rule under test.
QHash<QString, WorldEntity> entities_of(const QJsonArray& records)
{
    const WorldFrame frame = decoded_frame({{"type", "snapshot"}, {"sequence", 1}, {"enter", records}});
    QHash<QString, WorldEntity> entities;
    for (const WorldEntity& entity : frame.enter) {
        entities.insert(entity.id(), entity);
    }
    return entities;
}

// Keeps the order of the list, since the order is what the callers compare.
QStringList names_of(const QJsonArray& players)
{
    QStringList names;
    for (const QJsonValue& player : players) {
        names << player.toObject().value("name").toString();
    }
    return names;
}

}  // namespace

class MainGamePartyRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void status_and_tab_follow_the_party_data()
    {
        QTest::addColumn<int>("members");
        QTest::addColumn<bool>("recruiting");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("tab");
        QTest::newRow("alone") << 0 << false << "结伴同行"
                               << "队伍";
        // The recruiting flag can outlast the party. With no members it is ignored, and the text
        // is the same as without it.
        QTest::newRow("alone, recruiting flag left over") << 0 << true << "结伴同行"
                                                          << "队伍";
        QTest::newRow("pair") << 2 << false << "2 / 5 · 同行"
                              << "队伍(2)";
        // The first number is the member count and the second the limit of five; recruiting
        // replaces 同行 even when the party is full.
        QTest::newRow("full and recruiting") << 5 << true << "5 / 5 · 招募中"
                                             << "队伍(5)";
    }
    void status_and_tab_follow_the_party()
    {
        QFETCH(int, members);
        QFETCH(bool, recruiting);
        QFETCH(QString, status);
        QFETCH(QString, tab);
        QCOMPARE(rules::status_text(members, recruiting), status);
        QCOMPARE(rules::tab_caption(members), tab);
    }

    void follow_texts_data()
    {
        QTest::addColumn<bool>("following");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hover");
        // A reason to wait is given here although nobody is followed; the hover text must not
        // mention it.
        QTest::newRow("not following") << false << "队长不在同一地图"
                                       << "跟随"
                                       << "跟随队长并协助攻击队长目标，断线重连后自动恢复";
        QTest::newRow("following") << true << ""
                                   << "停止"
                                   << "停止跟随和协助战斗";
        // The reason is set into the hover text, while the caption stays 停止, because a waiting
        // follow can still be stopped.
        QTest::newRow("following, waiting") << true << "队长不在同一地图"
                                            << "停止"
                                            << "跟随等待中：队长不在同一地图；点击停止跟随";
    }
    void follow_texts()
    {
        QFETCH(bool, following);
        QFETCH(QString, waiting);
        QFETCH(QString, caption);
        QFETCH(QString, hover);
        QCOMPARE(rules::follow_caption(following), caption);
        QCOMPARE(rules::follow_hover(following, waiting), hover);
    }

    // The expected command is empty where the role does not allow the action. For party_follow the
    // enabled value is the opposite of the current state, so one button both starts and stops.
    void travel_commands_follow_the_own_role_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("in_party");
        QTest::addColumn<bool>("leader");
        QTest::addColumn<bool>("following");
        QTest::addColumn<QJsonObject>("command");
        const QJsonObject none;
        QTest::newRow("member starts following")
            << "party_follow" << true << false << false << QJsonObject{{"type", "party_follow"}, {"enabled", true}};
        QTest::newRow("member stops following")
            << "party_follow" << true << false << true << QJsonObject{{"type", "party_follow"}, {"enabled", false}};
        // A leader has nobody to follow, and a plain member may not summon.
        QTest::newRow("leader cannot follow") << "party_follow" << true << true << false << none;
        QTest::newRow("leader summons") << "party_summon" << true << true << false
                                        << QJsonObject{{"type", "party_summon"}};
        QTest::newRow("member cannot summon") << "party_summon" << true << false << false << none;
        QTest::newRow("no party") << "party_follow" << false << false << false << none;
        // An unknown action gives no command even for a leader; its name is not passed on.
        QTest::newRow("unknown action") << "party_kick" << true << true << false << none;
    }
    void travel_commands_follow_the_own_role()
    {
        QFETCH(QString, action);
        QFETCH(bool, in_party);
        QFETCH(bool, leader);
        QFETCH(bool, following);
        QFETCH(QJsonObject, command);
        // No command and an empty object compare alike here, which lets the table use one empty
        // object for a refusal.
        const std::optional<QJsonObject> made = rules::travel_command(action, in_party, leader, following);
        QCOMPARE(made.value_or(QJsonObject()), command);
    }

    void the_hud_lists_the_other_members()
    {
        // One id is a text and the other the number 7. Both have to match an own id given as text,
        // so asking with "7" leaves out the second member.
        const QJsonArray members{QJsonObject{{"id", "c1"}, {"name", "自己"}}, QJsonObject{{"id", 7}, {"name", "同伴"}}};
        QCOMPARE(rules::others(members, "c1"), (QJsonArray{members.at(1)}));
        QCOMPARE(rules::others(members, "7"), (QJsonArray{members.at(0)}));
    }

    // 乙 (U+4E59) before 甲 (U+7532), unlike pinyin; a name outside the basic plane sorts
    // by its code point, after ｀ (U+FF40), although its first UTF-16 unit is smaller.
    void nearby_players_sort_by_code_point_and_leave_out_the_own_character()
    {
        // One character outside the basic plane, stored as two UTF-16 units; the count below
        // confirms that it is one code point.
        const QString wide = QString::fromUcs4(U"\U00020000");
        QCOMPARE(code_points::count(wide), 1);
        const QJsonArray records{
            QJsonObject{{"id", "player:self"}, {"kind", "player"}, {"name", "自己"}},
            QJsonObject{{"id", "player:a"}, {"kind", "player"}, {"name", "甲士"}, {"realm", "筑基"}},
            QJsonObject{{"id", "player:b"}, {"kind", "player"}, {"name", "乙士"}},
            QJsonObject{{"id", "player:c"}, {"kind", "player"}, {"name", wide}},
            QJsonObject{{"id", "player:d"}, {"kind", "player"}, {"name", "｀"}},
            QJsonObject{{"id", "player:e"}, {"kind", "player"}},
            QJsonObject{{"id", "monster:1"}, {"kind", "monster"}, {"name", "丙狼"}},
        };
        const QJsonArray nearby = rules::nearby_players(entities_of(records), "player:self", "self");
        // By code point 乙 is 4E59, 玩 73A9, 甲 7532, ｀ FF40 and the wide character 20000. A plain
        // QString comparison would put the wide one before ｀, as its first unit is D840. The
        // player without a name is listed as 玩家 and sorted by that text.
        QCOMPARE(names_of(nearby), (QStringList{"乙士", "玩家", "甲士", "｀", wide}));
        // A player without a realm gets 凡人, whereas other missing fields are left out of the
        // entry.
        QCOMPARE(nearby.at(0).toObject(), (QJsonObject{{"id", "player:b"}, {"name", "乙士"}, {"realm", "凡人"}}));
        QCOMPARE(nearby.at(2).toObject().value("realm").toString(), QString("筑基"));
    }

    // With equal names the id decides. Without that second key the order would follow the hash and
    // could change from run to run.
    void players_of_one_name_keep_the_order_of_their_ids()
    {
        const QJsonArray records{QJsonObject{{"id", "player:z"}, {"kind", "player"}, {"name", "同名"}},
                                 QJsonObject{{"id", "player:a"}, {"kind", "player"}, {"name", "同名"}},
                                 QJsonObject{{"id", "player:m"}, {"kind", "player"}, {"name", "同名"}}};
        QStringList ids;
        for (const QJsonValue& player : rules::nearby_players(entities_of(records), "player:self", "self")) {
            ids << player.toObject().value("id").toString();
        }
        QCOMPARE(ids, (QStringList{"player:a", "player:m", "player:z"}));
    }
};

// No application object is created, as nothing here needs widgets or an event loop.
QTEST_APPLESS_MAIN(MainGamePartyRulesTest)
#include "main_game_party_rules_test.moc"
