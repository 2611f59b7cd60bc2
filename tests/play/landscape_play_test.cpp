#include "bootstrap/game_app.h"
#include "client/state/game_settings.h"
#include "features/cultivation/alchemy_page.h"
#include "features/sect/sect_page.h"
#include "hud/circular_minimap.h"
#include "hud/combat/combat_unit_frame.h"
#include "hud/exploration/exploration_sheet.h"
#include "hud/exploration/game_exploration_controls.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/hud/exploration_side_sheet.h"
#include "main_game/hud/landscape_exploration_hud.h"
#include "main_game/main_game_navigation.h"
#include "main_game/main_game_screen.h"
#include "support/fixture_sect.h"
#include "support/play_through.h"
#include "support/player_fixture.h"
#include "support/render_check.h"
#include "ui/screens/fullscreen_page_host.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/landscape_page_host.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/text/chat_text_view.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

namespace {

exploration_sheet* sheet()
{
    return static_cast<exploration_side_sheet*>(PlayThrough::screen()->side_sheet())->sheet();
}

bool sheet_open(const QString& kind)
{
    return PlayThrough::screen()->side_sheet()->isVisible() && sheet()->kind() == kind;
}

GameExplorationControls* hud()
{
    return static_cast<landscape_exploration_hud*>(PlayThrough::screen()->landscape_hud())->controls();
}

fullscreen_page_host* host()
{
    return PlayThrough::screen()->navigation()->fullscreen();
}

bool host_shows(const QString& page_id)
{
    return host() && host()->isVisible() && host()->page_id() == page_id && host()->page()->isVisible();
}

// The host draws the title bar and the close button: the page draws no header of its own.
bool headerless()
{
    return !host()->page()->findChild<QWidget*>("BackButton");
}

// The chat sheet opened from the HUD's chat strip, settled and ready for typing.
bool open_chat(PlayThrough& play)
{
    const bool open =
        play.tap(hud()->findChild<QWidget*>("ChatStripHit")) && play.run_until([] { return sheet_open("chat"); });
    play.step(20);
    return open;
}

bool world_shown()
{
    main_game_screen* screen = PlayThrough::screen();
    return screen->active_page() == "world" && PlayThrough::find("BattleAspect")->isVisible() &&
           !PlayThrough::find("PageHost")->isVisible();
}

}  // namespace

