#include "main_game/main_game_screen.h"
#include "support/play_through.h"
#include "ui/game_main_window.h"
#include "ui/scaled_widget_host.h"
#include <QAbstractButton>
#include <QGuiApplication>

#include <QtTest>

// The landscape mode of the real client, entered and left by its own buttons inside the
// application's window.
class LandscapePlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enters_and_leaves_landscape_by_its_buttons()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(qAbs(PlayThrough::window()->view_scale() - 0.6) < 0.01);
        QVERIFY(play.enter_landscape());
        QVERIFY(play.leave_landscape());
    }

    // The application closes while landscape mode is on: the screen puts the window back as it
    // goes, with the window still whole.
    void the_client_closes_in_landscape()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
    }
};

QTEST_MAIN(LandscapePlayTest)
#include "landscape_play_test.moc"
