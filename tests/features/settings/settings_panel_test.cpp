/*
 * Runs the settings panel inside a dialog host, against a settings store that records the writes
 * it receives. open() builds the host, hands the store and the player state to a new panel and
 * shows it; the tests then click controls and compare the recorded writes, the stored values and
 * the widgets. What the panel writes goes through the virtual set_value and is recorded. A change
 * from elsewhere is played by calling GameSettings::set_value by its qualified name, which skips
 * the recording. The rendering tests save images and expect an empty list of problems.
 */
#include "features/settings/settings_panel.h"
#include "client/state/game_player_state.h"
#include "client/state/game_settings.h"
#include "core/user_data.h"
#include "features/settings/automation_settings.h"
#include "features/settings/loot_rule_editor.h"
#include "support/menu_page_host.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/text/chat_text_view.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The store with every write the dialog makes recorded.
class RecordingSettings : public GameSettings {
public:
    // Kept in call order with repeats, so a control that writes twice leaves two entries.
    QList<QPair<QString, QJsonValue>> writes;

    // Records first, then passes the value on, so the store behaves as usual and the panel still
    // hears of the change.
    void set_value(const QString& key, const QJsonValue& value) override
    {
        writes.append({key, value});
        GameSettings::set_value(key, value);
    }
};

using Write = QPair<QString, QJsonValue>;

}  // namespace

// init() and cleanup() run around every test and every data row, so no setting carries over. Tests
// that need a panel call open() themselves, because its arguments differ.
class SettingsPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;
    // Must outlive _host, since the panel inside the dialog holds a plain pointer to it.
    std::unique_ptr<RecordingSettings> _settings;
    std::unique_ptr<MenuPageHost> _host;
    // The test does not delete the panel. QPointer turns null by itself when the panel is
    // destroyed along with its host.
    QPointer<settings_panel> _panel;

    // Can be called more than once in a test: each call makes a new host and panel on the same
    // store. The new host is constructed before the assignment destroys the old one, so both exist
    // for a moment.
    settings_panel* open(bool admin = false, QSize size = PageHarness::PORTRAIT)
    {
        _host = std::make_unique<MenuPageHost>(size);
        // The section is placed in the state before the panel is built, so the automation pages
        // have a record to load. The radius of 350 is looked for again in the saved intent.
        _host->set_section("automation", QJsonObject{{"radius", 350}, {"loot_rules_version", 1}});
        settings_panel::Setup setup;
        setup.settings = _settings.get();
        setup.state = _host->state;
        setup.account_caption = settings_panel::account_caption_for("qingyun", "青云一区");
        setup.admin = admin;
        _panel = new settings_panel(setup);
        _host->window.show();
        _host->dialog->open_content("设置", _panel, QString(), true);
        _host->settle(4);
        return _panel;
    }

    template <typename Control>
    Control* control(const QString& key) const
    {
        // Null when the key has no control or the control is of another type.
        // each_control_writes_its_key_once relies on this to find out what kind of control it has.
        return qobject_cast<Control*>(_panel->controls().value(key));
    }

