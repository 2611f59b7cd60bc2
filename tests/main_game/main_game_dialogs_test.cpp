/*
 * Presses the play screen's buttons and checks which dialog opens, what closes it and which page
 * is active afterwards. The dialogs share one host, screen->dialog(), whose custom content tells
 * them apart by type. The last three tests leave the screen from the settings panel: they follow
 * the input gate, the requested screen switch, the account held by the session and the logout
 * requests the fixture server receives. Those tests depend on order, since the account may be
 * dropped only after the switch has been accepted.
 */
#include "main_game/main_game_dialogs.h"
#include "client/game_client_session.h"
#include "client/state/game_player_state.h"
#include "features/mail/mail_panel.h"
#include "features/notices/notice_panel.h"
#include "features/notices/update_notices.h"
#include "features/settings/settings_panel.h"
#include "features/skills/buff_detail_card.h"
#include "features/skills/buff_detail_view.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_scene.h"
#include "main_game/main_game_screen.h"
#include "support/play_screen_harness.h"
#include "ui/art/profession_preview.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/screens/screen_switch.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

constexpr const char* LOGOUT_PATH = "/api/v1/auth/logout";

// Compares the whole caption and returns the first match, or null when there is none. Callers
// check the result before they click.
QPushButton* captioned(QWidget* root, const QString& caption)
{
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->text() == caption) {
            return button;
        }
    }
    return nullptr;
}

// click() runs its handlers before it returns, so the panel can be read at once. The result is
// null when the dialog holds something other than a settings panel.
settings_panel* open_settings(main_game_screen* screen)
{
    screen->findChild<QPushButton*>("SettingsButton")->click();
    return qobject_cast<settings_panel*>(screen->dialog()->custom_content());
}

}  // namespace

