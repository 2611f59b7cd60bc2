/*
 * Tests loot rules on three levels: the loot_rule functions on plain QJsonObjects, the
 * loot_rule_draft that holds the ordered list with its open form and master switch, and the
 * loot_rule_editor widget. Each test builds its own draft or editor, so no state passes from one
 * to the next. The editor is driven both through its methods and through child widgets, which are
 * found by object names such as LootCard0 or LootList_slot, so those names are part of what the
 * tests depend on. Results are read back from the rule objects, the card summaries and the
 * serialized settings.
 */
#include "features/settings/loot_rule_editor.h"
#include "features/settings/loot_rule.h"
#include "features/settings/loot_rule_draft.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Lays changes over a rule. The rule is taken by value, so the caller's object stays as it was,
// and insert replaces a key that is already there.
QJsonObject with(QJsonObject rule, const QJsonObject& changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        rule.insert(it.key(), it.value());
    }
    return rule;
}

// Cuts a rule down to the keys named in keys, so a row can leave out what it does not care about,
// such as the random id. A key the rule lacks reads as undefined, and inserting undefined adds
// nothing, so the later comparison fails instead of passing on a default.
QJsonObject subset(const QJsonObject& rule, const QJsonObject& keys)
{
    QJsonObject out;
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        out.insert(it.key(), rule.value(it.key()));
    }
    return out;
}

