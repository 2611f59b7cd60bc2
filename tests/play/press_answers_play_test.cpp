/*
 * Plays the real client window against a fixture server and checks that a press still does its
 * work when it causes the pressed widget to be drawn again or a dialog to open. A test makes its
 * own PlayThrough, gives it game data or routes where it needs them, and only then calls enter().
 * From there it taps widgets found by object name or caption and polls with run_until, because
 * pages, replies and redraws arrive some time after the press. Results are read from the widgets,
 * from the intents and requests recorded on the way to the server, and from the stored settings.
 * The free functions at the top build the JSON and walk to a page or dialog, handing failure back
 * to the calling test.
 */
#include "bootstrap/game_app.h"
#include "client/state/game_settings.h"
#include "core/json_helpers.h"
#include "features/leaderboards/leaderboard_panel.h"
#include "features/leaderboards/leaderboard_row.h"
#include "features/social/public_profile.h"
#include "main_game/main_game_screen.h"
#include "support/fixture_server.h"
#include "support/game_server_fixture.h"
#include "support/play_through.h"
#include "support/player_fixture.h"
#include "support/render_check.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/pages/game_menu_page.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/text/elided_label.h"
#include "world/atlas/atlas_canvas.h"
#include "world/atlas/atlas_plaque.h"
#include "world/atlas/map_atlas_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrlQuery>
#include <QWheelEvent>
#include <QtTest>

