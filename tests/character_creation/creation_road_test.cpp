#include "auth/login_screen.h"
#include "bootstrap/game_app.h"
#include "bootstrap/scene_loading.h"
#include "character_creation/character_creation_screen.h"
#include "client/game_client_session.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/user_data.h"
#include "support/app_road_harness.h"
#include "ui/art/game_character_prism.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/screen_registry.h"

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
    std::unique_ptr<AppRoadHarness> _road;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_user_data.isValid());
        UserData::set_dir(_user_data.path());
    }

    void init()
    {
        _road = std::make_unique<AppRoadHarness>();
        QVERIFY(_road->listening());
    }

    void cleanup() { _road.reset(); }

    void a_new_player_creates_a_character_and_reaches_the_play_screen()
    {
        _road->api->add_account("newcomer", "secret1");
        _road->api->set_servers({QJsonObject{{"id", "s1"}, {"name", "青云"}, {"status", "available"}}});
        _road->app->start();
        QTRY_VERIFY_WITH_TIMEOUT(_road->step() && qobject_cast<login_screen*>(AppRoadHarness::current()), WAIT_MS);

        AppRoadHarness::sign_in("newcomer", "secret1");
        QTRY_COMPARE_WITH_TIMEOUT((_road->step(), AppRoadHarness::current_path()),
                                  QString(GameClientSession::SERVER_SELECTION_SCENE), WAIT_MS);

        // The first server is offered; the account has no character there, so entering leads
        // to character creation.
        GameClientSession* session = GameApp::client_session();
        QTRY_VERIFY_WITH_TIMEOUT(_road->step() && !session->selected_server_id().isEmpty(), WAIT_MS);
        QPushButton* enter = AppRoadHarness::control<QPushButton>("EnterGameButton");
        QTRY_VERIFY_WITH_TIMEOUT(_road->step() && enter->isEnabled(), WAIT_MS);
        enter->click();
        QTRY_VERIFY_WITH_TIMEOUT(_road->step() && qobject_cast<character_creation_screen*>(AppRoadHarness::current()),
                                 WAIT_MS);
        QCOMPARE(AppRoadHarness::current_path(), QString(GameClientSession::CHARACTER_CREATION_SCENE));
        QVERIFY(!session->has_character());

        auto* prism = AppRoadHarness::control<GameCharacterPrism>("CharacterPrism");
        const QPoint female_face(qRound(0.75 * prism->width()), qRound(0.6 * prism->height()));
        QTest::mouseClick(prism, Qt::LeftButton, Qt::NoModifier, female_face);
        AppRoadHarness::control<QLineEdit>("NameInput")->setText(" 云游子 ");
        AppRoadHarness::control<QPushButton>("CreateCharacterButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT((_road->step(), AppRoadHarness::current_path()),
                                  QString(GameClientSession::MAIN_GAME_SCENE), WAIT_MS);
        // The world view holds the loading overlay until it is ready or the wait runs out.
        QTRY_VERIFY_WITH_TIMEOUT(_road->step(120) && !GameApp::scene_loading()->busy(), WAIT_MS);

        QVERIFY(session->has_character());
        QCOMPARE(json::text(session->character_snapshot, "name"), QString("云游子"));
        QCOMPARE(json::text(session->character_snapshot, "appearance_id"), QString("female"));
        QCOMPARE(_road->api->creation_request_ids().size(), 1);
    }
};

QTEST_MAIN(CreationRoadTest)
#include "creation_road_test.moc"
