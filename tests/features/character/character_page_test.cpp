/*
 * Exercises character_page inside a menu host that holds the player state and records what the
 * page asks for: intents, page names and content titles. Most tests call open(), change the game
 * data through the host, let it settle and then compare labels, badges or recorded intents.
 * Settling comes after the data change and before the checks, so that the page has caught up. Host
 * and page are shared fixture members, rebuilt by open() and dropped by cleanup() after each test
 * or data row.
 */
#include "features/character/character_page.h"
#include "client/state/game_player_state.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "features/activities/reward_dots.h"
#include "features/character/attribute_panel.h"
#include "features/character/character_growth_hooks.h"
#include "features/cultivation/game_unlock_mark.h"
#include "features/inventory/item_detail_view.h"
#include "features/skills/skill_panel.h"
#include "support/menu_page_host.h"
#include "support/stepped_clock.h"
#include "ui/kit/equipment_upgrade_hint.h"
#include "ui/kit/game_menu_item_slot.h"

#include "ui/text/elided_label.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QtTest>
#include <memory>

namespace {

// The id doubles as the name, so a test can tell by one string which piece was chosen. Only slot,
// recommended and gain vary; the rest is filler common to all pieces.
QJsonObject piece(const QString& id, const QString& slot, bool recommended, double gain)
{
    return {
        {"id", id},   {"name", id}, {"kind", "equipment"}, {"slot", slot}, {"recommended", recommended}, {"gain", gain},
        {"count", 1}, {"rank", 2}};
}

// Only indexes 0 and 1 have a record. The page still offers a third button, so index 2 serves as
// the empty loadout in the tests. The second record has no "active" key, which has to read as not
// worn.
QJsonArray two_loadouts()
{
    return {QJsonObject{{"index", 0}, {"name", "主修"}, {"active", true}, {"pieces", 4}, {"score", 12.34}},
            QJsonObject{{"index", 1}, {"name", "副修"}, {"pieces", 2}, {"score", 5.0}}};
}

}  // namespace

class CharacterPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MenuPageHost> _host;
    // Borrowed from _host, which owns the hosted page; it dangles once the host is reset, so
    // cleanup() clears both.
    character_page* _page = nullptr;

    // Layout and read-only mode are set on the page before it is hosted, so they already hold when
    // the host takes it in. Call this before text_of() or button(), which both look inside _page.
    void open(bool landscape = false, bool read_only = false)
    {
        _host = std::make_unique<MenuPageHost>(landscape ? PageHarness::LANDSCAPE : PageHarness::PORTRAIT);
        auto* page = new character_page;
        page->landscape_layout = landscape;
        page->read_only = read_only;
        _page = _host->host(page);
        _host->settle();
    }

    // An elided label's text() may already be cut to its width, so the full text is read from it
    // instead; that keeps the comparisons independent of the font. The label must exist, since the
    // result of the search is used without a check.
    QString text_of(const QString& name) const
    {
        const QLabel* label = _page->findChild<QLabel*>(name);
        const auto* elided = qobject_cast<const elided_label*>(label);
        return elided ? elided->full_text() : label->text();
    }
    QPushButton* button(const QString& name) const { return _page->findChild<QPushButton*>(name); }

