/*
 * Drives the server selection screen against a fixture API, from fetching the list through
 * choosing a server to entering the game or returning to login. The harness supplies the session,
 * the API server, the toasts and the record of screen switches, while a fake loader notes which
 * screen would be opened next. Replies arrive asynchronously, so tests open the screen, wait for
 * loading() or leaving() to change, and only then check the session and the controls. Failures and
 * accounts have to be set up before the step that sends the request. One test replaces the fake
 * loader with the real window, registry and scene loading.
 */
#include "server_selection/server_selection_screen.h"
#include "bootstrap/scene_loading.h"
#include "client/game_client_session.h"
#include "platform/platform_info.h"
#include "platform/safe_area.h"
#include "server_selection/game_account_panel.h"
#include "server_selection/game_server_list_panel.h"
#include "support/entry_screen_harness.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/screen_registry.h"

#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QThreadPool>
#include <QtTest>
#include <memory>
#include <set>

namespace {

const QString SERVERS_PATH = QStringLiteral("/api/v1/servers");
const QString CHARACTERS_PATH = QStringLiteral("/api/v1/characters");
// An upper limit, not a delay: the QTRY macros poll and go on as soon as their condition holds.
constexpr int REPLY_WAIT_MS = 10000;

// Servers s1..sN named "青云N区"; the given numbers are recommended or in maintenance.
QJsonArray server_list(int count, const std::set<int>& recommended = {}, const std::set<int>& maintenance = {})
{
    QJsonArray servers;
    for (int number = 1; number <= count; ++number) {
        // The two sets are independent, so a number in both gives a server that is recommended and
        // in maintenance. server_list(3, {1}, {1, 2, 3}) uses this to leave nothing to recommend.
        servers.append(QJsonObject{{"id", QString("s%1").arg(number)},
                                   {"name", QString("青云%1区").arg(number)},
                                   {"status", maintenance.count(number) != 0 ? "maintenance" : "available"},
                                   {"recommended", recommended.count(number) != 0}});
    }
    return servers;
}

QStringList captions(const QList<QPushButton*>& buttons)
{
    // Keeps the order of the buttons, so comparing the result with a list checks their order as
    // well as their texts.
    QStringList texts;
    for (const QPushButton* button : buttons) {
        texts << button->text();
    }
    return texts;
}

}  // namespace

class ServerSelectionScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EntryScreenHarness> _entry;
    // A QPointer, because some tests delete the screen or have it replaced; it turns null then
    // instead of dangling.
    QPointer<server_selection_screen> _screen;
    // The paths handed to the fake loader, in order. An empty list proves that the screen tried to
    // go nowhere.
    QStringList _loads;
    // Read when the loader runs, not when it is made, so a test can set it at any time before
    // pressing the enter button.
    bool _load_succeeds = true;
    // Empty until an account is signed in or added. _open_ready() signs in only while it is empty,
    // which lets a test prepare an account first and keep it.
    QString _account_id;

    GameClientSession* _session() const { return _entry->api.session.get(); }

    server_selection_screen::SceneLoader _loader()
    {
        // There is no co_await in the body, so the path is recorded and the result is ready within
        // the call itself.
        return [this](QString path) -> QCoro::Task<bool> {
            _loads << path;
            co_return _load_succeeds;
        };
    }

    void _open()
    {
        // Returns without waiting for the list, so a test can look at the screen while the fetch
        // is still running.
        _screen = _entry->page.set_page(new server_selection_screen(_loader()));
        _entry->page.show();
    }

    // Signed in, with the list fetched.
    void _open_ready(const QJsonArray& servers)
    {
        // The list and the login must be in place before _open(), because the opened screen starts
        // fetching by itself.
        _entry->api.api.set_servers(servers);
        if (_account_id.isEmpty()) {
            _account_id = _entry->api.sign_in();
        }
        _open();
        _wait_for_list();
    }

    // Ends after a failed fetch too; whether servers arrived has to be checked separately.
    void _wait_for_list() { QTRY_VERIFY_WITH_TIMEOUT(!_screen->loading(), REPLY_WAIT_MS); }

    template <typename T>
    T* _find(QObject* root, const char* name) const
    {
        T* found = root->findChild<T*>(name);
        // Aborts the whole run, since QVERIFY returns without a value and cannot be used in a
        // function that returns a pointer. Callers may therefore use the result without a null
        // check.
        if (found == nullptr) {
            qFatal("no control named %s", name);
        }
        return found;
    }
    QPushButton* _button(const char* name) const { return _find<QPushButton>(_screen, name); }
    GameNoticeDialog* _dialog() const { return _find<GameNoticeDialog>(_screen, "NoticeDialog"); }

    GameServerListPanel* _open_list()
    {
        _button("ServerButton")->click();
        // The cast also gives null when the dialog holds no content or another panel, so a press
        // that opened something else is caught here.
        auto* panel = qobject_cast<GameServerListPanel*>(_dialog()->custom_content());
        if (panel == nullptr) {
            qFatal("the server list did not open");
        }
        return panel;
    }

    static QList<QPushButton*> _regions(GameServerListPanel* panel)
    {
        return panel->findChildren<QPushButton*>("RegionButton");
    }
    static QList<QPushButton*> _server_buttons(GameServerListPanel* panel)
    {
        return panel->findChildren<QPushButton*>("ServerButton");
    }
    // Finds only servers of the region on view. A server outside it gives null, so switch the
    // region first.
    static QPushButton* _server_button(GameServerListPanel* panel, const QString& id)
    {
        for (QPushButton* button : _server_buttons(panel)) {
            if (button->property("server_id").toString() == id) {
                return button;
            }
        }
        return nullptr;
    }

    // Checks that the screen is idle and usable. The parameter covers the one control that may
    // rightly stay off, when no server can be entered. A failing check returns from this helper
    // only: the test is marked as failed, but its remaining lines still run.
    void _expect_ready(bool enter_enabled)
    {
        QVERIFY(!_screen->leaving());
        QVERIFY(_button("AccountButton")->isEnabled());
        QVERIFY(_button("ServerButton")->isEnabled());
        QCOMPARE(_button("EnterGameButton")->isEnabled(), enter_enabled);
        QCOMPARE(_button("EnterGameButton")->text(), QStringLiteral("进入游戏"));
    }

    // Presses "进入游戏" and waits until a screen was loaded or the button is usable again.
    void _enter_and_wait()
    {
        // Counted before the press, so that a load started directly by the click is still seen as
        // new.
        const qsizetype loads = _loads.size();
        _button("EnterGameButton")->click();
        // Either outcome ends the wait, so the caller has to check which one came about.
        QTRY_VERIFY_WITH_TIMEOUT(_loads.size() > loads || !_screen->leaving(), REPLY_WAIT_MS);
    }

