/*
 * Checks the shipped attribute data and the texts that GameAttributeRules builds from it. The
 * first tests go over the definitions and groups for gaps and duplicates, the middle ones run
 * tables of values, changes and modifiers through the formatters, and the last loads broken files
 * from a temporary resource root. The unit of a definition decides the format, and an id without a
 * definition is formatted as a plain number. Most tests share one set of rules; two build their
 * own.
 */
#include "data/game_attribute_rules.h"
#include "support/resource_root_override.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The sign that changes and modifiers use for a decrease. Plain values keep the ASCII hyphen, as
// in "-3.5%", so the expected texts must not mix the two.
const QString MINUS = QStringLiteral("\u2212");

// Every attribute id that the screens, the stat feedback, the loot rules and the buff
// texts name; the data file must define each one.
const QStringList NAMED_IDS{"health",           "mana",
                            "attack",           "spell_power",
                            "defense",          "spell_defense",
                            "block_rate",       "damage_reduction",
                            "control_resist",   "crit_rate",
                            "crit_damage",      "attack_speed_bonus",
                            "life_steal",       "evasion",
                            "boss_damage",      "healing_bonus",
                            "mana_regen",       "attack_range",
                            "accuracy",         "effect_resist",
                            "move_speed",       "healing_received",
                            "life_regen",       "fire_damage",
                            "lightning_damage", "cooldown",
                            "pvp_reduction",    "attack_speed"};

// The units a definition may have. The value table below has at least one row for each of them.
const QSet<QString> UNITS{"number", "percent", "rate", "speed", "regen"};

}  // namespace

class GameAttributeRulesTest : public QObject {
    Q_OBJECT

private:
    const GameAttributeRules& rules() { return GameAttributeRules::shared(); }

private Q_SLOTS:
    void data_file_defines_the_character_attributes()
    {
        // An exact count, so adding or removing an attribute in the data file means changing this
        // number too.
        QCOMPARE(rules().definitions().size(), 42);
        QVERIFY(!rules().groups().isEmpty());
        QSet<QString> ids;
        for (const QJsonValue& entry : rules().definitions()) {
            const QJsonObject definition = entry.toObject();
            const QString id = definition.value("id").toString();
            QVERIFY2(!id.isEmpty(), "definition without id");
            // A lookup takes the first definition of an id, so a second one would stay in the file
            // without effect; here it fails the test instead.
            QVERIFY2(!ids.contains(id), qPrintable("duplicate id " + id));
            ids.insert(id);
            QVERIFY2(!definition.value("label").toString().isEmpty(), qPrintable(id));
            QVERIFY2(UNITS.contains(definition.value("unit").toString()), qPrintable(id));
            // A definition must name a group from the list. The next test checks the other
            // direction, that no listed group is empty.
            QVERIFY2(rules().groups().contains(definition.value("group").toString()), qPrintable(id));
        }
        // The list names 28 of the 42 ids; the rest may be in the file without being named here.
        for (const QString& id : NAMED_IDS) {
            QVERIFY2(ids.contains(id), qPrintable("missing attribute " + id));
        }
    }

    void every_group_holds_an_attribute()
    {
        for (const QString& group : rules().groups()) {
            bool found = false;
            for (const QJsonValue& entry : rules().definitions()) {
                found = found || entry.toObject().value("group").toString() == group;
            }
            QVERIFY2(found, qPrintable(group));
        }
    }

    void definition_lookup()
    {
        QCOMPARE(rules().definition("attack_speed").value("unit").toString(), QString("rate"));
        QCOMPARE(rules().definition("crit_rate").value("unit").toString(), QString("percent"));
        // An unknown or empty id gives an empty object, so callers can read fields from the result
        // without asking first.
        QVERIFY(rules().definition("no_such_stat").isEmpty());
        QVERIFY(rules().definition("").isEmpty());
    }

