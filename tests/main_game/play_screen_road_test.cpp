#include "auth/login_screen.h"
#include "bootstrap/game_app.h"
#include "bootstrap/scene_loading.h"
#include "client/game_client_session.h"
#include "core/frame_clock.h"
#include "core/user_data.h"
#include "main_game/main_game_screen.h"
#include "support/app_road_harness.h"
#include "support/render_check.h"
#include "ui/game_floating_tip.h"
#include "ui/game_floating_tip_item.h"
#include "ui/game_main_window.h"
#include "ui/screen_registry.h"
#include "world/game_world_presenter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

constexpr int WAIT_MS = 20000;

}  // namespace

// The real application against the fixture server: sign in, enter the game with the account's
// character, and the play screen holds the loading overlay until the world's snapshot is built.
class PlayScreenRoadTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _user_data;
    std::unique_ptr<AppRoadHarness> _road;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_user_data.isValid());
        UserData::set_dir(_user_data.path());
    }

    void init()
    {
        _road = std::make_unique<AppRoadHarness>(true);
        QVERIFY(_road->listening());
    }

    void cleanup() { _road.reset(); }

    void the_road_ends_on_the_play_screen_in_the_town()
    {
        const QString account = _road->api->add_account("wanderer", "secret1");
        _road->api->set_servers({QJsonObject{{"id", "s1"}, {"name", "青云"}, {"status", "available"}}});
        _road->api->add_character(account, "s1");
        _road->app->start();
        QTRY_VERIFY_WITH_TIMEOUT(_road->step() && qobject_cast<login_screen*>(AppRoadHarness::current()), WAIT_MS);
        AppRoadHarness::sign_in("wanderer", "secret1");
        QTRY_VERIFY_WITH_TIMEOUT(_road->step() && AppRoadHarness::control<QPushButton>("EnterGameButton") &&
                                     AppRoadHarness::control<QPushButton>("EnterGameButton")->isEnabled(),
                                 WAIT_MS);
        // What the screen shows as soon as its start has run, before any world frame.
        QString first_map_name;
        bool first_ready = true;
        const ScreenRegistry::Create made = GameApp::screens().find(GameClientSession::MAIN_GAME_SCENE)->create;
        GameApp::screens().add(GameClientSession::MAIN_GAME_SCENE, [&, made](const QVariant& prepared) {
            auto* play = qobject_cast<main_game_screen*>(made(prepared));
            first_map_name = play->findChild<QLabel*>("MapName")->text();
            first_ready = play->entry_loading_ready();
            return play;
        });
        AppRoadHarness::control<QPushButton>("EnterGameButton")->click();

        QTRY_VERIFY_WITH_TIMEOUT(_road->step(1) && qobject_cast<main_game_screen*>(AppRoadHarness::current()), WAIT_MS);
        auto* screen = qobject_cast<main_game_screen*>(AppRoadHarness::current());
        QCOMPARE(ScreenRegistry::path_of(screen), QString(GameClientSession::MAIN_GAME_SCENE));
        QCOMPARE(first_map_name, QString("正在连接地图…"));
        QVERIFY(!first_ready);

        QTRY_VERIFY_WITH_TIMEOUT(_road->step(1) && screen->entry_loading_ready(), WAIT_MS);
        QVERIFY(screen->presenter()->own_actor());
        QTRY_COMPARE_WITH_TIMEOUT((_road->step(), screen->findChild<QLabel*>("MapName")->text()), QString("青云镇"),
                                  WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(_road->step(10) && !GameApp::scene_loading()->busy(), WAIT_MS);
        QCOMPARE(AppRoadHarness::current(), static_cast<QWidget*>(screen));
        QCOMPARE(screen->findChild<QLabel*>("CharacterName")->text(), QString("hero"));
    }

    // A character snapshot over its reply cap leaves the player on server selection with the
    // failure told as a toast that can be read, the way back in still open. (The view is
    // checked: how the window's scaled picture draws a toast is the holder's own test.)
    void an_oversized_snapshot_is_told_on_server_selection()
    {
        const QString account = _road->api->add_account("wanderer", "secret1");
        _road->api->set_servers({QJsonObject{{"id", "s1"}, {"name", "青云"}, {"status", "available"}}});
        _road->api->add_character(account, "s1", {{"notes", QString(300 * 1024, 'x')}});
        _road->app->start();
        QTRY_VERIFY_WITH_TIMEOUT(_road->step() && qobject_cast<login_screen*>(AppRoadHarness::current()), WAIT_MS);
        AppRoadHarness::sign_in("wanderer", "secret1");
        const auto enter = [] { return AppRoadHarness::control<QPushButton>("EnterGameButton"); };
        QTRY_VERIFY_WITH_TIMEOUT(_road->step() && enter() && enter()->isEnabled(), WAIT_MS);
        enter()->click();
        const QString too_large = QStringLiteral("本次数据超过同步上限，请稍后重试或向管理员反馈");
        const auto told = [&] {
            for (const GameFloatingTipItem* tip : FloatingTips().visible_tips()) {
                if (tip->message() == too_large) {
                    return true;
                }
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(_road->step(1) && told(), WAIT_MS);
        _road->step(12);
        QCOMPARE(ScreenRegistry::path_of(AppRoadHarness::current()),
                 QString(GameClientSession::SERVER_SELECTION_SCENE));
        QVERIFY(enter()->isEnabled());
        const QStringList problems =
            render_check::save_and_check(GameApp::main_window()->view(), "oversized_snapshot.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

QTEST_MAIN(PlayScreenRoadTest)
#include "play_screen_road_test.moc"
