#include "auth/login_screen.h"
#include "bootstrap/game_app.h"
#include "bootstrap/scene_loading.h"
#include "character_creation/character_creation_screen.h"
#include "client/game_client_session.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/user_data.h"
#include "support/api_harness.h"
#include "support/fixture_api.h"
#include "support/fixture_server.h"
#include "support/scripted_patch_service.h"
#include "support/stepped_clock.h"
#include "ui/game_character_prism.h"
#include "ui/game_main_window.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

constexpr int WAIT_MS = 15000;

}  // namespace

// The road of a new player through the real application against the fixture API: sign in on
// the login screen, pick a server, create a character and arrive at the play screen's path.
class CreationRoadTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _user_data;
    SteppedClock _time;
    FrameClock _frames;
    std::unique_ptr<FixtureServer> _server;
    std::unique_ptr<FixtureApi> _api;
    std::unique_ptr<GameApp> _app;

    // Frames of the application; true so it can stand inside a waiting condition.
    bool step(int count = 6)
    {
        for (int i = 0; i < count; ++i) {
            _time.advance_ms(1000.0 / 60.0);
            _frames.step(1.0 / 60.0);
        }
        return true;
    }
    QWidget* current() const { return GameApp::main_window()->current_screen(); }
    QString current_path() const { return ScreenRegistry::path_of(current()); }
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

    void a_new_player_creates_a_character_and_reaches_the_play_screen()
    {
        _api->add_account("newcomer", "secret1");
        _api->set_servers({QJsonObject{{"id", "s1"}, {"name", "青云"}, {"status", "available"}}});
        _app->start();
        QTRY_VERIFY_WITH_TIMEOUT(step() && qobject_cast<login_screen*>(current()), WAIT_MS);

        control<QLineEdit>("AccountInput")->setText("newcomer");
        control<QLineEdit>("PasswordInput")->setText("secret1");
        control<QCheckBox>("PrivacyCheck")->setChecked(true);
        control<QPushButton>("SubmitButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT((step(), current_path()), QString(GameClientSession::SERVER_SELECTION_SCENE),
                                  WAIT_MS);

        // The first server is offered; the account has no character there, so entering leads
        // to character creation.
        GameClientSession* session = GameApp::client_session();
        QTRY_VERIFY_WITH_TIMEOUT(step() && !session->selected_server_id().isEmpty(), WAIT_MS);
        QPushButton* enter = control<QPushButton>("EnterGameButton");
        QTRY_VERIFY_WITH_TIMEOUT(step() && enter->isEnabled(), WAIT_MS);
        enter->click();
        QTRY_VERIFY_WITH_TIMEOUT(step() && qobject_cast<character_creation_screen*>(current()), WAIT_MS);
        QCOMPARE(current_path(), QString(GameClientSession::CHARACTER_CREATION_SCENE));
        QVERIFY(!session->has_character());

        auto* prism = control<GameCharacterPrism>("CharacterPrism");
        const QPoint female_face(qRound(0.75 * prism->width()), qRound(0.6 * prism->height()));
        QTest::mouseClick(prism, Qt::LeftButton, Qt::NoModifier, female_face);
        control<QLineEdit>("NameInput")->setText(" 云游子 ");
        control<QPushButton>("CreateCharacterButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT((step(), current_path()), QString(GameClientSession::MAIN_GAME_SCENE), WAIT_MS);
        // The world view holds the loading overlay until it is ready or the wait runs out.
        QTRY_VERIFY_WITH_TIMEOUT(step(120) && !GameApp::scene_loading()->busy(), WAIT_MS);

        QVERIFY(session->has_character());
        QCOMPARE(json::text(session->character_snapshot, "name"), QString("云游子"));
        QCOMPARE(json::text(session->character_snapshot, "appearance_id"), QString("female"));
        QCOMPARE(_api->creation_request_ids().size(), 1);
    }
};

QTEST_MAIN(CreationRoadTest)
#include "creation_road_test.moc"
