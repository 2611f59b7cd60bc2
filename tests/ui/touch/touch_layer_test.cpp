/*
 * Drives the touch layer mobile_ui with synthetic touch and mouse events on a real window and
 * checks scrolling, flings, press feedback and the way controls are dressed. Two clocks are moved
 * by hand: SteppedClock sets the time between touches, and FrameClock steps the fling and the
 * feedback animation, so no test waits for real time to pass in a gesture. Each test row starts
 * from a new window and a new layer built by init. Dressing happens in the event loop, so tests
 * that add a control process events before they check it.
 */
#include "core/frame_clock.h"
#include "support/stepped_clock.h"
#include "ui/kit/drawing_transform.h"
#include "ui/touch/mobile_ui.h"

#include <QCheckBox>
#include <QDrag>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr int BUTTON_HEIGHT = 80;

// One device, made on the first call, serves all tests. A test should therefore lift each finger
// it puts down, or the next one starts with a point still pressed.
QPointingDevice* touch_screen()
{
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

// A window with a tall list of buttons in a scroll area, as a menu page has.
struct list_window {
    // Owns the scroll area and everything in it through Qt's parent links; the pointers below only
    // refer to these children and end with the window.
    QWidget window;
    QScrollArea* area = nullptr;
    QList<QPushButton*> buttons;
    QWidget* skill_icon = nullptr;

    list_window()
    {
        window.resize(400, 600);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        area = new QScrollArea(&window);
        area->setWidgetResizable(true);
        auto* column = new QWidget;
        auto* column_layout = new QVBoxLayout(column);
        skill_icon = new QWidget(column);
        // A plain widget marked by this property; the test of the held icon swipes on it.
        skill_icon->setProperty("skill_icon", true);
        skill_icon->setFixedHeight(BUTTON_HEIGHT);
        column_layout->addWidget(skill_icon);
        // With the icon, 31 rows of 80 pixels make at least 2480 pixels in a window of 600, which
        // leaves at least 1880 to scroll.
        for (int i = 0; i < 30; ++i) {
            auto* button = new QPushButton(QStringLiteral("选项 %1").arg(i), column);
            button->setFixedHeight(BUTTON_HEIGHT);
            column_layout->addWidget(button);
            buttons.append(button);
        }
        area->setWidget(column);
        layout->addWidget(area);
    }

    // The result depends on the scroll position at the time of the call, so a test takes it once
    // before the gesture and then moves the point itself.
    QPoint centre_of(QWidget* control) const { return control->mapTo(&window, control->rect().center()); }
    int scroll() const { return area->verticalScrollBar()->value(); }
};

}  // namespace

class TouchLayerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        _time = std::make_unique<SteppedClock>();
        _frames = std::make_unique<FrameClock>();
        _list = std::make_unique<list_window>();
        _list->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&_list->window));
        // The layer starts after the window is shown, so the controls of the list count as already
        // present; the tests for later controls add theirs after this.
        _layer = std::make_unique<mobile_ui>(*_frames);
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        // The layer was given a reference to the frame clock, so it goes first, and the rest
        // follow in the reverse order of init.
        _layer.reset();
        _list.reset();
        _frames.reset();
        _time.reset();
    }

    // Moves of the finger upward, 16 ms apart; the list scrolls only from the move that
    // passes 12 pixels, by that move and the ones after it.
    void drag_scrolls_past_the_threshold_data()
    {
        QTest::addColumn<QList<int>>("moves");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("scrolled");
        QTest::newRow("tap") << QList<int>{} << 1 << 0;
        QTest::newRow("11 px") << QList<int>{11} << 1 << 0;
        QTest::newRow("30 px in one move") << QList<int>{30} << 0 << 30;
        // The second move brings the finger to 20 pixels, past the threshold. It and the third
        // scroll 10 each, and the first 10 are not made up for; a single move of 30 scrolls all
        // 30.
        QTest::newRow("30 px in three moves") << QList<int>{10, 10, 10} << 0 << 20;
    }

    void drag_scrolls_past_the_threshold()
    {
        QFETCH(QList<int>, moves);
        QFETCH(int, clicks);
        QFETCH(int, scrolled);
        QPushButton* button = _list->buttons.at(2);
        QSignalSpy clicked(button, &QPushButton::clicked);
        QSignalSpy started(&_layer->scroller(), &touch_scroller::scroll_started);
        QPoint finger = _list->centre_of(button);
        press(finger);
        QVERIFY(button->isDown());
        QVERIFY(_layer->feedback().in_motion(button));
        for (int move : moves) {
            // Time moves on before the finger does, so each move arrives 16 ms after the event
            // before it.
            _time->advance_ms(16);
            finger.ry() -= move;
            drag(finger);
        }
        // A scroll ends the press feedback at once and leaves nothing pressed.
        QCOMPARE(_layer->feedback().in_motion(button), scrolled == 0);
        QCOMPARE(button->isDown(), scrolled == 0);
        release(finger);
        QCOMPARE(clicked.size(), clicks);
        QCOMPARE(_list->scroll(), scrolled);
        // A scroll is announced once per gesture, however many moves it takes.
        QCOMPARE(started.size(), scrolled > 0 ? 1 : 0);
        QVERIFY(!button->isDown());
    }

    void fling_only_after_a_quick_lift_data()
    {
        QTest::addColumn<int>("lift_after_ms");
        QTest::addColumn<bool>("flings");
        QTest::newRow("right after the swipe") << 0 << true;
        QTest::newRow("100 ms after") << 100 << true;
        QTest::newRow("150 ms after") << 150 << false;
    }

    void fling_only_after_a_quick_lift()
    {
        QFETCH(int, lift_after_ms);
        QFETCH(bool, flings);
        swipe_up(_list->centre_of(_list->buttons.at(3)), lift_after_ms);
        // The swipe itself has scrolled the list already, so the fling is measured from here.
        const int at_release = _list->scroll();
        const double speed = _layer->scroller().velocity().y();
        QCOMPARE(speed > 0.0, flings);
        if (!flings) return;
        // That is 2500 pixels per second.
        QCOMPARE(speed, 40.0 / 0.016);  // the last move: 40 px in 16 ms
        double seconds = 0.0;
        // The five-second cap ends the loop if the fling never slows down; the check on the
        // duration then fails instead of the test hanging.
        while (_layer->scroller().velocity().y() >= touch_scroller::FLING_MIN_SPEED && seconds < 5.0) {
            _frames->step(1.0 / 60.0);
            seconds += 1.0 / 60.0;
        }
        // Comes to rest after about speed / 2600 seconds, having travelled about v² / 2a.
        QVERIFY(qAbs(seconds - speed / touch_scroller::FLING_DECELERATION) <= 1.0 / 60.0);
        // With a deceleration of 2600 this is 2500² / 5200, about 1202 pixels in 0.96 seconds. The
        // list can still move at least 1760 after the swipe of 120, so its end does not cut the
        // fling short.
        const double travel = speed * speed / (2.0 * touch_scroller::FLING_DECELERATION);
        QVERIFY(qAbs(_list->scroll() - at_release - travel) <= speed / 60.0);  // one frame of travel
    }

    void second_finger_stops_the_fling()
    {
        swipe_up(_list->centre_of(_list->buttons.at(3)), 0);
        _frames->step(1.0 / 60.0);
        QVERIFY(_layer->scroller().velocity().y() > 0.0);
        const int before = _list->scroll();
        // The first finger is already up, and a new touch anywhere on the window is enough. The
        // speed is zero at the press itself, before the next frame.
        QTest::touchEvent(&_list->window, touch_screen()).press(1, QPoint(200, 300), &_list->window);
        QCOMPARE(_layer->scroller().velocity(), QPointF());
        _frames->step(1.0 / 60.0);
        QCOMPARE(_list->scroll(), before);
        QTest::touchEvent(&_list->window, touch_screen()).release(1, QPoint(200, 300), &_list->window);
    }

    void second_finger_takes_over_the_gesture()
    {
        QPoint first = _list->centre_of(_list->buttons.at(2));
        press(first);
        // A touch event describes all points on the screen, so the resting finger has to be listed
        // as stationary.
        QTest::touchEvent(&_list->window, touch_screen()).stationary(0).press(1, QPoint(200, 300), &_list->window);
        // The first finger is no longer tracked: its moves scroll nothing.
        first.ry() -= 40;
        QTest::touchEvent(&_list->window, touch_screen()).move(0, first, &_list->window).stationary(1);
        QCOMPARE(_list->scroll(), 0);
        QTest::touchEvent(&_list->window, touch_screen()).stationary(0).move(1, QPoint(200, 270), &_list->window);
        // From 300 to 270 in one move: it passes the threshold at once and counts in full.
        QCOMPARE(_list->scroll(), 30);
        // Lifts both fingers in one event, so the shared device is left with no point down.
        QTest::touchEvent(&_list->window, touch_screen())
            .release(0, first, &_list->window)
            .release(1, QPoint(200, 270), &_list->window);
    }

    void held_skill_icon_gives_the_touch_up_data()
    {
        QTest::addColumn<int>("hold_ms");
        QTest::addColumn<int>("scrolled");
        QTest::newRow("held 280 ms") << 280 << 0;
        // The first move of 10 pixels stays below the threshold of 12. The second brings the total
        // to 30 and scrolls only its own 20.
        QTest::newRow("quick swipe") << 100 << 20;
    }

    void held_skill_icon_gives_the_touch_up()
    {
        QFETCH(int, hold_ms);
        QFETCH(int, scrolled);
        QPoint finger = _list->centre_of(_list->skill_icon);
        press(finger);
        // The hold lies between the press and the first move: a finger that rests on the icon for
        // 280 ms no longer scrolls the list, not even with 30 pixels of movement.
        _time->advance_ms(hold_ms);
        finger.ry() -= 10;
        drag(finger);
        finger.ry() -= 20;
        drag(finger);
        release(finger);
        QCOMPARE(_list->scroll(), scrolled);
    }

    void press_feedback_dips_and_springs_back_data()
    {
        QTest::addColumn<int>("held_frames");
        QTest::addColumn<double>("at_release");
        // Even a tap with no frame in between dips visibly: the release starts from 0.96, although
        // the button had no time to shrink.
        QTest::newRow("quick tap") << 0 << 0.96;
        QTest::newRow("held") << 4 << 0.94;
    }

    void press_feedback_dips_and_springs_back()
    {
        QFETCH(int, held_frames);
        QFETCH(double, at_release);
        // The button lives on the stack with the window as its parent. It is destroyed at the end
        // of the test, before cleanup deletes the window, and takes itself off the parent's list,
        // so it is not deleted twice.
        QPushButton button(QStringLiteral("确定"), &_list->window);
        button.setGeometry(20, 20, 160, 60);
        button.show();
        QCoreApplication::processEvents();
        const QRect layout = button.geometry();
        QTest::mousePress(&button, Qt::LeftButton);
        for (int i = 0; i < held_frames; ++i) _frames->step(0.016);
        if (held_frames > 0) QCOMPARE(scale_of(&button), button_feedback::HELD_SCALE);  // 64 ms > 55 ms
        QTest::mouseRelease(&button, Qt::LeftButton);
        // A step of no length applies the release without letting any of the spring back pass.
        _frames->step(0.0);
        QVERIFY(qAbs(scale_of(&button) - std::min(at_release, button_feedback::RELEASE_CAP)) < 1e-9);
        _frames->step(0.07);
        // After 70 ms the button is on its way back; after 140 ms, below, the motion is over.
        QVERIFY(scale_of(&button) > 0.96 && scale_of(&button) < 1.0);
        QCOMPARE(button.geometry(), layout);  // the layout never moves
        _frames->step(0.07);
        QVERIFY(!_layer->feedback().in_motion(&button));
        // The transform is taken off the control at rest and not left there at scale 1.
        QCOMPARE(drawing_transform::of(&button), nullptr);
    }

    void press_feedback_scales_about_the_centre()
    {
        QPushButton button(QStringLiteral("确定"), &_list->window);
        button.setGeometry(20, 20, 200, 100);
        button.show();
        QCoreApplication::processEvents();
        QTest::mousePress(&button, Qt::LeftButton);
        // One second is far longer than the dip takes, so the button is fully held at 0.94.
        _frames->step(1.0);
        const QTransform drawn = drawing_transform::of(&button)->transform();
        QCOMPARE(drawn.map(QPointF(100, 50)), QPointF(100, 50));
        // For 200 by 100 pixels this gives 100 × 0.06 = 6 and 50 × 0.06 = 3.
        QCOMPARE(drawn.map(QPointF(0, 0)), QPointF(6, 3));  // size × 0.5 × (1 − 0.94)
        QTest::mouseRelease(&button, Qt::LeftButton);
    }

    void custom_press_feedback_is_left_alone()
    {
        auto* button = new QPushButton(QStringLiteral("创建角色"), &_list->window);
        button->setProperty("custom_press_feedback", true);
        button->show();
        QCoreApplication::processEvents();
        QTest::mousePress(button, Qt::LeftButton);
        QVERIFY(!_layer->feedback().in_motion(button));
        QVERIFY(!button->property("press_feedback").toBool());
        QTest::mouseRelease(button, Qt::LeftButton);
    }

    void close_captions_get_the_close_skin_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("skinned");
        for (const char* caption : {"关闭", "关闭 ×", "×", "✕", "✖"}) {
            QTest::newRow(caption) << QString::fromUtf8(caption) << true;
        }
        // The whole caption has to match; beginning with 关闭 is not enough.
        QTest::newRow("more text") << QStringLiteral("关闭窗口") << false;
        QTest::newRow("other") << QStringLiteral("确定") << false;
    }

    void close_captions_get_the_close_skin()
    {
        QFETCH(QString, caption);
        QFETCH(bool, skinned);
        // Created after the layer started; the caption is set right after adding.
        auto* button = new QPushButton(_list->buttons.first()->parentWidget());
        button->setText(caption);
        QCoreApplication::processEvents();
        QCOMPARE(button->property("close_action").toBool(), skinned);
        // The close skin replaces the caption, so a skinned button has no text left, while others
        // keep theirs.
        QCOMPARE(button->text().isEmpty(), skinned);
        QVERIFY(button->property("press_feedback").toBool());
        QVERIFY(button->property("touch_scroll_bound").toBool());
    }

    void caption_set_after_dressing_is_not_judged_again()
    {
        auto* button = new QPushButton(QStringLiteral("设置"), &_list->window);
        // The button is dressed in this pass, with the caption 设置.
        QCoreApplication::processEvents();
        button->setText(QStringLiteral("关闭"));
        // Hiding and showing sends the button a new round of show events, which must not lead to a
        // second look at its caption.
        button->hide();
        button->show();
        QCoreApplication::processEvents();
        QVERIFY(!button->property("close_action").toBool());
    }

    void later_controls_are_dressed()
    {
        auto* box = new QWidget(&_list->window);
        auto* check = new QCheckBox(QStringLiteral("自动拾取"), box);
        auto* field = new QLineEdit(box);
        auto* area = new QScrollArea(box);
        auto* parentless = new QWidget;  // a window of its own, dressed when it is polished
        parentless->show();
        QCoreApplication::processEvents();
        QVERIFY(check->minimumHeight() >= mobile_ui::CHECK_BOX_MIN_HEIGHT);
        QVERIFY(field->property("submit_releases_focus").toBool());
        // A text field is left out of touch scrolling, unlike the buttons and scroll areas.
        QVERIFY(!field->property("touch_scroll_bound").toBool());
        QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(area->property("touch_scroll_bound").toBool());
        QVERIFY(parentless->property("touch_dressed").toBool());
        // It has no parent that would delete it.
        delete parentless;
    }

    void scroll_bars_of_present_areas_are_hidden()
    {
        QCOMPARE(_list->area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(_list->area->verticalScrollBar()->maximum() > 0);  // scrolling stays possible
    }

    void submit_releases_the_keyboard_focus()
    {
        auto* field = new QLineEdit(&_list->window);
        field->show();
        QCoreApplication::processEvents();
        _list->window.activateWindow();
        field->setFocus();
        // A window gets the focus only once the platform has activated it, which takes a moment,
        // so the check is repeated until it holds.
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(field->hasFocus());  // not before the idle moment
        QCoreApplication::processEvents();
        QVERIFY(!field->hasFocus());
    }

    void every_kind_of_area_scrolls_by_touch_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("list") << QStringLiteral("list");
        QTest::newRow("rich text") << QStringLiteral("rich text");
    }

    void every_kind_of_area_scrolls_by_touch()
    {
        QFETCH(QString, kind);
        QWidget window;
        window.resize(300, 300);
        QAbstractScrollArea* area = nullptr;
        if (kind == "list") {
            auto* list = new QListWidget(&window);
            for (int i = 0; i < 100; ++i) list->addItem(QStringLiteral("第 %1 项").arg(i));
            area = list;
        } else {
            auto* text = new QTextBrowser(&window);
            text->setPlainText(QStringLiteral("公告\n").repeated(200));
            area = text;
        }
        area->setGeometry(window.rect());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QPoint finger(150, 200);
        // These events go to the test's own window, so the helpers press, drag and release, which
        // aim at the list, do not fit here.
        QTest::touchEvent(&window, touch_screen()).press(0, finger, &window);
        for (int i = 0; i < 3; ++i) {
            _time->advance_ms(16);
            finger.ry() -= 20;
            QTest::touchEvent(&window, touch_screen()).move(0, finger, &window);
        }
        // Longer than the 150 ms after which a lift no longer flings, so the release adds nothing
        // to the distance.
        _time->advance_ms(200);
        QTest::touchEvent(&window, touch_screen()).release(0, finger, &window);
        // Each move of 20 pixels is past the threshold from the start, so all three count: 3 × 20
        // = 60.
        QCOMPARE(area->verticalScrollBar()->value(), 60);  // by pixels, not by items or lines
    }

    void no_scroll_while_a_drag_and_drop_runs()
    {
        // The drag is never executed: once the object exists and events have run, the layer counts
        // it as active, until it is deleted.
        auto* running = new QDrag(_list->skill_icon);
        QCoreApplication::processEvents();
        QVERIFY(_layer->drag_active());
        QPoint finger = _list->centre_of(_list->buttons.at(2));
        press(finger);
        finger.ry() -= 40;
        drag(finger);
        release(finger);
        QCOMPARE(_list->scroll(), 0);
        delete running;
        QVERIFY(!_layer->drag_active());
    }

    void going_to_the_background_resets_the_gesture()
    {
        QPoint finger = _list->centre_of(_list->buttons.at(2));
        press(finger);
        QVERIFY(_layer->scroller().tracking());
        // The signal is emitted by hand, so the layer sees the change of state while the test
        // program stays in the foreground.
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationSuspended);
        QVERIFY(!_layer->scroller().tracking());
        QVERIFY(!_layer->feedback().in_motion(_list->buttons.at(2)));
        // The finger is still down for the device. Its next move is past the threshold but belongs
        // to the gesture that was dropped, so it must not scroll.
        finger.ry() -= 40;
        drag(finger);
        QCOMPARE(_list->scroll(), 0);
        release(finger);
    }