namespace {

// Only the four arguments differ between titles; quality, description, empty modifiers and source
// are filler shared by both.
QJsonObject title(const QString& id, const QString& name, bool owned, bool equipped)
{
    return {{"id", id},
            {"name", name},
            {"quality", 3},
            {"description", "行走江湖的名号。"},
            {"modifiers", QJsonArray()},
            {"owned", owned},
            {"equipped", equipped},
            {"source", "achievement"}};
}

// Two titles held, the second worn.
QJsonObject titles_section()
{
    // Starts from the fixture's own achievements and replaces two keys, so the rest of the section
    // stays as the fixture has it.
    QJsonObject achievements = PlayerFixture::game().value("achievements").toObject();
    achievements.insert("titles",
                        QJsonArray{title("t_bright", "明心", true, false), title("t_worn", "问道", true, true)});
    // The worn title is stated twice, by this id and by the equipped flag of t_worn above; the two
    // must be changed together.
    achievements.insert("equipped_title", "t_worn");
    return achievements;
}

// The leaderboard endpoint: a page of the asked category with three rows.
QJsonObject leaderboard_page(const QString& category)
{
    // Rank 1 gives id c1, name 道友1 and value 1000, rank 3 gives c3 and 3000. a_leaderboard_row
    // looks its rows up by these ids.
    QJsonArray rows;
    for (int rank = 1; rank <= 3; ++rank) {
        rows.append(QJsonObject{{"id", QStringLiteral("c%1").arg(rank)},
                                {"rank", rank},
                                {"name", QStringLiteral("道友%1").arg(rank)},
                                {"realm", "筑基"},
                                {"value", 1000 * rank}});
    }
    // The tests press tabs by their captions, so 银两榜 and 灵石榜 here must match the texts used in
    // a_leaderboard_tab.
    const QJsonArray categories{
        QJsonObject{{"id", "power"}, {"name", "战力榜"}, {"rule", "按战力排名"}, {"unit", "战力"}},
        QJsonObject{{"id", "silver"}, {"name", "银两榜"}, {"rule", "按银两排名"}, {"unit", "银两"}},
        QJsonObject{{"id", "spirit"}, {"name", "灵石榜"}, {"rule", "按灵石排名"}, {"unit", "灵石"}}};
    // The asked category is echoed back, while the rows are the same for every category. The total
    // of 3 agrees with the loop above and fits on the single page.
    return {{"category", category}, {"categories", categories}, {"page", 0}, {"pages", 1}, {"total", 3},
            {"rows", rows}};
}

// Must run before the board is opened, as the panel's request needs the route in place. The
// character's id is part of the path, so it is taken from this play and not written out.
void serve_leaderboards(PlayThrough& play)
{
    const QString path = QStringLiteral("/api/v1/characters/%1/leaderboards").arg(json::text(play.character, "id"));
    // The reply is built anew for each request from its query, so switching tabs gets an answer
    // for the tab pressed. A request without a category would be answered with an empty one.
    play.server->route("GET", path, [](const QHttpServerRequest& request) {
        const QString category = QUrlQuery(request.url()).queryItemValue("category");
        return QHttpServerResponse(QJsonObject{{"ok", true}, {"data", leaderboard_page(category)}});
    });
}

// The window at the phone size and the design size, pictured and checked, then back.
QStringList pictured_at_both_sizes(PlayThrough& play, const QString& name)
{
    // Faults of both sizes are gathered and returned instead of asserted here: QVERIFY leaves only
    // the function it stands in, so the test itself has to make the check.
    QStringList faults;
    GameMainWindow* window = PlayThrough::window();
    for (const QSize size : {QSize(720, 1280), QSize(450, 800)}) {
        window->resize(size);
        play.step(6);
        // The size goes into the file name, so the two pictures do not overwrite each other:
        // titles_after_presses gives titles_after_presses_720x1280.png and
        // titles_after_presses_450x800.png.
        faults += render_check::save_and_check(
            window, QStringLiteral("%1_%2x%3.png").arg(name).arg(size.width()).arg(size.height()));
    }
    // The size is put back before returning, because callers may go on pressing things in the same
    // window.
    window->resize(PlayThrough::WINDOW);
    play.step(6);
    return faults;
}

// Returns null when the tab cannot be tapped or the page does not show in time, so callers have to
// test the result. The single = in the lambda is meant: it keeps the page found, and a non-null
// pointer ends the wait.
GameMenuPage* open_character_page(PlayThrough& play)
{
    GameMenuPage* character = nullptr;
    if (!play.tap(PlayThrough::find("CharacterTab")) ||
        !play.run_until([&] { return character = PlayThrough::shown_page("character"); })) {
        return nullptr;
    }
    return character;
}

// The leaderboards page by the character page's button, and its panel.
leaderboard_panel* open_leaderboards(PlayThrough& play)
{
    GameMenuPage* character = open_character_page(play);
    GameMenuPage* page = nullptr;
    // The order matters: the null test comes first, since the button is looked up inside the
    // character page.
    if (!character || !play.tap(character->findChild<QWidget*>("LeaderboardsButton")) ||
        !play.run_until([&] { return page = PlayThrough::shown_page("leaderboards"); })) {
        return nullptr;
    }
    // The panel is found by its type. It is null if the page holds none, which the tests check
    // before they use it.
    return page->findChild<leaderboard_panel*>();
}

// Looks the button up afresh on every call, because a press redraws the part of the dialog it sits
// in and a pointer kept from before could outlive its button. Gives null while no dialog or no
// such button is there, so the waits test it before reading its text.
QAbstractButton* title_action()
{
    QWidget* content = PlayThrough::dialog_content();
    return content ? content->findChild<QAbstractButton*>("TitleAction") : nullptr;
}

// The settings dialog by the screen's own buttons: the HUD's 设置 in portrait, 更多 and then
// 设置 in landscape.
bool open_settings(PlayThrough& play, bool landscape)
{
    if (!landscape) {
        return play.tap(PlayThrough::find("SettingsButton")) && play.wait_for_dialog("设置");
    }
    // Each step needs the one before it, and the && chain stops at the first that fails. The wait
    // between the two taps gives the opened menu time to show its settings button.
    return play.enter_landscape() && play.tap(PlayThrough::find("MenuButton_more")) &&
           play.run_until([] { return PlayThrough::find("MenuButton_settings")->isVisible(); }) &&
           play.tap(PlayThrough::find("MenuButton_settings")) && play.wait_for_dialog("设置");
}

}  // namespace

