/*
 * Drives the fullscreen and landscape page hosts, and the drawing transform, with real widgets and
 * checks geometry, density, input and drawn pixels. A small menu page is mounted in a host, which
 * stands alone or sits on a scaled canvas inside a harness window; touches are aimed by mapping a
 * page point out through those same layers. Every test runs on its own stepped clock, frame clock
 * and mobile layer. A re-fit of the landscape host is queued, so tests let events run before they
 * read the new density.
 */
#include "core/frame_clock.h"
#include "support/page_harness.h"
#include "support/stepped_clock.h"
#include "ui/kit/drawing_transform.h"
#include "ui/pages/game_menu_page.h"
#include "ui/screens/fullscreen_page_host.h"
#include "ui/screens/landscape_page_host.h"
#include "ui/touch/mobile_ui.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

QPointingDevice* touch_screen()
{
    // Static, because createTouchDevice registers a further device on each call; all touches of
    // the run come from this one.
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

// A menu page as the hosts see it: the landscape flag, a navigation event, a minimum size.
class sample_page : public GameMenuPage {
    Q_OBJECT
public:
    QPushButton* action = nullptr;
    QScrollArea* list = nullptr;

    // Builds a heading, a list that takes the spare height, and a button at the foot. The list's
    // twenty rows need at least 20 x 72 = 1440 pixels, more than any page height used here, so it
    // has something to scroll.
    explicit sample_page(QWidget* parent = nullptr) : GameMenuPage(parent)
    {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(0x1c, 0x22, 0x1f));
        palette.setColor(QPalette::WindowText, QColor(0xe8, 0xe2, 0xd0));
        setPalette(palette);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 24, 24, 24);
        auto* heading = new QLabel(QStringLiteral("境界 · 筑基中期"), this);
        QFont font = heading->font();
        font.setPixelSize(34);
        heading->setFont(font);
        heading->setPalette(palette);
        layout->addWidget(heading);
        list = new QScrollArea(this);
        list->setWidgetResizable(true);
        // Made without a parent: setWidget below hands it to the scroll area, which then owns it.
        auto* rows = new QWidget;
        auto* rows_layout = new QVBoxLayout(rows);
        for (int i = 1; i <= 20; ++i) {
            auto* row = new QPushButton(QStringLiteral("修炼条目 %1").arg(i), rows);
            row->setMinimumHeight(72);
            rows_layout->addWidget(row);
        }
        list->setWidget(rows);
        layout->addWidget(list, 1);
        action = new QPushButton(QStringLiteral("突破"), this);
        action->setMinimumHeight(80);
        layout->addWidget(action);
    }

    // Changes the minimum and announces it in one step, as a page does when it navigates; the
    // signal is what the host's re-fit is tested against.
    void set_minimum_height(int height)
    {
        setMinimumHeight(height);
        Q_EMIT navigation_changed();
    }
};

// The landscape canvas of each HUD scale, shown in a 1600 x 900 window, with the side
// sheet's page panel (min(920 x 680, canvas less 128 x 112), centred) holding the page.
struct landscape_window {
    // Must stay the first member: window below is bound to this harness's host during
    // initialisation, in order of declaration.
    PageHarness harness{PageHarness::LANDSCAPE};
    QWidget& window = *harness.host();
    scaled_widget_host* canvas_host = nullptr;
    QWidget* canvas = nullptr;
    landscape_page_host* holder = nullptr;
    sample_page* page = nullptr;

    // Nests page in holder, holder in canvas and canvas in the scaled host. A 1455 x 818 canvas
    // leaves 1327 x 706 for the panel, so it keeps its full 920 x 680 and stands at (267, 69).
    explicit landscape_window(const QSize& canvas_size)
    {
        canvas_host = harness.set_page(new scaled_widget_host);
        canvas = new QWidget;
        canvas->setAutoFillBackground(true);
        QPalette palette = canvas->palette();
        palette.setColor(QPalette::Window, QColor(0x2e, 0x4a, 0x3c));
        canvas->setPalette(palette);
        const QSize panel = QSize(920, 680).boundedTo(canvas_size - QSize(128, 112));
        holder = new landscape_page_host(canvas);
        holder->setGeometry(QRect(
            QPoint((canvas_size.width() - panel.width()) / 2, (canvas_size.height() - panel.height()) / 2), panel));
        page = new sample_page;
        holder->mount(page);
        canvas_host->set_content(canvas);
        // The smaller ratio keeps the whole canvas inside the window: 1455 x 818 gives 1600 / 1455
        // = 1.0997 against 900 / 818 = 1.1002, so the width decides.
        const double fit = std::min(1600.0 / canvas_size.width(), 900.0 / canvas_size.height());
        canvas_host->set_scale_and_canvas(fit, canvas_size);
    }

