#include "hud/exploration/exploration_hud_button.h"
#include "hud/exploration/exploration_skill_cluster.h"
#include "hud/exploration/game_exploration_controls.h"
#include "hud/exploration/skill_aim_button.h"
#include "hud/touch/game_virtual_joystick.h"
#include "main_game/hud/landscape_exploration_hud.h"
#include "main_game/main_game_screen.h"
#include "support/play_through.h"
#include "support/render_check.h"
#include "support/touch_driver.h"
#include "ui/screens/game_exploration_display.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/touch/window_mapping.h"

#include <QAbstractButton>
#include <QImage>
#include <QScreen>
#include <QSet>
#include <QWindow>
#include <QtTest>

namespace {

GameExplorationControls* hud()
{
    return static_cast<landscape_exploration_hud*>(PlayThrough::screen()->landscape_hud())->controls();
}

QRectF drawn(const QWidget* control)
{
    return window_mapping::to_window(control).mapRect(QRectF(control->rect()));
}

// Drawn in the window's picture: a control that is laid out but not drawn leaves one flat colour.
bool drawn_in(const QImage& picture, const QWidget* control)
{
    const QRect at = drawn(control).toAlignedRect() & picture.rect();
    QSet<QRgb> colours;
    for (int y = at.top(); y <= at.bottom(); y += 2) {
        for (int x = at.left(); x <= at.right(); x += 2) {
            colours.insert(picture.pixel(x, y));
        }
    }
    return colours.size() >= 8;
}

// Shown whole inside the window and drawn there, where a press reaches it.
QString unusable(const QWidget* control)
{
    GameMainWindow* window = PlayThrough::window();
    const QString name = control ? control->objectName() : QStringLiteral("(missing)");
    if (!control || !control->isVisible()) {
        return name + " is not shown";
    }
    const QRectF at = drawn(control);
    if (!QRectF(window->rect()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(at)) {
        return QStringLiteral("%1 lies outside the window").arg(name);
    }
    QWidget* hit = scaled_widget_host::widget_at(window, at.center().toPoint());
    if (hit != control && !control->isAncestorOf(hit)) {
        return QStringLiteral("%1 is covered by %2").arg(name, hit ? hit->objectName() : QStringLiteral("nothing"));
    }
    if (!drawn_in(window->grab().toImage(), control)) {
        return name + " is not drawn";
    }
    return {};
}

}  // namespace

// Landscape mode in the windows the system leaves it: no window manager makes the window full
// screen, or one refuses, or the player puts it back into a window. The HUD is then drawn on
// its whole canvas in whatever window there is: every control in view and pressable, the stick
// steering, "竖屏" leaving.
class LandscapeWindowsPlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void landscape_in_a_window_data()
    {
        QTest::addColumn<QSize>("portrait");
        QTest::addColumn<QSize>("given");
        // The portrait window of a desktop, put back as it was: the mode shapes it itself.
        QTest::newRow("576x1024") << QSize(576, 1024) << QSize();
        // Landscape windows the player chose.
        QTest::newRow("1280x720") << QSize(576, 1024) << QSize(1280, 720);
        QTest::newRow("1600x900") << QSize(576, 1024) << QSize(1600, 900);
    }
    void landscape_in_a_window()
    {
        QFETCH(QSize, portrait);
        QFETCH(QSize, given);
        PlayThrough play;
        GameMainWindow* window = PlayThrough::window();
        window->resize(portrait);
        play.step(4);
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        // Out of full screen, back to the window it had.
        window->setWindowState(Qt::WindowNoState);
        QVERIFY(play.run_until([&] { return window->width() > window->height(); }, 3000));
        play.step(30);
        if (given.isValid()) {
            window->resize(given);
        }
        play.step(20);
        QVERIFY2(window->width() > window->height(),
                 qPrintable(QString("%1x%2").arg(window->width()).arg(window->height())));
        if (!given.isValid()) {
            QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
        }
        // The canvas fills the window: nothing is squeezed into a band.
        const QSizeF view = window->view_size();
        QVERIFY2(qAbs(view.width() / view.height() - double(window->width()) / window->height()) < 0.01 &&
                     view.height() <= GameExplorationDisplay::LANDSCAPE_CANVAS.height() * 1.01,
                 qPrintable(QString("view %1x%2").arg(view.width()).arg(view.height())));
        const QString name = QStringLiteral("landscape_window_%1.png").arg(QTest::currentDataTag());
        const QStringList faults = render_check::save_and_check(window, name);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        exploration_skill_cluster* cluster = hud()->cluster();
        QStringList problems;
        const QList<const QWidget*> controls{hud()->joystick(),
                                             cluster->attack_button(),
                                             cluster->skill_button(0),
                                             cluster->potion_button("hp"),
                                             cluster->potion_button("mp"),
                                             hud()->findChild<QWidget*>("ExitButton")};
        for (const QWidget* control : controls) {
            const QString problem = unusable(control);
            if (!problem.isEmpty()) {
                problems << problem;
            }
        }

        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));

        // The stick steers.
        touch_driver fingers(window);
        const QPoint rest = drawn(hud()->joystick()).center().toPoint();
        fingers.press(1, rest);
        fingers.move(1, rest + QPoint(40, 0));
        QVERIFY(play.run_until([&] { return !play.world_commands("steer").isEmpty(); }));
        fingers.release(1);
        play.step(10);

        // "竖屏" leaves the mode and walks nowhere.
        const qsizetype walks = play.world_commands("move").size();
        QVERIFY(play.tap(hud()->findChild<QWidget*>("ExitButton")));
        QVERIFY(play.run_until([] { return !PlayThrough::screen()->landscape(); }));
        play.step(10);
        QCOMPARE(play.world_commands("move").size(), walks);
        if (!given.isValid()) {
            QCOMPARE(window->size(), portrait);
        }
    }

    // The player drags the landscape window into a tall one: the player's size stays, and the
    // HUD still shows and takes every control.
    void a_window_dragged_tall()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        GameMainWindow* window = PlayThrough::window();
        window->setWindowState(Qt::WindowNoState);
        QVERIFY(play.run_until([&] { return window->width() > window->height(); }, 3000));
        play.step(90);
        window->resize(576, 1024);
        play.step(30);
        QCOMPARE(window->size(), QSize(576, 1024));
        const QStringList faults = render_check::save_and_check(window, "landscape_window_dragged_tall.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        exploration_skill_cluster* cluster = hud()->cluster();
        const QList<const QWidget*> controls{hud()->joystick(), cluster->attack_button(), cluster->skill_button(0),
                                             cluster->potion_button("hp"), hud()->findChild<QWidget*>("ExitButton")};
        QStringList problems;
        for (const QWidget* control : controls) {
            const QString problem = unusable(control);
            if (!problem.isEmpty()) {
                problems << problem;
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    }
};

QTEST_MAIN(LandscapeWindowsPlayTest)
#include "landscape_windows_play_test.moc"
