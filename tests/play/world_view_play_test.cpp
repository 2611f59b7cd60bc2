#include "main_game/main_game_screen.h"
#include "support/play_through.h"
#include "support/test_paths.h"
#include "ui/screens/game_main_window.h"
#include "world/game_world_presenter.h"

#include <QtTest>

namespace {

// Columns of the picture drawn darker than both their neighbours in more than a third of its
// rows: a seam or a doubled edge, which the ground, the actors and the texts never make.
QList<int> dark_columns(const QImage& picture)
{
    constexpr int DARKER = 6;
    QList<int> found;
    for (int x = 1; x + 1 < picture.width(); ++x) {
        int darker = 0;
        for (int y = 0; y < picture.height(); ++y) {
            const int shade = qGray(picture.pixel(x, y));
            darker += shade + DARKER < qGray(picture.pixel(x - 1, y)) && shade + DARKER < qGray(picture.pixel(x + 1, y));
        }
        if (darker > picture.height() / 3) {
            found.append(x);
        }
    }
    return found;
}

}  // namespace

// The world view as the window shows it in portrait, holder and HUD over it, while the camera
// follows the walking character across fractions of a pixel.
class WorldViewPlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_portrait_world_view_has_no_dark_column_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("576x1024") << QSize(576, 1024);
        QTest::newRow("432x768") << QSize(432, 768);
    }
    void the_portrait_world_view_has_no_dark_column()
    {
        QFETCH(QSize, window);
        PlayThrough play;
        QVERIFY(play.enter());
        PlayThrough::window()->resize(window);
        play.step(10);
        GameWorldPresenter* view = PlayThrough::screen()->presenter();
        const QRect area(view->mapTo(PlayThrough::window(), QPoint()), view->size());
        QVERIFY(area.width() == window.width());
        for (int stride = 0; stride < 6; ++stride) {
            view->predict_own(QPointF(1, 0.3));
            play.step(stride + 1);
            view->predict_own(QPointF());
            play.step(2);
            const QImage shown = PlayThrough::window()->grab(area).toImage();
            const QList<int> dark = dark_columns(shown);
            if (!dark.isEmpty()) {
                shown.save(test_paths::picture("world_view_dark_column.png"));
                QFAIL(qPrintable(QStringLiteral("a dark column at %1 of the world view").arg(dark.first())));
            }
        }
        QVERIFY(PlayThrough::window()->grab().save(test_paths::picture(
            QStringLiteral("world_view_portrait_%1x%2.png").arg(window.width()).arg(window.height()))));
    }
};

QTEST_MAIN(WorldViewPlayTest)
#include "world_view_play_test.moc"
