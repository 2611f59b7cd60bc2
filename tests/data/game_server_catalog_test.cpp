/*
 * Checks how a JSON server list becomes catalog entries, and how those entries answer for status
 * text, selectability and lookup. The first test goes through the parser; the others build
 * GameServerInfo values by hand, so a parsing change cannot disturb them. Qt Test runs
 * status_texts() once for each row from status_texts_data(). The tests share no state.
 */
#include "data/game_server_catalog.h"

#include <QtTest>

class GameServerCatalogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void server_list_becomes_entries_in_order()
    {
        // Six elements give four entries: the bare string and the object with an empty id are
        // dropped. The numeric id 7 therefore lands at index 1 as the text "7", and "s3" and "s4"
        // follow.
        const QJsonArray reply{
            QJsonObject{
                {"id", "s1"}, {"name", QString::fromUtf8("青云")}, {"status", "available"}, {"recommended", true}},
            "not an object",
            QJsonObject{{"id", ""}, {"name", "no id"}},
            QJsonObject{{"id", 7}, {"status", "busy"}},
            QJsonObject{{"id", "s3"}, {"status", "Available"}},
            QJsonObject{{"id", "s4"}},
        };
        const GameServerCatalog catalog = GameServerCatalog::from_server_list(reply);
        QCOMPARE(catalog.servers.size(), 4);
        QCOMPARE(catalog.servers[0].server_id, QString("s1"));
        QCOMPARE(catalog.servers[0].display_name, QString::fromUtf8("青云"));
        QVERIFY(catalog.servers[0].recommended);
        QCOMPARE(catalog.servers[0].status_text(), QString::fromUtf8("流畅"));
        QCOMPARE(catalog.servers[1].server_id, QString("7"));
        // A record without a name gets this generic text.
        QCOMPARE(catalog.servers[1].display_name, QString::fromUtf8("服务器"));
        QVERIFY(!catalog.servers[1].recommended);
        // The list knows only available and maintenance.
        for (int index = 1; index < 4; ++index) {
            // Matching is exact: "busy" is not a list status, "Available" differs in case and "s4"
            // has none, so all three fall back to maintenance.
            QCOMPARE(catalog.servers[index].status, GameServerInfo::Status::MAINTENANCE);
            QVERIFY(!catalog.servers[index].is_selectable());
        }
    }

    void status_texts_data()
    {
        QTest::addColumn<GameServerInfo::Status>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("available") << GameServerInfo::Status::AVAILABLE << QString::fromUtf8("流畅");
        QTest::newRow("busy") << GameServerInfo::Status::BUSY << QString::fromUtf8("繁忙");
        QTest::newRow("maintenance") << GameServerInfo::Status::MAINTENANCE << QString::fromUtf8("维护");
    }

    void status_texts()
    {
        QFETCH(GameServerInfo::Status, status);
        QFETCH(QString, text);
        GameServerInfo server{"s", "", status, false};
        QCOMPARE(server.status_text(), text);
        // A busy server can still be chosen.
        QCOMPARE(server.is_selectable(), status != GameServerInfo::Status::MAINTENANCE);
    }

    void lookups_skip_empty_and_unselectable_entries()
    {
        GameServerCatalog catalog;
        // The empty id comes first and is AVAILABLE, so a lookup that failed to skip it would
        // return it. The repeated "b" shows that find_server() answers with the earlier entry.
        catalog.servers = {
            GameServerInfo{"", "empty", GameServerInfo::Status::AVAILABLE, false},
            GameServerInfo{"m", "down", GameServerInfo::Status::MAINTENANCE, false},
            GameServerInfo{"b", "busy", GameServerInfo::Status::BUSY, false},
            GameServerInfo{"b", "second b", GameServerInfo::Status::AVAILABLE, false},
        };
        QVERIFY(!catalog.find_server("").has_value());
        QCOMPARE(catalog.find_server("m")->display_name, QString("down"));
        QCOMPARE(catalog.find_server("b")->display_name, QString("busy"));
        QVERIFY(!catalog.find_server("zzz").has_value());
        QCOMPARE(catalog.first_available()->server_id, QString("b"));
        QVERIFY(!GameServerCatalog().first_available().has_value());
    }
};

QTEST_GUILESS_MAIN(GameServerCatalogTest)
#include "game_server_catalog_test.moc"