// Card names count from 0, so index 0 looks for LootCard0. The result is null when the card, or
// the label inside it, does not exist.
QLabel* summary_of(loot_rule_editor& editor, int index)
{
    QWidget* card = editor.cards()->findChild<QWidget*>(QStringLiteral("LootCard%1").arg(index));
    return card ? card->findChild<QLabel*>("LootSummary") : nullptr;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it fills the rows for the slot of the same name, which then runs once per row.
class LootRuleEditorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void new_rule_has_the_defaults_and_a_fresh_id()
    {
        const QJsonObject first = loot_rule::new_rule();
        const QJsonObject second = loot_rule::new_rule();
        QCOMPARE(first.value("name").toString(), QStringLiteral("新规则"));
        QCOMPARE(first.value("kind").toString(), QStringLiteral("equipment"));
        QCOMPARE(first.value("max_rank").toInt(), 3);
        QCOMPARE(first.value("max_affixes").toInt(), 5);
        // An id is 16 lowercase hex digits, and two calls in a row must not return the same one.
        QVERIFY(QRegularExpression("^[0-9a-f]{16}$").match(first.value("id").toString()).hasMatch());
        QVERIFY(first.value("id") != second.value("id"));
    }

    // Each row lays start over a new rule, makes one choice (field, value) and lists in expected
    // just the fields whose result matters.
    void consistency_data()
    {
        QTest::addColumn<QJsonObject>("start");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QJsonObject>("expected");
        // Every equipment field here differs from its reset value, so a field that the kind change
        // forgot to clear would show up in the first row.
        const QJsonObject salvage{{"action", "salvage"}, {"slot", "ring"},   {"realm", "below"},
                                  {"min_affixes", 2},    {"max_affixes", 3}, {"stat", "attack"}};
        QTest::newRow("non-equipment kind drops salvage and equipment fields")
            << salvage << "kind" << QJsonValue("material")
            << QJsonObject{{"kind", "material"}, {"action", "keep"}, {"slot", ""}, {"realm", "any"},
                           {"min_affixes", 0},   {"max_affixes", 5}, {"stat", ""}};
        QTest::newRow("mail survives a kind change")
            << QJsonObject{{"action", "mail"}} << "kind" << QJsonValue("chest") << QJsonObject{{"action", "mail"}};
        // Salvage reaches no higher than rank 3, so 4 to 5 becomes 3 to 3. Both ends are lowered,
        // which keeps the range from turning upside down.
        QTest::newRow("salvage lowers both ranks to 玄")
            << QJsonObject{{"min_rank", 4}, {"max_rank", 5}} << "action" << QJsonValue("salvage")
            << QJsonObject{{"min_rank", 3}, {"max_rank", 3}};
        // The bound just chosen wins and the other one follows. Choosing 4 as the lowest rank of a
        // 1 to 2 range gives 4 to 4; the choice is not refused or cut back to 2. The next three
        // rows hold the same rule for the other direction and for affixes.
        QTest::newRow("raising the lowest rank lifts the highest")
            << QJsonObject{{"min_rank", 1}, {"max_rank", 2}} << "min_rank" << QJsonValue(4)
            << QJsonObject{{"min_rank", 4}, {"max_rank", 4}};
        QTest::newRow("lowering the highest rank pulls the lowest")
            << QJsonObject{{"min_rank", 3}, {"max_rank", 3}} << "max_rank" << QJsonValue(1)
            << QJsonObject{{"min_rank", 1}, {"max_rank", 1}};
        QTest::newRow("raising the fewest affixes lifts the most")
            << QJsonObject{{"min_affixes", 0}, {"max_affixes", 2}} << "min_affixes" << QJsonValue(4)
            << QJsonObject{{"min_affixes", 4}, {"max_affixes", 4}};
        QTest::newRow("lowering the most affixes pulls the fewest")
            << QJsonObject{{"min_affixes", 3}, {"max_affixes", 5}} << "max_affixes" << QJsonValue(1)
            << QJsonObject{{"min_affixes", 1}, {"max_affixes", 1}};
        // The highest rank of 3 is not in start; it comes from the new rule underneath.
        QTest::newRow("a binding choice touches nothing else")
            << QJsonObject{{"min_rank", 2}} << "binding" << QJsonValue("bound")
            << QJsonObject{{"binding", "bound"}, {"min_rank", 2}, {"max_rank", 3}};
    }

    void consistency()
    {
        QFETCH(QJsonObject, start);
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        QFETCH(QJsonObject, expected);
        QJsonObject rule = with(loot_rule::new_rule(), start);
        // Changes the rule in place, including the dependent fields.
        loot_rule::choose(rule, field, value);
        QCOMPARE(subset(rule, expected), expected);
    }

    void first_add_turns_the_switch_on_later_adds_leave_it()
    {
        loot_rule_draft draft;
        QVERIFY(draft.add());
        QVERIFY(draft.master());
        QCOMPARE(draft.rule(0).value("name").toString(), QStringLiteral("规则 1"));
        QCOMPARE(draft.open_index(), 0);
        // Switching the master off between the two adds tells "turned on by the first rule" apart
        // from "turned on by every add".
        draft.set_master(false);
        QVERIFY(draft.add());
        QVERIFY(!draft.master());
        QCOMPARE(draft.rule(1).value("name").toString(), QStringLiteral("规则 2"));
    }

    // The limit is checked twice, on the draft and on the editor, because the editor must also
    // show it by disabling its buttons.
    void twelve_rules_stop_add_and_copy()
    {
        loot_rule_draft draft;
        for (int i = 0; i < loot_rule_draft::MAX_RULES; ++i) {
            QVERIFY(draft.add());
        }
        // At the limit both calls return false and leave the list as it is; the size stays 12.
        QVERIFY(!draft.add());
        QVERIFY(!draft.copy(0));
        QCOMPARE(draft.size(), 12);

        loot_rule_editor editor;
        for (int i = 0; i < 12; ++i) {
            editor.add_rule();
        }
        QVERIFY(!editor.add_button()->isEnabled());
        const QList<QPushButton*> copies = editor.cards()->findChildren<QPushButton*>("LootCopy");
        QCOMPARE(copies.size(), 12);
        for (QPushButton* copy : copies) {
            QVERIFY(!copy->isEnabled());
        }
        // Calls the method directly, past the disabled button, so the limit has to hold in the
        // call as well as in the widget.
        editor.copy_rule(3);
        QCOMPARE(editor.rules().size(), 12);
    }

    void copy_keeps_twenty_characters_and_a_new_id()
    {
        loot_rule_draft draft;
        draft.add();
        draft.add();
        QJsonObject rule = draft.rule(0);
        // 24 characters are more than a copy keeps. The name is cut to 20 and then gets the
        // 3-character suffix (a space and two characters), which makes 23.
        rule.insert("name", QString(24, QChar(0x4e00)));
        draft.set_rule(0, rule);
        QVERIFY(draft.copy(0));
        const QJsonObject copied = draft.rule(1);
        QCOMPARE(copied.value("name").toString(), QString(20, QChar(0x4e00)) + QStringLiteral(" 副本"));
        QCOMPARE(copied.value("name").toString().size(), 23);
        QVERIFY(copied.value("id") != rule.value("id"));
        // The copy lands directly behind its source and its form is the open one, so the former
        // second rule is now at index 2.
        QCOMPARE(draft.open_index(), 1);
        QCOMPARE(draft.size(), 3);
    }

    void moves_stay_inside_the_list()
    {
        loot_rule_draft draft;
        draft.add();
        draft.add();
        draft.add();
        const QString first = draft.rule(0).value("id").toString();
        // The second argument is an offset. From 0 by -1 and from 2 by 1 would leave the range 0
        // to 2, so both return false.
        QVERIFY(!draft.move(0, -1));
        QVERIFY(!draft.move(2, 1));
        QVERIFY(draft.move(0, 1));
        QCOMPARE(draft.rule(1).value("id").toString(), first);
        // The open form ends up on the row that the moved rule now occupies.
        QCOMPARE(draft.open_index(), 1);
    }

    void remove_and_clear_close_the_form_clear_keeps_the_switch()
    {
        loot_rule_draft draft;
        draft.add();
        draft.add();
        QVERIFY(draft.remove(0));
        QVERIFY(!draft.form_open());
        QCOMPARE(draft.size(), 1);
        // Removing a rule closed the form, so it is opened again to give clear() something to
        // close.
        draft.toggle_form(0);
        QVERIFY(draft.clear());
        QCOMPARE(draft.size(), 0);
        QVERIFY(!draft.form_open());
        // The first add turned the switch on. Emptying the list does not turn it off, and the
        // serialized settings must say the same.
        QVERIFY(draft.master());
        QCOMPARE(draft.serialize().value("loot_rules_enabled").toBool(), true);
    }

    void migration_data()
    {
        QTest::addColumn<QJsonObject>("values");
        QTest::addColumn<int>("rules");
        QTest::addColumn<bool>("master");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("realm");
        // This rule has no realm key, so rows that keep the list expect an empty realm, while
        // migrated rules carry "below" or "any".
        const QJsonArray listed{QJsonObject{
            {"id", "a"}, {"name", "留"}, {"kind", "chest"}, {"min_rank", 1}, {"max_rank", 2}, {"action", "mail"}}};
        // Rank 5 is above what salvage may reach, so the migrated rule ends at 玄, which is rank 3.
        // The realm flag turns into "below".
        QTest::newRow("older salvage keys become one rule")
            << QJsonObject{{"loot_rules_version", 0}, {"salvage_rank", 5}, {"salvage_below_realm", true}} << 1 << true
            << QStringLiteral("装备 · 凡～玄 → 自动分解") << "below";
        QTest::newRow("older salvage rank 2 without realm")
            << QJsonObject{{"salvage_rank", 2}} << 1 << true << QStringLiteral("装备 · 凡～黄 → 自动分解") << "any";
        // An older rank of 0 produces no salvage rule, so the stored list is read even at version
        // 0. The switch is off because the settings do not contain it.
        QTest::newRow("no salvage rank keeps the list")
            << QJsonObject{{"loot_rules_version", 0}, {"salvage_rank", 0}, {"loot_rules", listed}} << 1 << false
            << QStringLiteral("宝箱 · 凡～黄 → 寄存邮箱") << "";
        // From version 1 on the list alone counts: salvage_rank 4 must not add a second rule.
        QTest::newRow("version 1 ignores the older keys")
            << QJsonObject{{"loot_rules_version", 1},
                           {"salvage_rank", 4},
                           {"loot_rules_enabled", true},
                           {"loot_rules", listed}}
            << 1 << true << QStringLiteral("宝箱 · 凡～黄 → 寄存邮箱") << "";
        QTest::newRow("rules that are not a list read as none")
            << QJsonObject{{"loot_rules", "broken"}, {"loot_rules_version", 1}} << 0 << false << ""
            << "";
    }

    void migration()
    {
        QFETCH(QJsonObject, values);
        QFETCH(int, rules);
        QFETCH(bool, master);
        QFETCH(QString, summary);
        QFETCH(QString, realm);
        loot_rule_editor editor;
        // The spy is attached before loading so that it sees every signal the load raises.
        QSignalSpy changed(&editor, &loot_rule_editor::draft_changed);
        editor.load_settings(values);
        QCOMPARE(editor.rules().size(), rules);
        QCOMPARE(editor.master(), master);
        QCOMPARE(changed.count(), 1);  // the re-render only; loading the switch raises nothing
        // With no rules there is no card, and summary_of would return null.
        if (rules > 0) {
            QCOMPARE(summary_of(editor, 0)->text(), summary);
            QCOMPARE(editor.rules().at(0).toObject().value("realm").toString(), realm);
        }
    }

    void wire_form_keeps_exactly_the_known_fields()
    {
        // The result has the fixed set of 14 fields: unknown keys are dropped, the text "2" is
        // read as the number 2, and missing fields are filled in. Missing numbers become 0, not
        // the defaults of a new rule, so max_rank is 0 here and not 3.
        const QJsonObject wired = loot_rule::wire(
            QJsonObject{{"id", "x"}, {"kind", "equipment"}, {"min_rank", "2"}, {"colour", "red"}, {"enabled", false}});
        QCOMPARE(wired.size(), 14);
        QVERIFY(!wired.contains("colour"));
        QCOMPARE(wired.value("min_rank").toInt(), 2);
        QCOMPARE(wired.value("max_rank").toInt(), 0);
        QCOMPARE(wired.value("name").toString(), QString());
        QCOMPARE(wired.value("enabled").toBool(), false);
        // A missing enabled reads as true, unlike the other fields, so a rule without the key
        // stays active.
        QCOMPARE(loot_rule::wire(QJsonObject{}).value("enabled").toBool(), true);
        QCOMPARE(loot_rule::wire_list(QJsonValue("oops")), QJsonArray());
    }

    void ranks_outside_the_table_show_safely()
    {
        loot_rule_editor editor;
        // No part of this rule is known: the kind, the action and the rank 9 fall outside the
        // tables, and min_rank is absent and reads as 0. The card must still show a text for each.
        editor.load_settings(
            {{"loot_rules_version", 1},
             {"loot_rules", QJsonArray{QJsonObject{{"kind", "weird"}, {"max_rank", 9}, {"action", "burn"}}}}});
        QCOMPARE(summary_of(editor, 0)->text(), QStringLiteral("全部 · 品质0～品质9 → 拾取"));
        QCOMPARE(loot_rule::title(editor.rules().at(0).toObject(), 1), QStringLiteral("1. 规则"));
        editor.edit_rule(0);
        auto* lowest = editor.form()->findChild<QComboBox*>("LootList_min_rank");
        QVERIFY(lowest);
        QCOMPARE(lowest->currentIndex(), 0);  // shows 凡, the rule keeps its own value
        // Opening the form must not write the value it displays back into the rule.
        QVERIFY(!editor.rules().at(0).toObject().contains("min_rank"));
    }

    void kind_choice_reshapes_the_form_after_the_event()
    {
        loot_rule_editor editor;
        editor.add_rule();
        QVERIFY(editor.form()->findChild<QComboBox*>("LootList_slot"));
        // Salvage is chosen first so that the kind change has an action to undo.
        editor.choose("action", "salvage");
        editor.choose("kind", "material");
        QVERIFY(editor.form()->findChild<QComboBox*>("LootList_slot"));  // not yet: the event is still running
        // The data changed at once, but the form is rebuilt from the event loop, so the slot list
        // disappears after this pass and not before.
        QCoreApplication::processEvents();
        QVERIFY(!editor.form()->findChild<QComboBox*>("LootList_slot"));
        QCOMPARE(editor.rules().at(0).toObject().value("action").toString(), QStringLiteral("keep"));
        QCOMPARE(editor.form()->findChild<QComboBox*>("LootList_action")->count(), 2);
    }

    void switches_raise_draft_changed_typing_does_not()
    {
        loot_rule_editor editor;
        editor.add_rule();
        // Attached after add_rule, so the signals of that call are not counted.
        QSignalSpy changed(&editor, &loot_rule_editor::draft_changed);
        editor.cards()->findChild<QCheckBox*>("LootRuleSwitch")->click();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(editor.rules().at(0).toObject().value("enabled").toBool(), false);
        // Typed text reaches the rule without raising draft_changed. The serialized name below
        // shows that the edit was not lost.
        editor.form()->findChild<QLineEdit*>("LootInput_name")->setText("灵草");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(editor.serialize().value("loot_rules").toArray().at(0).toObject().value("name").toString(),
                 QStringLiteral("灵草"));
        // add_rule had turned the switch on, so this click turns it off.
        editor.master_switch()->click();
        QCOMPARE(changed.count(), 2);
        QVERIFY(!editor.master());
    }

    // Rank 3 is turned into a rule on loading. Sending version 1 with the older keys zeroed keeps
    // the next load from migrating them once more.
    void serialize_zeroes_the_older_keys()
    {
        loot_rule_editor editor;
        editor.load_settings({{"salvage_rank", 3}});
        const QJsonObject sent = editor.serialize();
        QCOMPARE(sent.value("loot_rules_version").toInt(), 1);
        QCOMPARE(sent.value("salvage_rank").toInt(), 0);
        QCOMPARE(sent.value("salvage_below_realm").toBool(), false);
        QCOMPARE(sent.value("loot_rules").toArray().size(), 1);
    }
};

QTEST_MAIN(LootRuleEditorTest)
#include "loot_rule_editor_test.moc"
