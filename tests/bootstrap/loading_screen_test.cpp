/*
 * Tests the loading overlay by itself, without the application that normally drives it. Each test
 * that needs one builds its own overlay on the shared frame clock, puts it into loading or
 * question mode, and then steps the clock or sends input. The results are read from the overlay's
 * accessors, its signals and its named child widgets. The picture frames are tested apart, against
 * temporary resource directories, and the last test renders both modes to image files.
 */
#include "bootstrap/loading_screen.h"
#include "core/frame_clock.h"
#include "support/render_check.h"
#include "support/resource_root_override.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Counts the presses of mouse buttons and keys that reach the object it watches.
class PressCounter : public QObject {
public:
    int presses = 0;
    int keys = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A comparison adds 1 when it holds and 0 when it does not. The filter returns false, so
        // counting does not stop the event.
        presses += event->type() == QEvent::MouseButtonPress;
        keys += event->type() == QEvent::KeyPress;
        return false;
    }
};

}  // namespace

class LoadingScreenTest : public QObject {
    Q_OBJECT

private:
    // Shared by the tests and moved by hand, so no test waits for real time. Its absolute time
    // does not matter, since frame counting starts anew with show_loading().
    FrameClock _frames;

    QPushButton* button(loading_screen& view, const char* name) { return view.findChild<QPushButton*>(name); }

private Q_SLOTS:
    // Buttons without a focus policy do not take the keyboard focus from the screen under the
    // overlay when they are clicked.
    void starts_hidden_and_still()
    {
        loading_screen view(&_frames);
        QCOMPARE(view.mode(), QString());
        QVERIFY(view.findChild<QWidget*>("loading_panel")->isHidden());
        QVERIFY(!view.animating());
        QCOMPARE(button(view, "loading_yes")->focusPolicy(), Qt::NoFocus);
        QCOMPARE(button(view, "loading_no")->focusPolicy(), Qt::NoFocus);
    }

    // The index is padded to two digits: 7 becomes 07.
    void frame_paths()
    {
        QCOMPARE(loading_screen::frame_path("D", 7), QString("assets/ui/loading/D/loadingD07.png"));
        QCOMPARE(loading_screen::frame_path("B", 0), QString("assets/ui/loading/B/loadingB00.png"));
    }