private Q_SLOTS:
    void init()
    {
        // A new harness gives a new API server, session and toast list, so request counts start at
        // zero for each data row.
        _entry = std::make_unique<EntryScreenHarness>();
        _loads.clear();
        _load_succeeds = true;
        _account_id.clear();
    }

    void cleanup() { _entry.reset(); }

    void entry_clears_the_choice_and_loads_the_list()
    {
        // Back from the play screen on s3: the character and the choice of that visit go.
        _entry->api.api.set_servers(server_list(4, {}, {1}));
        _entry->api.enter_character("s3");
        _account_id = _entry->api.api.add_account("other", "pw");
        // Makes sure there is a character to clear; otherwise the same check after opening could
        // pass without the screen doing anything.
        QVERIFY(_session()->has_character());
        _open();
        // Checked before waiting for the list: the old choice has to go on entry, not only once
        // the new servers arrive.
        QCOMPARE(_session()->selected_server_id(), QString());
        QVERIFY(!_session()->has_character());
        QVERIFY(_screen->server_catalog().servers.isEmpty());
        QCOMPARE(_button("ServerButton")->text(), QStringLiteral("正在获取服务器…"));
        QVERIFY(!_button("ServerButton")->isEnabled());
        QVERIFY(!_button("EnterGameButton")->isEnabled());

        _wait_for_list();
        QCOMPARE(_screen->server_catalog().servers.size(), 4);
        // s1 is in maintenance: the first server that can be entered is s2, not the s3 of before.
        QCOMPARE(_session()->selected_server_id(), QStringLiteral("s2"));
        QCOMPARE(_button("ServerButton")->text(), QStringLiteral("青云2区  流畅  换服 >"));
        _expect_ready(true);
    }

    void a_failed_fetch_keeps_entering_off_until_a_later_one_succeeds()
    {
        // Set before the screen opens, because opening it sends the request that is meant to fail.
        // Only the next matching request fails, so the retry below gets the list.
        _entry->api.api.fail_next("GET", "/servers", FixtureApi::Failure::server_error);
        _open_ready(server_list(3));
        QCOMPARE(_button("ServerButton")->text(), QStringLiteral("获取服务器失败 · 点击重试"));
        QVERIFY(_button("ServerButton")->isEnabled());
        QVERIFY(!_button("EnterGameButton")->isEnabled());
        QCOMPARE(_entry->toasts().size(), 1);
        QVERIFY(_screen->server_catalog().servers.isEmpty());
        // A click on a disabled button does nothing in Qt, so no load may be recorded.
        _button("EnterGameButton")->click();
        QVERIFY(_loads.isEmpty());

        // The press fetches again instead of opening an empty list.
        _button("ServerButton")->click();
        QVERIFY(!_dialog()->shown());
        QVERIFY(_screen->loading());
        _wait_for_list();
        // One request from opening the screen and one from the retry.
        QCOMPARE(_entry->api.server.requests_to(SERVERS_PATH).size(), 2);
        QCOMPARE(_session()->selected_server_id(), QStringLiteral("s1"));
        _expect_ready(true);
    }

    void without_selectable_servers_nothing_can_be_entered_data()
    {
        QTest::addColumn<QJsonArray>("servers");
        QTest::newRow("empty reply") << QJsonArray();
        // s1 is recommended as well, which shows that the flag does not make a server in
        // maintenance selectable.
        QTest::newRow("all in maintenance") << server_list(3, {1}, {1, 2, 3});
    }
    void without_selectable_servers_nothing_can_be_entered()
    {
        QFETCH(QJsonArray, servers);
        _open_ready(servers);
        QCOMPARE(_button("ServerButton")->text(), QStringLiteral("暂无服务器  换服 >"));
        // The fetch itself succeeded, so the account and server buttons work and only entering
        // stays off.
        _expect_ready(false);
        QCOMPARE(_session()->selected_server_id(), QString());
        _button("EnterGameButton")->click();
        QVERIFY(!_screen->leaving());
    }

    void the_empty_recommended_region_says_so()
    {
        // The single recommended server is in maintenance, so the recommended region has nothing
        // to list, while the numbered block still shows all three servers as disabled.
        _open_ready(server_list(3, {1}, {1, 2, 3}));
        GameServerListPanel* panel = _open_list();
        QCOMPARE(panel->shown_region(), GameServerListPanel::RECOMMENDED);
        QCOMPARE(_find<QLabel>(panel, "EmptyRegion")->text(), QStringLiteral("暂无可选服务器"));
        _regions(panel)[1]->click();
        QCOMPARE(_server_buttons(panel).size(), 3);
        for (QPushButton* button : _server_buttons(panel)) {
            QVERIFY(!button->isEnabled());
        }
    }

    void without_a_login_the_screen_goes_back_to_login()
    {
        _open();
        // Opening the screen does not switch at once; the switch comes with the next frame. No
        // server list may be requested without a login.
        QVERIFY(_entry->switches.isEmpty());
        _entry->page.step_frames(1);
        QCOMPARE(_entry->switches, QStringList{GameClientSession::LOGIN_SCENE});
        QVERIFY(_entry->api.server.requests_to(SERVERS_PATH).isEmpty());
    }

    void thirteen_servers_make_three_regions()
    {
        // s1 recommended but in maintenance; s2 and s12 recommended.
        _open_ready(server_list(13, {1, 2, 12}, {1, 5}));
        // Numbered regions hold ten servers: 13 servers fill 1—10 and put three into 11—20, which
        // with the recommended region makes three buttons. Button 0 is the recommended region, so
        // block 0 belongs to button 1 and block 1 to button 2.
        GameServerListPanel* panel = _open_list();
        _entry->page.step_frames(4);
        QCOMPARE(_dialog()->panel()->width(), GameServerListPanel::PREFERRED_WIDTH);
        QCOMPARE(captions(_regions(panel)),
                 (QStringList{QStringLiteral("推荐服务器"), QStringLiteral("1—10区"), QStringLiteral("11—20区")}));
        QCOMPARE(_find<QLabel>(panel, "CurrentServer")->text(), QStringLiteral("当前服务器：青云2区"));

        // The chosen s2 is recommended: the list opens there, without the server in maintenance.
        QCOMPARE(panel->shown_region(), GameServerListPanel::RECOMMENDED);
        QVERIFY(_regions(panel)[0]->isChecked());
        QCOMPARE(captions(_server_buttons(panel)),
                 (QStringList{QStringLiteral("青云2区\n流畅 · 当前"), QStringLiteral("青云12区\n流畅")}));
        QVERIFY(_server_button(panel, "s2")->isChecked());
        QVERIFY(!_server_button(panel, "s12")->isChecked());

        _regions(panel)[1]->click();
        QCOMPARE(_server_buttons(panel).size(), 10);
        QVERIFY(_regions(panel)[1]->isChecked() && !_regions(panel)[0]->isChecked());
        QPushButton* maintenance = _server_button(panel, "s1");
        QCOMPARE(maintenance->text(), QStringLiteral("青云1区\n维护"));
        QVERIFY(!maintenance->isEnabled());
        // s5 is in maintenance without being recommended, and its tooltip names the status too.
        QCOMPARE(_server_button(panel, "s5")->toolTip(), QStringLiteral("<qt>青云5区 · 维护</qt>"));

        // s12 was already listed as recommended and appears again in its own block.
        _regions(panel)[2]->click();
        QCOMPARE(captions(_server_buttons(panel)),
                 (QStringList{QStringLiteral("青云11区\n流畅"), QStringLiteral("青云12区\n流畅"),
                              QStringLiteral("青云13区\n流畅")}));
    }

    void the_list_opens_on_the_region_of_the_choice_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("region");
        // s12 also lies in the second block, so this row shows that the recommended region goes
        // first.
        QTest::newRow("recommended") << "s12" << int(GameServerListPanel::RECOMMENDED);
        // Blocks count from 0 in tens: s7 falls into block 0 and s13 into block 1.
        QTest::newRow("first block") << "s7" << 0;
        QTest::newRow("second block") << "s13" << 1;
    }
    void the_list_opens_on_the_region_of_the_choice()
    {
        QFETCH(QString, chosen);
        QFETCH(int, region);
        _open_ready(server_list(13, {12}));
        // Chosen through the session before the list opens, because the panel picks its first
        // region from the choice it is given on opening.
        _session()->select_server(chosen);
        GameServerListPanel* panel = _open_list();
        QCOMPARE(panel->shown_region(), region);
        QPushButton* button = _server_button(panel, chosen);
        QVERIFY(button != nullptr && button->isChecked());
        QVERIFY(button->text().endsWith(QStringLiteral(" · 当前")));
    }

    void choosing_a_server_takes_it_and_closes_the_list()
    {
        _open_ready(server_list(13));
        GameServerListPanel* panel = _open_list();
        // s12 is not on view at first: the default choice s1 opens the first block, so its own
        // block has to be opened before the button exists.
        _regions(panel)[2]->click();
        _server_button(panel, "s12")->click();
        QCOMPARE(_session()->selected_server_id(), QStringLiteral("s12"));
        QVERIFY(!_dialog()->shown());
        QCOMPARE(_button("ServerButton")->text(), QStringLiteral("青云12区  流畅  换服 >"));
        _expect_ready(true);
    }

    void a_server_in_maintenance_is_refused()
    {
        _open_ready(server_list(4, {}, {3}));
        GameServerListPanel* panel = _open_list();
        // Its button is disabled; a choice that reaches the screen anyway is refused.
        QVERIFY(!_server_button(panel, "s3")->isEnabled());
        // Emitted by hand, since the disabled button cannot send it. The screen has to check the
        // id itself, both for a known server in maintenance and for an id that is not in the list.
        Q_EMIT panel->server_selected("s3");
        Q_EMIT panel->server_selected("unknown");
        QCOMPARE(_session()->selected_server_id(), QStringLiteral("s1"));
        QVERIFY(_dialog()->shown());
        // The two refusals together leave a single toast in the list.
        QCOMPARE(_entry->toasts(), QStringList{QStringLiteral("该服务器暂不可进入，请选择其他服务器")});
    }

    void entering_goes_to_the_character_or_to_creation_data()
    {
        QTest::addColumn<bool>("has_character");
        QTest::addColumn<QString>("destination");
        QTest::newRow("no character") << false << QString(GameClientSession::CHARACTER_CREATION_SCENE);
        QTest::newRow("a character") << true << QString(GameClientSession::MAIN_GAME_SCENE);
    }
    void entering_goes_to_the_character_or_to_creation()
    {
        QFETCH(bool, has_character);
        QFETCH(QString, destination);
        // Signed in here rather than in _open_ready(), because the character has to be added to a
        // known account before the screen opens.
        _account_id = _entry->api.sign_in();
        if (has_character) {
            _entry->api.api.add_character(_account_id, "s2");
        }
        _open_ready(server_list(3));
        // s2 instead of the default s1, so the character is found only if the screen asks for the
        // chosen server.
        _session()->select_server("s2");
        _button("EnterGameButton")->click();
        // Checked straight after the click, while the character request is still under way.
        QCOMPARE(_button("EnterGameButton")->text(), QStringLiteral("正在加载角色…"));
        for (const char* name : {"EnterGameButton", "AccountButton", "ServerButton"}) {
            QVERIFY2(!_button(name)->isEnabled(), name);
        }
        // A second press while the first runs starts nothing.
        _button("EnterGameButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(_loads.size(), 1, REPLY_WAIT_MS);
        QCOMPARE(_loads, QStringList{destination});
        QCOMPARE(_session()->has_character(), has_character);
        // One request in spite of two presses, whether or not the account has a character.
        QCOMPARE(_entry->api.server.requests_to(CHARACTERS_PATH).size(), 1);
    }

    void entering_through_the_screen_loader_data()
    {
        QTest::addColumn<bool>("has_character");
        QTest::addColumn<QString>("destination");
        QTest::newRow("no character") << false << QString(GameClientSession::CHARACTER_CREATION_SCENE);
        QTest::newRow("a character") << true << QString(GameClientSession::MAIN_GAME_SCENE);
    }
    // Covers what the fake loader leaves out: the screen is replaced while its own coroutine is
    // still waiting for the load. The harness still provides the API and the session, but the
    // screen lives in a window of its own.
    void entering_through_the_screen_loader()
    {
        QFETCH(bool, has_character);
        QFETCH(QString, destination);
        // The application's road: this screen in the window, the next one made by the loader
        // from the registry; test screens stand at the two destinations.
        GameMainWindow window;
        window.resize(PageHarness::PORTRAIT);
        ScreenRegistry screens;
        SceneLoading loading(&window, screens, nullptr);
        for (const char* path : {GameClientSession::MAIN_GAME_SCENE, GameClientSession::CHARACTER_CREATION_SCENE}) {
            // Plain widgets are enough as destinations, because only the path of the screen that
            // arrives is checked.
            screens.add(path, [](const QVariant&) { return new QWidget; });
        }
        screens.add(GameClientSession::SERVER_SELECTION_SCENE, [&loading](const QVariant&) {
            return new server_selection_screen([&loading](QString path) -> QCoro::Task<bool> {
                const SceneLoading::LoadResult result = co_await loading.load_scene(path);
                // The screen wants only a yes or no, so any result other than ok counts as a
                // failed load.
                co_return result == SceneLoading::LoadResult::ok;
            });
        });
        _account_id = _entry->api.sign_in();
        if (has_character) {
            _entry->api.api.add_character(_account_id, "s1");
        }
        _entry->api.api.set_servers(server_list(2));
        window.change_screen(screens.build(GameClientSession::SERVER_SELECTION_SCENE));
        window.show();
        // Stored in the member so that _button() and _wait_for_list() work on the screen that the
        // registry built.
        _screen = qobject_cast<server_selection_screen*>(window.current_screen());
        QVERIFY(_screen);
        _wait_for_list();
        _button("EnterGameButton")->click();
        _button("EnterGameButton")->click();
        const auto arrived = [&] {
            // Steps the page on each poll, so frames go on passing while the load is awaited.
            _entry->page.step_frames(1);
            // Waits for both the new screen and the end of the load; the checks after it expect a
            // loader at rest.
            return ScreenRegistry::path_of(window.current_screen()) == destination && !loading.busy();
        };
        QTRY_VERIFY_WITH_TIMEOUT(arrived(), REPLY_WAIT_MS);
        _entry->page.step_frames(2);
        // The QPointer is null only once the old screen has been destroyed, not merely hidden.
        QVERIFY(_screen.isNull());
        QCOMPARE(_entry->api.server.requests_to(CHARACTERS_PATH).size(), 1);
        QVERIFY(_entry->toasts().isEmpty());
        // Lets work in the thread pool finish before the local window, registry and loader are
        // destroyed at the end of the test.
        QThreadPool::globalInstance()->waitForDone();
    }

    void a_failed_load_of_the_screen_gives_the_controls_back()
    {
        _load_succeeds = false;
        _open_ready(server_list(2));
        _enter_and_wait();
        // _enter_and_wait() may return as soon as the path is recorded, before the screen has
        // dealt with the failed result, so the controls need a second wait.
        QTRY_VERIFY_WITH_TIMEOUT(!_screen->leaving(), REPLY_WAIT_MS);
        QCOMPARE(_loads.size(), 1);
        _expect_ready(true);
        QCOMPARE(_session()->selected_server_id(), QStringLiteral("s1"));
        QCOMPARE(_entry->toasts(), QStringList{QStringLiteral("无法进入游戏，请重试")});
    }

    void a_failed_character_load_keeps_the_choice()
    {
        // Matches only the character request, so the list fetched on opening does not use up the
        // failure.
        _entry->api.api.fail_next("GET", "/characters", FixtureApi::Failure::server_error);
        _open_ready(server_list(2));
        _session()->select_server("s2");
        _enter_and_wait();
        // The failure came before the loader was reached, so here the wait ended because the
        // screen stopped leaving.
        QVERIFY(_loads.isEmpty());
        _expect_ready(true);
        QCOMPARE(_session()->selected_server_id(), QStringLiteral("s2"));
        QCOMPARE(_entry->toasts().size(), 1);
        // Only the presence of a message is checked, not its wording.
        QVERIFY(!_entry->toasts().first().isEmpty());
    }

    void returning_to_login_logs_out()
    {
        _open_ready(server_list(2));
        _button("AccountButton")->click();
        auto* panel = qobject_cast<GameAccountPanel*>(_dialog()->custom_content());
        QVERIFY(panel != nullptr);
        QCOMPARE(_find<QLabel>(panel, "AccountName")->text(), QStringLiteral("账号：player"));
        _find<QPushButton>(panel, "ReturnLoginButton")->click();
        // The switch is made within the click, while the logout request reaches the server later
        // and has to be waited for.
        QCOMPARE(_entry->switches, QStringList{GameClientSession::LOGIN_SCENE});
        QVERIFY(!_session()->has_account());
        QTRY_COMPARE_WITH_TIMEOUT(_entry->api.server.requests_to("/api/v1/auth/logout").size(), 1, REPLY_WAIT_MS);
    }

    void a_failed_return_to_login_says_so()
    {
        // Makes the switch to the login screen fail, so the player stays here although the session
        // is already logged out.
        _entry->switch_succeeds = false;
        _open_ready(server_list(2));
        _button("AccountButton")->click();
        _find<QPushButton>(_dialog(), "ReturnLoginButton")->click();
        QVERIFY(!_screen->leaving());
        QVERIFY(_dialog()->shown());
        QVERIFY(!_session()->has_account());
        QCOMPARE(_entry->toasts(), QStringList{QStringLiteral("返回登录失败，请重试")});
        // Closed first, because the enter button starts nothing while a dialog is up and the login
        // message would not appear.
        _dialog()->close_notice();
        _button("EnterGameButton")->click();
        QCOMPARE(_entry->toasts().last(), QStringLiteral("请先登录"));
        QVERIFY(_loads.isEmpty());
    }

    void the_age_badge_opens_the_age_notice()
    {
        _open_ready(server_list(2));
        _button("AgeRating")->click();
        QVERIFY(_dialog()->shown());
        // No custom content tells this plain notice apart from the server list and the account
        // panel, which share the same dialog.
        QVERIFY(_dialog()->custom_content() == nullptr);
        // While a dialog is up the other buttons start nothing.
        _button("EnterGameButton")->click();
        QVERIFY(!_screen->leaving());
    }

    void results_after_the_screen_left_are_ignored()
    {
        _entry->api.api.set_servers(server_list(2));
        _entry->api.api.add_character(_entry->api.sign_in(), "s1");
        _open();
        // Deleted while its list request is still open, so the reply finds no screen.
        delete _screen;
        QTRY_COMPARE_WITH_TIMEOUT(_entry->api.server.requests_to(SERVERS_PATH).size(), 1, REPLY_WAIT_MS);
        // The session keeps the list even though the screen is gone. The choice stays empty,
        // because picking the first server is the work of the screen.
        QTRY_COMPARE_WITH_TIMEOUT(_session()->server_catalog.servers.size(), 2, REPLY_WAIT_MS);
        QCOMPARE(_session()->selected_server_id(), QString());

        _open();
        _wait_for_list();
        _button("EnterGameButton")->click();
        // The second case: the screen goes while the character is being loaded, after the press
        // but before the reply.
        delete _screen;
        // The character arrives; the screen that asked for it is gone and goes nowhere.
        QTRY_VERIFY_WITH_TIMEOUT(_session()->has_character(), REPLY_WAIT_MS);
        // Gives a late navigation or toast the chance to show up before the lists are checked for
        // being empty.
        _entry->page.step_frames(2);
        QVERIFY(_loads.isEmpty());
        QVERIFY(_entry->toasts().isEmpty());
    }

    void margins_follow_the_safe_area()
    {
        PlatformInfo::set_os(PlatformInfo::Os::Android);
        // A window of 360 x 640 for a view of 720 x 1280: every inset counts twice.
        safe_area::set_report(safe_area::Report{QRect(10, 40, 340, 580), QRect(0, 0, 360, 640)});
        _open();
        // The free area leaves 10 on the left, 40 at the top, 10 on the right and 20 at the
        // bottom. Doubled and added to the base margin of 24, that makes 44, 104, 44 and 64.
        QCOMPARE(_find<QWidget>(_screen, "SafeArea")->layout()->contentsMargins(), QMargins(44, 104, 44, 64));
        // The free area now equals the whole window, so the insets are zero and only the base
        // margin of 24 remains.
        safe_area::set_report(safe_area::Report{QRect(0, 0, 360, 640), QRect(0, 0, 360, 640)});
        _entry->page.resize(QSize(720, 1200));
        QCOMPARE(_find<QWidget>(_screen, "SafeArea")->layout()->contentsMargins(), QMargins(24, 24, 24, 24));
    }

    void renders_the_screen_and_its_dialogs_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("name");
        QTest::newRow("portrait") << PageHarness::PORTRAIT << "portrait";
        QTest::newRow("landscape") << PageHarness::LANDSCAPE << "landscape";
    }
    void renders_the_screen_and_its_dialogs()
    {
        QFETCH(QSize, size);
        QFETCH(QString, name);
        _entry->page.resize(size);
        // Twenty-five servers make three numbered blocks beside the recommended region, enough to
        // show a fuller list in the pictures.
        _open_ready(server_list(25, {3, 8, 14, 21}, {6}));
        _session()->select_server("s8");
        // A prefix for file names; it contains the orientation, so the two rows do not overwrite
        // each other's pictures.
        const QString folder = "server_selection_" + name;
        _entry->page.step_frames(2);
        // The call returns what its check of the picture found, so an empty list is the passing
        // result.
        QCOMPARE(_entry->page.save_checked_png(folder + "_screen.png"), QStringList());
        GameServerListPanel* panel = _open_list();
        _entry->page.step_frames(6);
        QCOMPARE(_entry->page.save_checked_png(folder + "_list.png"), QStringList());
        // Shows the first block, which includes s6 in maintenance, so the disabled look is drawn
        // as well.
        _regions(panel)[1]->click();
        _entry->page.step_frames(2);
        QCOMPARE(_entry->page.save_checked_png(folder + "_block.png"), QStringList());
        // The account button starts nothing while the list is open, so the dialog is closed before
        // it is used again.
        _dialog()->close_notice();
        _button("AccountButton")->click();
        _entry->page.step_frames(6);
        QCOMPARE(_entry->page.save_checked_png(folder + "_account.png"), QStringList());
    }
};

QTEST_MAIN(ServerSelectionScreenTest)
#include "server_selection_screen_test.moc"
