/*
 * Runs the automation settings page and its record conversion helpers under Qt Test, without a
 * real server. A test puts an "automation" section into the host's game state, works the page's
 * switches, lists and sliders, then checks the captions or the intents the host recorded. The same
 * page class is built as a combat page or a loot page, and both write to one shared record. Much
 * of the checking concerns when a new server record may replace local edits, which depends on
 * whether the page is dirty, waiting for the echo of its own save, or neither.
 */
#include "features/settings/automation_settings.h"
#include "client/state/game_player_state.h"
#include "data/potion_catalog.h"
#include "features/settings/automation_record.h"
#include "features/settings/loot_rule_editor.h"
#include "support/menu_page_host.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <memory>

namespace {

// The baseline server record. It leaves out attack_red and disable_skills, which therefore start
// switched off, and it has exactly one loot rule, so a test that adds a rule expects two. It
// includes auto_follow because that key may arrive from the server but must not be sent back.
const QJsonObject RECORD{{"attack_players", false},
                         {"priority", "boss"},
                         {"radius", 350},
                         {"auto_potion", true},
                         {"potion_hp_below", 40},
                         {"potion_mp_below", 20},
                         {"auto_follow", true},
                         {"loot_rules_version", 1},
                         {"loot_rules_enabled", true},
                         {"loot_rules", QJsonArray{QJsonObject{{"id", "r1"},
                                                               {"name", "留装备"},
                                                               {"kind", "equipment"},
                                                               {"min_rank", 2},
                                                               {"max_rank", 4},
                                                               {"action", "keep"}}}}};

// Takes the record by value, so the insert alters a copy and the shared RECORD stays the same for
// later tests.
QJsonObject changed(QJsonObject record, const QString& key, const QJsonValue& value)
{
    record.insert(key, value);
    return record;
}

}  // namespace

// Qt Test runs each private slot as a test, except init, cleanup and the slots ending in _data,
// which supply rows to the slot of the same name. init and cleanup surround each row too, so no
// intents or edits leak from one row to the next.
class AutomationSettingsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MenuPageHost> _host;

    // The record is a QJsonValue rather than an object so that a test can pass a null value for
    // "no record yet". The section is set before the page is built, so the page already finds it
    // in the state during construction.
    automation_settings* page(bool loot, const QJsonValue& record = RECORD)
    {
        _host->set_section("automation", record);
        auto* made = new automation_settings(_host->state, loot, _host->window.host());
        return made;
    }

    // last() needs a non-empty list, so call this only after a save that really sent something.
    QString sent_id() const { return _host->intents.last().value("request_id").toString(); }

    // A negative index means the newest intent. With nothing sent, the index works out as -1 and
    // value() returns an empty object instead of asserting, so a failed save shows up as a failed
    // comparison.
    QJsonObject sent(int index = -1) const
    {
        const QJsonObject intent = _host->intents.value(index < 0 ? _host->intents.size() - 1 : index);
        return intent.value("automation").toObject();
    }