// The landscape mode of the real client, entered and left by its own buttons inside the
// application's window, with the side sheet, the full-screen page host and the HUD's parts.
class LandscapePlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "横屏" takes the window to the landscape canvas with the HUD over the world; "竖屏" brings
    // back exactly the portrait layout.
    void enters_and_leaves_landscape_by_its_buttons()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(qAbs(PlayThrough::window()->view_scale() - 0.6) < 0.01);
        // The world redraws beneath the window's holder every frame: the holder copies a kept
        // picture of the screen over it, in both modes.
        QVERIFY(PlayThrough::window()->view_host()->keeps_picture());
        QVERIFY(play.enter_landscape());
        QCOMPARE(PlayThrough::window()->design_canvas(), QSize(1600, 900));
        play.step(10);
        QVERIFY(PlayThrough::window()->view_host()->keeps_picture());
        QStringList faults = render_check::save_and_check(PlayThrough::window(), "play_landscape_world.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        QVERIFY(PlayThrough::screen()->landscape_hud()->isVisible());
        QVERIFY(!PlayThrough::find("GamePanels")->isVisible());
        QVERIFY(!PlayThrough::find("FullscreenButton")->isVisible());
        QVERIFY(play.leave_landscape());
        QVERIFY(PlayThrough::find("GamePanels")->isVisible());
        QVERIFY(PlayThrough::find("FullscreenButton")->isVisible());
        QVERIFY(!PlayThrough::screen()->landscape_hud()->isVisible());
        QVERIFY(qAbs(PlayThrough::window()->view_scale() - 0.6) < 0.01);
    }

    // The application closes while landscape mode is on: the screen puts the window back as it
    // goes, with the window still whole.
    void the_client_closes_in_landscape()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
    }

    // A new HUD scale applies to the landscape canvas at once.
    void a_hud_scale_change_refits_the_canvas()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        GameApp::settings()->set_value("hud_scale", 110);
        QVERIFY(play.run_until([] { return PlayThrough::window()->design_canvas() == QSize(1455, 818); }));
        GameApp::settings()->set_value("hud_scale", 100);
        QVERIFY(play.run_until([] { return PlayThrough::window()->design_canvas() == QSize(1600, 900); }));
    }

    // The own avatar opens the character page in the side sheet over the world; the portrait
    // character page stays unmade, and after the sheet and landscape mode close the world shows.
    void the_avatar_opens_the_character_sheet()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        QVERIFY(play.tap(hud()->findChild<QWidget*>("Avatar")));
        QVERIFY(play.run_until([] { return sheet_open("page"); }));
        QCOMPARE(sheet()->heading()->text(), QString("角色"));
        QVERIFY(!PlayThrough::screen()->menu_page("character"));
        QVERIFY(world_shown());
        QVERIFY(play.tap(sheet()->close_button()));
        QVERIFY(play.run_until([] { return !PlayThrough::screen()->side_sheet()->isVisible(); }));
        QVERIFY(play.leave_landscape());
        QVERIFY(world_shown());
        QVERIFY(!PlayThrough::screen()->menu_page("character"));
    }

    // The growth row of the character sheet shows every caption whole, a two-figure count after
    // 成就 included, with its buttons side by side and clear of each other, in the equipment
    // section and in the wider skills section.
    void the_character_sheet_shows_its_growth_captions_whole()
    {
        PlayThrough play;
        QJsonObject achievements = PlayerFixture::game().value("achievements").toObject();
        achievements.insert("claimable", 12);
        play.set_game({{"achievements", achievements}});
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        QVERIFY(play.tap(hud()->findChild<QWidget*>("Avatar")));
        QVERIFY(play.run_until([] { return sheet_open("page"); }));
        QPointer<QWidget> character = static_cast<landscape_page_host*>(sheet()->content())->page();
        QVERIFY(character);
        QVERIFY(play.run_until([&] { return character->findChild<QWidget*>("SectButton") != nullptr; }));
        for (const QString tab : {"EquipmentTab", "SkillsTab"}) {
            QVERIFY(play.tap(character->findChild<QWidget*>(tab)));
            play.step(10);
            const QStringList faults =
                render_check::save_and_check(PlayThrough::window(), "play_landscape_character_" + tab + ".png");
            QVERIFY2(faults.isEmpty(), qPrintable(tab + ": " + faults.join("\n")));
            const auto* achievements_caption =
                character->findChild<QWidget*>("AchievementsButton")->findChild<QLabel*>("Caption");
            QCOMPARE(achievements_caption->text(), QString("成就 · 12"));
            QRect last;
            for (const char* name : {"RealmButton", "AchievementsButton", "TitlesButton", "LeaderboardsButton",
                                     "SectButton", "MoreButton"}) {
                const auto* button = character->findChild<QWidget*>(name);
                const QRect placed(button->mapTo(character, QPoint()), button->size());
                QVERIFY2(last.isNull() || placed.left() > last.right(), qPrintable(tab + ": " + name));
                last = placed;
            }
        }
    }

    // The chat sheet shows its lines as the chat settings say, like the portrait chat does.
    void the_chat_sheet_follows_the_chat_settings()
    {
        PlayThrough play;
        GameApp::settings()->set_value("chat_world_color", "#a1b2c3");
        QVERIFY(play.enter());
        play.world->push_social({{"chat", QJsonObject{{"channel", "world"},
                                                      {"name", "路人"},
                                                      {"message", "青云镇见"},
                                                      {"sender_id", "chr-77"},
                                                      {"id", "chat-77"}}}});
        QVERIFY(play.enter_landscape());
        QVERIFY(open_chat(play));
        QVERIFY(play.run_until([] { return sheet()->history()->lines().join("\n").contains("青云镇见"); }));
        const QString line = sheet()->history()->lines().join("\n");
        QVERIFY2(line.contains("#a1b2c3"), qPrintable(line));
    }

    // The cancel key while typing: the field gives up the focus first, then the sheet closes by
    // its own routine, which keeps the typed text for the next opening.
    void the_cancel_key_keeps_typed_chat()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        QVERIFY(open_chat(play));
        play.type(sheet()->input(), "稍后组队");
        QCOMPARE(sheet()->input()->text(), QString("稍后组队"));
        play.key(Qt::Key_Escape);
        QVERIFY(sheet_open("chat"));
        play.key(Qt::Key_Escape);
        QVERIFY(play.run_until([] { return !PlayThrough::screen()->side_sheet()->isVisible(); }));
        QVERIFY(PlayThrough::screen()->landscape());
        QVERIFY(open_chat(play));
        QCOMPARE(sheet()->input()->text(), QString("稍后组队"));
    }

    // A trial starting clears the screen for itself, the chat sheet included, by the sheet's own
    // routine: what was typed is there when the chat opens again.
    void a_trial_closes_the_chat_sheet_and_keeps_the_typed_text()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        QVERIFY(open_chat(play));
        play.type(sheet()->input(), "渡劫之后再聊");
        play.world->push({{"trial", QJsonObject{{"mode", "foundation"}, {"wave", 1}, {"waves", 3}}}});
        QVERIFY(play.run_until([] { return !PlayThrough::screen()->side_sheet()->isVisible(); }));
        QVERIFY(play.run_until([] { return PlayThrough::find("TrialBar")->isVisible(); }));
        play.world->push({{"trial", QJsonObject()}});
        QVERIFY(play.run_until([] { return !PlayThrough::find("TrialBar")->isVisible(); }));
        QVERIFY(open_chat(play));
        QCOMPARE(sheet()->input()->text(), QString("渡劫之后再聊"));
    }

    // From the character page in the side sheet to the realm in the full-screen host, on to
    // alchemy and back by the host's close button: neither page draws a header of its own.
    void the_sheet_leads_to_the_full_screen_cultivation_pages()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        QVERIFY(play.tap(hud()->findChild<QWidget*>("MenuButton_more")));
        QVERIFY(play.run_until([] { return hud()->findChild<QWidget*>("MenuButton_character")->isVisible(); }));
        QVERIFY(play.tap(hud()->findChild<QWidget*>("MenuButton_character")));
        QVERIFY(play.run_until([] { return sheet_open("page"); }));
        // The page lives inside the sheet's scaled holder.
        QPointer<QWidget> character = static_cast<landscape_page_host*>(sheet()->content())->page();
        QVERIFY(character);
        QAbstractButton* realm_button = nullptr;
        QVERIFY(play.run_until([&] {
            realm_button = character->findChild<QAbstractButton*>("RealmButton");
            return realm_button && realm_button->isVisible();
        }));
        QVERIFY(play.tap(realm_button));
        QVERIFY(play.run_until([] { return host_shows("realm"); }));
        QVERIFY(headerless());
        QCOMPARE(host()->title_text(), QString("境界修炼"));
        QVERIFY(!PlayThrough::screen()->side_sheet()->isVisible());
        QVERIFY(character.isNull());
        QVERIFY(play.tap(host()->page()->findChild<QAbstractButton*>("AlchemyButton")));
        QVERIFY(play.run_until([] { return host_shows("alchemy"); }));
        QVERIFY(headerless());
        QCOMPARE(host()->title_text(), QString("炼丹"));
        play.step(10);
        const QStringList faults = render_check::save_and_check(PlayThrough::window(), "play_landscape_alchemy.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        QVERIFY(play.tap(host()->findChild<QAbstractButton*>("CloseButton")));
        QVERIFY(play.run_until([] { return host_shows("realm"); }));
        QVERIFY(play.tap(host()->findChild<QAbstractButton*>("CloseButton")));
        QVERIFY(play.run_until([] { return !host(); }));
        QVERIFY(PlayThrough::screen()->landscape());
        QVERIFY(world_shown());
    }

    // A brew that starts in landscape brings the alchemy page in the full-screen host; its close
    // button asks before abandoning the run and keeps the host.
    void a_brew_in_landscape_asks_before_the_host_closes()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        const QJsonObject run{
            {"recipe", "recipe-hp"}, {"started", 4}, {"ends", 600}, {"name", "回春丹"}, {"progress", 30}};
        play.world->push({{"alchemy", run}});
        QVERIFY(play.run_until([] { return host_shows("alchemy"); }));
        auto* page = qobject_cast<alchemy_page*>(host()->page());
        QVERIFY(play.run_until([&] { return page->brewing(); }));
        QVERIFY(play.tap(host()->findChild<QAbstractButton*>("CloseButton")));
        QVERIFY(play.wait_for_dialog("放弃炼丹"));
        QVERIFY(host_shows("alchemy"));
        QVERIFY(play.close_dialog());
        QVERIFY(host_shows("alchemy"));
    }

    // The garden keeper in landscape: the sect page in the full-screen host, on its base tab,
    // with the garden collected; the host's close button leads back to the world.
    void the_garden_keeper_in_landscape()
    {
        PlayThrough::Options options;
        options.npcs = {{"sect_lingyao", "灵药童子", PlayThrough::SPAWN + QPointF(100, 0)}};
        PlayThrough play(options);
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        QVERIFY(play.talk_to("灵药童子"));
        QVERIFY(play.tap(PlayThrough::button("采摘灵药", PlayThrough::dialog_content())));
        QVERIFY(play.run_until([] { return host_shows("sect"); }));
        QVERIFY(headerless());
        QCOMPARE(host()->title_text(), QString("宗门"));
        auto* sect = qobject_cast<sect_page*>(host()->page());
        QVERIFY(play.run_until([&] { return play.sect->actions().size() == 1; }));
        QCOMPARE(play.sect->actions().first().value("kind").toString(), QString("garden_collect"));
        QVERIFY(play.run_until([&] { return sect->tab() == sect_page::TAB_BASE; }));
        QVERIFY(sect->tab_section(sect_page::TAB_BASE)->isVisible());
        QVERIFY(play.tap(host()->findChild<QAbstractButton*>("CloseButton")));
        QVERIFY(play.run_until([] { return !host(); }));
        QVERIFY(world_shown());
    }

    // A treasure spot on the current map is marked on the landscape minimap.
    void the_treasure_spot_shows_on_the_landscape_minimap()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        play.world->push_social({{"treasure", QJsonObject{{"item", "treasure_map"},
                                                          {"map_id", "town"},
                                                          {"map_name", "青云镇"},
                                                          {"x", 1100},
                                                          {"y", 980},
                                                          {"radius", 60}}}});
        QVERIFY(play.run_until([] { return !hud()->minimap()->treasure_points().isEmpty(); }));
        QCOMPARE(hud()->minimap()->treasure_points(), (QList<QPointF>{QPointF(1100, 980)}));
    }

    // The HUD's target switch shows the new target in the target frame at once.
    void a_target_switch_refreshes_the_target_frame()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        combat_unit_frame* target = PlayThrough::screen()->combat_hud()->target_frame();
        QVERIFY(target->entity().is_empty());
        QVERIFY(play.tap(hud()->findChild<QWidget*>("TargetSwitch")));
        // Nothing comes back from the world for a switch: the frame shows it all the same.
        QVERIFY(play.run_until([&] { return !play.world_commands("target").isEmpty(); }));
        QCOMPARE(target->entity().id(), QString("monster:1"));
    }
};

QTEST_MAIN(LandscapePlayTest)
#include "landscape_play_test.moc"