    void frames_that_do_not_load_are_skipped()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("assets/ui/loading/D"));
        // Index 2 is left out on purpose, and the red value, index times 40, tells the files
        // apart. The loaded list closes the gap: position 2 holds file 3, with red 3 * 40 = 120.
        for (int index : {0, 1, 3}) {
            QImage frame(16, 8, QImage::Format_ARGB32);
            frame.fill(QColor(index * 40, 0, 0));
            QVERIFY(frame.save(root.filePath(loading_screen::frame_path("D", index))));
        }
        ResourceRootOverride resources(root.path());
        const QList<QPixmap> frames = loading_screen::load_frames("D");
        QCOMPARE(frames.size(), 3);
        QCOMPARE(frames.at(2).toImage().pixelColor(0, 0), QColor(120, 0, 0));
    }

    // Eight frames belong to kind D alone; B and an unknown kind both get ten.
    void drawn_frames_stand_in_when_none_load_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        QTest::newRow("download") << "D" << 8;
        QTest::newRow("screen load") << "B" << 10;
        QTest::newRow("any other kind") << "X" << 10;
    }

    // An empty resource root makes every picture fail to load, so the frames have to be drawn in
    // code. The first two must differ, or the animation would seem to stand still.
    void drawn_frames_stand_in_when_none_load()
    {
        QFETCH(QString, kind);
        QFETCH(int, count);
        QTemporaryDir empty;
        ResourceRootOverride resources(empty.path());
        const QList<QPixmap> frames = loading_screen::load_frames(kind);
        QCOMPARE(frames.size(), count);
        QCOMPARE(frames.first().size(), QSize(loading_screen::PICTURE_WIDTH, loading_screen::PICTURE_HEIGHT));
        QVERIFY(frames.first().toImage() != frames.at(1).toImage());
    }

    // The expected index is the whole number of twelfths in the summed time. 0.25 + 0.05 + 0.05 =
    // 0.35 s is 4.2 frames, so 4; dropping the remainder after each step would leave it at 3. One
    // second is 12 frames, and 12 modulo 8 is 4.
    void animation_runs_at_twelve_frames_a_second_and_catches_up_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<double>>("steps");
        QTest::addColumn<int>("expected");
        QTest::newRow("one frame after 1/12 s") << "B" << QList<double>{0.05, 0.05} << 1;
        QTest::newRow("nothing before 1/12 s") << "B" << QList<double>{0.05} << 0;
        QTest::newRow("a 0.25 s stall moves 3 frames") << "B" << QList<double>{0.25} << 3;
        QTest::newRow("remainder carried over") << "B" << QList<double>{0.25, 0.05, 0.05} << 4;
        QTest::newRow("wraps round the 8 download frames") << "D" << QList<double>{1.0} << 4;
    }

    void animation_runs_at_twelve_frames_a_second_and_catches_up()
    {
        QFETCH(QString, kind);
        QFETCH(QList<double>, steps);
        QFETCH(int, expected);
        loading_screen view(&_frames);
        view.show_loading(kind, "正在加载场景");
        QCOMPARE(view.frame_index(), 0);
        for (double dt : steps) {
            _frames.step(dt);
        }
        QCOMPARE(view.frame_index(), expected);
    }

    // Half a second would move a running animation six frames, so an index of 0 shows that the
    // question stopped it.
    void question_stops_the_animation()
    {
        loading_screen view(&_frames);
        view.show_loading("B", "正在加载场景");
        view.question("确定吗？");
        _frames.step(0.5);
        QCOMPARE(view.frame_index(), 0);
        QVERIFY(!view.animating());
        QCOMPARE(view.mode(), QString("question"));
    }

    // Values are held between 0 and 1. The bar keeps the fraction while the label is rounded:
    // 0.425 gives a bar of 42.5 and the text 43%.
    void progress_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("bar");
        QTest::addColumn<QString>("percent");
        QTest::newRow("below zero") << -0.5 << 0.0 << "0%";
        QTest::newRow("rounded to the nearest") << 0.425 << 42.5 << "43%";
        QTest::newRow("rounded down") << 0.904 << 90.4 << "90%";
        QTest::newRow("above one") << 1.7 << 100.0 << "100%";
    }

    void progress()
    {
        QFETCH(double, value);
        QFETCH(double, bar);
        QFETCH(QString, percent);
        loading_screen view(&_frames);
        view.show_loading("B", "正在加载场景");
        view.set_progress(value);
        // QCOMPARE allows a tiny difference between doubles, so 0.904 * 100 need not be exactly
        // 90.4.
        QCOMPARE(view.progress(), bar);
        QCOMPARE(view.findChild<QLabel*>("loading_percent")->text(), percent);
        // An empty caption keeps the one shown.
        QCOMPARE(view.caption(), QString("正在加载场景"));
        view.set_progress(value, "加载完成");
        QCOMPARE(view.caption(), QString("加载完成"));
    }

    // The overlay is never shown here, so isVisible() would be false for all its children.
    // isHidden() tells whether a part was itself hidden, which is what a mode changes.
    void modes_show_their_parts()
    {
        loading_screen view(&_frames);
        view.show_loading("D", "正在下载更新");
        QVERIFY(!view.findChild<QWidget*>("loading_picture")->isHidden());
        QVERIFY(!view.findChild<QWidget*>("loading_bar")->isHidden());
        QVERIFY(button(view, "loading_yes")->isHidden());
        QVERIFY(button(view, "loading_no")->isHidden());

        view.question("问题");
        QVERIFY(view.findChild<QWidget*>("loading_picture")->isHidden());
        QVERIFY(view.findChild<QWidget*>("loading_bar")->isHidden());
        QVERIFY(view.findChild<QWidget*>("loading_percent")->isHidden());
        QCOMPARE(button(view, "loading_yes")->text(), QString("确认更新"));
        QCOMPARE(button(view, "loading_no")->text(), QString("暂不更新"));
        QVERIFY(!button(view, "loading_no")->isHidden());

        // An empty text for the second button removes it, leaving a notice that can just be
        // confirmed.
        view.question("问题", "知道了", "");
        QVERIFY(button(view, "loading_no")->isHidden());
    }

    // click() works on a widget that is not shown, so no window is needed. Each button must raise
    // its own signal once.
    void buttons_raise_their_events()
    {
        loading_screen view(&_frames);
        QSignalSpy accepted(&view, &loading_screen::accepted);
        QSignalSpy declined(&view, &loading_screen::declined);
        view.question("问题");
        button(view, "loading_yes")->click();
        button(view, "loading_no")->click();
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(declined.count(), 1);
    }

    void cancel_action_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<QString>("no_text");
        QTest::addColumn<int>("declines");
        QTest::newRow("question with a no button") << true << "暂不更新" << 1;
        QTest::newRow("question without a no button") << true << "" << 0;
        QTest::newRow("loading") << false << "" << 0;
    }

    // Escape is sent to the button under the overlay, as if that screen still had the keyboard.
    // While the overlay is visible it must take the key, and it counts as a decline only when the
    // question has a no button. Once hidden, it must let the key through and raise nothing.
    void cancel_action()
    {
        QFETCH(bool, question);
        QFETCH(QString, no_text);
        QFETCH(int, declines);
        QWidget window;
        window.resize(360, 640);
        auto* below = new QPushButton("下层", &window);
        PressCounter counter;
        below->installEventFilter(&counter);
        // Created after the button in the same window, so it is stacked above it.
        auto* view = new loading_screen(&_frames, &window);
        view->resize(window.size());
        QSignalSpy declined(view, &loading_screen::declined);
        window.show();
        if (question) {
            view->question("问题", "确认", no_text);
        } else {
            view->show_loading("B", "正在加载场景");
        }
        QTest::keyClick(below, Qt::Key_Escape);
        QCOMPARE(declined.count(), declines);
        // Swallowed either way: the screen below never sees it.
        QCOMPARE(counter.keys, 0);

        view->hide();
        QTest::keyClick(below, Qt::Key_Escape);
        QCOMPARE(counter.keys, 1);
        QCOMPARE(declined.count(), declines);
    }

    // Qt passes a mouse press that a widget does not accept on to its parent. A count of zero on
    // the parent shows that the overlay accepts presses, even where it has no button.
    void pointer_events_stop_at_the_overlay()
    {
        QWidget window;
        PressCounter counter;
        window.installEventFilter(&counter);
        loading_screen view(&_frames, &window);
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(counter.presses, 0);
    }

    // The column is not simply scaled with the display: at half the design width it is 248 wide,
    // not half of 420. The picture keeps its height of 192 at 640 and drops to 150 on the 500 high
    // display.
    void column_refits_to_the_display_data()
    {
        QTest::addColumn<QSize>("display");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("picture_height");
        QTest::newRow("design size") << QSize(720, 1280) << 420 << 192;
        QTest::newRow("narrow and short") << QSize(300, 500) << 240 << 150;
        QTest::newRow("desktop window") << QSize(360, 640) << 248 << 192;
    }

    void column_refits_to_the_display()
    {
        QFETCH(QSize, display);
        QFETCH(int, column);
        QFETCH(int, picture_height);
        loading_screen view(&_frames);
        view.resize(display);
        view.show();
        QCOMPARE(view.findChild<QWidget*>("loading_panel")->width(), column);
        QCOMPARE(view.findChild<QWidget*>("loading_picture")->minimumHeight(), picture_height);
        // A minimum width above the column's would make the layout push the panel wider than
        // intended.
        QVERIFY(view.findChild<QWidget*>("loading_picture")->minimumWidth() <= column);
    }

    // The check returns a list of complaints, so an empty list is a pass. The question text has
    // four lines, to show that a longer message still fits, first at the design size and then at
    // half of it.
    void renders()
    {
        loading_screen view(&_frames);
        view.resize(720, 1280);
        view.show();
        view.show_loading("B", "正在加载场景");
        // A quarter of a second moves the animation three frames on, so the saved image does not
        // show the starting frame.
        _frames.step(0.25);
        view.set_progress(0.62);
        QCOMPARE(render_check::save_and_check(&view, "boot_loading_overlay.png"), QStringList());
        view.question("发现资源更新\n大小 3.00 MB\n修复若干问题\n是否现在更新？");
        QCOMPARE(render_check::save_and_check(&view, "boot_update_question.png"), QStringList());
        view.resize(360, 640);
        // A shown window takes a new size through the platform's events.
        QCoreApplication::processEvents();
        QCOMPARE(render_check::save_and_check(&view, "boot_update_question_small.png"), QStringList());
    }
};

QTEST_MAIN(LoadingScreenTest)
#include "loading_screen_test.moc"
