/*
 * Asks for a restart under each platform and compares three results: whether the request was
 * dispatched, whether a relaunch on exit is pending, and how often the Android activity was asked.
 * The platform, the bridge instance and the restart flag are process-wide, so cleanup() puts all
 * three back after every test function and every data row.
 */
#include "bootstrap/app_restart.h"
#include "platform/android_activity_bridge.h"
#include "platform/platform_info.h"

#include <QCoreApplication>
#include <QtTest>

namespace {

class RecordingActivity : public AndroidActivityBridge {
public:
    bool schedule_restart() override
    {
        ++requests;
        return answer;
    }
    bool answer = true;
    int requests = 0;
};

}  // namespace

Q_DECLARE_METATYPE(PlatformInfo::Os)

class AppRestartTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        PlatformInfo::reset();
        // The installed bridge is a local of request(), so its pointer has to be dropped before
        // the next row runs.
        AndroidActivityBridge::set_instance(nullptr);
        app_restart::reset();
    }

    void request_data()
    {
        QTest::addColumn<PlatformInfo::Os>("os");
        QTest::addColumn<int>("activity");  // 0 none, 1 refusing, 2 accepting
        QTest::addColumn<bool>("dispatched");
        QTest::addColumn<bool>("restart_on_exit");
        QTest::addColumn<int>("activity_requests");
        QTest::newRow("desktop restarts on exit") << PlatformInfo::Os::Desktop << 0 << true << true << 0;
        QTest::newRow("android without a runtime") << PlatformInfo::Os::Android << 0 << false << false << 0;
        QTest::newRow("android activity refuses") << PlatformInfo::Os::Android << 1 << false << false << 1;
        QTest::newRow("android activity restarts") << PlatformInfo::Os::Android << 2 << true << false << 1;
        // The web and iOS rows install an accepting activity on purpose: zero requests then shows
        // that the platform alone decides, without the bridge being asked.
        QTest::newRow("web cannot restart") << PlatformInfo::Os::Web << 2 << false << false << 0;
        QTest::newRow("ios cannot restart") << PlatformInfo::Os::Ios << 2 << false << false << 0;
    }

    void request()
    {
        QFETCH(PlatformInfo::Os, os);
        QFETCH(int, activity);
        QFETCH(bool, dispatched);
        QFETCH(bool, restart_on_exit);
        QFETCH(int, activity_requests);
        PlatformInfo::set_os(os);
        RecordingActivity bridge;
        bridge.answer = activity == 2;
        if (activity > 0) {
            AndroidActivityBridge::set_instance(&bridge);
        }
        QCOMPARE(app_restart::request(QCoreApplication::instance()), dispatched);
        QCOMPARE(app_restart::restart_requested(), restart_on_exit);
        QCOMPARE(bridge.requests, activity_requests);
    }

    void nothing_to_launch_without_a_request() { QVERIFY(!app_restart::launch_if_requested()); }

    void without_an_application_nothing_is_dispatched()
    {
        // Without an application object the request must also leave no pending relaunch behind,
        // which the second check covers.
        QVERIFY(!app_restart::request(nullptr));
        QVERIFY(!app_restart::restart_requested());
    }
};

QTEST_GUILESS_MAIN(AppRestartTest)
#include "app_restart_test.moc"
