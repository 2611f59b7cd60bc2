#include "auth/login_screen.h"
#include "bootstrap/game_app.h"
#include "bootstrap/scene_loading.h"
#include "client/game_client_session.h"
#include "core/frame_clock.h"
#include "core/user_data.h"
#include "main_game/main_game_screen.h"
#include "support/api_harness.h"
#include "support/fixture_api.h"
#include "support/fixture_server.h"
#include "support/fixture_world.h"
#include "support/scripted_patch_service.h"
#include "support/stepped_clock.h"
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
    SteppedClock _time;
    FrameClock _frames;
    std::unique_ptr<FixtureServer> _server;
    std::unique_ptr<FixtureApi> _api;
    std::unique_ptr<GameApp> _app;

    bool step(int count = 6)
    {
        for (int i = 0; i < count; ++i) {
            _time.advance_ms(1000.0 / 60.0);
            _frames.step(1.0 / 60.0);
        }
        return true;
    }
    QWidget* current() const { return GameApp::main_window()->current_screen(); }
    template <typename T>
    T* control(const char* name) const
    {
        return current() ? current()->findChild<T*>(name) : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_user_data.isValid());
        UserData::set_dir(_user_data.path());
    }

    void init()
    {
        _server = std::make_unique<FixtureServer>();
        QVERIFY(_server->start());
        _api = std::make_unique<FixtureApi>(*_server);
        new FixtureWorld(*_server, &_frames);
        ApiHarness::point_at(_server->base_url());
        GameApp::Parts parts;
        parts.patch_client = [this] { return std::make_unique<ScriptedPatchService>(_frames); };
        _app = std::make_unique<GameApp>(parts, &_frames);
    }

    void cleanup()
    {
        _app.reset();
        _api.reset();
        _server.reset();
        qunsetenv("VT_API_BASE_URL");
    }

    void the_road_ends_on_the_play_screen_in_the_town()
    {
        const QString account = _api->add_account("wanderer", "secret1");
        _api->set_servers({QJsonObject{{"id", "s1"}, {"name", "青云"}, {"status", "available"}}});
        _api->add_character(account, "s1");
        _app->start();
        QTRY_VERIFY_WITH_TIMEOUT(step() && qobject_cast<login_screen*>(current()), WAIT_MS);
        control<QLineEdit>("AccountInput")->setText("wanderer");
        control<QLineEdit>("PasswordInput")->setText("secret1");
        control<QCheckBox>("PrivacyCheck")->setChecked(true);
        control<QPushButton>("SubmitButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(step() && control<QPushButton>("EnterGameButton")
                                     && control<QPushButton>("EnterGameButton")->isEnabled(),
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
        control<QPushButton>("EnterGameButton")->click();

        QTRY_VERIFY_WITH_TIMEOUT(step(1) && qobject_cast<main_game_screen*>(current()), WAIT_MS);
        auto* screen = qobject_cast<main_game_screen*>(current());
        QCOMPARE(ScreenRegistry::path_of(screen), QString(GameClientSession::MAIN_GAME_SCENE));
        QCOMPARE(first_map_name, QString("正在连接地图…"));
        QVERIFY(!first_ready);

        QTRY_VERIFY_WITH_TIMEOUT(step(1) && screen->entry_loading_ready(), WAIT_MS);
        QVERIFY(screen->presenter()->own_actor());
        QTRY_COMPARE_WITH_TIMEOUT((step(), screen->findChild<QLabel*>("MapName")->text()), QString("青云镇"), WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(step(10) && !GameApp::scene_loading()->busy(), WAIT_MS);
        QCOMPARE(current(), static_cast<QWidget*>(screen));
        QCOMPARE(screen->findChild<QLabel*>("CharacterName")->text(), QString("hero"));
    }
};

QTEST_MAIN(PlayScreenRoadTest)
#include "play_screen_road_test.moc"
