#include "main_game/main_game_input.h"
#include "main_game/main_game_screen.h"
#include "support/fixture_world.h"
#include "support/play_screen_harness.h"
#include "support/render_check.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/scaled_widget_host.h"
#include "world/game_world_presenter.h"

#include <QImage>
#include <QLabel>
#include <QtTest>

namespace {

// Where a control of the scaled view stands in the window.
QRect window_rect(const GameMainWindow& window, const QWidget* control)
{
    QWidget* content = window.view_host()->content();
    const QPointF top_left = window.view_host()->map_from_content(control->mapTo(content, QPointF()));
    const QPointF bottom_right =
        window.view_host()->map_from_content(control->mapTo(content, QPointF(control->width(), control->height())));
    return QRectF(top_left, bottom_right).toAlignedRect();
}

// The play screen in the game's window, as the loading overlay leaves it.
struct HostedPlay {
    GameMainWindow window;
    PlayScreenHarness harness;
    main_game_screen* screen = nullptr;

    explicit HostedPlay(QSize size)
    {
        window.resize(size);
        screen = harness.enter();
        window.change_screen(screen);
        window.show();
    }
    bool settle() { return harness.wait_until_ready(screen) && step(10); }
    bool step(int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            harness.entry.clock.advance_ms(1000.0 / 60.0);
            harness.frames.step(1.0 / 60.0);
            QCoreApplication::processEvents();
        }
        return true;
    }
    GameWorldPresenter* world() const { return screen->presenter(); }
    QWidget* element(const char* name) const { return screen->findChild<QWidget*>(name); }
};

}  // namespace

class WorldViewHostingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The world view is drawn beneath the scaled holder at the window's own resolution, over
    // exactly the battle view's place, whatever the window's size.
    void the_world_view_lies_beneath_the_battle_view_data()
    {
        QTest::addColumn<QSize>("window_size");
        QTest::newRow("phone portrait") << QSize(720, 1280);
        QTest::newRow("window smaller than the view") << QSize(450, 800);
        QTest::newRow("full HD portrait") << QSize(1080, 1920);
    }
    void the_world_view_lies_beneath_the_battle_view()
    {
        QFETCH(QSize, window_size);
        HostedPlay play(window_size);
        QVERIFY(play.settle());
        GameWorldPresenter* world = play.world();
        QCOMPARE(world->parentWidget(), static_cast<QWidget*>(&play.window));
        QVERIFY(world->isVisible());
        const QObjectList stack = play.window.children();
        QVERIFY(stack.indexOf(world) < stack.indexOf(play.window.view_host()));
        const QRect battle = window_rect(play.window, play.element("BattleAspect"));
        QVERIFY2(qAbs(world->geometry().left() - battle.left()) <= 1 &&
                     qAbs(world->geometry().top() - battle.top()) <= 1 && qAbs(world->width() - battle.width()) <= 1 &&
                     qAbs(world->height() - battle.height()) <= 1,
                 qPrintable(QString("world %1,%2 %3x%4, battle view %5,%6 %7x%8")
                                .arg(world->x())
                                .arg(world->y())
                                .arg(world->width())
                                .arg(world->height())
                                .arg(battle.x())
                                .arg(battle.y())
                                .arg(battle.width())
                                .arg(battle.height())));
        // A tap on an empty spot of the battle view still reaches the battle input through the
        // HUD's pass-through layers.
        const QPoint middle = battle.center() + QPoint(0, battle.height() / 8);
        QCOMPARE(scaled_widget_host::widget_at(&play.window, middle), play.element("BattleInput"));
        const QString name = QString("world_view_hosting_%1x%2.png").arg(window_size.width()).arg(window_size.height());
        const QStringList problems = render_check::save_and_check(&play.window, name);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // The holder is transparent over the battle view: the world shows through it.
        const QImage shown = play.window.grab().toImage();
        const QImage world_only = world->grab().toImage();
        const QPoint probe = world->rect().center() - QPoint(world->width() / 4, 0);
        QCOMPARE(shown.pixelColor(world->mapTo(&play.window, probe)), world_only.pixelColor(probe));
    }

    // The world view follows the battle view when the window changes size, takes the whole
    // window in landscape mode and comes back to the battle view when it ends; a menu page
    // in its place hides it.
    void the_world_view_follows_the_layout()
    {
        HostedPlay play(QSize(720, 1280));
        QVERIFY(play.settle());
        GameWorldPresenter* world = play.world();
        play.window.resize(540, 960);
        play.step(3);
        QCOMPARE(world->geometry(), window_rect(play.window, play.element("BattleAspect")));
        QCOMPARE(world->width(), 540);

        play.screen->input()->set_window(&play.window);
        play.screen->input()->enter_fullscreen();
        play.window.resize(1280, 720);
        play.step(5);
        QVERIFY(play.screen->landscape());
        QCOMPARE(world->geometry(), play.window.rect());
        const QStringList problems = render_check::save_and_check(&play.window, "world_view_hosting_landscape.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

        play.screen->input()->leave_fullscreen();
        play.window.resize(720, 1280);
        play.step(5);
        QVERIFY(!play.screen->landscape());
        QCOMPARE(world->geometry(), window_rect(play.window, play.element("BattleAspect")));

        QVERIFY(play.screen->open_page("inventory"));
        play.step(3);
        QVERIFY(world->isHidden());
        QVERIFY(play.screen->open_page("world"));
        play.step(3);
        QVERIFY(world->isVisible());
    }

    // A crowd walks and a HUD readout over the world changes in every display frame: the
    // window is painted once a frame, so the world beneath is drawn once, not a second time
    // for the HUD's change arriving after the world's.
    void the_world_is_painted_once_a_frame_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("portrait") << false;
        QTest::newRow("landscape") << true;
    }
    void the_world_is_painted_once_a_frame()
    {
        QFETCH(bool, landscape);
        HostedPlay play(QSize(720, 1280));
        play.harness.world->set_crowd(40);
        QVERIFY(play.settle());
        if (landscape) {
            play.screen->input()->set_window(&play.window);
            play.screen->input()->enter_fullscreen();
            play.window.resize(1280, 720);
        }
        play.step(20);
        auto* readout = play.screen->findChild<QLabel*>(landscape ? "Wallet" : "MapName");
        QVERIFY(readout != nullptr && readout->isVisible());
        constexpr int FRAMES = 30;
        const qint64 painted = play.world()->painted_frames();
        for (int frame = 0; frame < FRAMES; ++frame) {
            if (frame % 3 == 0) play.harness.world->step_crowd(0.05);
            readout->setText(QString::number(frame));
            play.step(1);
        }
        QCOMPARE(play.world()->painted_frames() - painted, qint64(FRAMES));
    }

    // Leaving the screen frees the world view with it, though the window holds it.
    void the_world_view_goes_with_its_screen()
    {
        HostedPlay play(QSize(720, 1280));
        QVERIFY(play.settle());
        QPointer<GameWorldPresenter> world = play.world();
        play.window.change_screen(new QWidget);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(world.isNull());
    }
};

QTEST_MAIN(WorldViewHostingTest)
#include "world_view_hosting_test.moc"
