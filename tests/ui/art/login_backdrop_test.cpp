#include "ui/art/login_backdrop.h"
#include "support/test_paths.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr QSize VIEW(720, 1280);
constexpr int CARD_TOP = 620;
// Set for a run of this program that only ends an application while its workers draw.
constexpr const char* END_WHILE_DRAWING = "VT_TEST_END_WHILE_DRAWING";

// An application ends while the scenery and the title are being drawn for it. Exit code 0
// when no prepared picture outlived it: its end waited for the workers, which draw text and
// must not do so once the fonts are gone.
int end_while_drawing(int argc, char** argv)
{
    {
        QApplication app(argc, argv);
        login_backdrop::prepare(VIEW, 1.0);
    }
    return login_backdrop::holds(VIEW, 1.0) ? 1 : 0;
}

QImage painted(qreal ratio, const QTransform& transform = {}, int card_top = CARD_TOP, QSize view = VIEW)
{
    QImage picture(view * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setTransform(transform);
    login_backdrop::paint(painter, QRect(QPoint(0, 0), view), card_top);
    return picture;
}

}  // namespace

class LoginBackdropTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void prepared_scenery_paints_as_the_drawing_does_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("card_top");
        QTest::newRow("one device pixel a unit") << 1.0 << CARD_TOP;
        QTest::newRow("two device pixels a unit") << 2.0 << CARD_TOP;
        // A short window's smaller title is made at the first paint, not ahead.
        QTest::newRow("smaller title") << 1.0 << login_backdrop::TITLE_ROOM + login_backdrop::MIN_TITLE_SIZE + 8;
        // Half a unit is half a device pixel: the title is drawn straight, not copied.
        QTest::newRow("title on half pixels") << 1.5 << CARD_TOP + 1;
    }

    void prepared_scenery_paints_as_the_drawing_does()
    {
        QFETCH(qreal, ratio);
        QFETCH(int, card_top);
        // Another size first: the reference is drawn, not copied.
        login_backdrop::prepare(QSize(10, 10), ratio);
        QVERIFY(!login_backdrop::holds(VIEW, ratio));
        // The title's first drawing makes its glyphs, a shade apart from the cached ones later
        // paints use: the reference is a later paint.
        painted(ratio, {}, card_top);
        const QImage drawn = painted(ratio, {}, card_top);
        login_backdrop::prepare(VIEW, ratio);
        QVERIFY(login_backdrop::holds(VIEW, ratio));
        QVERIFY(!login_backdrop::holds(VIEW, ratio * 2));
        const QImage copied = painted(ratio, {}, card_top);
        QVERIFY(copied.save(test_paths::picture(QString("login_backdrop_prepared_x%1_%2.png").arg(ratio).arg(card_top)),
                            "PNG"));
        QCOMPARE(copied, drawn);
    }

    // The ranges run to the right edge of any width, not only of widths the ridge's steps divide:
    // the last column shows the same ranges as its neighbours a few columns in.
    void the_mountains_reach_the_right_edge_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("portrait, steps divide it") << 720;
        QTest::newRow("landscape, 4 past a step") << 1252;
        QTest::newRow("1 past a step") << 1255;
    }
    void the_mountains_reach_the_right_edge()
    {
        QFETCH(int, width);
        const QSize size(width, 704);
        const QImage picture = painted(1.0, {}, CARD_TOP, size);
        int unlike_rows = 0;
        for (int y = size.height() / 2; y < size.height(); ++y) {
            const QColor edge = picture.pixelColor(width - 1, y);
            const QColor inside = picture.pixelColor(width - 8, y);
            const int apart = std::max({std::abs(edge.red() - inside.red()), std::abs(edge.green() - inside.green()),
                                        std::abs(edge.blue() - inside.blue())});
            unlike_rows += apart > 12 ? 1 : 0;
        }
        // The ridges climb or fall a few rows over 7 columns; a range cut short leaves dozens.
        QVERIFY2(unlike_rows <= 16, qPrintable(QString::number(unlike_rows)));
    }

    // The moon stands whole inside the sky, in portrait and in a wide landscape view: the
    // top row above its centre is sky, not the moon's pale disc.
    void the_moon_stands_inside_the_sky_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("portrait") << QSize(720, 1280);
        QTest::newRow("landscape") << QSize(1252, 704);
    }
    void the_moon_stands_inside_the_sky()
    {
        QFETCH(QSize, size);
        const QImage picture = painted(1.0, {}, CARD_TOP, size);
        const int column = qRound(size.width() * 0.78);
        // The disc's own colour, at its centre, against the sky at the top of its column.
        const QColor disc = picture.pixelColor(column, qRound(size.height() * 0.11));
        const QColor top = picture.pixelColor(column, 0);
        QVERIFY2(disc.lightness() > 200, qPrintable(QString::number(disc.lightness())));
        QVERIFY2(top.lightness() < disc.lightness() - 60, qPrintable(QString::number(top.lightness())));
    }

    // A painter that scales or moves the picture gets the drawing, which follows its transform.
    void a_transformed_painter_gets_the_drawing()
    {
        login_backdrop::prepare(VIEW, 1.0);
        const QTransform half = QTransform::fromScale(0.5, 0.5);
        painted(1.0, half);
        const QImage scaled = painted(1.0, half);
        login_backdrop::prepare(QSize(10, 10), 1.0);
        QCOMPARE(scaled, painted(1.0, half));
    }

    // Workers still drawing when the application ends are waited for by its end.
    void the_application_ends_the_workers_it_leaves_drawing()
    {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(END_WHILE_DRAWING, "1");
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {});
        // A second or so alone; a machine under load is given up to the test's own limit.
        QVERIFY(run.waitForFinished(240000));
        // What the run printed (a sanitizer's report, a crash) says why it failed.
        const QByteArray printed = run.readAll() + "\n" + run.errorString().toUtf8();
        QVERIFY2(run.exitStatus() == QProcess::NormalExit, printed.constData());
        QVERIFY2(run.exitCode() == 0, printed.constData());
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(END_WHILE_DRAWING)) {
        return end_while_drawing(argc, argv);
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    LoginBackdropTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "login_backdrop_test.moc"