private:
    // touchEvent returns a sequence that sends its event when it is destroyed, here at the end of
    // the statement. All three helpers use finger 0 and window coordinates.
    void press(const QPoint& at) { QTest::touchEvent(&_list->window, touch_screen()).press(0, at, &_list->window); }
    void drag(const QPoint& at) { QTest::touchEvent(&_list->window, touch_screen()).move(0, at, &_list->window); }
    void release(const QPoint& at) { QTest::touchEvent(&_list->window, touch_screen()).release(0, at, &_list->window); }

    // Three moves of 40 pixels at 16 ms each, 120 pixels in all, and then a pause of lift_after_ms
    // before the finger leaves the screen.
    void swipe_up(QPoint finger, int lift_after_ms)
    {
        press(finger);
        for (int i = 0; i < 3; ++i) {
            _time->advance_ms(16);
            finger.ry() -= 40;
            drag(finger);
        }
        _time->advance_ms(lift_after_ms);
        release(finger);
    }

    static double scale_of(QWidget* control)
    {
        drawing_transform* drawing = drawing_transform::of(control);
        // A control without a transform is drawn at its own size, so it counts as 1. The
        // horizontal factor is read for the scale.
        return drawing != nullptr ? drawing->transform().m11() : 1.0;
    }

    std::unique_ptr<SteppedClock> _time;
    std::unique_ptr<FrameClock> _frames;
    std::unique_ptr<list_window> _list;
    std::unique_ptr<mobile_ui> _layer;
};

QTEST_MAIN(TouchLayerTest)
#include "touch_layer_test.moc"