    // A stat the rules do not define (another server's "hit") keeps the caption it came with,
    // and only without one its id; a defined stat takes the rules' caption.
    void labels()
    {
        QCOMPARE(rules().label("hit", "命中"), QString("命中"));
        QCOMPARE(rules().label("hit"), QString("hit"));
        // The caption passed in loses against the one in the rules because attack is defined.
        QCOMPARE(rules().label("attack", "攻击"), QString("物攻"));
    }

    void first_definition_wins()
    {
        // Three entries: two objects with the same id and a bare number between them, to show what
        // is dropped on loading and what is kept.
        const QJsonObject document{{"groups", QJsonArray{"a"}},
                                   {"definitions", QJsonArray{QJsonObject{{"id", "x"}, {"label", "first"}}, 7,
                                                              QJsonObject{{"id", "x"}, {"label", "second"}}}}};
        const GameAttributeRules local(document);
        // The number 7 is dropped because it is no object. The duplicate stays in the list, and
        // only the lookup decides for the first.
        QCOMPARE(local.definitions().size(), 2);
        QCOMPARE(local.definition("x").value("label").toString(), QString("first"));
    }

    void format_value_data()
    {
        QTest::addColumn<QString>("stat");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("number rounds") << "health" << 1234.4 << "1234";
        // A half rounds away from zero: 2.5 gives 3, and for an undefined stat -2.5 gives -3.
        // Rounding halves to even would give 2 and -2.
        QTest::newRow("number half up") << "defense" << 2.5 << "3";
        QTest::newRow("undefined half away from zero") << "no_such_stat" << 2.5 << "3";
        QTest::newRow("undefined negative half") << "no_such_stat" << -2.5 << "-3";
        // -0.4 rounds to zero, and the text must not read "-0".
        QTest::newRow("small negative is zero") << "health" << -0.4 << "0";
        QTest::newRow("percent") << "crit_rate" << 12.5 << "12.5%";
        QTest::newRow("percent negative") << "damage_reduction" << -3.5 << "-3.5%";
        // The value is attacks per second, but the text shows seconds per attack: 1 / 1.25 = 0.80.
        QTest::newRow("rate") << "attack_speed" << 1.25 << "0.80秒/次";
        // The rate is held between 0.2 and 5 before it is inverted. 0.1 would give 10 seconds but
        // counts as 0.2, so 5.00; 10 counts as 5, so 0.20.
        QTest::newRow("rate below clamp") << "attack_speed" << 0.1 << "5.00秒/次";
        QTest::newRow("rate above clamp") << "attack_speed" << 10.0 << "0.20秒/次";
        // Zero is raised to the lower bound as well, which keeps it out of the division.
        QTest::newRow("rate zero") << "attack_speed" << 0.0 << "5.00秒/次";
        QTest::newRow("speed") << "move_speed" << 160.0 << "160.0/秒";
        QTest::newRow("regen") << "life_regen" << 2.26 << "2.3/秒";
    }

    void format_value()
    {
        QFETCH(QString, stat);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(rules().format_value(stat, value), expected);
    }

    void format_delta_data()
    {
        QTest::addColumn<QString>("stat");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // A change in attack speed stays in attacks per second and is not inverted, unlike the
        // value itself: 0.25 fewer attacks per second reads as just that.
        QTest::newRow("attack speed down") << "attack_speed" << -0.25 << MINUS + "0.25次/秒";
        QTest::newRow("attack speed up") << "attack_speed" << 0.5 << "+0.50次/秒";
        // A change to a percent stat is given in percentage points, so it cannot be taken for a
        // relative increase.
        QTest::newRow("percent points") << "crit_rate" << 2.5 << "+2.5百分点";
        QTest::newRow("percent points down") << "evasion" << -1.0 << MINUS + "1.0百分点";
        QTest::newRow("tiny is no change") << "health" << 0.000001 << "无变化";
        // The size of the change counts, not its sign: 0.000009 is below the threshold in either
        // direction.
        QTest::newRow("tiny negative is no change") << "attack_speed" << -0.000009 << "无变化";
        QTest::newRow("zero") << "crit_rate" << 0.0 << "无变化";
        QTest::newRow("number up") << "health" << 40.0 << "+40";
        // Rounds the size and then sets the sign: 12.6 becomes 13, with the minus in front.
        QTest::newRow("number down rounds") << "defense" << -12.6 << MINUS + "13";
        QTest::newRow("regen") << "mana_regen" << 0.5 << "+0.5/秒";
        QTest::newRow("undefined") << "no_such_stat" << 3.0 << "+3";
    }