private Q_SLOTS:
    // Qt Test runs this after every test function and every data row, also after a failed one, so
    // no page outlives its own case.
    void cleanup()
    {
        _host.reset();
        _page = nullptr;
    }

    // The first row has nothing to claim and expects the bare caption; the second has 3 and
    // expects the number after it.
    void summary_and_power_data()
    {
        QTest::addColumn<QString>("appearance");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("claimable");
        QTest::addColumn<QString>("summary_start");
        QTest::addColumn<QString>("achievements");
        QTest::newRow("male, no title") << "male"
                                        << "" << 0 << "男  ·  "
                                        << "成就";
        QTest::newRow("female with title") << "female"
                                           << "剑仙" << 3 << "女  ·  "
                                           << "成就 · 3";
    }

    void summary_and_power()
    {
        QFETCH(QString, appearance);
        QFETCH(QString, title);
        QFETCH(int, claimable);
        QFETCH(QString, summary_start);
        QFETCH(QString, achievements);
        open();
        _host->state->appearance_id = appearance;
        _host->state->power = 4321;
        // The game is copied, changed and applied again, so sections this test does not care about
        // keep the host's values.
        QJsonObject game = _host->game();
        game.insert("title", title);
        game.insert("achievements", QJsonObject{{"claimable", claimable}});
        _host->apply_game(game);
        _host->settle();
        const QString summary = text_of("RoleSummary");
        QVERIFY2(summary.startsWith(summary_start + _host->state->realm), qPrintable(summary));
        // Compares both ways: with a title the summary must end in it, and with an empty title it
        // must not end in a dangling separator.
        QCOMPARE(summary.endsWith("  ·  " + title), !title.isEmpty());
        QCOMPARE(text_of("RolePower"), QStringLiteral("战力 4321"));
        QCOMPARE(button("AchievementsButton")->findChild<QLabel*>("Caption")->text(), achievements);
        QVERIFY(text_of("RoleName") == _host->state->character_name);
    }

    // The weapon row offers two recommended pieces with gains 2 and 5. The slot gets one arrow,
    // and the piece with the larger gain, "b", must win although it comes second.
    void upgrade_arrows_and_bulk_intents_data()
    {
        QTest::addColumn<QJsonArray>("bag");
        QTest::addColumn<QStringList>("arrows");
        QTest::addColumn<QString>("best_kind");  // empty: refused with a tip
        QTest::newRow("no recommended piece") << QJsonArray{piece("a", "weapon", false, 9)} << QStringList{} << "";
        QTest::newRow("recommended weapon") << QJsonArray{piece("a", "weapon", true, 2), piece("b", "weapon", true, 5)}
                                            << QStringList{"weapon"} << "equip_best";
    }

    void upgrade_arrows_and_bulk_intents()
    {
        QFETCH(QJsonArray, bag);
        QFETCH(QStringList, arrows);
        QFETCH(QString, best_kind);
        open();
        _host->set_section("items", bag);
        _host->settle();
        for (auto slot = _page->equipment_buttons().begin(); slot != _page->equipment_buttons().end(); ++slot) {
            // A slot may have no hint widget at all or one that is hidden; both count as no arrow.
            // Every slot is checked, so an arrow on a wrong slot fails too.
            QCOMPARE(slot.value()->upgrade_hint() != nullptr && !slot.value()->upgrade_hint()->isHidden(),
                     arrows.contains(slot.key()));
        }
        if (!arrows.isEmpty()) {
            QCOMPARE(json::text(_page->_slot_upgrades().value("weapon"), "id"), QStringLiteral("b"));
        }
        QSignalSpy tips(_page, &GameMenuPage::tip_requested);
        // The host's list of intents keeps growing, so the test compares its length before and
        // after instead of expecting an absolute size.
        const qsizetype before = _host->intents.size();
        _page->_equip_best();
        // Exactly one of the two happens: a recommended piece sends an intent and shows no tip,
        // while a bag without one shows a tip and sends nothing.
        QCOMPARE(_host->intents.size() - before, best_kind.isEmpty() ? 0 : 1);
        QCOMPARE(tips.size(), best_kind.isEmpty() ? 1 : 0);
        // Taking everything off does not depend on recommendations, so it must send its intent in
        // both rows.
        _page->_unequip_all();
        QCOMPARE(_host->intents.last().value("kind").toString(), QStringLiteral("unequip_all"));
    }

    void loadout_bar_with_stepped_clock()
    {
        // The test moves the clock by hand, so the timeout of a switch can be crossed without real
        // waiting.
        SteppedClock clock;
        open();
        _host->set_section("loadouts", two_loadouts());
        _host->settle();
        QVERIFY(_page->findChild<QWidget*>("LoadoutBar")->isVisible());
        QCOMPARE(text_of("LoadoutCaption"), QStringLiteral("主修 · 4件"));
        QVERIFY(_page->loadout_buttons()[2]->toolTip().contains("方案3 · 空"));
        QSignalSpy tips(_page, &GameMenuPage::tip_requested);
        // Choosing the loadout already worn is answered with a tip naming it.
        _page->_select_loadout(0);
        QCOMPARE(tips.last().at(0).toString(), QStringLiteral("当前穿戴的就是「主修」"));
        const qsizetype before = _host->intents.size();
        // Index 2 has no record, so selecting it from the bar must not send an intent.
        _page->_select_loadout(2);
        QCOMPARE(_host->intents.size(), before);
        _page->_select_loadout(1);
        // loadout_pending() holds the index being switched to, or -1 when no switch is under way.
        // The caption shows the target's name at once, before any answer has come.
        QCOMPARE(_page->loadout_pending(), 1);
        QCOMPARE(text_of("LoadoutCaption"), QStringLiteral("副修 · 切换中…"));
        QCOMPARE(_host->intents.last().value("id").toString(), QStringLiteral("1"));
        // After 3900 ms the switch is still waiting, and 200 ms more ends it, so the limit lies
        // near four seconds. Moving the clock is not enough: the page notices the time when a
        // frame is stepped. With no confirmation the caption falls back to the loadout that is
        // still active.
        clock.advance_ms(3900.0);
        FrameClock::instance().step(1.0 / 60.0);
        QCOMPARE(_page->loadout_pending(), 1);
        clock.advance_ms(200.0);
        FrameClock::instance().step(1.0 / 60.0);
        QCOMPARE(_page->loadout_pending(), -1);
        QCOMPARE(text_of("LoadoutCaption"), QStringLiteral("主修 · 4件"));

        // A switch the server confirms ends at once with the new loadout's piece count.
        _host->settle(200);
        _page->_select_loadout(1);
        QCOMPARE(_page->loadout_pending(), 1);
        // Both records are replaced whole: the first loses its "active" key and the second gains
        // one. Leaving the flag on both would make it unclear which loadout is worn.
        QJsonArray confirmed = two_loadouts();
        confirmed[0] = QJsonObject{{"index", 0}, {"name", "主修"}, {"pieces", 4}};
        confirmed[1] = QJsonObject{{"index", 1}, {"name", "副修"}, {"active", true}, {"pieces", 2}};
        _host->set_section("loadouts", confirmed);
        _host->settle();
        // The confirming data itself ends the wait, so the clock is not advanced here.
        QCOMPARE(_page->loadout_pending(), -1);
        QCOMPARE(text_of("LoadoutCaption"), QStringLiteral("副修 · 2件"));
    }

    void rename_rules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");  // empty: refused
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("trimmed") << " 新方案 "
                                 << "新方案";
    }

    // The name is trimmed before it is judged: three spaces become empty and send nothing, while a
    // padded name is sent without its padding.
    void rename_rules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        open();
        _host->set_section("loadouts", two_loadouts());
        _host->settle();
        const qsizetype before = _host->intents.size();
        _page->_rename_loadout(1, typed);
        QCOMPARE(_host->intents.size() - before, sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty()) {
            QCOMPARE(_host->intents.last().value("name").toString(), sent);
        }
    }

    void loadout_manager_cards()
    {
        open();
        _host->set_section("loadouts", two_loadouts());
        _host->settle();
        button("LoadoutManage")->click();
        _host->settle();
        QCOMPARE(_host->titles.last(), QStringLiteral("装备方案"));
        QWidget* manager = _host->content();
        QVERIFY(manager != nullptr);
        auto* apply0 = manager->findChild<QPushButton*>("Apply0");
        // The button's wording follows the state of each loadout: the worn one is disabled, a
        // stored one can be switched to, and the empty one warns that it takes everything off.
        QCOMPARE(apply0->text(), QStringLiteral("当前穿戴"));
        QVERIFY(!apply0->isEnabled());
        QCOMPARE(manager->findChild<QPushButton*>("Apply1")->text(), QStringLiteral("切换到此方案"));
        QCOMPARE(manager->findChild<QPushButton*>("Apply2")->text(), QStringLiteral("切换（脱下全部）"));
        auto* name = manager->findChild<QLineEdit*>("Name1");
        // insert() obeys the field's length limit, so of the nine characters typed the first eight
        // stay.
        name->insert(QStringLiteral("一二三四五六七八九"));
        QCOMPARE(name->text(), QStringLiteral("一二三四五六七八"));
        manager->findChild<QPushButton*>("Rename1")->click();
        QCOMPARE(_host->intents.last().value("kind").toString(), QStringLiteral("loadout_rename"));
        // The intent carries the loadout's index as text, the same form the switch uses.
        QCOMPARE(_host->intents.last().value("id").toString(), QStringLiteral("1"));
    }

    void attribute_columns_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("columns");
        QTest::newRow("portrait") << false << 2;
        QTest::newRow("landscape") << true << 3;
    }

    void attribute_columns()
    {
        QFETCH(bool, landscape);
        QFETCH(int, columns);
        open(landscape);
        // Only two attributes are given. 12.345 has to be rounded to one decimal and shown with a
        // percent sign, while "luck" and "mana" have no value and must show a dash, not a zero.
        _host->state->set_attributes({{"crit_rate", 12.345}, {"health", 800}});
        button("AttributesTab")->click();
        _host->settle();
        attribute_panel* panel = _page->attributes();
        QCOMPARE(panel->columns(), columns);
        QVERIFY(panel->value_labels().contains("crit_rate"));
        QCOMPARE(panel->value_labels().value("crit_rate")->text(), QStringLiteral("12.3%"));
        QCOMPARE(panel->value_labels().value("luck")->text(), QStringLiteral("—"));
        // The search goes through "Stats" first, so a widget named "mana" elsewhere on the page
        // cannot be picked up by mistake.
        const auto stat = _page->findChild<QWidget*>("Stats")->findChild<QWidget*>("mana");
        QCOMPARE(stat->findChild<QLabel*>("Value")->text(), QStringLiteral("—"));
    }

    // Read-only mode removes parts in two ways: the tabs and the growth row exist but are hidden,
    // while the loadout bar and the sect button are not built at all. Code that looks up the
    // latter by name must expect null in this mode.
    void read_only_mode()
    {
        open(false, true);
        QVERIFY(!_page->findChild<QWidget*>("CharacterTabs")->isVisible());
        QVERIFY(!_page->findChild<QWidget*>("GrowthRow")->isVisible());
        QVERIFY(_page->findChild<QWidget*>("LoadoutBar") == nullptr);
        QVERIFY(_page->findChild<QWidget*>("SectButton") == nullptr);
        QVERIFY(!_page->catalog()->show_preview_samples);
        QVERIFY(_page->attributes()->value_labels().isEmpty());
        // Looks for the first slot with nothing worn and opens it. That must give a notice, not a
        // card, so one such slot is enough and the loop stops there.
        for (auto slot = _page->equipment_buttons().begin(); slot != _page->equipment_buttons().end(); ++slot) {
            if (_page->catalog()->equipment_for(slot.key()).isEmpty()) {
                QSignalSpy notices(_page, &GameMenuPage::notice_requested);
                _page->_show_slot_details(slot.key());
                QCOMPARE(notices.size(), 1);
                QVERIFY(notices.first().at(1).toString().startsWith("当前装备位为空。"));
                break;
            }
        }
    }

    void worn_piece_opens_a_read_only_card_in_read_only_mode()
    {
        open(false, true);
        QSignalSpy contents(_page, &GameMenuPage::content_requested);
        for (auto slot = _page->equipment_buttons().begin(); slot != _page->equipment_buttons().end(); ++slot) {
            if (!_page->catalog()->equipment_for(slot.key()).isEmpty()) {
                _page->_show_slot_details(slot.key());
                break;
            }
        }
        QCOMPARE(contents.size(), 1);
        QCOMPARE(contents.first().at(0).toString(), QStringLiteral("装备详情"));
        // The signal hands the card over as a QWidget pointer inside a variant, so it is unpacked
        // and cast to the concrete view. The host does not place this one; the test does so below.
        auto* card = qobject_cast<item_detail_view*>(contents.first().at(1).value<QWidget*>());
        QVERIFY(card != nullptr);
        QVERIFY(card->read_only);
        QVERIFY(card->item.value("equipped").toBool());
        // Only the record: another player's piece names no slot of ours and is compared with
        // nothing we wear.
        QVERIFY(card->catalog == nullptr);
        // Adding the card to the layout gives it a parent and a size, so its labels are filled and
        // laid out before they are read.
        _host->window.host()->layout()->addWidget(card);
        card->show();
        _host->settle();
        QVERIFY(card->comparison.isEmpty());
        for (const QLabel* label : card->findChildren<QLabel*>()) {
            QVERIFY2(!label->text().startsWith(QStringLiteral("装备 · ")), qPrintable(label->text()));
        }
        // Deleting the card also takes it out of the host's layout, so the host will not delete it
        // again in cleanup().
        delete card;
    }

    // The names the interaction benchmark and the play screen find the page's parts by.
    void the_skills_section_holds_the_named_skill_panel()
    {
        open();
        button("SkillsTab")->click();
        _host->settle();
        // The lookup matches both the type and the object name, so renaming the panel or replacing
        // its class breaks this test.
        QVERIFY(_page->findChild<skill_panel*>("SkillPanel") != nullptr);
    }

    void appearance_button_tells_the_current_look()
    {
        open();
        QSignalSpy notices(_page, &GameMenuPage::notice_requested);
        button("AppearanceButton")->click();
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().at(0).toString(), QStringLiteral("角色外观"));
        // Anything other than "female" is expected to read as the male look, so an unset
        // appearance gets that text too.
        const QString look = _host->state->appearance_id == "female" ? "女修" : "男修";
        QVERIFY(notices.first().at(1).toString().startsWith(QStringLiteral("当前形象：%1。").arg(look)));
    }

    void loadout_bar_marks_a_locked_feature_and_stays_pressable()
    {
        open();
        QJsonObject game = _host->game();
        // Loadouts and unlocks go into one game update, so the page does not pass through a state
        // where the loadouts are there but the lock is not yet known.
        game.insert("loadouts", two_loadouts());
        game.insert("unlocks", QJsonArray{QJsonObject{{"id", "loadout"}, {"name", "装备方案"}, {"unlocked", false}}});
        _host->apply_game(game);
        _host->settle();
        auto* badge = _page->findChild<QWidget*>("LoadoutBar")->findChild<QWidget*>(GameUnlockMark::OBJECT_NAME);
        QVERIFY(badge != nullptr && !badge->isHidden());
        // A locked feature keeps its buttons enabled on purpose: a disabled button could not
        // receive the press that explains the lock. The press then gives one tip and no intent.
        QVERIFY(_page->loadout_buttons()[1]->isEnabled());
        const qsizetype before = _host->intents.size();
        QSignalSpy tips(_page, &GameMenuPage::tip_requested);
        _page->_select_loadout(1);
        QCOMPARE(_host->intents.size(), before);
        QCOMPARE(tips.size(), 1);
    }

    void long_loadout_name_ends_in_an_ellipsis()
    {
        open();
        QJsonArray loadouts = two_loadouts();
        // Forty wide characters cannot fit beside the rest of the bar. The full text must still
        // end in the piece count, while the visible text ends in an ellipsis and the label stays
        // narrower than the page.
        loadouts[0] = QJsonObject{{"index", 0}, {"name", QString(40, QChar(0x6c38))}, {"active", true}, {"pieces", 4}};
        _host->set_section("loadouts", loadouts);
        _host->settle();
        auto* caption = _page->findChild<elided_label*>("LoadoutCaption");
        QVERIFY(caption->full_text().endsWith(QStringLiteral(" · 4件")));
        QVERIFY(caption->text().endsWith(QChar(0x2026)));
        QVERIFY(caption->width() < _page->width());
    }

    void more_menu_closes_on_a_press_outside_it()
    {
        open();
        button("MoreButton")->click();
        QVERIFY(_page->more_menu() != nullptr);
        // The layer is searched from the window, not from the page, because it is not assumed to
        // lie among the page's own children.
        auto* layer = _page->window()->findChild<QWidget*>("MoreLayer");
        QVERIFY(layer != nullptr);
        // The placement rules keep the panel at least 8 pixels from the left edge, so a click at x
        // = 4 is sure to miss it and land on the bare layer.
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(4, 4));
        _host->settle();
        QVERIFY(_page->more_menu() == nullptr);
        // The press that closes the menu must do nothing else: no page is requested, and the
        // button loses its checked look.
        QVERIFY(_host->pages.isEmpty());
        QVERIFY(!button("MoreButton")->isChecked());
    }

    // The panel is centred on the button and sits 10 pixels above it. For the first row x = 300 +
    // 50 - 120 = 230 and y = 900 - 130 - 10 = 760.
    void more_menu_placement_data()
    {
        QTest::addColumn<QRect>("button");
        QTest::addColumn<QPoint>("expected");
        // Panel 240 x 130 in a 720 x 1280 view.
        QTest::newRow("above, centred") << QRect(300, 900, 100, 96) << QPoint(230, 760);
        // Above the button y would be 40 - 130 - 10 = -100, outside the view, so the panel goes
        // below instead: 40 + 96 + 10 = 146.
        QTest::newRow("below when too high") << QRect(300, 40, 100, 96) << QPoint(230, 146);
        // Centring would give x = 0 + 30 - 120 = -90, which is raised to the margin of 8.
        QTest::newRow("kept off the left edge") << QRect(0, 900, 60, 96) << QPoint(8, 760);
        // Centring would give x = 680 + 20 - 120 = 580; the largest x allowed is 720 - 240 - 8 =
        // 472.
        QTest::newRow("kept off the right edge") << QRect(680, 900, 40, 96) << QPoint(472, 760);
    }

    void more_menu_placement()
    {
        QFETCH(QRect, button);
        QFETCH(QPoint, expected);
        QCOMPARE(character_page::more_menu_position(button, QSize(240, 130), QSize(720, 1280)), expected);
    }

    void more_menu_entry_requests_its_page()
    {
        open();
        button("MoreButton")->click();
        QVERIFY(_page->more_menu() != nullptr);
        // While the menu is open its button offers to close it, so the caption changes to match.
        QCOMPARE(button("MoreButton")->findChild<QLabel*>("Caption")->text(), QStringLiteral("收起"));
        // Choosing an entry closes the menu first and leaves one page request behind; the button
        // must not stay checked after that.
        _page->window()->findChild<QPushButton*>("GongfaEntry")->click();
        QVERIFY(_page->more_menu() == nullptr);
        QCOMPARE(_host->pages.last(), QStringLiteral("gongfa"));
        QVERIFY(!button("MoreButton")->isChecked());
    }

    void badges_and_dots_data()
    {
        // The column is a plain JSON value and not an array, so the last row can pass a string.
        // Such malformed gifts must count as none instead of lighting the dot.
        QTest::addColumn<QJsonValue>("gifts");
        QTest::addColumn<bool>("sect_locked");
        QTest::addColumn<bool>("dot");
        QTest::addColumn<bool>("sect_badge");
        QTest::newRow("gifts waiting, sect locked")
            << QJsonValue(QJsonArray{QJsonObject{{"id", "g"}}}) << true << true << true;
        QTest::newRow("no gifts, sect open") << QJsonValue(QJsonArray{}) << false << false << false;
        QTest::newRow("gifts not a list") << QJsonValue("x") << false << false << false;
    }

    void badges_and_dots()
    {
        QFETCH(QJsonValue, gifts);
        QFETCH(bool, sect_locked);
        QFETCH(bool, dot);
        QFETCH(bool, sect_badge);
        open();
        QJsonObject game = _host->game();
        game.insert("breakthrough_gifts", gifts);
        game.insert("unlocks", QJsonArray{QJsonObject{{"id", "sect"}, {"name", "宗门"}, {"unlocked", !sect_locked}}});
        _host->apply_game(game);
        _host->settle();
        auto* reward = button("RealmButton")->findChild<QWidget*>(reward_dots::DOT_NAME);
        // The dot may be missing or merely hidden when there is nothing to claim; the test accepts
        // either, and the sect badge is read in the same way.
        QCOMPARE(reward != nullptr && !reward->isHidden(), dot);
        auto* badge = button("SectButton")->findChild<QWidget*>(GameUnlockMark::OBJECT_NAME);
        QCOMPARE(badge != nullptr && !badge->isHidden(), sect_badge);
        // Checked in every row, since the sect button has to stay pressable even when its feature
        // is locked.
        QVERIFY(button("SectButton")->isEnabled());
    }

    // An empty tab name means the equipment view the page opens with; the two attribute rows click
    // their tab before the picture is taken.
    void renders_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("read_only");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("tab");
        QTest::newRow("portrait") << false << false << "character_portrait.png"
                                  << "";
        QTest::newRow("landscape") << true << false << "character_landscape.png"
                                   << "";
        QTest::newRow("read only") << false << true << "character_read_only.png"
                                   << "";
        QTest::newRow("attributes") << false << false << "character_attributes.png"
                                    << "AttributesTab";
        QTest::newRow("attributes landscape") << true << false << "character_attributes_landscape.png"
                                              << "AttributesTab";
    }

    void renders()
    {
        QFETCH(bool, landscape);
        QFETCH(bool, read_only);
        QFETCH(QString, file);
        QFETCH(QString, tab);
        open(landscape, read_only);
        _host->state->power = 12800;
        _host->set_section("loadouts", two_loadouts());
        if (!tab.isEmpty()) {
            button(tab)->click();
        }
        _host->settle();
        const QStringList problems = _host->window.save_checked_png(file);
        // The saver returns a list of problems, so a failure prints them all instead of a bare
        // false.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // The summary carries the power; the equipment view shows the ten worn pieces whole
        // inside the page, the attribute view its list in their place.
        QCOMPARE(text_of("RolePower"), QStringLiteral("战力 12800"));
        int worn = 0;
        for (const GameMenuItemSlot* slot : _page->findChildren<GameMenuItemSlot*>()) {
            // Other item slots may exist on the page, so the name prefix picks out the equipment
            // ones. Invisible slots are skipped, because the attribute view may keep them hidden.
            if (!slot->objectName().startsWith("Slot_") || !slot->isVisible()) continue;
            QVERIFY(!slot->item_id().isEmpty());
            // A slot's own geometry is relative to its direct parent, so its corner is mapped to
            // the page before testing that the whole slot lies inside.
            QVERIFY(_page->rect().contains(QRect(slot->mapTo(_page, QPoint(0, 0)), slot->size())));
            ++worn;
        }
        // The count matters because the loop above would also pass with no slots at all: ten must
        // be seen in the equipment view and none in the attribute view.
        QCOMPARE(worn, tab.isEmpty() ? 10 : 0);
        QCOMPARE(_page->findChild<QWidget*>("AttributeScroll")->isVisible(), !tab.isEmpty());
    }
};

QTEST_MAIN(CharacterPageTest)
#include "character_page_test.moc"
