/*
 * Drives the client from login to the server list against a local fixture server, presses two
 * servers that refuse entry, then takes the open one. The helpers look at the main window afresh
 * on every call, so they follow the screen as it changes. Frames move only when the harness is
 * stepped, which is why each wait steps it inside its own condition.
 */
#include "auth/login_screen.h"
#include "client/game_client_session.h"
#include "server_selection/game_server_list_panel.h"
#include "server_selection/server_selection_screen.h"
#include "support/app_road_harness.h"
#include "support/temporary_user_data.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_floating_tip_item.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/screens/game_main_window.h"
#include "ui/touch/window_mapping.h"

#include <QPushButton>
#include <QTest>
#include <QtTest>

namespace {

// Wall-clock limit for a single wait. Stepped time is separate: each poll of a wait adds 6 frames,
// a tenth of a second.
constexpr int WAIT_MS = 15000;
const QString REFUSED = QStringLiteral("该服务器暂不可进入，请选择其他服务器");

GameMainWindow* window()
{
    return GameApp::main_window();
}

// A click where the control is drawn, through the platform window and the scaled view.
void click(const QWidget* control)
{
    // The press goes to the platform window, not to the widget, so Qt's own routing decides who
    // receives it even when the button is disabled.
    const QPoint at = window_mapping::to_window(control).map(QPointF(control->rect().center())).toPoint();
    QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

// Gives null when the panel is absent and also when the button is hidden, so the test can wait for
// the list to open and, negated, to close.
QPushButton* server_button(const QString& id)
{
    auto* panel = window()->view()->findChild<GameServerListPanel*>();
    if (panel == nullptr) {
        return nullptr;
    }
    for (QPushButton* button : panel->findChildren<QPushButton*>("ServerButton")) {
        if (button->property("server_id").toString() == id && button->isVisible()) {
            return button;
        }
    }
    return nullptr;
}

QStringList toasts()
{
    // Queued and displayed tips both count, so a message is found whether or not its turn has
    // come.
    QStringList shown = FloatingTips().pending_texts();
    for (GameFloatingTipItem* item : FloatingTips().visible_tips()) {
        shown << item->message();
    }
    return shown;
}

}  // namespace

// The server list of the real client, in its window: a server that cannot be entered (one the
// server calls busy comes as one in maintenance) stays disabled and says why when pressed.
class UnavailableServerRoadTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void a_press_on_a_server_that_cannot_be_entered_says_why()
    {
        // Declared before the harness and so destroyed after it: the application is gone before
        // its data folder is.
        TemporaryUserData user_data;
        AppRoadHarness road;
        QVERIFY(road.listening());
        road.api->add_account("wanderer", "secret1");
        road.api->set_servers({QJsonObject{{"id", "s1"}, {"name", "青云1区"}, {"status", "available"}},
                               QJsonObject{{"id", "s2"}, {"name", "青云2区"}, {"status", "busy"}},
                               QJsonObject{{"id", "s3"}, {"name", "青云3区"}, {"status", "maintenance"}}});
        window()->resize(450, 800);
        road.app->start();
        QTRY_VERIFY_WITH_TIMEOUT(road.step() && qobject_cast<login_screen*>(AppRoadHarness::current()), WAIT_MS);
        AppRoadHarness::sign_in("wanderer", "secret1");
        QTRY_VERIFY_WITH_TIMEOUT(road.step() && qobject_cast<server_selection_screen*>(AppRoadHarness::current()) &&
                                     AppRoadHarness::control<QPushButton>("EnterGameButton")->isEnabled(),
                                 WAIT_MS);
        road.step(30);
        click(AppRoadHarness::control("ServerButton"));
        QTRY_VERIFY_WITH_TIMEOUT(road.step() && server_button("s3"), WAIT_MS);
        road.step(30);
        for (const char* id : {"s2", "s3"}) {
            QPushButton* refused = server_button(id);
            QVERIFY(refused->text().endsWith(QStringLiteral("维护")));
            QVERIFY(!refused->isEnabled());
            // Both servers answer with the same text; without this, the tip left by s2 would
            // satisfy the wait for s3.
            FloatingTips().clear();
            road.step(90);
            click(refused);
            QTRY_VERIFY_WITH_TIMEOUT(road.step() && toasts().contains(REFUSED), WAIT_MS);
            // The refused press must leave the selection on s1, the one available server, and the
            // list still open.
            QCOMPARE(GameApp::client_session()->selected_server_id(), QStringLiteral("s1"));
            QVERIFY(server_button("s1"));
        }
        // An open server is still taken at a press.
        click(server_button("s1"));
        QTRY_VERIFY_WITH_TIMEOUT(road.step() && !server_button("s1"), WAIT_MS);
    }
};

QTEST_MAIN(UnavailableServerRoadTest)
#include "unavailable_server_road_test.moc"
