/*
 * Checks how a safe rectangle inside a window becomes margins in view units. The insets function
 * is tested directly with a report given as an argument; insets_of is tested with a report set
 * globally, to show that the platform decides whether it counts. Both the report and the platform
 * outlast a test, so cleanup resets them.
 */
#include "platform/safe_area.h"
#include "platform/platform_info.h"

#include <QtTest>

class SafeAreaTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        PlatformInfo::reset();
        safe_area::set_report(std::nullopt);
    }

    void insets_are_scaled_per_axis_data()
    {
        QTest::addColumn<QSizeF>("view");
        QTest::addColumn<QRect>("safe");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QMarginsF>("expected");
        // The bottom margin is 1280 - (60 + 1180) = 40. QRect::bottom() is one less than top plus
        // height, so relying on it would give 41.
        QTest::newRow("same units") << QSizeF(720, 1280) << QRect(0, 60, 720, 1180) << QRect(0, 0, 720, 1280)
                                    << QMarginsF(0, 60, 0, 40);
        // View units are twice the window's: left 10 * 2 = 20, top 40 * 2 = 80, right (360 - 350)
        // * 2 = 20, bottom (640 - 620) * 2 = 40.
        QTest::newRow("window of half the size")
            << QSizeF(720, 1280) << QRect(10, 40, 340, 580) << QRect(0, 0, 360, 640) << QMarginsF(20, 80, 20, 40);
        // The horizontal scale is 2 and the vertical 1; using the horizontal one for the top would
        // give 40 instead of 20.
        QTest::newRow("axes scaled apart")
            << QSizeF(720, 640) << QRect(0, 20, 360, 620) << QRect(0, 0, 360, 640) << QMarginsF(0, 20, 0, 0);
        // The window's origin is subtracted first: 110 - 100 = 10 and 230 - 200 = 30.
        QTest::newRow("window away from the origin")
            << QSizeF(400, 800) << QRect(110, 230, 380, 760) << QRect(100, 200, 400, 800) << QMarginsF(10, 30, 10, 10);
        QTest::newRow("safe area wider than the window: never below 0")
            << QSizeF(400, 800) << QRect(-20, -10, 440, 820) << QRect(0, 0, 400, 800) << QMarginsF(0, 0, 0, 0);
        QTest::newRow("no safe area") << QSizeF(720, 1280) << QRect() << QRect(0, 0, 720, 1280) << QMarginsF();
        // An empty window leaves no size to divide by, so the result is zero margins.
        QTest::newRow("no window size") << QSizeF(720, 1280) << QRect(0, 0, 720, 1280) << QRect() << QMarginsF();
    }

    void insets_are_scaled_per_axis()
    {
        QFETCH(QSizeF, view);
        QFETCH(QRect, safe);
        QFETCH(QRect, window);
        QFETCH(QMarginsF, expected);
        QCOMPARE(safe_area::insets(view, safe_area::Report{safe, window}), expected);
    }

    void only_phones_have_insets_data()
    {
        QTest::addColumn<PlatformInfo::Os>("os");
        QTest::addColumn<bool>("has_insets");
        QTest::newRow("desktop") << PlatformInfo::Os::Desktop << false;
        QTest::newRow("web") << PlatformInfo::Os::Web << false;
        QTest::newRow("android") << PlatformInfo::Os::Android << true;
        QTest::newRow("ios") << PlatformInfo::Os::Ios << true;
    }

    void only_phones_have_insets()
    {
        QFETCH(PlatformInfo::Os, os);
        QFETCH(bool, has_insets);
        PlatformInfo::set_os(os);
        // Set for every platform, so only the platform differs between rows. On phones the bottom
        // is 1280 - (50 + 1200) = 30.
        safe_area::set_report(safe_area::Report{QRect(0, 50, 720, 1200), QRect(0, 0, 720, 1280)});
        const QMarginsF insets = safe_area::insets_of(QSizeF(720, 1280), nullptr);
        QCOMPARE(insets, has_insets ? QMarginsF(0, 50, 0, 30) : QMarginsF());
    }
};

QTEST_GUILESS_MAIN(SafeAreaTest)
#include "safe_area_test.moc"
