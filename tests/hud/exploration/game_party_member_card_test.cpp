/*
 * Checks how one party member's JSON record turns into a status word, a tooltip text and a
 * finished card. The status and description cases call static functions and need no widget, while
 * the later ones put a record on a card with apply_member and read back what it shows. A slot
 * ending in _data fills a table, and QtTest runs the slot of the same name once per row. The last
 * case draws two cards on a board, saves the picture and reads pixels from it.
 */
#include "hud/exploration/game_party_member_card.h"
#include "client/state/game_player_state.h"
#include "support/resource_root_override.h"
#include "world/actors/combat_identity.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The directory sits beside the test program. mkpath also succeeds when it already exists; its
// result is not looked at here, so a directory that cannot be made shows up as a failed save in
// renders_cards.
QString folder()
{
    const QString path = QCoreApplication::applicationDirPath() + "/renders";
    QDir().mkpath(path);
    return path;
}

}  // namespace

class GamePartyMemberCardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows overlap on purpose to fix which condition wins when several hold: away, offline,
    // background, dead, another map, following, leader, and online when nothing else applies. For
    // example, the first record is offline, away and at 0 of 10 health, and must still read as
    // away.
    void status_data()
    {
        QTest::addColumn<QJsonObject>("member");
        QTest::addColumn<QString>("status");
        QTest::newRow("away beats dead") << QJsonObject{{"online", false}, {"afk", true}, {"hp", 0}, {"max_hp", 10}}
                                         << "挂机中";
        QTest::newRow("offline") << QJsonObject{{"online", false}, {"background", true}} << "离线";
        QTest::newRow("background") << QJsonObject{{"background", true}, {"hp", 0}, {"max_hp", 10}} << "后台";
        QTest::newRow("dead on another map") << QJsonObject{{"hp", 0}, {"max_hp", 10}, {"same_map", false}} << "倒地";
        // Zero health means dead only against a positive maximum, so 0 of 0 must not be reported
        // as a fallen member.
        QTest::newRow("no maximum is not dead") << QJsonObject{{"hp", 0}, {"max_hp", 0}} << "在线";
        QTest::newRow("another map") << QJsonObject{{"same_map", false}, {"following", true}} << "异图";
        QTest::newRow("following leader") << QJsonObject{{"following", true}, {"leader", true}} << "跟随中";
        QTest::newRow("leader") << QJsonObject{{"leader", true}} << "队长";
        // With no keys at all the member counts as online and on the same map, so a missing flag
        // must not be read as false for those two.
        QTest::newRow("empty record") << QJsonObject{} << "在线";
    }

    void status()
    {
        QFETCH(QJsonObject, member);
        QFETCH(QString, status);
        QCOMPARE(GamePartyMemberCard::status_text(member), status);
    }

    void description_data()
    {
        QTest::addColumn<QJsonObject>("member");
        QTest::addColumn<QString>("text");
        QTest::newRow("defaults") << QJsonObject{} << "姓名：队伍成员\n境界：—\n生命：未知\n状态：在线";
        QTest::newRow("leader")
            << QJsonObject{{"name", "甲"}, {"realm", "练气三层"}, {"hp", 50}, {"max_hp", 200}, {"leader", true}}
            << "姓名：甲\n境界：练气三层\n生命：50 / 200\n状态：队长\n队伍身份：队长";
        QTest::newRow("background note")
            << QJsonObject{{"name", "乙"}, {"background", true}}
            << "姓名：乙\n境界：—\n生命：未知\n状态：后台\n切到后台中，仍在队伍内，消息会在回来后补收。";
        // The status line has room for one state, and away wins over leader there. The separate
        // role line is what still tells that this member leads the party.
        QTest::newRow("away note")
            << QJsonObject{{"name", "丙"}, {"online", false}, {"afk", true}, {"leader", true}}
            << "姓名：丙\n境界：—\n生命：未知\n状态：挂机中\n离线挂机中，角色仍在战斗。\n队伍身份：队长";
        QTest::newRow("offline note")
            << QJsonObject{{"name", "丁"}, {"online", false}}
            << "姓名：丁\n境界：—\n生命：未知\n状态：离线\n离线成员保留15分钟，期间重连会回到队伍。";
    }

    void description()
    {
        QFETCH(QJsonObject, member);
        QFETCH(QString, text);
        QCOMPARE(GamePartyMemberCard::describe_member(member), text);
    }

    // The bar is a whole percentage of the maximum: 50 of 200 gives 25 and 3 of 4 gives 75. The
    // tint dims the card to 0.8 for an away member and 0.6 for an offline one; white leaves the
    // colours unchanged.
    void fills_a_card_data()
    {
        QTest::addColumn<QJsonObject>("member");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("bar");
        QTest::addColumn<QColor>("tint");
        QTest::newRow("leader at a quarter") << QJsonObject{{"id", "a"},      {"name", "甲"}, {"realm", "练气三层"},
                                                            {"leader", true}, {"hp", 50},     {"max_hp", 200}}
                                             << "◆ 甲  练气三层"
                                             << "队长 · 25%" << 25 << QColor(Qt::white);
        QTest::newRow("away and dead") << QJsonObject{{"id", "b"},   {"name", "乙"}, {"online", false},
                                                      {"afk", true}, {"hp", 0},      {"max_hp", 10}}
                                       << "乙"
                                       << "挂机中 · 0%" << 0 << QColor::fromRgbF(0.8f, 0.8f, 0.8f);
        QTest::newRow("offline")
            << QJsonObject{{"id", "c"}, {"name", "丙"}, {"online", false}, {"hp", 3}, {"max_hp", 4}} << "丙"
            << "离线 · 75%" << 75 << QColor::fromRgbF(0.6f, 0.6f, 0.6f);
        // Health without a maximum cannot be turned into a percentage, so the status line gets a
        // dash and the bar stays at 0.
        QTest::newRow("no maximum") << QJsonObject{{"id", "d"}, {"name", "丁"}, {"hp", 3}} << "丁"
                                    << "在线 · —" << 0 << QColor(Qt::white);
    }

    void fills_a_card()
    {
        QFETCH(QJsonObject, member);
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(int, bar);
        QFETCH(QColor, tint);
        GamePartyMemberCard card;
        card.apply_member(member);
        QCOMPARE(card.member_id(), member.value("id").toString());
        QCOMPARE(card.name_text(), name);
        QCOMPARE(card.status_line(), status);
        QCOMPARE(card.health_value(), bar);
        QCOMPARE(card.tint(), tint);
        // The tooltip is held against describe_member itself, so the card and the function cannot
        // drift apart; the wording is fixed by the description table.
        QCOMPARE(card.toolTip(), GamePartyMemberCard::describe_member(member));
        QCOMPARE(card.focusPolicy(), Qt::NoFocus);
    }

    // Neither card is ever shown, so status_shown and placeholder_shown have to answer from the
    // card's own setup and not from what is visible on screen.
    void forms_and_placeholder()
    {
        GamePartyMemberCard full;
        GamePartyMemberCard compact(true);
        const QJsonObject unknown{
            {"id", "x"}, {"name", "无门"}, {"profession", "nobody_knows"}, {"appearance", "ghost"}};
        full.apply_member(unknown);
        compact.apply_member(unknown);
        QVERIFY(full.minimumSizeHint().height() >= GamePartyMemberCard::FULL_HEIGHT);
        QVERIFY(compact.minimumSizeHint().height() >= GamePartyMemberCard::COMPACT_HEIGHT);
        QVERIFY(compact.minimumSizeHint().height() < full.minimumSizeHint().height());
        QVERIFY(full.status_shown());
        QVERIFY(!compact.status_shown());
        QVERIFY(full.placeholder_shown());
    }

    // The member record as the player model keeps it: its `portrait` picture shows when it
    // loads; without one, or with one that does not load, the card falls back.
    void portrait_of_the_record_data()
    {
        QTest::addColumn<QJsonValue>("portrait");
        QTest::addColumn<bool>("placeholder");
        QTest::newRow("a picture") << QJsonValue("assets/party/crane.png") << false;
        QTest::newRow("a missing picture") << QJsonValue("assets/party/none.png") << true;
        QTest::newRow("none") << QJsonValue() << true;
        QTest::newRow("not a path") << QJsonValue(7) << true;
    }

    void portrait_of_the_record()
    {
        QFETCH(QJsonValue, portrait);
        QFETCH(bool, placeholder);
        QTemporaryDir root;
        QDir(root.path()).mkpath("assets/party");
        QImage crane(16, 24, QImage::Format_ARGB32);
        crane.fill(Qt::red);
        QVERIFY(crane.save(root.filePath("assets/party/crane.png")));
        const ResourceRootOverride resources(root.path());
        // The profession is one without art, so a portrait that fails to load leaves nothing but
        // the placeholder to show.
        QJsonObject incoming{{"id", "p1"}, {"name", "云中鹤"}, {"profession", "nobody_knows"}};
        if (!portrait.isUndefined()) {
            incoming.insert("portrait", portrait);
        }
        GamePlayerState state;
        state.set_party_members({incoming});
        GamePartyMemberCard card;
        // The card gets the record read back from the model and not the incoming one, so a
        // portrait lost on the way through the model would fail the first row.
        card.apply_member(state.get_party_members().first().toObject());
        QCOMPARE(card.placeholder_shown(), placeholder);
    }

    void renders_cards()
    {
        QWidget board;
        QPalette ground = board.palette();
        ground.setColor(QPalette::Window, QColor(0x1c2421));
        ground.setColor(QPalette::WindowText, QColor(0xece4cf));
        board.setPalette(ground);
        board.setAutoFillBackground(true);
        board.resize(240, 180);
        GamePartyMemberCard leader(false, &board);
        leader.apply_member({{"id", "a"},
                             {"name", "云中鹤"},
                             {"realm", "练气三层"},
                             {"leader", true},
                             {"hp", 50},
                             {"max_hp", 200},
                             {"profession", "sword"},
                             {"appearance", "female"}});
        leader.setGeometry(8, 8, 224, leader.minimumSizeHint().height());
        GamePartyMemberCard away(false, &board);
        away.apply_member({{"id", "b"},
                           {"name", "石敢当的名字非常非常长"},
                           {"realm", "筑基初期"},
                           {"online", false},
                           {"afk", true},
                           {"hp", 120},
                           {"max_hp", 150}});
        // QRect::bottom() is the last row inside the rectangle, so adding 9 leaves a gap of 8 rows
        // between the cards.
        away.setGeometry(8, leader.geometry().bottom() + 9, 224, away.minimumSizeHint().height());
        board.show();
        const QImage image = board.grab().toImage();
        QVERIFY(image.save(folder() + "/party_member_cards.png"));
        QVERIFY(leader.geometry().bottom() < away.geometry().top());
        QVERIFY(board.rect().contains(away.geometry()));
        // The health bar's fill shows in the party colour on the leader's card.
        bool found_fill = false;
        // The leader's tint is white, so the fill colour arrives unmixed and can be compared
        // exactly. The scan stays in the left part of the card because the bar is a quarter full.
        for (int x = 10; x < 120 && !found_fill; ++x) {
            for (int y = 40; y < leader.geometry().bottom() && !found_fill; ++y) {
                found_fill = QColor(image.pixel(x, y)) == QColor(combat_identity::PARTY_HEALTH);
            }
        }
        QVERIFY(found_fill);
        // The away member's card is greyed as a whole: its bar shows the party colour at 0.8.
        const QColor greyed(image.pixel(16, away.geometry().bottom() - 9));
        const QColor party(combat_identity::PARTY_HEALTH);
        // Blending rounds each channel to a whole number, hence the tolerance of 2. The sampled
        // column is near the left edge, well inside a bar filled to 120 of 150, or 80%.
        QVERIFY2(std::abs(greyed.green() - party.green() * 0.8) <= 2, qPrintable(greyed.name()));
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it; linking fails without that.
QTEST_MAIN(GamePartyMemberCardTest)
#include "game_party_member_card_test.moc"