    void format_delta()
    {
        QFETCH(QString, stat);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(rules().format_delta(stat, value), expected);
    }

    void modifier_text_data()
    {
        QTest::addColumn<QJsonObject>("modifier");
        QTest::addColumn<QString>("expected");
        // Without an op the modifier is flat and its value is written like a change of that stat.
        QTest::newRow("flat by default") << QJsonObject{{"stat", "attack"}, {"value", 12}} << "物攻 +12";
        QTest::newRow("flat negative") << QJsonObject{{"stat", "defense"}, {"value", -4}, {"op", "flat"}}
                                       << "物防 " + MINUS + "4";
        // An increased modifier is relative and gets a plain percent sign, while a flat one on the
        // same stat, two rows below, reads in percentage points.
        QTest::newRow("increased") << QJsonObject{{"stat", "crit_rate"}, {"value", 5}, {"op", "increased"}}
                                   << "暴击率 +5.0%";
        QTest::newRow("percent flat") << QJsonObject{{"stat", "crit_rate"}, {"value", 1.5}} << "暴击率 +1.5百分点";
        QTest::newRow("undefined stat uses id") << QJsonObject{{"stat", "mystery"}, {"value", 3}} << "mystery +3";
        // An absent value counts as 0, which reads as no change.
        QTest::newRow("value absent") << QJsonObject{{"stat", "health"}} << "生命 无变化";
    }

    void modifier_text()
    {
        QFETCH(QJsonObject, modifier);
        QFETCH(QString, expected);
        QCOMPARE(rules().modifier_text(modifier), expected);
    }

    void broken_file_reports_and_stays_empty_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("not json") << QByteArray("{\"groups\": [") << "not valid JSON";
        QTest::newRow("not an object") << QByteArray("[1, 2]") << "does not hold a JSON object";
        // Empty content stands for no file at all: the test then skips writing, and the loader
        // must report the path as absent.
        QTest::newRow("missing") << QByteArray() << "is missing";
    }

    void broken_file_reports_and_stays_empty()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir root;
        // QFile creates no folders, so the directory has to exist before the file is opened for
        // writing.
        QVERIFY(QDir(root.path()).mkpath("menus"));
        if (!content.isEmpty()) {
            QFile file(root.filePath(GameAttributeRules::PATH));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // The lambda limits the override to the load itself, so the checks below run with the
        // normal resource root restored.
        const GameAttributeRules broken = [&] {
            ResourceRootOverride override_root(root.path());
            // Has to be announced before the load that logs it. It also acts as a check: Qt Test
            // fails the test if the announced message does not arrive. The text is escaped so that
            // it matches literally.
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QRegularExpression::escape(message)));
            return GameAttributeRules::load(GameAttributeRules::PATH);
        }();
        QVERIFY(broken.groups().isEmpty());
        QVERIFY(broken.definitions().isEmpty());
        QVERIFY(broken.definition("health").isEmpty());
        // With no definitions left, crit_rate has lost its percent unit, so 2.5 is rounded like an
        // undefined stat and gives 3 instead of 2.5%.
        QCOMPARE(broken.format_value("crit_rate", 2.5), QString("3"));
    }
};

QTEST_GUILESS_MAIN(GameAttributeRulesTest)
#include "game_attribute_rules_test.moc"