// Each test enters a screen of its own through a new harness, so a dialog left open or an account
// signed out does not carry over to the next test.
class MainGameDialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The second row leaves the catalog unfilled, and the caption must then show a dash in place
    // of the server's name.
    void the_settings_dialog_names_account_and_server_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("server");
        QTest::newRow("server listed") << true << "青云一区";
        QTest::newRow("server missing") << false << "—";
    }
    void the_settings_dialog_names_account_and_server()
    {
        QFETCH(bool, listed);
        QFETCH(QString, server);
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        if (listed) {
            GameServerInfo info;
            // The entry carries the id that the session has selected, which is what links the
            // display name to the current server.
            info.server_id = harness.entry.api.session->selected_server_id();
            info.display_name = "青云一区";
            screen->server_catalog.servers = {info};
        }
        // Opened after the catalog is filled, so the panel can find the name when it writes its
        // caption.
        settings_panel* panel = open_settings(screen);
        QVERIFY(panel);
        // The expected text comes from the panel's own helper, so this test fixes the two names
        // that go in and not the wording around them.
        const QString caption = settings_panel::account_caption_for(harness.entry.api.session->account_name(), server);
        bool found = false;
        for (QLabel* label : panel->findChildren<QLabel*>()) {
            found = found || label->text() == caption;
        }
        QVERIFY2(found, qPrintable(caption));
        // A game intent that completes keeps the settings open.
        emit screen->state()->game_completed();
        QVERIFY(screen->dialog()->shown());
    }

    void a_settings_shortcut_closes_the_dialog_and_opens_the_page()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        settings_panel* panel = open_settings(screen);
        QVERIFY(panel);
        // Emits the panel's signal directly instead of pressing one of its buttons. No frame is
        // stepped before the checks, so the dialog has to close and the page has to open within
        // the signal.
        emit panel->navigation_requested("inventory");
        QCOMPARE(screen->active_page(), QString("inventory"));
        QVERIFY(!screen->dialog()->shown());
    }

    // The standard social presenter answers: the settings dialog gives way to the team dialog.
    void the_team_shortcut_opens_the_party_dialog()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        emit open_settings(screen)->navigation_requested("team");
        // The same dialog host is shown again with new content, so being shown proves little by
        // itself. The title tells the team dialog from the settings.
        QVERIFY(screen->dialog()->shown());
        QCOMPARE(screen->dialog()->findChild<QLabel*>("NoticeTitle")->text(), QString("队伍管理"));
        QCOMPARE(screen->active_page(), QString("world"));
    }

    // The mailbox asks for a fresh snapshot and outlives the intents sent from it; another
    // dialog closes when its intent completes.
    void the_mailbox_stays_open_after_intents()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        // The spy has to exist before the click, or the request made on opening would be missed.
        QSignalSpy refresh(screen->state().get(), &GamePlayerState::refresh_requested);
        screen->findChild<QPushButton*>("MailButton")->click();
        QVERIFY(screen->dialog()->shown());
        QVERIFY(qobject_cast<mail_panel*>(screen->dialog()->custom_content()));
        QCOMPARE(refresh.size(), 1);
        emit screen->state()->game_completed();
        QVERIFY(screen->dialog()->shown());
        screen->dialog()->close_notice();
        // A plain notice is the counterpart: the same completion signal that left the mailbox open
        // must close this one.
        screen->dialog()->open_notice("提示", "完成");
        emit screen->state()->game_completed();
        QVERIFY(!screen->dialog()->shown());
    }

    // No opener replaces an open dialog.
    void openers_wait_for_the_open_dialog()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        // A plain notice has no custom content. If one of the four openers below had replaced it,
        // custom_content() would no longer be null.
        screen->dialog()->open_notice("提示", "别处的对话框");
        screen->findChild<QPushButton*>("MailButton")->click();
        screen->findChild<QPushButton*>("SettingsButton")->click();
        screen->findChild<QPushButton*>("UpdateButton")->click();
        screen->dialogs()->show_skill_status();
        QCOMPARE(screen->dialog()->custom_content(), nullptr);
    }

    void the_update_button_opens_the_notices()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        screen->findChild<QPushButton*>("UpdateButton")->click();
        QVERIFY(qobject_cast<notice_panel*>(screen->dialog()->custom_content()));
    }

    void combat_status_before_a_profession_opens_the_chooser()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        // Makes sure that the fixture character has no profession, the condition that leads to the
        // chooser instead of the effects.
        QVERIFY(screen->state()->skills().profession().isEmpty());
        screen->dialogs()->show_skill_status();
        auto* chooser = qobject_cast<profession_preview*>(screen->dialog()->custom_content());
        QVERIFY(chooser);
        // The chooser must start on the first profession of the catalog, so the expected id is
        // read from there and not written out.
        const QJsonObject first = GameSkillLoadout::CATALOG().professions().first().toObject();
        QCOMPARE(chooser->profession.value("id"), first.value("id"));
    }

    void combat_status_with_a_profession_shows_the_effects()
    {
        PlayScreenHarness harness;
        const QJsonArray empty{"", "", "", "", ""};
        main_game_screen* screen =
            harness.enter({{"skills", QJsonObject{{"profession", "sword"}, {"active", empty}, {"passive", empty}}}});
        QCOMPARE(screen->state()->skills().profession(), QString("sword"));
        // The id passed in must arrive as the view's selected effect.
        screen->dialogs()->show_skill_status("burn");
        auto* view = qobject_cast<buff_detail_view*>(screen->dialog()->custom_content());
        QVERIFY(view);
        QCOMPARE(view->selected_id, QString("burn"));
        QCOMPARE(view->source().toObject().value("resource_name").toString(), QString("能量"));
        // Asking for the skills from this view closes the dialog and leads to the character page.
        emit view->skills_requested();
        QVERIFY(!screen->dialog()->shown());
        QCOMPARE(screen->active_page(), QString("character"));
    }

    // A second press while the first switch is under way does nothing, and leaving server
    // selection's way keeps the login.
    void returning_to_server_selection_twice_switches_once()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        QPushButton* back = captioned(open_settings(screen), "返回选服");
        QVERIFY(back);
        back->click();
        // The second click follows with no frame between, so it meets a switch that is still under
        // way.
        back->click();
        QCOMPARE(harness.entry.switches, QStringList{GameClientSession::SERVER_SELECTION_SCENE});
        QVERIFY(screen->input()->leaving());
        QVERIFY(harness.entry.api.session->has_account());
        // A logout sent by mistake could leave in a later frame. Ten frames give it time to reach
        // the server before the absence of requests is checked.
        harness.entry.page.step_frames(10);
        QVERIFY(harness.entry.api.server.requests_to(LOGOUT_PATH).isEmpty());
    }

    void a_refused_switch_keeps_the_login_and_reopens_the_gate()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        // Set after entering and before the click, so it is the switch asked for below that gets
        // refused.
        harness.entry.switch_succeeds = false;
        QPushButton* login = captioned(open_settings(screen), "切换账号");
        QVERIFY(login);
        login->click();
        QCOMPARE(harness.entry.switches, QStringList{GameClientSession::LOGIN_SCENE});
        // After a refusal the player stays on this screen, so a gate left closed would block all
        // further input to it.
        QVERIFY(!screen->input()->leaving());
        QVERIFY(harness.entry.toasts().contains(main_game_scene::SWITCH_FAILED));
        QVERIFY(harness.entry.api.session->has_account());
        harness.entry.page.step_frames(10);
        QVERIFY(harness.entry.api.server.requests_to(LOGOUT_PATH).isEmpty());
        // The gate is open again: a second try goes out.
        login->click();
        // The harness records refused switches too: one entry after the first click, two now.
        QCOMPARE(harness.entry.switches.size(), 2);
    }

    // The logout follows the accepted switch: while the switch runs the account is still
    // signed in, and the server hears of the logout afterwards.
    void switching_account_logs_out_after_the_switch()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        QPushButton* login = captioned(open_settings(screen), "切换账号");
        QVERIFY(login);
        GameClientSession* session = harness.entry.api.session.get();
        FixtureServer& server = harness.entry.api.server;
        QStringList seen;
        bool signed_in_at_switch = false;
        // Starts at -1 so that a handler that never ran cannot pass for one that counted zero
        // logouts.
        qsizetype logouts_at_switch = -1;
        // Takes the place of the switch handler to look at the session and the server in the
        // middle of the switch. It captures locals by reference, so it must not be called after
        // this method returns.
        screen_switch::install([&](const QString& path) {
            seen << path;
            signed_in_at_switch = session->has_account();
            logouts_at_switch = server.requests_to(LOGOUT_PATH).size();
            return true;
        });
        login->click();
        login->click();
        QCOMPARE(seen, QStringList{GameClientSession::LOGIN_SCENE});
        QVERIFY(signed_in_at_switch);
        QCOMPARE(logouts_at_switch, 0);
        // The session drops the account within the click, while the request to the server needs
        // further frames.
        QVERIFY(!session->has_account());
        QVERIFY(harness.run_until([&] { return server.requests_to(LOGOUT_PATH).size() == 1; }));
        // The wait above stops at the first logout. Ten more frames would let a second one, from
        // the second click, show up in the count.
        harness.entry.page.step_frames(10);
        QCOMPARE(server.requests_to(LOGOUT_PATH).size(), 1);
    }
};

QTEST_MAIN(MainGameDialogsTest)
#include "main_game_dialogs_test.moc"
