/*
 * Checks how GameMainWindow chooses its opening size and place, and how it scales a view of fixed
 * design width to whatever size the window has. The static functions opening_size,
 * opening_geometry and scale_for are tested with plain numbers, and the remaining tests build real
 * windows to see the same rules applied. In those, the window size divided by the scale gives the
 * view size, and screens and overlays are laid out in view units inside it. Sizes that depend on
 * the window system or on a pending layout are awaited with the QTRY macros instead of being read
 * once.
 */
#include "ui/screens/game_main_window.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/screens/scaled_widget_host.h"

#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

class GameMainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opens_at_the_largest_portrait_size_that_fits_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("opened");
        // The width is taken from the height and rounded down, then the height from that width:
        // 770 * 9 / 16 = 433.1 gives 433, and 433 * 16 / 9 = 769.8 gives 769.
        QTest::newRow("laptop 1280x800") << QSize(1280, 770) << QSize(433, 769);
        QTest::newRow("full hd") << QSize(1920, 1040) << QSize(585, 1040);
        // A 9:16 window could be far larger here, but the opening size stops at 720x1280.
        QTest::newRow("tall monitor") << QSize(1440, 2520) << QSize(720, 1280);
        QTest::newRow("narrow") << QSize(400, 1400) << QSize(400, 711);
    }
    void opens_at_the_largest_portrait_size_that_fits()
    {
        QFETCH(QSize, available);
        QFETCH(QSize, opened);
        QCOMPARE(GameMainWindow::opening_size(available), opened);
    }

    // A desktop's free area, less the frame the window system draws around the window.
    void opens_with_its_frame_inside_the_free_area_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("opened");
        // The frame leaves 1272x962 of the free area. The height limits the size: 962 * 9 / 16
        // gives 541, and 541 * 16 / 9 gives 961. The window is centred in what is left: x = 4 +
        // (1272 - 541) / 2 = 369, and y = 30 + 28 = 58.
        QTest::newRow("1280x1024 with a panel, framed")
            << QRect(0, 30, 1280, 994) << QMargins(4, 28, 4, 4) << QRect(369, 58, 541, 961);
        QTest::newRow("no window manager") << QRect(0, 0, 1280, 1024) << QMargins() << QRect(352, 0, 576, 1024);
        QTest::newRow("second screen, left of the first")
            << QRect(-1920, 0, 1920, 1040) << QMargins(1, 30, 1, 1) << QRect(-1243, 31, 567, 1008);
    }
    void opens_with_its_frame_inside_the_free_area()
    {
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(QRect, opened);
        const QRect placed = GameMainWindow::opening_geometry(available, frame);
        QCOMPARE(placed, opened);
        // Adds the frame back to state the rule itself, apart from the exact numbers in the rows.
        QVERIFY(available.contains(placed.marginsAdded(frame)));
    }

    // The real window on the screen at hand: once the window system has framed it, its frame
    // lies inside the screen's free area, at the largest 9:16 size that leaves it there.
    void the_shown_window_keeps_its_frame_on_the_screen()
    {
        GameMainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        // The frame's real margins may become known some time after the window is exposed, so this
        // waits for them.
        QTRY_VERIFY(available.contains(window.frameGeometry()));
        // As large as a usual title bar leaves it.
        QCOMPARE(window.size(), GameMainWindow::opening_geometry(available, GameMainWindow::USUAL_FRAME).size());
    }

    void scales_the_view_by_its_canvas_rule_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("design_canvas");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("portrait half size") << QSize(360, 640) << QSize() << QSize() << 0.5;
        QTest::newRow("portrait 1.5") << QSize(1080, 1920) << QSize() << QSize() << 1.5;
        // With no design canvas the width decides: 900 / 720 = 1.25. The height of 1000 would give
        // less against 1280, but the view simply becomes shorter.
        QTest::newRow("portrait, wider window") << QSize(900, 1000) << QSize() << QSize() << 1.25;
        // The screen's minimum height can lower the scale: the width alone gives 1.0, but 1000
        // units must fit into 900 pixels, hence 0.9.
        QTest::newRow("a screen taller than the view") << QSize(720, 900) << QSize() << QSize(400, 1000) << 0.9;
        // The minimum width counts for no more than 1440, twice the design width, so the scale is
        // 450 / 1440 = 0.3125; the full 73728 would give about 0.006.
        QTest::newRow("a screen grown without bound is cut, not shrunk to nothing")
            << QSize(450, 800) << QSize() << QSize(73728, 1280) << 0.3125;
        QTest::newRow("a tall screen in a window wider than the view")
            << QSize(800, 600) << QSize() << QSize(594, 1187) << 600.0 / 1187;
        QTest::newRow("a tall screen in a desktop window") << QSize(1280, 1024) << QSize() << QSize(594, 1187)
                                                         << 1024.0 / 1187;
        QTest::newRow("landscape canvas") << QSize(1920, 1080) << QSize(1600, 900) << QSize() << 1.2;
        // With a design canvas the smaller ratio wins: 1600 / 1600 = 1.0 against 1200 / 900 =
        // 1.33, so the whole canvas fits.
        QTest::newRow("landscape canvas, taller window") << QSize(1600, 1200) << QSize(1600, 900) << QSize() << 1.0;
    }
    void scales_the_view_by_its_canvas_rule()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, design_canvas);
        QFETCH(QSize, minimum);
        QFETCH(qreal, scale);
        QCOMPARE(GameMainWindow::scale_for(window, design_canvas, minimum), scale);
    }

    // A screen with a large minimum is drawn smaller; the window keeps the size it was given.
    void no_screen_changes_the_window_size()
    {
        GameMainWindow window;
        window.resize(450, 800);
        window.show();
        auto* screen = new QWidget;
        auto* column = new QVBoxLayout(screen);
        column->setContentsMargins(0, 0, 0, 0);
        auto* tall = new QPushButton("tall");
        tall->setMinimumSize(428, 1600);
        column->addWidget(tall);
        window.change_screen(screen);
        // The button's minimum height of 1600 in an 800 pixel window gives 0.5, below the 0.625
        // that the width of 450 would allow. Waiting allows for a layout that settles after
        // change_screen() returns.
        QTRY_COMPARE(window.view_scale(), 0.5);
        QCOMPARE(window.size(), QSize(450, 800));
        // The screen's large minimum must not reach the window's own size hint, or the window
        // could be forced to grow.
        QVERIFY(window.minimumSizeHint().height() < 800);
        QCOMPARE(window.view_size(), QSizeF(900, 1600));
        // Maps the button's last pixel into view units and then through the scale into window
        // pixels, to show that its lower edge is not cut off.
        const QPoint bottom_right = tall->mapTo(window.view(), tall->rect().bottomRight());
        QVERIFY(window.view_host()->map_from_content(bottom_right).y() <= 800);
    }

    void the_landscape_canvas_and_back_to_portrait()
    {
        GameMainWindow window;
        window.resize(1920, 1080);
        window.set_design_canvas(QSize(1600, 900));
        QCOMPARE(window.view_size(), QSizeF(1600, 900));
        QCOMPARE(window.view_scale(), 1.2);
        QCOMPARE(window.screen_host()->size(), QSize(1600, 900));
        // An empty size returns to the portrait rule even though the window is still wide: the
        // scale becomes 1920 / 720 = 2.667, and 1080 / 2.667 leaves a view height of 405.
        window.set_design_canvas({});
        QCOMPARE(window.view_size(), QSizeF(720, 405));
    }

    // Overlays of the whole window stand in the view, so they are scaled with the screens.
    void overlays_cover_the_view()
    {
        GameMainWindow window;
        window.resize(1080, 1920);
        window.show();
        auto* overlay = new QWidget;
        window.overlays().add(overlay, GameMainWindow::LOADING_OVERLAY_LAYER);
        QCOMPARE(overlay->parentWidget(), window.view());
        // The overlay's size is in view units: 1080 / 720 gives a scale of 1.5, and 1920 / 1.5 =
        // 1280.
        QCOMPARE(overlay->size(), QSize(720, 1280));
        QCOMPARE(scaled_widget_host::screen_scale(overlay), 1.5);
    }

    // The screen of a control, through the scaled holders between them (a page in a landscape
    // holder inside the screen); outside a game window, the window's child that holds it.
    void the_screen_of_a_control()
    {
        GameMainWindow window;
        window.show();
        auto* screen = new QWidget;
        auto* holder = new scaled_widget_host(screen);
        auto* page = new QWidget;
        auto* button = new QPushButton(page);
        holder->set_content(page);
        window.change_screen(screen);
        // The casts give the list a single element type. It runs from the screen itself down to a
        // button inside the scaled page, and each must lead to the same screen.
        for (QWidget* control : {screen, static_cast<QWidget*>(holder), page, static_cast<QWidget*>(button)}) {
            QCOMPARE(GameMainWindow::screen_of(control), screen);
        }
        QWidget plain;
        auto* child = new QWidget(&plain);
        auto* inner = new QPushButton(child);
        QCOMPARE(GameMainWindow::screen_of(inner), child);
        // A top-level widget has no parent to be a child of, so it is its own screen.
        QCOMPARE(GameMainWindow::screen_of(&plain), &plain);
    }
};

QTEST_MAIN(GameMainWindowTest)
#include "game_main_window_test.moc"