// Presses that rebuild what they were pressed on, delivered as the window system delivers them:
// through the platform window and the scaled holder's proxy, in the real client.
class PressAnswersPlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Wearing a title and taking it off again: the title page redraws its preview, the button
    // pressed among it, and the client lives on to send both.
    void wearing_and_taking_off_a_title()
    {
        PlayThrough play;
        // Set before enter(), so the client comes in with both titles already held.
        play.set_game({{"achievements", titles_section()}});
        QVERIFY(play.enter());
        GameMenuPage* character = open_character_page(play);
        QVERIFY(character);
        QVERIFY(play.tap(character->findChild<QWidget*>("TitlesButton")));
        QVERIFY(play.wait_for_dialog("称号"));
        // The dialog opens on a title that can be put on. That it is t_bright, and not the worn
        // one, is shown by the id sent below.
        QVERIFY(play.run_until([] { return title_action() && title_action()->text() == "佩戴称号"; }));
        QVERIFY(play.tap(title_action()));
        QVERIFY(play.run_until([&] { return !play.intents("title_equip").isEmpty(); }));
        QCOMPARE(json::text(play.intents("title_equip").constFirst(), "id"), QStringLiteral("t_bright"));
        // The button must be back and enabled before going on; this is the redraw that the press
        // set off.
        QVERIFY(play.run_until([] { return title_action() && title_action()->isEnabled(); }));
        // The worn one, chosen from the list, takes off.
        QAbstractButton* worn = nullptr;
        // Rows are told apart by caption. The full text is read because an elided label may show a
        // shortened one, and only its beginning is compared, so that anything after the name does
        // not matter. Hidden rows are passed over.
        for (QAbstractButton* row : PlayThrough::dialog_content()->findChildren<QAbstractButton*>("TitleButton")) {
            const auto* caption = row->findChild<elided_label*>("TitleCaption");
            if (row->isVisible() && caption && caption->full_text().startsWith(QStringLiteral("问道"))) {
                worn = row;
            }
        }
        QVERIFY(worn);
        QVERIFY(play.tap(worn));
        // The caption changes with the chosen title, so this wait also proves that the tap on the
        // row was taken. t_worn still counts as worn here, as titles_section() states, although an
        // equip of t_bright has been sent.
        QVERIFY(play.run_until([] { return title_action() && title_action()->text() == "卸下称号"; }));
        QVERIFY(play.tap(title_action()));
        QVERIFY(play.run_until([&] { return !play.intents("title_unequip").isEmpty(); }));
        QCOMPARE(json::text(play.intents("title_unequip").constFirst(), "id"), QStringLiteral("t_worn"));
        const QStringList faults = pictured_at_both_sizes(play, "titles_after_presses");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        // Closing the dialog is one more press, made after both redraws and both resizes.
        QVERIFY(play.close_dialog());
    }

    // The wealth group's second tab: the tab row is drawn again around the pressed tab.
    void a_leaderboard_tab()
    {
        PlayThrough play;
        serve_leaderboards(play);
        QVERIFY(play.enter());
        leaderboard_panel* panel = open_leaderboards(play);
        QVERIFY(panel);
        // Rows on show mean the first board has arrived, so the group press below does not race
        // with it.
        QVERIFY(play.run_until([&] { return !panel->findChildren<QWidget*>("LeaderboardRow").isEmpty(); }));
        QVERIFY(play.tap(PlayThrough::button("财富", panel)));
        // The tabs as the reply of the wealth board drew them.
        QVERIFY(play.run_until([&] { return panel->category == "silver" && !panel->_busy; }));
        // The tab is searched for by caption at the moment of each press. Pointers from an earlier
        // lookup may belong to a tab row that has since been replaced.
        QVERIFY(play.tap(PlayThrough::button("灵石榜", panel)));
        // Both conditions are needed: the category alone would not tell that the request is over,
        // and the checks below read tabs drawn by the reply.
        QVERIFY(play.run_until([&] { return panel->category == "spirit" && !panel->_busy; }));
        QVERIFY(PlayThrough::button("灵石榜", panel)->isChecked());
        QVERIFY(!PlayThrough::button("银两榜", panel)->isChecked());
        // Going back presses a tab that was itself made by the redraw after the last press, so the
        // rebuilt tabs are shown to work too.
        QVERIFY(play.tap(PlayThrough::button("银两榜", panel)));
        QVERIFY(play.run_until([&] { return panel->category == "silver" && !panel->_busy; }));
        QVERIFY(PlayThrough::button("银两榜", panel)->isChecked());
        const QStringList faults = pictured_at_both_sizes(play, "leaderboards_wealth_tabs");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // The world map's painted world: the home region's plaque turns the map back to the region,
    // whose plaques are made anew around the one pressed.
    void the_world_maps_home_region()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.tap(PlayThrough::find("MapButton")));
        map_atlas_panel* atlas = nullptr;
        // The && chain covers an atlas that is not there yet, one still hidden and one without a
        // canvas. The later lines use canvas() without testing it, so they rely on this wait.
        QVERIFY(play.run_until([&] {
            atlas = PlayThrough::find<map_atlas_panel>("MapAtlas");
            return atlas && atlas->isVisible() && atlas->canvas();
        }));
        play.step(10);
        QVERIFY(play.tap(atlas->findChild<QWidget*>("WorldToggle")));
        QVERIFY(play.run_until([&] { return atlas->canvas()->world_mode(); }));
        play.step(4);
        // The plaque exists for pressing only once the canvas is in world mode, hence the wait
        // before it. The press then leaves that mode, which remakes the plaques.
        QVERIFY(play.tap(atlas->canvas()->plaque(atlas_canvas::HOME_REGION)));
        QVERIFY(play.run_until([&] { return !atlas->canvas()->world_mode(); }));
        QVERIFY(atlas->findChild<QWidget*>("WorldToggle")->isVisible());
    }

    // The combat settings, edited, scroll to their save button, which shows whole and sends the
    // automation record; in portrait, in a desktop window and in landscape.
    void the_combat_settings_are_saved_data()
    {
        // The column names and types must match the QFETCH lines of the test. The landscape row
        // begins at the usual window size too, as open_settings() makes the turn.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("portrait") << QSize(PlayThrough::WINDOW) << false;
        QTest::newRow("576x1024") << QSize(576, 1024) << false;
        QTest::newRow("landscape") << QSize(PlayThrough::WINDOW) << true;
    }
    void the_combat_settings_are_saved()
    {
        QFETCH(QSize, window);
        QFETCH(bool, landscape);
        PlayThrough play;
        // Resized before enter(), so the client is laid out at the tested size from the start.
        PlayThrough::window()->resize(window);
        QVERIFY(play.enter());
        QVERIFY(open_settings(play, landscape));
        QVERIFY(play.tap(PlayThrough::find("SettingsTab2")));
        QAbstractButton* save = nullptr;
        // Waits for enabled as well as visible, since the button is pressed at the end. The
        // pointer found here is used again after the edit and the scrolling.
        QVERIFY(play.run_until([&] {
            save = PlayThrough::find<QAbstractButton>("AutomationSave");
            return save && save->isVisible() && save->isEnabled();
        }));
        // An edit: the status line grows by its unsaved-changes line.
        QVERIFY(play.tap(PlayThrough::find("Automation_attack_players")));
        // The longer status line changes the height of the page, so it gets time to settle before
        // the scroll range is read.
        play.step(4);
        auto* pages = PlayThrough::find<QScrollArea>("SettingsPages");
        // The wheel, turned over the page until it goes no further, as a desktop player scrolls.
        QWidget* view = PlayThrough::window()->view_host()->viewport();
        // sendEvent() does no hit testing, so the position must already be in the coordinates of
        // the receiving widget. The point over the settings page is taken in the window and mapped
        // into the view's viewport, from where the scene hands the wheel on to the widget under
        // it.
        const QPointF over = view->mapFrom(PlayThrough::window(), PlayThrough::window_point(pages->viewport()));
        // Stops after a turn that moves nothing. With last at -1 the first turn always runs; if
        // the bar then goes 0, 120, 200, 200, the third turn leaves last and value both at 200 and
        // the loop ends. The limit of 80 keeps a bar that never settles from hanging the test.
        for (int turn = 0, last = -1; turn < 80 && pages->verticalScrollBar()->value() != last; ++turn) {
            last = pages->verticalScrollBar()->value();
            for (int notch = 0; notch < 3; ++notch) {
                // An angle delta of -120 is one notch downwards on a common mouse wheel, so a turn
                // sends three of them.
                QWheelEvent wheel(over, view->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(view, &wheel);
            }
            play.step(2);
        }
        // The loop also ends when the wheel gets stuck halfway, for instance on a control that
        // swallows it, or when the turns run out. Only this compare proves that the end was
        // reached.
        QCOMPARE(pages->verticalScrollBar()->value(), pages->verticalScrollBar()->maximum());
        // The button's rectangle in viewport coordinates must lie wholly inside. In a viewport 600
        // high, a button 40 high at top 580 ends at 619 and fails, though half of it can be seen.
        const QRect in_view(save->mapTo(pages->viewport(), QPoint(0, 0)), save->size());
        QVERIFY2(pages->viewport()->rect().contains(in_view), qPrintable(QString("save at %1..%2 of %3")
                                                                             .arg(in_view.top())
                                                                             .arg(in_view.bottom())
                                                                             .arg(pages->viewport()->height())));
        const QStringList faults = render_check::save_and_check(
            PlayThrough::window(), QStringLiteral("settings_combat_end_%1.png").arg(QTest::currentDataTag()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        QVERIFY(play.tap(save));
        QVERIFY(play.run_until([&] { return !play.intents("automation").isEmpty(); }));
        // The wheel set nothing on its way past the lists and sliders: only the edit is sent.
        const QJsonObject sent = play.intents("automation").constLast().value("automation").toObject();
        // The first value is the edit, the others are what the settings held before the scrolling.
        // A missing key would read as false, 0 or an empty string and so fail its compare.
        QCOMPARE(sent.value("attack_players").toBool(), true);
        QCOMPARE(sent.value("radius").toInt(), 700);
        QCOMPARE(sent.value("priority").toString(), QStringLiteral("nearest"));
        QCOMPARE(sent.value("potion_hp_below").toInt(), 50);
        QCOMPARE(sent.value("potion_mp_below").toInt(), 30);
    }

    // A chat colour button opens the colour picker inside the game's window, its buttons in
    // Chinese and its captions on the panel's dark ground; the colour picked there is stored.
    void the_chat_colour_picker_reads_and_stores_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("portrait") << false;
        QTest::newRow("landscape") << true;
    }
    void the_chat_colour_picker_reads_and_stores()
    {
        QFETCH(bool, landscape);
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(open_settings(play, landscape));
        QVERIFY(play.tap(PlayThrough::find("SettingsTab4")));
        play.step(2);
        QVERIFY(play.tap(PlayThrough::find("Setting_chat_world_color")));
        QColorDialog* picker = nullptr;
        // Searched among the top-level widgets because a dialog shown inside a graphics scene is
        // still a window of its own to Qt. The pointer is set anew for each window, so it ends on
        // a visible picker or on null.
        QVERIFY(play.run_until([&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                picker = window->isVisible() ? qobject_cast<QColorDialog*>(window) : nullptr;
                if (picker) return true;
            }
            return false;
        }));
        // A widget has a proxy only when it is embedded in a graphics scene, which tells the
        // picker inside the game from one opened as a separate desktop window.
        QVERIFY2(picker->graphicsProxyWidget(), "the picker opened outside the game's window");
        play.step(2);
        QStringList captions;
        for (const QAbstractButton* button : picker->findChildren<QAbstractButton*>()) {
            captions << button->text();
        }
        QVERIFY2(captions.contains(QStringLiteral("取消")) && !captions.contains(QStringLiteral("Cancel")),
                 qPrintable(captions.join(", ")));
        // Its ground, beside the first caption, is as dark as the panel's: its texts are light.
        const QImage drawn = picker->grab().toImage();
        // The pixel lies 4 from the left edge at half height, in the margin. Lightness runs from 0
        // to 255, so below 80 is a dark ground; on failure the message names the colour found.
        QVERIFY2(QColor(drawn.pixel(4, drawn.height() / 2)).lightness() < 80,
                 qPrintable(QColor(drawn.pixel(4, drawn.height() / 2)).name()));
        const QStringList faults = render_check::save_and_check(
            PlayThrough::window(), QStringLiteral("settings_colour_picker_%1.png").arg(QTest::currentDataTag()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        // The colour is set directly, so no swatch has to be hit; the press on 确定 is what should
        // store it. The three parts 12, 3a and bc read back as #123abc.
        picker->setCurrentColor(QColor(0x12, 0x3a, 0xbc));
        QVERIFY(play.tap(PlayThrough::button(QStringLiteral("确定"), picker)));
        QVERIFY(play.run_until([&] { return !picker->isVisible(); }));
        // Read from the client's settings and not from the picker, so a colour that was chosen but
        // not stored fails.
        QCOMPARE(GameApp::settings()->values().value("chat_world_color").toString(), QStringLiteral("#123abc"));
    }

    // The activity categories: the limited-time one, with nothing running, says so.
    void the_limited_time_category()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.tap(PlayThrough::find("ActivitiesTab")));
        GameMenuPage* page = nullptr;
        QVERIFY(play.run_until([&] { return page = PlayThrough::shown_page("activities"); }));
        QVERIFY(play.tap(PlayThrough::button("活动", page)));
        // The category buttons appear after the press on 活动, so the next one is waited for before
        // it is tapped.
        QVERIFY(play.run_until([&] { return PlayThrough::button("限时", page) != nullptr; }));
        QVERIFY(play.tap(PlayThrough::button("限时", page)));
        QVERIFY(play.run_until(
            [&] {
                // The list is searched again at each poll, as choosing a category may replace its
                // labels. Only a visible label with exactly this text counts.
                for (const QLabel* line : page->findChild<QWidget*>("ActivityList")->findChildren<QLabel*>()) {
                    if (line->isVisible() && line->text() == QStringLiteral("暂无活动，敬请期待")) {
                        return true;
                    }
                }
                return false;
            },
            1000));
        QVERIFY(PlayThrough::button("限时", page)->isChecked());
        const QStringList faults = render_check::save_and_check(PlayThrough::window(), "activities_limited_time.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // A row of the board: another player's opens the profile and asks the server for it; the
    // own row and a computer-held one say why nothing opens.
    void a_leaderboard_row()
    {
        PlayThrough play;
        const QString own = json::text(play.character, "id");
        const QString path = QStringLiteral("/api/v1/characters/%1/leaderboards").arg(own);
        QJsonObject board = leaderboard_page("power");
        // Qt's JSON arrays and objects hand out copies, so each changed row has to be put back
        // with replace() and the array inserted into the board again.
        QJsonArray rows = board.value("rows").toArray();
        // Row 2, with id c3, becomes the computer-held one and row 1 takes the player's own id,
        // which leaves c1 as the other player.
        QJsonObject bot = rows.at(2).toObject();
        bot.insert("bot", true);
        rows.replace(2, bot);
        QJsonObject mine = rows.at(1).toObject();
        mine.insert("id", own);
        rows.replace(1, mine);
        board.insert("rows", rows);
        // One fixed reply serves whatever category is asked for, as no tab is pressed here.
        play.server->route_json("GET", path, QJsonObject{{"ok", true}, {"data", board}});
        QVERIFY(play.enter());
        leaderboard_panel* panel = open_leaderboards(play);
        QVERIFY(panel);
        QVERIFY(play.run_until([&] { return panel->findChildren<leaderboard_row*>().size() == 3; }));
        // The rows are collected once and reused for three presses, which holds only while the
        // panel does not redraw them in between.
        const QList<leaderboard_row*> made = panel->findChildren<leaderboard_row*>();
        // Finds a row by the id in its data, so the order in which the children are listed does
        // not matter. The cast gives both returns the same type, which a lambda without a stated
        // return type needs.
        const auto row_of = [&](const QString& id) {
            for (leaderboard_row* row : made) {
                if (json::to_text(row->row().value("id")) == id) {
                    return row;
                }
            }
            return static_cast<leaderboard_row*>(nullptr);
        };
        QVERIFY(play.tap(row_of(own)));
        QVERIFY(play.run_until([&] { return play.toasts().contains(QStringLiteral("这是你自己的排名")); }, 2000));
        QVERIFY(play.tap(row_of("c3")));
        QVERIFY(
            play.run_until([&] { return play.toasts().contains(QStringLiteral("人机守擂者，没有玩家资料")); }, 2000));
        // Has to stand before the press on c1, which does open a dialog; here it shows that the
        // two earlier presses gave a toast and nothing more.
        QVERIFY(!PlayThrough::dialog_shown());
        QVERIFY(play.tap(row_of("c1")));
        QVERIFY(play.wait_for_dialog(QString::fromUtf8(public_profile::TITLE)));
        // The dialog alone could show without fresh data, so the request is looked for as well.
        // Its path names the asking character first and the one looked at last.
        QVERIFY(play.run_until([&] {
            return !play.server->requests_to(QStringLiteral("/api/v1/characters/%1/profile/c1").arg(own)).isEmpty();
        }));
    }
};

// Supplies main() with a QApplication and runs the private slots as tests, the _data ones only to
// fill tables. The class with Q_OBJECT is declared in a .cpp, so moc's file has to be included
// after it.
QTEST_MAIN(PressAnswersPlayTest)
#include "press_answers_play_test.moc"
