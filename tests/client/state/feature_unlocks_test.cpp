/*
 * Checks how the unlocks list of a game snapshot decides whether a feature is locked, which tip it
 * shows and which features have just opened. The helpers build small snapshots, and the tables
 * feed them to locked(), tip(), entry() and newly_unlocked(). The rule under test is that a
 * feature counts as locked only through a listed record whose flag is a real false, so missing or
 * malformed data leaves it open.
 */
#include "client/state/feature_unlocks.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// The flag is a QJsonValue, not a bool, so that a row can pass a wrong type such as 0, or ABSENT
// to build a record with no flag key.
QJsonObject unlock(const QString& id, const QJsonValue& unlocked, const QString& name = "坊市")
{
    QJsonObject entry{{"id", id}, {"name", name}, {"realm", "练气三层"}, {"desc", "买卖物品"}};
    if (!unlocked.isUndefined()) {
        entry["unlocked"] = unlocked;
    }
    return entry;
}

// Takes any JSON value as the section, so a row can also put an object where the list belongs.
QJsonObject game(const QJsonValue& unlocks)
{
    return QJsonObject{{"unlocks", unlocks}, {"coins", 10}};
}

// Undefined is not the same as JSON null: null would be stored under the key, while unlock() reads
// Undefined as "leave the key out".
const QJsonValue ABSENT(QJsonValue::Undefined);

}  // namespace

class FeatureUnlocksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gate_data()
    {
        QTest::addColumn<QJsonObject>("snapshot");
        QTest::addColumn<QString>("feature");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("tip");
        // The tip is realm + 开放 + name + " · " + desc. It does not depend on the flag: the rows
        // below expect the same text for locked and open records.
        const QString market_tip = "练气三层开放坊市 · 买卖物品";
        QTest::newRow("locked") << game(QJsonArray{unlock("market", false)}) << "market" << true << market_tip;
        QTest::newRow("unlocked") << game(QJsonArray{unlock("market", true)}) << "market" << false << market_tip;
        QTest::newRow("without unlocked flag is open")
            << game(QJsonArray{unlock("market", ABSENT)}) << "market" << false << market_tip;
        // 0 is a number, not a boolean false, so it does not lock the feature.
        QTest::newRow("unlocked not a flag is open")
            << game(QJsonArray{unlock("market", 0)}) << "market" << false << market_tip;
        QTest::newRow("feature not listed") << game(QJsonArray{unlock("market", false)}) << "reforge" << false << "";
        QTest::newRow("no unlocks section") << QJsonObject{{"coins", 1}} << "alchemy" << false << "";
        QTest::newRow("unlocks not a list") << game(QJsonObject{{"market", false}}) << "market" << false << "";
        // The text and the number are skipped, then the locked 宗门 record is taken. The later open
        // record with the same id changes neither the lock nor the name in the tip.
        QTest::newRow("first entry of the id wins")
            << game(QJsonArray{"junk", 7, unlock("sect", false, "宗门"), unlock("sect", true, "别名")}) << "sect"
            << true << "练气三层开放宗门 · 买卖物品";
        // The JSON number 5 matches the feature "5". The record has no realm, name or desc, so
        // only the fixed parts of the tip remain.
        QTest::newRow("numeric id read as text")
            << game(QJsonArray{QJsonObject{{"id", 5}, {"unlocked", false}}}) << "5" << true << "开放 · ";
        QTest::newRow("missing texts are empty")
            << game(QJsonArray{QJsonObject{{"id", "treasure"}, {"unlocked", false}}}) << "treasure" << true
            << "开放 · ";
    }

    void gate()
    {
        QFETCH(QJsonObject, snapshot);
        QFETCH(QString, feature);
        QFETCH(bool, locked);
        QFETCH(QString, tip);
        QCOMPARE(feature_unlocks::locked(snapshot, feature), locked);
        QCOMPARE(feature_unlocks::tip(snapshot, feature), tip);
        // An empty tip stands for "no record found" in this table, since even a record without
        // texts gives "开放 · ".
        QCOMPARE(feature_unlocks::entry(snapshot, feature).isEmpty(), tip.isEmpty());
    }

    void entry_is_the_listed_record()
    {
        const QJsonObject entry = unlock(feature_unlocks::ALCHEMY, false, "炼丹");
        // The wanted record comes second, so the lookup must go past another id. Asking with the
        // literal also pins the value of ALCHEMY, because the record was built with the constant.
        QCOMPARE(feature_unlocks::entry(game(QJsonArray{unlock("sect", true), entry}), "alchemy"), entry);
    }

    void newly_unlocked_data()
    {
        QTest::addColumn<QJsonObject>("before");
        QTest::addColumn<QJsonObject>("after");
        QTest::addColumn<QStringList>("names");
        // Both features start locked, so a row shows by its after snapshot alone which of them
        // should be announced.
        const QJsonObject alchemy_locked =
            game(QJsonArray{unlock("alchemy", false, "炼丹"), unlock("sect", false, "宗门")});
        QTest::newRow("locked to unlocked")
            << alchemy_locked << game(QJsonArray{unlock("alchemy", true, "炼丹"), unlock("sect", false, "宗门")})
            << QStringList{"炼丹"};
        QTest::newRow("two open, in the order of after")
            << alchemy_locked << game(QJsonArray{unlock("sect", true, "宗门"), unlock("alchemy", true, "炼丹")})
            << QStringList({"宗门", "炼丹"});
        QTest::newRow("first snapshot announces nothing")
            << QJsonObject() << game(QJsonArray{unlock("alchemy", true, "炼丹")}) << QStringList();
        // Without a record before there is no change from locked to open, so a first or empty
        // snapshot does not announce everything the player already has.
        QTest::newRow("empty list before announces nothing")
            << game(QJsonArray()) << game(QJsonArray{unlock("alchemy", true, "炼丹")}) << QStringList();
        QTest::newRow("already open before") << game(QJsonArray{unlock("alchemy", true, "炼丹")})
                                             << game(QJsonArray{unlock("alchemy", true, "炼丹")}) << QStringList();
        QTest::newRow("unlisted before counts as open")
            << game(QJsonArray{unlock("sect", false)}) << game(QJsonArray{unlock("alchemy", true, "炼丹")})
            << QStringList();
        // A missing flag leaves the gate open but is not enough for an announcement: after must
        // say true outright. Treating both cases alike would announce features on incomplete data.
        QTest::newRow("missing flag after is not announced")
            << alchemy_locked << game(QJsonArray{unlock("alchemy", ABSENT, "炼丹")}) << QStringList();
        QTest::newRow("entries that are not records skipped")
            << alchemy_locked << game(QJsonArray{"alchemy", unlock("alchemy", true, "炼丹")}) << QStringList{"炼丹"};
        QTest::newRow("after without a list") << alchemy_locked << QJsonObject() << QStringList();
    }

    void newly_unlocked()
    {
        QFETCH(QJsonObject, before);
        QFETCH(QJsonObject, after);
        QFETCH(QStringList, names);
        QCOMPARE(feature_unlocks::newly_unlocked(before, after), names);
    }
};

QTEST_GUILESS_MAIN(FeatureUnlocksTest)
#include "feature_unlocks_test.moc"