    // Where a point of the page lies in the window.
    QPoint window_point(QWidget* control, const QPointF& local) const
    {
        const QPointF in_page = control->mapTo(page, local.toPoint());
        const QPointF in_canvas = QPointF(holder->pos()) + holder->map_from_content(in_page);
        return canvas_host->map_from_content(in_canvas).toPoint();
    }
};

}  // namespace

class PageHostsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and again for each data row, so no clock time
    // or touch state carries over between rows.
    void init()
    {
        _time = std::make_unique<SteppedClock>();
        _frames = std::make_unique<FrameClock>();
        _layer = std::make_unique<mobile_ui>(*_frames);
    }

    void cleanup()
    {
        // The layer was given a reference to the frame clock, so it has to go before the frame
        // clock does.
        _layer.reset();
        _frames.reset();
        _time.reset();
    }

    // With side insets of 40, the close button ends 16 further in and the body 8 further in. For a
    // 1600 canvas that gives 1600 - 56 = 1544 and 1600 - 96 = 1504; below the body stay 26 pixels,
    // of which 20 are the inset.
    void frame_lays_out_inside_the_safe_insets_data()
    {
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<int>("close_right");
        QTest::addColumn<QRect>("body");
        // Insets (40, 0, 40, 20): title from x 64, body from (48, 82).
        QTest::newRow("hud 90") << QSize(1778, 1000) << 1722 << QRect(48, 82, 1682, 892);
        QTest::newRow("hud 100") << QSize(1600, 900) << 1544 << QRect(48, 82, 1504, 792);
        QTest::newRow("hud 110") << QSize(1455, 818) << 1399 << QRect(48, 82, 1359, 710);
    }

    void frame_lays_out_inside_the_safe_insets()
    {
        QFETCH(QSize, canvas);
        QFETCH(int, close_right);
        QFETCH(QRect, body);
        fullscreen_page_host frame;
        frame.resize(canvas);
        frame.set_safe_insets(QMargins(40, 0, 40, 20));
        auto* close = frame.findChild<QPushButton*>("CloseButton");
        auto* title = frame.findChild<QLabel*>("Title");
        QCOMPARE(close->geometry(), QRect(close_right - 64, 10, 64, 64));
        // The title stops 16 pixels short of the close button. At 1600 wide it runs from 64 to
        // 1464 and the button starts at 1480.
        QCOMPARE(title->geometry(), QRect(64, 10, close_right - 64 - 64 - 16, 64));
        QCOMPARE(frame.findChild<QWidget*>("Body")->geometry(), body);
        QCOMPARE(frame.findChild<QWidget*>("Hairline")->geometry(), QRect(56, 78, canvas.width() - 112, 1));
    }

    void frame_shows_the_page_and_asks_to_close()
    {
        PageHarness harness(PageHarness::LANDSCAPE);
        fullscreen_page_host& frame = *harness.set_page(new fullscreen_page_host);
        auto* page = new sample_page;
        frame.open(QStringLiteral("realm"), QStringLiteral("境界"), page);
        harness.show();
        QCOMPARE(frame.page_id(), QStringLiteral("realm"));
        QCOMPARE(frame.title_text(), QStringLiteral("境界"));
        QCOMPARE(frame.findChild<QLabel*>("Title")->text(), QStringLiteral("境界"));
        // Opening moves the page into the body and stretches it over the whole of it.
        QCOMPARE(page->parentWidget(), frame.findChild<QWidget*>("Body"));
        QCOMPARE(page->size(), frame.findChild<QWidget*>("Body")->size());
        auto* close = frame.findChild<QPushButton*>("CloseButton");
        QVERIFY(close->property("close_action").toBool());
        QCOMPARE(close->focusPolicy(), Qt::NoFocus);
        // The spy has to be connected before the click, or the signal would go uncounted.
        QSignalSpy closing(&frame, &fullscreen_page_host::close_requested);
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(closing.size(), 1);
        QCOMPARE(harness.save_checked_png("touch_fullscreen_page_host.png"), QStringList());
    }

    // The rows fit one rule: height / 760, held between 0.68 and 0.8, then lowered further if the
    // page's minimum still would not fit. 680 / 760 = 0.89 is cut to 0.8 and 400 / 760 = 0.53 is
    // raised to 0.68, while a page of minimum 1000 in 600 pixels gets 600 / 1000 = 0.6, below the
    // usual floor.
    void holder_density_follows_height_and_minimum_data()
    {
        QTest::addColumn<QSize>("holder");
        QTest::addColumn<int>("minimum_height");
        QTest::addColumn<double>("density");
        QTest::newRow("side sheet panel") << QSize(920, 680) << 0 << 0.8;
        QTest::newRow("600 high") << QSize(920, 600) << 0 << 600.0 / 760.0;
        QTest::newRow("400 high") << QSize(920, 400) << 0 << 0.68;
        QTest::newRow("tall page, 680 high") << QSize(920, 680) << 1000 << 0.68;
        QTest::newRow("tall page, 600 high") << QSize(920, 600) << 1000 << 0.6;
    }

    void holder_density_follows_height_and_minimum()
    {
        QFETCH(QSize, holder);
        QFETCH(int, minimum_height);
        QFETCH(double, density);
        landscape_page_host host;
        host.resize(holder);
        auto* page = new sample_page;
        page->setMinimumSize(100, minimum_height);
        host.mount(page);
        QVERIFY(page->landscape_layout);
        QCoreApplication::processEvents();
        QCOMPARE(host.density(), density);
        // The page lays itself out on the holder's size divided by the density.
        QVERIFY(qAbs(page->width() - holder.width() / density) <= 1.0);
        QVERIFY(qAbs(page->height() - holder.height() / density) <= 1.0);
        // The scaled page fills the holder exactly, so the holder itself has nothing left to
        // scroll; scrolling belongs to lists inside the page.
        QCOMPARE(host.horizontalScrollBar()->maximum(), 0);
        QCOMPARE(host.verticalScrollBar()->maximum(), 0);
    }

    // Checks that changes made in one go are answered by the last state, and that growth of the
    // content alone also leads to a new fit.
    void holder_refits_once_when_the_page_navigates()
    {
        landscape_page_host host;
        host.resize(920, 680);
        auto* page = new sample_page;
        host.mount(page);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCoreApplication::processEvents();
        QCOMPARE(host.density(), 0.8);
        page->set_minimum_height(900);
        // Both calls come before events run, so the fit must see 1000 and give 680 / 1000 = 0.68;
        // a fit to the earlier 900 would give 0.76.
        page->set_minimum_height(1000);
        QCOMPARE(host.density(), 0.8);  // queued for the idle moment
        QCoreApplication::processEvents();
        QCOMPARE(host.density(), 0.68);
        QCOMPARE(page->height(), 1000);
        // Content that raises the page's minimum re-fits as well, without any event of the page.
        auto* tall = new QWidget;
        tall->setMinimumHeight(1300);
        page->layout()->addWidget(tall);
        QCoreApplication::processEvents();  // the layout's own request, which queues the fit
        QCoreApplication::processEvents();
        // The exact hint depends on fonts and style, so the expected density is worked out from
        // the live value instead of a fixed number.
        QVERIFY(page->minimumSizeHint().height() > 1300);
        QCOMPARE(host.density(), 680.0 / page->minimumSizeHint().height());
    }

    void input_reaches_the_page_through_the_scaled_holders_data()
    {
        QTest::addColumn<QSize>("canvas");
        QTest::newRow("hud 90") << QSize(1778, 1000);
        QTest::newRow("hud 100") << QSize(1600, 900);
        QTest::newRow("hud 110") << QSize(1455, 818);
    }

    // Sends touches to the outer window and checks that they arrive through both scalings. The
    // panel is 920 x 680 on all three canvases, so the page is 920 / 0.8 = 1150 by 680 / 0.8 = 850
    // throughout; what differs between rows is the canvas scale.
    void input_reaches_the_page_through_the_scaled_holders()
    {
        QFETCH(QSize, canvas);
        landscape_window landscape(canvas);
        landscape.harness.show();
        QCoreApplication::processEvents();
        QCOMPARE(landscape.holder->size(), QSize(920, 680));
        QCOMPARE(landscape.holder->density(), 0.8);
        QCOMPARE(landscape.page->size(), QSize(1150, 850));

        // A tap lands on the page's button where the button is drawn.
        QSignalSpy clicked(landscape.page->action, &QPushButton::clicked);
        const QPoint tap = landscape.window_point(landscape.page->action, landscape.page->action->rect().center());
        QTest::touchEvent(&landscape.window, touch_screen()).press(0, tap, &landscape.window);
        // Read between press and release, as the feedback must start with the finger still down;
        // the click is counted after it lifts.
        QVERIFY(_layer->feedback().in_motion(landscape.page->action));
        QTest::touchEvent(&landscape.window, touch_screen()).release(0, tap, &landscape.window);
        QCOMPARE(clicked.size(), 1);

        // A drag scrolls the page's list, with the content following the finger.
        QWidget* row = landscape.page->list->widget();
        QPoint finger = landscape.window_point(row, QPointF(100, 100));
        QTest::touchEvent(&landscape.window, touch_screen()).press(0, finger, &landscape.window);
        // Four moves of 15 pixels upwards make 60 window pixels, with the clock stepped by hand so
        // that the drag's speed is the same on every run.
        for (int i = 0; i < 4; ++i) {
            _time->advance_ms(16);
            finger.ry() -= 15;
            QTest::touchEvent(&landscape.window, touch_screen()).move(0, finger, &landscape.window);
        }
        // The finger rests here before it lifts, so the release does not come straight out of a
        // moving drag.
        _time->advance_ms(200);
        QTest::touchEvent(&landscape.window, touch_screen()).release(0, finger, &landscape.window);
        // The first move already passes 12 pixels: all 60 pixels scroll, in the list's own pixels.
        const double on_screen = 0.8 * landscape.canvas_host->scale();
        QVERIFY(qAbs(landscape.page->list->verticalScrollBar()->value() - 60.0 / on_screen) <= 1.0);

        // The file name is fixed, so a single row writes the picture.
        if (canvas.width() == 1778)
            QCOMPARE(landscape.harness.save_checked_png("touch_landscape_page_host_hud90.png"), QStringList());
    }

    void drawing_transform_leaves_layout_and_input_alone()
    {
        QWidget parent;
        parent.resize(200, 200);
        parent.setAutoFillBackground(true);
        parent.setPalette(QPalette(Qt::white));
        auto* square = new QPushButton(&parent);
        square->setGeometry(50, 50, 100, 100);
        // A flat fill without a border lets single pixels be compared with an exact colour.
        square->setStyleSheet(QStringLiteral("background: #c03020; border: none;"));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // Half size about the centre draws the square over 75 to 125 in the parent, while its
        // layout rectangle still covers 50 to 150. Point (55, 55) therefore lies in the layout but
        // outside the drawing.
        drawing_transform::on(square)->set_transform(drawing_transform::scale_about_centre(square->size(), 0.5));
        const QImage drawn = parent.grab().toImage();
        QCOMPARE(drawn.pixelColor(100, 100), QColor(0xc0, 0x30, 0x20));
        QCOMPARE(drawn.pixelColor(55, 55), QColor(Qt::white));  // inside the layout rectangle, not drawn
        QCOMPARE(square->geometry(), QRect(50, 50, 100, 100));
        QSignalSpy clicked(square, &QPushButton::clicked);
        // (5, 5) in the button is that same undrawn point (55, 55) of the parent.
        QTest::mouseClick(square, Qt::LeftButton, {}, QPoint(5, 5));  // input keeps the layout rectangle
        QCOMPARE(clicked.size(), 1);
        // With the transform gone the corner is painted again, which shows that nothing of it
        // lingers.
        drawing_transform::clear(square);
        QCOMPARE(parent.grab().toImage().pixelColor(55, 55), QColor(0xc0, 0x30, 0x20));
    }

private:
    std::unique_ptr<SteppedClock> _time;
    std::unique_ptr<FrameClock> _frames;
    std::unique_ptr<mobile_ui> _layer;
};

QTEST_MAIN(PageHostsTest)
#include "page_hosts_test.moc"