private Q_SLOTS:
    void init() { _host = std::make_unique<MenuPageHost>(); }
    void cleanup() { _host.reset(); }

    void server_values_data()
    {
        QTest::addColumn<QJsonObject>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("expected");
        QTest::newRow("empty record: mana 30") << QJsonObject{} << "potion_mp_below" << QJsonValue(30);
        // The mana default depends on health: 30 applies when neither threshold is present, but a
        // record with health 40 and no mana reads as mana 0, meaning no mana potions are taken.
        QTest::newRow("health without mana: mana 0")
            << QJsonObject{{"potion_hp_below", 40}} << "potion_mp_below" << QJsonValue(0);
        QTest::newRow("health 0 reads 50")
            << QJsonObject{{"potion_hp_below", 0}} << "potion_hp_below" << QJsonValue(50);
        QTest::newRow("negative health reads 50")
            << QJsonObject{{"potion_hp_below", -5}} << "potion_hp_below" << QJsonValue(50);
        QTest::newRow("radius 0 reads 700") << QJsonObject{{"radius", 0}} << "radius" << QJsonValue(700);
        QTest::newRow("empty priority reads nearest")
            << QJsonObject{{"priority", ""}} << "priority" << QJsonValue("nearest");
        QTest::newRow("server keys replace defaults") << QJsonObject{{"radius", 150}} << "radius" << QJsonValue(150);
    }

    void server_values()
    {
        QFETCH(QJsonObject, section);
        QFETCH(QString, key);
        QFETCH(QJsonValue, expected);
        QCOMPARE(automation_record::server_values(section).value(key).toDouble(), expected.toDouble());
        QCOMPARE(automation_record::server_values(section).value(key).toString(), expected.toString());
    }

    void wire_form_has_fourteen_typed_keys_without_auto_follow()
    {
        // Each entry is wrong in its own way: an excluded key, an unknown key, numbers out of
        // range, a number sent as text, and values of the wrong type. The keys left out, such as
        // priority, must still appear with defaults to reach 14.
        const QJsonObject wired =
            automation_record::wire({{"auto_follow", true},
                                     {"unknown", 1},
                                     {"potion_hp_below", 95},
                                     {"potion_mp_below", -10},
                                     {"radius", "350"},
                                     {"attack_red", "yes"},
                                     {"loot_rules", "broken"},
                                     {"potion_priority", QJsonArray{"pill_huichun_zhong", "nope"}}});
        QCOMPARE(wired.size(), 14);
        QVERIFY(!wired.contains("auto_follow"));
        QVERIFY(!wired.contains("unknown"));
        QCOMPARE(wired.value("potion_hp_below").toInt(), 90);
        QCOMPARE(wired.value("potion_mp_below").toInt(), 0);
        // toInt() on a JSON string would give 0, so getting 350 shows that the text "350" was
        // turned into a real number.
        QCOMPARE(wired.value("radius").toInt(), 350);
        QCOMPARE(wired.value("attack_red").toBool(), false);
        QCOMPARE(wired.value("loot_rules").toArray(), QJsonArray());
        QCOMPARE(wired.value("priority").toString(), QStringLiteral("nearest"));
        // The expected order is built from the known id alone, so the check shows that "nope" has
        // no effect, and it keeps working when the catalog changes.
        const QStringList order = potion_catalog::priority_wire(QJsonArray{"pill_huichun_zhong"});
        QCOMPARE(wired.value("potion_priority").toArray(), QJsonArray::fromStringList(order));
        // The lower health limit is 10, so 3 becomes 10 just as 95 became 90 above. Mana differs,
        // as it may go down to 0.
        QCOMPARE(automation_record::wire({{"potion_hp_below", 3}}).value("potion_hp_below").toInt(), 10);
    }

    void record_readings_on_screen_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("mana_caption");
        QTest::addColumn<QString>("radius");
        QTest::addColumn<QString>("priority");
        QTest::newRow("health without mana")
            << QJsonObject{{"potion_hp_below", 60}} << QStringLiteral("法力：不自动服用回蓝药（滑到 0）")
            << QStringLiteral("远距离 700") << QStringLiteral("最近距离");
        QTest::newRow("neither") << QJsonObject{{"radius", 0}, {"priority", ""}}
                                 << QStringLiteral("法力低于 30% 时自动服用回蓝药") << QStringLiteral("远距离 700")
                                 << QStringLiteral("最近距离");
        QTest::newRow("set") << RECORD << QStringLiteral("法力低于 20% 时自动服用回蓝药")
                             << QStringLiteral("中距离 350") << QStringLiteral("首领优先");
    }

    void record_readings_on_screen()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, mana_caption);
        QFETCH(QString, radius);
        QFETCH(QString, priority);
        automation_settings* combat = page(false, record);
        QCOMPARE(combat->slider_caption("potion_mp_below")->text(), mana_caption);
        QCOMPARE(combat->list_for("radius")->currentText(), radius);
        QCOMPARE(combat->list_for("priority")->currentText(), priority);
        // Filling in defaults for missing or empty values must not count as an edit, or the page
        // would ask the user to save changes they never made.
        QVERIFY(!combat->dirty());
    }

    void health_zero_shows_fifty()
    {
        automation_settings* combat = page(false, QJsonObject{{"potion_hp_below", 0}});
        QCOMPARE(combat->slider_caption("potion_hp_below")->text(), QStringLiteral("气血低于 50% 时自动服用回血药"));
    }

    void without_a_record_the_page_waits_and_sends_nothing()
    {
        automation_settings* combat = page(false, QJsonValue());
        QVERIFY(!combat->loaded());
        QVERIFY(!combat->save_button()->isEnabled());
        QCOMPARE(combat->status_line()->text(), QStringLiteral("正在读取服务器设置，读取完成后才能保存。"));
        // Calls save() directly, past the disabled button, so the method itself has to refuse
        // while no record is loaded. Otherwise defaults could overwrite the server's settings.
        combat->save();
        QVERIFY(_host->intents.isEmpty());
    }

    void without_a_player_model_only_the_notice()
    {
        automation_settings alone(nullptr, false);
        // findChildren searches all levels, so a count of 1 means that no control was built
        // besides the notice label.
        QCOMPARE(alone.findChildren<QWidget*>().size(), 1);
        QCOMPARE(alone.findChild<QLabel*>()->text(), QStringLiteral("进入角色后可调整挂机规则。"));
        alone.save();
    }

    void unsaved_edits_survive_a_different_record_and_equal_ones_clean_up()
    {
        automation_settings* combat = page(false);
        combat->switch_for("attack_red")->click();
        QVERIFY(combat->dirty());
        QVERIFY(combat->status_line()->text().startsWith(
            QStringLiteral("● 有未保存的修改，点击下方“保存挂机设置”后生效。\n")));
        _host->set_section("automation", changed(RECORD, "radius", 150));
        QVERIFY(combat->switch_for("attack_red")->isChecked());
        // The local draft is kept whole, not merged key by key: the incoming radius 150 is not
        // shown even though the user never touched the radius.
        QCOMPARE(combat->list_for("radius")->currentText(), QStringLiteral("中距离 350"));
        // This record equals the draft exactly, with radius 350 and attack_red on, so nothing is
        // left to save and the dirty mark goes away by itself.
        _host->set_section("automation", changed(RECORD, "attack_red", true));
        QVERIFY(!combat->dirty());
        QVERIFY(!combat->status_line()->text().startsWith(QStringLiteral("●")));
    }

    void the_echo_replaces_edits_made_after_the_save()
    {
        automation_settings* combat = page(false);
        combat->switch_for("attack_red")->click();
        combat->save();
        QVERIFY(combat->committing());
        QCOMPARE(sent().value("attack_red").toBool(), true);
        // Made while the save is still waiting. The record that arrives next has no
        // disable_skills, so taking it over switches this edit off again.
        combat->switch_for("disable_skills")->click();
        _host->set_section("automation", changed(RECORD, "attack_red", true));
        QVERIFY(!combat->committing());
        QVERIFY(!combat->switch_for("disable_skills")->isChecked());
        QVERIFY(!combat->dirty());
    }

    void a_failed_save_keeps_the_edits_against_the_next_record()
    {
        automation_settings* combat = page(false);
        combat->switch_for("attack_red")->click();
        combat->save();
        // The failure must carry the id of the page's own request and be final. It ends the wait
        // but leaves the draft, so the next record is treated as an ordinary change and not as the
        // echo.
        Q_EMIT _host->state->game_failed(sent_id(), "automation", true);
        QVERIFY(!combat->committing());
        QVERIFY(combat->dirty());
        // Another device (or the loot page) changes the record: this is no echo of ours.
        _host->set_section("automation", changed(RECORD, "radius", 150));
        QVERIFY(combat->switch_for("attack_red")->isChecked());
        QVERIFY(combat->dirty());
    }

    // Only the final failure of the page's own request ends the wait for its echo.
    void other_failures_leave_the_wait_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("final");
        QTest::newRow("another kind") << false << "market_buy" << true;
        // The kind matches but the id does not, which shows that the kind alone cannot identify
        // the page's own request.
        QTest::newRow("the other page's save") << false << "automation" << true;
        QTest::newRow("own save, sent again by the sender") << true << "automation" << false;
    }

    void other_failures_leave_the_wait()
    {
        QFETCH(bool, own);
        QFETCH(QString, kind);
        QFETCH(bool, final);
        automation_settings* combat = page(false);
        combat->switch_for("attack_red")->click();
        combat->save();
        QVERIFY(!sent_id().isEmpty());
        Q_EMIT _host->state->game_failed(own ? sent_id() : QStringLiteral("0123"), kind, final);
        QVERIFY(combat->committing());
    }

    void each_save_sends_the_other_pages_keys_as_the_server_holds_them()
    {
        automation_settings* combat = page(false);
        automation_settings* loot = page(true);
        combat->switch_for("attack_red")->click();
        loot->editor()->add_rule();
        loot->save();
        QCOMPARE(sent().value("attack_red").toBool(), false);
        QCOMPARE(sent().value("radius").toInt(), 350);
        QCOMPARE(sent().value("loot_rules").toArray().size(), 2);
        QVERIFY(!sent().contains("auto_follow"));
        QCOMPARE(sent().size(), 14);
        // No new record has arrived since the loot page's save, so the server's copy still has one
        // rule. The combat page must send that one, not the two in the loot page's draft.
        combat->save();
        QCOMPARE(sent().value("attack_red").toBool(), true);
        QCOMPARE(sent().value("loot_rules").toArray().size(), 1);
        QCOMPARE(sent().value("loot_rules").toArray().at(0).toObject().value("name").toString(),
                 QStringLiteral("留装备"));
        QCOMPARE(_host->intents.last().value("kind").toString(), QStringLiteral("automation"));
    }

    void potion_moves_change_only_their_family()
    {
        automation_settings* combat = page(false);
        const QStringList before = combat->potion_order();
        const QStringList hp = potion_catalog::order("hp");
        QCOMPARE(before.size(), potion_catalog::all_ids().size());
        // Moving the first entry up or the last one down has no target within the family, so both
        // calls must leave the order and the dirty state as they were.
        combat->move_potion("hp", 0, -1);
        combat->move_potion("mp", potion_catalog::order("mp").size() - 1, 1);
        QCOMPARE(combat->potion_order(), before);
        QVERIFY(!combat->dirty());
        combat->move_potion("mp", 0, 1);
        QCOMPARE(combat->potion_order().mid(0, hp.size()), before.mid(0, hp.size()));
        // Health potions come first in the combined list, so the mana family starts at index
        // hp.size(). After its first entry moves down one place, that index holds what was at
        // hp.size() + 1.
        QCOMPARE(combat->potion_order().at(hp.size()), before.at(hp.size() + 1));
        QVERIFY(combat->dirty());
        QCOMPARE(combat->findChild<QPushButton*>("PotionUp_hp_0")->isEnabled(), false);
        combat->save();
        QCOMPARE(sent().value("potion_priority").toArray().size(), before.size());
    }

    void carried_counts_come_from_the_bag_until_carried_items_arrive()
    {
        QJsonObject game = _host->game();
        const QString first = potion_catalog::order("hp").first();
        // The same potion id sits in two stacks of 2 and 3, and the page must add them up to 5.
        game.insert("items",
                    QJsonArray{QJsonObject{{"id", first}, {"count", 2}}, QJsonObject{{"id", first}, {"count", 3}}});
        game.insert("automation", RECORD);
        _host->apply_game(game);
        _host->state->inventory = QJsonObject{{"items", game.value("items")}};
        automation_settings combat(_host->state, false);
        // Returns the first label with the "held" prefix, so the check relies on the first health
        // potion's row coming before the others. If no label matches, the empty string makes the
        // comparison fail.
        const auto count_text = [&combat] {
            QList<QLabel*> labels = combat.findChildren<QLabel*>();
            for (QLabel* label : labels) {
                if (label->text().startsWith(QStringLiteral("持有"))) {
                    return label->text();
                }
            }
            return QString();
        };
        QCOMPARE(count_text(), QStringLiteral("持有 5"));
    }

    void loot_status_and_enable_and_save()
    {
        automation_settings* loot = page(true, changed(RECORD, "loot_rules_enabled", false));
        // isHidden() reports whether the widget itself was hidden, whereas isVisible() would also
        // depend on the window being shown.
        QVERIFY(!loot->enable_button()->isHidden());
        QCOMPARE(loot->status_line()->text(), QStringLiteral("规则未启用：总开关关闭，保存后仍按默认方式拾取。"));
        loot->enable_and_save();
        QVERIFY(loot->enable_button()->isHidden());
        QCOMPARE(sent().value("loot_rules_enabled").toBool(), true);
        loot->editor()->clear_rules();
        // Only the end of the text is compared, because the status line can start with the unsaved
        // changes notice.
        QVERIFY(loot->status_line()->text().endsWith(QStringLiteral("没有启用的规则，当前仍按默认方式拾取。")));
        loot->editor()->add_rule();
        QVERIFY(loot->status_line()->text().endsWith(
            QStringLiteral("将启用 1 条规则；保存后按从上到下的顺序处理新掉落，离线同样生效。")));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included below it for its
// signals and slots to link.
QTEST_MAIN(AutomationSettingsTest)
#include "automation_settings_test.moc"
