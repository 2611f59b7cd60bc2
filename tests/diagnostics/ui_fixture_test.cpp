/*
 * Parses the built-in interface fixture once and holds it to what its users need: fixed counts,
 * the value types the server sends, and acceptance by the real player model. initTestCase fills
 * the shared document and the other tests just read it, so they can run in any order. The counts
 * are exact, so an edit to the fixture data usually means an edit here.
 */
#include "diagnostics/ui_fixture.h"
#include "client/state/game_player_state.h"
#include "data/game_menu_catalog.h"
#include "data/game_snapshot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QtTest>
#include <cmath>

class UiFixtureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // If a check fails here QtTest skips the remaining tests, so none of them has to cope with an
    // unparsed document.
    void initTestCase()
    {
        const QJsonDocument document = QJsonDocument::fromJson(ui_fixture::DATA());
        QVERIFY(document.isObject());
        _data = document.object();
        // QJsonObject returns its keys sorted, so this fixes the set of top-level keys and not
        // their order in the text.
        QCOMPARE(_data.keys(), QStringList({"character", "game"}));
    }

    void shape_of_both_snapshots()
    {
        const QJsonObject character = _data["character"].toObject();
        const QJsonObject game = _data["game"].toObject();
        QCOMPARE(character.size(), 22);
        QCOMPARE(game.size(), 30);
        QCOMPARE(character["attributes"].toObject().size(), 42);
        // The attributes appear in both snapshots and must agree in full, not just in number.
        QCOMPARE(game["attributes"].toObject(), character["attributes"].toObject());
        const QJsonArray items = game["items"].toArray();
        QCOMPARE(items.size(), 25);
        int equipment = 0;
        // An item counts as gear when it has a slot key at all, whatever its value: 20 of the 25,
        // leaving five others.
        for (const QJsonValue& item : items) equipment += item.toObject().contains("slot") ? 1 : 0;
        QCOMPARE(equipment, 20);
        QCOMPARE(game["equipment"].toObject().size(), 10);
        QVERIFY(game["offers"].toArray().size() >= 2);
        QCOMPARE(game["cultivation"].toObject().size(), 17);
    }

    void achievements_and_titles()
    {
        const QJsonObject achievements = _data["game"].toObject()["achievements"].toObject();
        const QJsonArray entries = achievements["entries"].toArray();
        QCOMPARE(entries.size(), 32);
        QSet<QString> categories;
        int completed = 0;
        for (const QJsonValue& entry : entries) {
            categories << entry["category"].toString();
            completed += entry["completed"].toBool() ? 1 : 0;
            // Four achievements are complete but none is claimed, so the fixture offers rewards
            // that are still to be collected.
            QVERIFY(!entry["claimed"].toBool());
        }
        QCOMPARE(categories.size(), 5);
        QCOMPARE(completed, 4);
        const QJsonArray titles = achievements["titles"].toArray();
        QCOMPARE(titles.size(), 14);
        for (const QJsonValue& title : titles) QVERIFY(!title["owned"].toBool());
    }

    // Written as the game server writes them: bag categories are the bag's category numbers,
    // and the automation record holds the types and values the automation pages take.
    void values_have_the_servers_types()
    {
        const QJsonObject game = _data["game"].toObject();
        const qsizetype categories = GameMenuCatalog::shared().inventory_categories.size();
        QJsonArray records = game["items"].toArray();
        // Items on offer go through the same checks as those in the bag.
        for (const QJsonValue& offer : game["offers"].toArray()) records.append(offer["item"]);
        for (const QJsonValue& record : records) {
            const QJsonValue category = record["category"];
            // JSON has one number type, so a whole number is recognised by equalling its floor. A
            // category sent as text fails the first half.
            QVERIFY2(category.isDouble() && category.toDouble() == std::floor(category.toDouble()),
                     qPrintable(record["id"].toString()));
            // Category 0 is excluded as well as anything past the catalog: with n categories the
            // valid numbers are 1 to n - 1.
            QVERIFY(category.toInt() > 0 && category.toInt() < categories);
        }
        for (const QJsonObject& automation :
             {_data["character"].toObject()["automation"].toObject(), game["automation"].toObject()}) {
            // A radius of another type reads as 0, which is not among the three permitted values.
            QVERIFY(QList<int>({150, 350, 700}).contains(automation["radius"].toInt()));
            for (const char* flag :
                 {"attack_players", "attack_red", "disable_skills", "salvage_below_realm", "loot_rules_enabled"}) {
                // Strict about the type: a flag written as 0 or 1, or left out, fails.
                QVERIFY2(automation[flag].isBool(), flag);
            }
            for (const char* whole : {"radius", "salvage_rank", "loot_rules_version"}) {
                QVERIFY2(automation[whole].isDouble(), whole);
            }
            QVERIFY(automation["priority"].isString());
        }
    }

    void player_model_accepts_it()
    {
        GamePlayerState state(_data["character"].toObject());
        // The state is built from the character first and then takes the game snapshot. The count
        // that follows shows that the items arrived, not merely that the call succeeded.
        QVERIFY(state.apply_game_snapshot(GameSnapshot::from_json(_data["game"].toObject())));
        QCOMPARE(state.game.array("items").size(), 25);
    }

private:
    QJsonObject _data;
};

// Runs under a QCoreApplication, as nothing here needs a display.
QTEST_GUILESS_MAIN(UiFixtureTest)
#include "ui_fixture_test.moc"
