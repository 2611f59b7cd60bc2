/*
 * Drives the application from its boot through three entry screens and crawls each one in turn.
 * Every screen gets a stage with its own way back, and those ways are built from two helpers:
 * to_login, which leaves whatever screen is up, and sign_in, which starts from to_login and ends
 * on the server selection. All of them act on one PlayThrough by tapping named widgets and then
 * stepping until the expected screen or widget is there, so a tap that depends on an earlier one
 * has to follow its wait. The three crawls write into one report, whose failures are the result.
 */
#include "support/entry_crawl.h"

#include "bootstrap/game_app.h"
#include "client/game_client_session.h"
#include "support/control_crawler.h"
#include "support/crawl_tree.h"
#include "support/entry_crawl_stage.h"
#include "support/fixture_api.h"
#include "support/play_through.h"
#include "support/screen_audit.h"
#include "ui/screens/game_main_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>

namespace {

// Used both to create a newcomer's account and to sign in with it, so the two stay equal.
constexpr const char* NEWCOMER_PASSWORD = "secret2";

bool on(const char* path)
{
    return EntryCrawlStage::current_path() == QLatin1String(path);
}

// Back to the login screen by the screens' own ways out.
bool to_login(PlayThrough& play)
{
    if (on(GameClientSession::SERVER_SELECTION_SCENE)) {
        // The account button has to be enabled and no dialog may stand over the screen before the
        // tap, or the press would not reach it.
        play.run_until([] {
            auto* account = PlayThrough::find("AccountButton");
            return account && account->isEnabled() && crawl_tree::open_layers(PlayThrough::window()->view()).isEmpty();
        });
        play.tap(PlayThrough::find("AccountButton"));
        play.run_until([] { return PlayThrough::find("ReturnLoginButton") != nullptr; });
        play.tap(PlayThrough::find("ReturnLoginButton"));
    } else if (on(GameClientSession::CHARACTER_CREATION_SCENE)) {
        play.tap(PlayThrough::find("BackButton"));
        play.run_until([] { return on(GameClientSession::SERVER_SELECTION_SCENE); });
        // Creation has no direct way to the login screen: its back button leads to the server
        // selection, and the second call goes on from there.
        return to_login(play);
    } else if (on(GameClientSession::MAIN_GAME_SCENE)) {
        play.tap(PlayThrough::find("SettingsButton"));
        play.wait_for_dialog("设置");
        play.tap(PlayThrough::find("SettingsReturnLogin"));
    }
    // On the login screen already, no branch above is taken and this wait alone decides. The
    // submit button is waited for too, because the path can match before the form can be found.
    return play.run_until([] { return on(GameClientSession::LOGIN_SCENE) && PlayThrough::find("SubmitButton"); });
}

}  // namespace

QJsonArray EntryCrawl::servers()
{
    QJsonArray list{QJsonObject{{"id", "s1"}, {"name", "1区 青云"}, {"status", "available"}, {"recommended", true}},
                    QJsonObject{{"id", "s2"}, {"name", "2区 紫霄"}, {"status", "busy"}},
                    QJsonObject{{"id", "s3"}, {"name", "3区 昆仑"}, {"status", "maintenance"}}};
    const QStringList names{"蓬莱", "瀛洲", "方丈", "天山", "峨眉", "武当", "青城", "终南", "天台", "雁荡"};
    // Numbering goes on after the three servers above: index 0 gives s4 "4区 蓬莱", index 9 gives s13
    // "13区 雁荡", thirteen servers in all.
    for (int index = 0; index < names.size(); ++index) {
        list.append(QJsonObject{{"id", QStringLiteral("s%1").arg(index + 4)},
                                {"name", QStringLiteral("%1区 %2").arg(index + 4).arg(names[index])},
                                {"status", "available"}});
    }
    return list;
}

bool EntryCrawl::sign_in(PlayThrough& play, const QString& account, const QString& password)
{
    if (!to_login(play)) {
        return false;
    }
    auto* name = PlayThrough::find<QLineEdit>("AccountInput");
    auto* secret = PlayThrough::find<QLineEdit>("PasswordInput");
    // The fields may still hold the text of an earlier sign-in, and typing would add to it.
    name->clear();
    secret->clear();
    play.type(name, account);
    play.type(secret, password);
    // A tap toggles the box, so it is pressed only while unchecked; a consent given on an earlier
    // visit stays given.
    if (auto* consent = PlayThrough::find<QCheckBox>("PrivacyCheck"); consent && !consent->isChecked()) {
        play.tap(consent);
    }
    play.tap(PlayThrough::find("SubmitButton"));
    // Signed in once the server list has come and a server is chosen.
    return play.run_until([] {
        auto* chosen = PlayThrough::find<QAbstractButton>("ServerButton");
        return on(GameClientSession::SERVER_SELECTION_SCENE) && chosen && chosen->text().contains("换服");
    });
}

QStringList EntryCrawl::run(const QList<KnownFinding>& known)
{
    PlayThrough play;
    // The list has to be in the fixture before the application starts and a sign-in asks for it.
    play.api->set_servers(servers());
    // The application's own start: the boot screen, then the login screen.
    play.app->start();
    if (!play.run_until([] { return on(GameClientSession::LOGIN_SCENE); })) {
        return {QStringLiteral("the login screen did not open: ") + EntryCrawlStage::current_path()};
    }
    CrawlReport report(QStringLiteral("entry"), known);
    int newcomers = 0;
    // The fixed account and newcomer1 to newcomer4, the same names creation_again makes up on its
    // first four visits.
    QStringList names{PlayThrough::ACCOUNT};
    for (int index = 1; index <= 4; ++index) {
        names << QStringLiteral("newcomer%1").arg(index);
    }
    ScreenAudit audit(names);
    const auto login_again = [](PlayThrough& again) { return to_login(again); };
    const auto servers_again = [](PlayThrough& again) {
        return sign_in(again, PlayThrough::ACCOUNT, PlayThrough::PASSWORD);
    };
    // A character made leaves the screen for good: the next visit needs an account without one.
    const auto creation_again = [&newcomers](PlayThrough& again) {
        // The counter is raised first, so the first visit signs in as newcomer1 and the second as
        // newcomer2. It is captured by reference and has to outlive the creation stage.
        const QString account = QStringLiteral("newcomer%1").arg(++newcomers);
        again.api->add_account(account, NEWCOMER_PASSWORD);
        // The order of the && matters: the enter button is looked up only once the server
        // selection stands, and the creation screen is awaited only after the tap.
        return sign_in(again, account, NEWCOMER_PASSWORD) && again.tap(PlayThrough::find("EnterGameButton")) &&
               again.run_until([] { return on(GameClientSession::CHARACTER_CREATION_SCENE); });
    };
    EntryCrawlStage login(play, GameClientSession::LOGIN_SCENE, login_again);
    EntryCrawlStage selection(play, GameClientSession::SERVER_SELECTION_SCENE, servers_again,
                              {"EnterGameButton", "ReturnLoginButton"});
    EntryCrawlStage creation(play, GameClientSession::CHARACTER_CREATION_SCENE, creation_again,
                             {"CreateCharacterButton"});
    for (EntryCrawlStage* stage : {&login, &selection, &creation}) {
        ControlCrawler crawler(play, *stage, report, audit);
        crawler.crawl();
    }
    report.print();
    return report.failures();
}
