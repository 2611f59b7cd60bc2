#include "ui/screens/scaled_widget_host.h"
#include "ui/kit/drawing_transform.h"
#include "ui/kit/underlay_slot.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/prepared_picture.h"
#include "ui/screens/proxy_picture_plan.h"

#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

namespace {

QWidget* square(QWidget* parent, QColor colour, QPoint at)
{
    auto* widget = new QWidget(parent);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setGeometry(QRect(at, QSize(20, 20)));
    return widget;
}

// Notes the largest picture it is ever drawn into.
class picture_probe : public QWidget {
public:
    QSize largest;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QPaintDevice* device = painter.paintEngine()->paintDevice();
        largest = largest.expandedTo(QSize(device->width(), device->height()));
        ++paints;
        painter.fillRect(rect(), Qt::darkCyan);
    }
};

}  // namespace

class ScaledWidgetHostTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void draws_controls_with_effects_where_they_stand_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<bool>("cached");
        QTest::newRow("smaller") << 0.625 << false;
        QTest::newRow("same") << 1.0 << false;
        QTest::newRow("larger") << 1.5 << false;
        QTest::newRow("smaller, cached") << 0.625 << true;
        QTest::newRow("larger, cached") << 1.5 << true;
    }
    // A control that carries a drawing effect, and the one after it, are drawn at their
    // layout places at every scale: not at twice their offset, not left out.
    void draws_controls_with_effects_where_they_stand()
    {
        QFETCH(qreal, scale);
        QFETCH(bool, cached);
        QWidget window;
        window.resize(QSize(300, 300));
        auto* host = new scaled_widget_host(&window);
        host->setGeometry(window.rect());
        auto* content = new QWidget;
        content->setAutoFillBackground(true);
        QPalette palette = content->palette();
        palette.setColor(QPalette::Window, Qt::black);
        content->setPalette(palette);
        QWidget* with_effect = square(content, Qt::red, QPoint(40, 40));
        square(content, Qt::blue, QPoint(100, 100));
        QVERIFY(drawing_transform::on(with_effect));
        if (cached) {
            // A view laid beneath the holder keeps its drawing as a picture.
            new underlay_slot(new QWidget, content);
        }
        host->set_content(content);
        host->set_scale_and_canvas(scale, QSizeF(window.size()) / scale);
        window.show();
        const QImage picture = window.grab().toImage();
        const auto at = [&](QPoint unit) { return picture.pixelColor((QPointF(unit) * scale).toPoint()); };
        QCOMPARE(at(QPoint(50, 50)), QColor(Qt::red));
        QCOMPARE(at(QPoint(110, 110)), QColor(Qt::blue));
        QCOMPARE(at(QPoint(90, 90)), QColor(Qt::black));
        QCOMPARE(at(QPoint(150, 150)), QColor(Qt::black));
        // A change of the content shows through the cached picture too.
        with_effect->move(140, 40);
        QCoreApplication::processEvents();  // the change reaches the holder as the next frame's update
        const QImage moved = window.grab().toImage();
        QCOMPARE(moved.pixelColor((QPointF(150, 50) * scale).toPoint()), QColor(Qt::red));
        QCOMPARE(moved.pixelColor((QPointF(50, 50) * scale).toPoint()), QColor(Qt::black));
    }

    void a_prepared_first_picture_draws_as_a_grab_does_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("one picture") << 1.0;
        QTest::newRow("in tiles") << 0.4;
    }
    // The first paint draws into the picture made ahead, as a grab would draw it: the whole
    // view, or tile after tile, each on a clear picture (the content is see-through, so what
    // an earlier tile left would show).
    void a_prepared_first_picture_draws_as_a_grab_does()
    {
        QFETCH(qreal, scale);
        const auto first_paint = [scale](bool prepared) -> QImage {
            QWidget window;
            window.resize(QSize(300, 300));
            auto* host = new scaled_widget_host(&window);
            host->setGeometry(window.rect());
            auto* content = new QLabel(QStringLiteral("问道 Lv.12"));
            square(content, Qt::red, QPoint(40, 40));
            // Near the far corner: in the last tile where the view is drawn in tiles.
            square(content, Qt::green, (QPointF(250, 250) / scale).toPoint());
            // A control with a drawing effect: the grab draws it where it stands.
            drawing_transform::on(square(content, Qt::blue, QPoint(100, 100)));
            host->set_content(content);
            host->set_scale_and_canvas(scale, QSizeF(window.size()) / scale);
            if (prepared) {
                host->prepare_picture(window.size());
            }
            window.show();
            const QImage drawn = window.grab().toImage();
            if (prepared && host->picture_waiting()) {
                return {};
            }
            return drawn;
        };
        const QImage grabbed = first_paint(false);
        QCOMPARE(first_paint(true), grabbed);
        QCOMPARE(grabbed.pixelColor(QPoint(254, 254)), QColor(Qt::green));
    }

    // A corner of the picture made ahead holds one tile: it is there once taken, cleared for
    // each tile, never larger than the picture, and gone once let go.
    void a_prepared_picture_hands_out_clear_corners_until_let_go()
    {
        prepared_picture picture;
        picture.take();
        QVERIFY(picture.corner(QSize(8, 8), 1.0).isNull());
        picture.prepare(QSize(8, 8));
        QVERIFY(picture.waiting());
        picture.take();
        QVERIFY(!picture.waiting());
        QImage first = picture.corner(QSize(8, 6), 2.0);
        QCOMPARE(first.size(), QSize(8, 6));
        QCOMPARE(first.devicePixelRatio(), 2.0);
        QCOMPARE(first.pixel(3, 3), qRgba(0, 0, 0, 0));
        first.fill(Qt::red);
        const QImage second = picture.corner(QSize(4, 8), 1.0);
        QCOMPARE(second.size(), QSize(4, 8));
        QCOMPARE(second.pixel(3, 3), qRgba(0, 0, 0, 0));
        QVERIFY(picture.corner(QSize(9, 8), 1.0).isNull());
        picture.release();
        QVERIFY(picture.corner(QSize(4, 4), 1.0).isNull());
    }

    // A control that grows far past the window (a server text nothing bounds) makes the view
    // tiny; the holder still draws it, in pictures no larger than what it shows on screen.
    void a_grown_view_is_drawn_in_pictures_the_size_of_the_screen()
    {
        GameMainWindow window;
        window.resize(450, 800);
        auto* screen = new QWidget;
        auto* column = new QVBoxLayout(screen);
        auto* probe = new picture_probe;
        probe->setMinimumSize(720, 1280);
        column->addWidget(probe);
        auto* title = new QLabel(QString(4096, QChar(0x957f)));
        QFont font = title->font();
        font.setPixelSize(18);
        title->setFont(font);
        column->addWidget(title);
        window.change_screen(screen);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.view_scale(), 450.0 / 720 / GameMainWindow::MAX_SHRINK);
        const QImage picture = window.grab().toImage();
        QVERIFY(probe->paints > 0);
        QVERIFY2(probe->largest.width() <= 450 && probe->largest.height() <= 800,
                 qPrintable(QStringLiteral("%1x%2").arg(probe->largest.width()).arg(probe->largest.height())));
        QCOMPARE(picture.size(), QSize(450, 800));
    }

    // Tiles cover the exposed area once; each picture, margins included, fits the screen,
    // and all of them a few screens.
    void pictures_are_planned_within_the_screen_data()
    {
        QTest::addColumn<QRect>("exposed");
        QTest::addColumn<qreal>("wanted");
        QTest::addColumn<QSize>("visible");
        QTest::addColumn<bool>("one_picture");
        QTest::addColumn<bool>("sharp");
        const QSize phone(450, 800);
        QTest::newRow("a small change") << QRect(10, 20, 200, 60) << 1.0 << phone << true << true;
        QTest::newRow("the whole view at a fractional scale")
            << QRect(0, 0, 720, 1280) << 1.0 << phone << false << true;
        QTest::newRow("the whole view on a sharper screen")
            << QRect(0, 0, 720, 1280) << 1.5 << QSize(1080, 1920) << false << true;
        QTest::newRow("grown far past the window") << QRect(0, 0, 73728, 131072) << 1.0 << phone << false << false;
        QTest::newRow("a landscape canvas in a tall window")
            << QRect(0, 0, 1600, 2844) << 1.0 << QSize(576, 1024) << false << true;
    }
    void pictures_are_planned_within_the_screen()
    {
        QFETCH(QRect, exposed);
        QFETCH(qreal, wanted);
        QFETCH(QSize, visible);
        const int margin = 4;
        const QRect bounds(0, 0, 73728, 131072);
        const proxy_picture_plan plan = proxy_picture_plan::make(exposed, bounds, wanted, visible, margin);
        QTEST(plan.tiles.size() == 1, "one_picture");
        QTEST(qFuzzyCompare(plan.ratio, wanted), "sharp");
        qint64 covered = 0;
        qreal pixels = 0;
        for (const QRect& tile : plan.tiles) {
            QVERIFY(exposed.contains(tile));
            covered += qint64(tile.width()) * tile.height();
            const QSizeF picture = QSizeF(proxy_picture_plan::picture_area(tile, bounds, margin).size()) * plan.ratio;
            QVERIFY(picture.width() <= visible.width() && picture.height() <= visible.height());
            pixels += picture.width() * picture.height();
        }
        QCOMPARE(covered, qint64(exposed.width()) * exposed.height());
        const qreal screens = plan.ratio < 1.0 ? proxy_picture_plan::SCREENS : proxy_picture_plan::WHOLE_SCREENS;
        QVERIFY(pixels <= screens * visible.width() * visible.height() * 1.01);
    }

    // A holder inside the window's scaled view (a landscape page host) draws at both scales.
    void draws_a_holder_inside_a_holder()
    {
        QWidget window;
        window.resize(QSize(450, 450));
        auto* outer = new scaled_widget_host(&window);
        outer->setGeometry(window.rect());
        auto* view = new QWidget;
        auto* inner = new scaled_widget_host(view);
        inner->setGeometry(0, 0, 300, 300);
        auto* page = new QWidget;
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, Qt::black);
        page->setPalette(palette);
        QVERIFY(drawing_transform::on(square(page, Qt::red, QPoint(100, 100))));
        inner->set_content(page);
        inner->set_scale_and_canvas(0.5, QSizeF(600, 600));
        new underlay_slot(new QWidget, view);
        outer->set_content(view);
        outer->set_scale_and_canvas(1.5, QSizeF(300, 300));
        window.show();
        const QImage picture = window.grab().toImage();
        // Page unit 110 is view unit 55 and window pixel 82.5.
        QCOMPARE(picture.pixelColor(82, 82), QColor(Qt::red));
        QCOMPARE(picture.pixelColor(60, 60), QColor(Qt::black));
        QCOMPARE(picture.pixelColor(120, 120), QColor(Qt::black));
    }

    // The holder keeps its content's drawing as a picture only while a view lies shown beneath
    // it: a redraw of that view then costs no drawing of the content. With the view hidden or
    // gone, the holder draws its content again each time, into no kept picture.
    void keeps_a_picture_only_while_a_view_lies_beneath()
    {
        QWidget window;
        window.resize(QSize(300, 300));
        auto* host = new scaled_widget_host(&window);
        host->setGeometry(window.rect());
        auto* content = new QWidget;
        auto* probe = new picture_probe;
        probe->setParent(content);
        probe->setGeometry(0, 0, 100, 100);
        auto* world = new QWidget;
        auto* slot = new underlay_slot(world, content);
        slot->setGeometry(0, 0, 300, 300);
        host->set_content(content);
        host->set_scale_and_canvas(1.0, QSizeF(window.size()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(world->isVisible() && world->parentWidget() == &window);
        const auto paints_after = [&](QWidget* redrawn) {
            const int before = probe->paints;
            redrawn->repaint();
            QCoreApplication::processEvents();
            return probe->paints - before;
        };
        // Once what the changes asked for is drawn, a redraw beneath or of the holder itself is
        // a copy of the kept picture; without one, each is a new drawing of the content.
        const auto copies_a_picture = [&] {
            return QTest::qWaitFor([&] { return paints_after(world) == 0; }) && paints_after(world) == 0 &&
                   paints_after(host->viewport()) == 0;
        };
        const auto draws_each_time = [&] {
            bool drawn = true;
            for (int redraw = 0; redraw < 3; ++redraw) {
                drawn = paints_after(host->viewport()) > 0 && drawn;
            }
            return drawn;
        };
        QVERIFY(copies_a_picture());
        slot->hide();
        QTRY_VERIFY(!world->isVisible());
        QVERIFY(draws_each_time());
        slot->show();
        QTRY_VERIFY(world->isVisible());
        QVERIFY(copies_a_picture());
        delete slot;
        QVERIFY(draws_each_time());
    }

    // Safe areas are measured against the platform window around the holder.
    void finds_the_window_through_the_holder()
    {
        QWidget window;
        auto* host = new scaled_widget_host(&window);
        auto* content = new QWidget;
        auto* inner = new QWidget(content);
        host->set_content(content);
        window.show();
        QVERIFY(window.windowHandle());
        QCOMPARE(scaled_widget_host::window_handle_of(inner), window.windowHandle());
        QCOMPARE(scaled_widget_host::window_handle_of(host), window.windowHandle());
    }
};

QTEST_MAIN(ScaledWidgetHostTest)
#include "scaled_widget_host_test.moc"
