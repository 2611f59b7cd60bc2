#include "auth/login_screen.h"
#include "bootstrap/game_app.h"
#include "client/game_client_session.h"
#include "core/client_config.h"
#include "core/frame_clock.h"
#include "core/user_data.h"
#include "support/fixture_api.h"
#include "support/fixture_server.h"
#include "support/frame_stepping.h"
#include "support/render_check.h"
#include "support/stepped_clock.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_floating_tip_item.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/screen_registry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The installed application against the fixture API, driven as a player drives it: from the
// boot screen to the login screen, typing into the fields, on to server selection.
class LoginSignInTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _user_data;
    SteppedClock _time;
    FrameClock _frames;
    FixtureServer _server;
    std::unique_ptr<FixtureApi> _api;

    static QString current_path() { return ScreenRegistry::path_of(GameApp::main_window()->current_screen()); }

    template <typename T>
    static T* control(const char* name)
    {
        T* found = GameApp::main_window()->current_screen()->findChild<T*>(name);
        if (found == nullptr) {
            qFatal("no control named %s", name);
        }
        return found;
    }

    static void type_into(const char* field, const QString& text)
    {
        QLineEdit* edit = control<QLineEdit>(field);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, text);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_user_data.isValid());
        UserData::set_dir(_user_data.path());
        QVERIFY(_server.start());
        _api = std::make_unique<FixtureApi>(_server);
        _api->add_account("demo", "demo");
        qputenv("VT_API_BASE_URL", _server.base_url().toUtf8());
        // The same server as update origin, without a patch for this build.
        ClientConfig::set_value("game/update_base_url", _server.base_url());
    }

    void cleanupTestCase()
    {
        qunsetenv("VT_API_BASE_URL");
        ClientConfig::reset();
    }

    void player_signs_in_by_typing_and_reaches_server_selection()
    {
        GameApp app(GameApp::installed_parts(), &_frames);
        app.start();
        QTRY_COMPARE_WITH_TIMEOUT(current_path(), QString(GameClientSession::LOGIN_SCENE), 10000);
        QVERIFY(qobject_cast<login_screen*>(GameApp::main_window()->current_screen()));
        GameApp::main_window()->activateWindow();
        _frames.step(1.0 / 60.0);
        QCOMPARE(render_check::save_and_check(GameApp::main_window(), "login_screen_app.png"), QStringList());

        type_into("AccountInput", "demo");
        type_into("PasswordInput", "demo");
        QCheckBox* consent = control<QCheckBox>("PrivacyCheck");
        QTest::mouseClick(consent, Qt::LeftButton, Qt::NoModifier, consent->rect().center());
        QVERIFY(consent->isChecked());
        QTest::mouseClick(control<QPushButton>("SubmitButton"), Qt::LeftButton);
        QCOMPARE(control<QPushButton>("SubmitButton")->text(), QStringLiteral("登录中…"));

        QTRY_COMPARE_WITH_TIMEOUT(current_path(), QString(GameClientSession::SERVER_SELECTION_SCENE), 10000);
        GameClientSession* session = GameApp::client_session();
        QVERIFY(session->has_account());
        QCOMPARE(session->account_name(), QStringLiteral("demo"));
        QCOMPARE(_server.requests_to("/api/v1/auth/login").last().json().value("username").toString(),
                 QStringLiteral("demo"));

        // The server ends the login: its message, and the login screen again, filled and waiting.
        _api->fail_next("GET", "/servers", FixtureApi::Failure::unauthorized);
        QCoro::waitFor(session->fetch_servers());
        // The client object asks for the screen at the end of the run's frame. The 401 may
        // also reach the screen's own list request first, which answers later, so frames
        // keep running until the switch.
        QVERIFY(step_frames_until(
            FrameClock::instance(), [] { return current_path() == GameClientSession::LOGIN_SCENE; }, 10000));
        QVERIFY(!session->has_account());
        QStringList toasts = FloatingTips().pending_texts();
        for (GameFloatingTipItem* item : FloatingTips().visible_tips()) {
            toasts << item->message();
        }
        QVERIFY(toasts.contains(QStringLiteral("登录已失效，请重新登录")));
        QCOMPARE(control<QLineEdit>("AccountInput")->text(), QStringLiteral("demo"));
        QCOMPARE(control<QLineEdit>("PasswordInput")->text(), QStringLiteral("demo"));
        QVERIFY(!control<QWidget>("AutoLoginStatus")->isVisibleTo(GameApp::main_window()->current_screen()));
    }
};

QTEST_MAIN(LoginSignInTest)
#include "login_sign_in_test.moc"