private Q_SLOTS:
    // The user data directory is set before the store is created, so whatever the store reads or
    // writes through UserData stays in a new temporary directory.
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        UserData::set_dir(_dir->path());
        _settings = std::make_unique<RecordingSettings>();
    }

    // The order matters: the host goes first because its panel points to the store, then the store
    // while the directory is still set, and the directory setting last.
    void cleanup()
    {
        _host.reset();
        _settings.reset();
        UserData::set_dir(QString());
    }

    // A check box is just clicked, so its value here has to be the opposite of the default: false
    // for names means that it starts on. Slider values must differ from the default too, because
    // setting a slider to the value it already has emits nothing.
    void each_control_writes_its_key_once_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("switch") << "names" << QJsonValue(false);
        QTest::newRow("fps switch") << "show_fps" << QJsonValue(true);
        QTest::newRow("volume slider") << "master_volume" << QJsonValue(55);
        QTest::newRow("font slider") << "chat_font_size" << QJsonValue(20);
        QTest::newRow("hud scale") << "hud_scale" << QJsonValue(110);
        QTest::newRow("frame cap") << "fps" << QJsonValue(30);
        QTest::newRow("target mode") << "target_mode" << QJsonValue("nearest");
        QTest::newRow("colour") << "chat_party_color" << QJsonValue("#abcdef");
    }

    void each_control_writes_its_key_once()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        open();
        // Tries each control type in turn. QCheckBox and QPushButton do not derive from each
        // other, so the casts cannot overlap. A key that matches none of the three types is a row
        // of choice buttons.
        if (auto* toggle = control<QCheckBox>(key)) {
            toggle->click();
        } else if (auto* slider = control<QSlider>(key)) {
            slider->setValue(value.toInt());
        } else if (auto* colour = control<QPushButton>(key)) {
            colour->click();
            QVERIFY(_panel->colour_dialog());
            // The three components are those of "#abcdef", the text the store is expected to
            // receive once the dialog is accepted.
            _panel->colour_dialog()->setCurrentColor(QColor(0xab, 0xcd, 0xef));
            _panel->colour_dialog()->accept();
        } else {
            // Choice buttons are looked up by key and value as text, so the number 110 becomes
            // "110" while "nearest" is used as it is.
            QPushButton* button =
                _panel->choice_button(key, value.isString() ? value.toString() : QString::number(value.toInt()));
            QVERIFY(button);
            button->click();
            QVERIFY(button->isChecked());
        }
        // Flushing and one pass of the event loop come before the comparison, so a delayed second
        // write would be in the list as well.
        _settings->flush();
        QCoreApplication::processEvents();
        QCOMPARE(_settings->writes, (QList<Write>{{key, value}}));
        // Compared as text, so it does not matter which number type the store hands back.
        QCOMPARE(_settings->values().value(key).toVariant().toString(), value.toVariant().toString());
    }

    // Guards against an echo: updating a widget makes it emit its change signal, and without care
    // the panel would write the value back to the store it just came from.
    void a_change_elsewhere_re_syncs_without_writing_back()
    {
        open();
        // The qualified call skips the override, so any entry in writes would have come from the
        // panel.
        _settings->GameSettings::set_value("names", false);
        _settings->GameSettings::set_value("show_dps", true);
        _settings->GameSettings::set_value("chat_font_size", 24);
        _settings->GameSettings::set_value("hud_scale", 90);
        QVERIFY(_settings->writes.isEmpty());
        QVERIFY(!control<QCheckBox>("names")->isChecked());
        QCOMPARE(control<QSlider>("chat_font_size")->value(), 24);
        QCOMPARE(_panel->slider_label("chat_font_size")->text(), QStringLiteral("字体大小  24号"));
        QVERIFY(_panel->choice_button("hud_scale", "90")->isChecked());
        // The button of the former value has to be released, not just the new one pressed.
        QVERIFY(!_panel->choice_button("hud_scale", "100")->isChecked());
    }

    // Each row names a page, a key its reset must bring back with a changed value for it, and a
    // key the reset must leave alone with the value it has to keep.
    void resets_restore_their_own_page_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("restored");
        QTest::addColumn<QJsonValue>("changed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QJsonValue>("kept_value");
        QTest::newRow("basic keeps the GM switch")
            << 0 << "names" << QJsonValue(false) << "gm_ball" << QJsonValue(false);
        QTest::newRow("sound restores the music")
            << 1 << "music_volume" << QJsonValue(10) << "chat_follow" << QJsonValue(false);
        QTest::newRow("combat restores display keys")
            << 2 << "shake" << QJsonValue(false) << "show_fps" << QJsonValue(true);
        QTest::newRow("chat restores colours")
            << 4 << "chat_world_color" << QJsonValue("#112233") << "names" << QJsonValue(false);
    }

    void resets_restore_their_own_page()
    {
        QFETCH(int, page);
        QFETCH(QString, restored);
        QFETCH(QJsonValue, changed);
        QFETCH(QString, kept);
        QFETCH(QJsonValue, kept_value);
        // Opened as admin, as the panel leaves out the gm_ball control otherwise.
        open(true);
        // Read from the new store before anything is changed, so the test holds no copy of the
        // defaults.
        const QJsonValue default_value = _settings->values().value(restored);
        _settings->GameSettings::set_value(restored, changed);
        _settings->GameSettings::set_value(kept, kept_value);
        _panel->_select(page);
        _panel->reset_button(page)->click();
        QCOMPARE(_settings->values().value(restored), default_value);
        QCOMPARE(_settings->values().value(kept).toVariant(), kept_value.toVariant());
        // A reset restores the values without a call to the recorded set_value, so the list stays
        // empty even though the store has changed.
        QVERIFY(_settings->writes.isEmpty());
        QVERIFY(_host->intents.isEmpty());  // the automation record is never touched by a reset
    }

    void the_loot_page_has_no_reset()
    {
        open();
        // A page without a reset gives null here, so callers must check before using the button.
        QVERIFY(!_panel->reset_button(settings_panel::LOOT));
        QCOMPARE(_panel->reset_button(settings_panel::COMBAT)->text(), QStringLiteral("恢复本页显示设置"));
    }

    void slider_labels_follow_every_step_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("volume") << "master_volume" << 55 << QStringLiteral("总音量  55%");
        QTest::newRow("effects") << "effects_volume" << 0 << QStringLiteral("战斗音效  0%");
        QTest::newRow("font") << "chat_font_size" << 26 << QStringLiteral("字体大小  26号");
        QTest::newRow("spacing") << "chat_line_spacing" << 4 << QStringLiteral("行间距  4");
    }

    void slider_labels_follow_every_step()
    {
        QFETCH(QString, key);
        QFETCH(int, value);
        QFETCH(QString, label);
        open();
        // The label is read straight after setValue, with no event loop pass between, so it has to
        // be updated inside the slider's signal. The rows cover the different units and the value
        // 0, which is printed like any other.
        control<QSlider>(key)->setValue(value);
        QCOMPARE(_panel->slider_label(key)->text(), label);
    }

    void the_chat_preview_follows_the_chat_keys()
    {
        open();
        QCOMPARE(_panel->preview()->lines().size(), 3);
        // The time is off by default; the click below must add it to the first sample line.
        QVERIFY(!_panel->preview()->lines().join("").contains("12:30"));
        control<QCheckBox>("chat_show_time")->click();
        QVERIFY(_panel->preview()->lines().at(0).contains("12:30"));
        control<QSlider>("chat_line_spacing")->setValue(6);
        QCOMPARE(_panel->preview()->line_spacing(), 6);
        // The first line uses the world colour, and lines() returns text that contains the colour
        // code. A change from elsewhere must reach the preview just like a click in the panel.
        _settings->GameSettings::set_value("chat_world_color", "#123456");
        QVERIFY(_panel->preview()->lines().at(0).contains("#123456"));
    }

    // 870.4 is 0.68 of the portrait height of 1280. In landscape, a view 900 high gives 500, and
    // one 500 high gives 436, which is 64 less than the view.
    void preferred_heights_data()
    {
        QTest::addColumn<QSizeF>("view");
        QTest::addColumn<double>("height");
        QTest::newRow("portrait") << QSizeF(720, 1280) << 870.4;
        QTest::newRow("landscape") << QSizeF(1600, 900) << 500.0;
        QTest::newRow("short landscape") << QSizeF(1280, 500) << 436.0;
    }

    void preferred_heights()
    {
        QFETCH(QSizeF, view);
        QFETCH(double, height);
        QCOMPARE(settings_panel::preferred_height(view), height);
    }

    void shortcuts_and_exits_are_raised_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("page");
        // The rows come from the panel's own list of pages, so a page added there is tested
        // without a change here.
        for (const QString& target : settings_panel::NAVIGATION_PAGES) {
            QTest::newRow(qPrintable(target)) << "SettingsShortcut_" + target << "navigation" << target;
        }
        QTest::newRow("server") << "SettingsReturnServer"
                                << "server"
                                << "";
        QTest::newRow("login") << "SettingsReturnLogin"
                               << "login"
                               << "";
        QTest::newRow("reconnect") << "SettingsReconnect"
                                   << "reconnect"
                                   << "";
    }

    void shortcuts_and_exits_are_raised()
    {
        QFETCH(QString, button);
        QFETCH(QString, signal);
        QFETCH(QString, page);
        open();
        PageHarness& window = _host->window;
        window.record("navigation", _panel.data(), &settings_panel::navigation_requested);
        window.record("server", _panel.data(), &settings_panel::return_server);
        window.record("login", _panel.data(), &settings_panel::return_login);
        window.record("reconnect", _panel.data(), &settings_panel::reconnect);
        _panel->findChild<QPushButton*>(button)->click();
        // Adds up all four signals, so a button that raises its own signal and another one as well
        // fails, although its own count is 1.
        int total = 0;
        for (const char* name : {"navigation", "server", "login", "reconnect"}) {
            total += window.count(name);
        }
        QCOMPARE(total, 1);
        QCOMPARE(window.count(signal), 1);
        // Just the navigation rows name a page, which the signal carries as its first argument.
        if (!page.isEmpty()) {
            QCOMPARE(window.spy("navigation")->at(0).at(0).toString(), page);
        }
    }

    // A checkable button that stands alone flips off when it is clicked again, so the shown tab
    // needs care to stay pressed.
    void selecting_the_shown_tab_keeps_it_pressed()
    {
        open();
        QCOMPARE(_panel->selected(), 0);
        _panel->tabs().at(0)->click();
        QVERIFY(_panel->tabs().at(0)->isChecked());
        QCOMPARE(_panel->selected(), 0);
        // Scrolls down first, so that the change of tab has a position to set back to the top.
        _panel->page_area()->verticalScrollBar()->setValue(40);
        _panel->tabs().at(3)->click();
        QCOMPARE(_panel->selected(), 3);
        QVERIFY(!_panel->tabs().at(0)->isChecked());
        QVERIFY(_panel->page(3)->isVisible());
        QVERIFY(!_panel->page(0)->isVisible());
        QCOMPARE(_panel->page_area()->verticalScrollBar()->value(), 0);
    }

    // The two calls build separate panels on the same store, which shows that the flag passed at
    // construction decides whether the control exists.
    void the_gm_switch_is_decided_at_build()
    {
        open(false);
        QVERIFY(!_panel->controls().contains("gm_ball"));
        open(true);
        QVERIFY(_panel->controls().contains("gm_ball"));
    }

    void both_automation_pages_live_in_the_dialog()
    {
        open();
        QVERIFY(_panel->combat_automation()->loaded());
        QVERIFY(_panel->loot_automation()->loaded());
        // The optional is set, and set to true, so the dialog stays open after an action on the
        // panel.
        QCOMPARE(_panel->dialog_keep_open_after_action(), std::optional<bool>(true));
        // Saving without an edit sends one intent that carries the loaded record, radius 350
        // included.
        _panel->combat_automation()->save();
        QCOMPARE(_host->intents.size(), 1);
        QCOMPARE(_host->intents.at(0).value("automation").toObject().value("radius").toInt(), 350);
    }

    void pages_render()
    {
        open(true);
        // Runs to PAGE_COUNT, so a new page is rendered as well. Each page gets time to lay out
        // before its image is taken.
        for (int index = 0; index < settings_panel::PAGE_COUNT; ++index) {
            _panel->_select(index);
            _host->settle(2);
            const QStringList problems =
                _host->window.save_checked_png(QStringLiteral("settings_page_%1.png").arg(index));
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        }
        _panel->_select(settings_panel::COMBAT);
        _host->settle(2);
        // The save button can lie below the visible part, so the area is scrolled to it and
        // settled again before the second image.
        _panel->page_area()->ensureWidgetVisible(_panel->combat_automation()->save_button());
        _host->settle(2);
        QStringList problems = _host->window.save_checked_png("settings_combat_automation.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        _panel->_select(settings_panel::LOOT);
        loot_rule_editor* editor = _panel->loot_automation()->editor();
        editor->add_rule();
        editor->add_rule();
        editor->edit_rule(0);
        // The editor rebuilds its form from the event loop, so the form has to settle before it is
        // drawn or searched for LootFold.
        _host->settle(2);
        // The rules were added but not saved, so the page must count as changed.
        QVERIFY(_panel->loot_automation()->dirty());
        problems = _host->window.save_checked_png("settings_loot_automation.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        _panel->page_area()->ensureWidgetVisible(editor->form()->findChild<QPushButton*>("LootFold"));
        _host->settle(2);
        problems = _host->window.save_checked_png("settings_loot_form.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }

    // Uses the host's landscape size, where the combat page has less height than in the portrait
    // images.
    void landscape_renders()
    {
        open(false, PageHarness::LANDSCAPE);
        _panel->_select(settings_panel::COMBAT);
        _host->settle(2);
        const QStringList problems = _host->window.save_checked_png("settings_landscape.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

QTEST_MAIN(SettingsPanelTest)
#include "settings_panel_test.moc"
