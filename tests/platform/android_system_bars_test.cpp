/*
 * Checks which window calls the system bars need for a wish and an SDK level, and when those calls
 * are sent. calls_for is tested alone as a table; the other tests build an AndroidSystemBars and
 * let it reach a recording bridge through the registered instance. Applying is queued, so those
 * tests set the platform, build the object, run the event loop and then count the recorded runs.
 * The bridge and the platform setting are shared state, set up and undone around every test.
 */
#include "platform/android_system_bars.h"
#include "platform/platform_info.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

using Kind = AndroidWindowCall::Kind;
using Calls = QList<AndroidWindowCall>;

// Keeps every batch passed to run as its own entry, so a test can check both how often the bars
// were applied and what the last batch held.
class recording_bridge : public AndroidWindowBridge {
public:
    // The tests that compare a recorded batch pass the same 33 to calls_for, so a change here must
    // be made there too.
    int sdk = 33;
    QList<Calls> runs;

    int sdk_int() const override { return sdk; }
    void run(const Calls& calls) override { runs.append(calls); }
};

}  // namespace

class AndroidSystemBarsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Assigning a fresh value drops the runs of the test before but keeps the object's
        // address, which is what gets registered next.
        _bridge = recording_bridge{};
        AndroidWindowBridge::set_instance(&_bridge);
    }

    void cleanup()
    {
        // The registered pointer refers to a member of this test object, so it is withdrawn before
        // that object can go away.
        AndroidWindowBridge::set_instance(nullptr);
        PlatformInfo::reset();
    }

    void calls_follow_the_wish_data()
    {
        QTest::addColumn<bool>("immersive");
        QTest::addColumn<int>("sdk");
        QTest::addColumn<Calls>("expected");
        const int sticky_hidden_nav = 4096 | 2;
        // Contains both bits of the normal value, so 4096 and 2 stay set whichever state is
        // wished: 4098 in the normal state, 5638 in the immersive one.
        const int immersive_flags = 4096 | 2 | 4 | 1024 | 512;
        // At level 27 the list has neither a cutout call nor any insets call; the row for 28 adds
        // the cutout mode.
        QTest::newRow("immersive, old system") << true << 27
                                               << Calls{{Kind::add_window_flags, 1024},
                                                        {Kind::set_edge_to_edge, 1},
                                                        {Kind::set_system_ui_visibility, immersive_flags}};
        QTest::newRow("normal, cutout level") << false << 28
                                              << Calls{{Kind::clear_window_flags, 1024},
                                                       {Kind::set_cutout_mode, 0},
                                                       {Kind::set_edge_to_edge, 0},
                                                       {Kind::set_system_ui_visibility, sticky_hidden_nav}};
        // From the rows: the decor and insets calls are absent at 28 and present at 30. They come
        // after the older visibility flags, which are still sent.
        QTest::newRow("immersive, insets controller") << true << 30
                                                      << Calls{{Kind::add_window_flags, 1024},
                                                               {Kind::set_cutout_mode, 1},
                                                               {Kind::set_edge_to_edge, 1},
                                                               {Kind::set_system_ui_visibility, immersive_flags},
                                                               {Kind::set_decor_fits_system_windows, 0},
                                                               {Kind::set_insets_behavior, 2},
                                                               {Kind::hide_insets, 3}};
        // Status bar back, navigation bar still hidden and revealed by a swipe.
        QTest::newRow("normal, insets controller") << false << 34
                                                   << Calls{{Kind::clear_window_flags, 1024},
                                                            {Kind::set_cutout_mode, 0},
                                                            {Kind::set_edge_to_edge, 0},
                                                            {Kind::set_system_ui_visibility, sticky_hidden_nav},
                                                            {Kind::set_decor_fits_system_windows, 1},
                                                            {Kind::set_insets_behavior, 2},
                                                            {Kind::show_insets, 1},
                                                            {Kind::hide_insets, 2}};
    }

    void calls_follow_the_wish()
    {
        QFETCH(bool, immersive);
        QFETCH(int, sdk);
        QFETCH(Calls, expected);
        // Compares whole lists, so the order of the calls counts as well as their values. No
        // bridge is involved.
        QCOMPARE(AndroidSystemBars::calls_for(immersive, sdk), expected);
    }

    void android_applies_the_last_wish_once_at_idle()
    {
        PlatformInfo::set_os(PlatformInfo::Os::Android);
        AndroidSystemBars bars;
        QCOMPARE(AndroidSystemBars::instance(), &bars);
        QCoreApplication::processEvents();
        QCOMPARE(_bridge.runs.size(), 1);  // at start, normal state
        QCOMPARE(_bridge.runs.last(), AndroidSystemBars::calls_for(false, 33));

        // Two wishes before the event loop runs must give one batch, and it must carry the later
        // wish: the count goes from 1 to 2, not to 3.
        bars.set_immersive(false);
        bars.set_immersive(true);
        QVERIFY(bars.immersive());
        QCOMPARE(_bridge.runs.size(), 1);  // not before the idle moment
        QCoreApplication::processEvents();
        QCOMPARE(_bridge.runs.size(), 2);
        QCOMPARE(_bridge.runs.last(), AndroidSystemBars::calls_for(true, 33));
    }

    void android_applies_again_after_a_window_resize()
    {
        PlatformInfo::set_os(PlatformInfo::Os::Android);
        AndroidSystemBars bars;
        bars.set_immersive(true);
        QWindow window;
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        // Counted only after the window is exposed and the queue has run, because the start, the
        // show and the first size can each cause an apply. The increase below then belongs to the
        // second resize alone.
        const qsizetype before = _bridge.runs.size();
        window.resize(640, 360);
        // The platform reports the new size as an event of its own, then the apply is queued.
        QTRY_COMPARE(_bridge.runs.size(), before + 1);
        QCOMPARE(_bridge.runs.last(), AndroidSystemBars::calls_for(true, 33));
    }

    void android_applies_again_on_resume()
    {
        PlatformInfo::set_os(PlatformInfo::Os::Android);
        AndroidSystemBars bars;
        QCoreApplication::processEvents();
        const qsizetype before = _bridge.runs.size();
        // Emitting the signal by hand reaches its listeners without changing the application's
        // real state. The start-up apply was already counted in before, so the extra run comes
        // from this signal.
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
        QCoreApplication::processEvents();
        QCOMPARE(_bridge.runs.size(), before + 1);
    }

    void desktop_keeps_the_wish_and_does_nothing()
    {
        PlatformInfo::set_os(PlatformInfo::Os::Desktop);
        AndroidSystemBars bars;
        bars.set_immersive(true);
        QCoreApplication::processEvents();
        QVERIFY(bars.immersive());
        // The recording bridge is registered here, so an empty list shows that the platform choice
        // holds the calls back, not the lack of a bridge.
        QVERIFY(_bridge.runs.isEmpty());
    }

    void android_without_bridge_does_nothing()
    {
        // Undoes the registration made by init, so the platform is Android but there is nowhere to
        // send the calls. The wish must still be kept.
        AndroidWindowBridge::set_instance(nullptr);
        PlatformInfo::set_os(PlatformInfo::Os::Android);
        QCOMPARE(AndroidWindowBridge::instance(), nullptr);  // this build has no Android classes
        AndroidSystemBars bars;
        bars.set_immersive(true);
        QCoreApplication::processEvents();
        QVERIFY(bars.immersive());
    }

private:
    recording_bridge _bridge;
};

// QWindow and the application state signal need a QGuiApplication, so the guiless main would not
// do here.
QTEST_MAIN(AndroidSystemBarsTest)
#include "android_system_bars_test.moc"
