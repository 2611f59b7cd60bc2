/*
 * Checks the rules that decide whether the own actor may be predicted at all. movement_ignored
 * looks at a running brew and at the arena of the current map; its answer goes into
 * movement_refused, which adds the actor's own health, state and buffs. The feeding functions are
 * called with null pointers only, where they have to do nothing.
 */
#include "world/actors/own_movement_rules.h"

#include <QtTest>

class OwnMovementRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void movement_ignored_data()
    {
        QTest::addColumn<QJsonObject>("alchemy");
        QTest::addColumn<QJsonObject>("arena");
        QTest::addColumn<bool>("ignored");
        // Empty objects mean that there is neither a brew nor an arena, which is different from a
        // brew that has no result yet.
        QTest::newRow("nothing runs") << QJsonObject{} << QJsonObject{} << false;
        QTest::newRow("a brew without result") << QJsonObject{{"recipe", "qi_pill"}} << QJsonObject{} << true;
        // An explicit null counts like a missing result: the brew still runs and movement is
        // ignored.
        QTest::newRow("a brew with a null result")
            << QJsonObject{{"result", QJsonValue::Null}} << QJsonObject{} << true;
        QTest::newRow("a finished brew") << QJsonObject{{"result", "success"}} << QJsonObject{} << false;
        QTest::newRow("arena here, waiting")
            << QJsonObject{} << QJsonObject{{"id", "arena:7"}, {"phase", "countdown"}} << true;
        QTest::newRow("arena here, fighting")
            << QJsonObject{} << QJsonObject{{"id", "arena:7"}, {"phase", "fighting"}} << false;
        // The phase would block movement, but the id differs from the current map's "arena:7", so
        // it does not count.
        QTest::newRow("arena elsewhere") << QJsonObject{} << QJsonObject{{"id", "arena:8"}, {"phase", "countdown"}}
                                         << false;
    }

    void movement_ignored()
    {
        QFETCH(QJsonObject, alchemy);
        QFETCH(QJsonObject, arena);
        QFETCH(bool, ignored);
        QCOMPARE(OwnMovementRules::movement_ignored(alchemy, arena, QJsonObject{{"id", "arena:7"}}), ignored);
    }

    void movement_refused_data()
    {
        QTest::addColumn<QJsonObject>("entity");
        QTest::addColumn<bool>("ignored");
        QTest::addColumn<bool>("refused");
        const QJsonObject alive{{"health_current", 30}, {"state", "idle"}};
        // Copies the living entity and adds or replaces one field, so each row differs from
        // "alive" in a single cause.
        const auto with = [&](const QString& key, const QJsonValue& value) {
            QJsonObject entity = alive;
            entity.insert(key, value);
            return entity;
        };
        QTest::newRow("alive") << alive << false << false;
        // Missing health is read as none left, so an incomplete entity is refused.
        QTest::newRow("no health reported") << QJsonObject{{"state", "idle"}} << false << true;
        QTest::newRow("at 0 health") << with("health_current", 0) << false << true;
        QTest::newRow("controlled") << with("state", "controlled") << false << true;
        // The stun stands second, so a check of the first buff alone would miss it.
        QTest::newRow("stunned") << with("buffs", QJsonArray{QJsonObject{{"id", "burn"}}, QJsonObject{{"id", "stun"}}})
                                 << false << true;
        QTest::newRow("rooted") << with("buffs", QJsonArray{QJsonObject{{"id", "root"}}}) << false << true;
        QTest::newRow("other buffs") << with("buffs", QJsonArray{QJsonObject{{"id", "haste"}}}) << false << false;
        // Nothing is wrong with the entity here; the flag alone is enough to refuse.
        QTest::newRow("movement ignored") << alive << true << true;
    }

    void movement_refused()
    {
        QFETCH(QJsonObject, entity);
        QFETCH(bool, ignored);
        QFETCH(bool, refused);
        QCOMPARE(OwnMovementRules::movement_refused(entity, ignored), refused);
    }

    void without_a_stream_nothing_is_fed()
    {
        QVERIFY(!OwnMovementRules::movement_ignored(nullptr));
        bool cancelled = false;
        // The cancel callback must stay silent too, since without a stream there is no action to
        // cancel.
        OwnMovementRules::predict_own(nullptr, nullptr, QPointF(1, 0), [&] { cancelled = true; });
        OwnMovementRules::predict_dodge(nullptr, nullptr, QPointF(1, 0));
        QVERIFY(!cancelled);
    }
};

QTEST_GUILESS_MAIN(OwnMovementRulesTest)
#include "own_movement_rules_test.moc"
