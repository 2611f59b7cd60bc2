/*
 * Drives the touch controls of the HUD with simulated fingers: a virtual joystick, aimed skill
 * buttons, plain touch buttons and the flight toggle. Touches go to a real window, where a shared
 * router offers them to its readers first; what no reader takes can come back as an emulated
 * pointer event and reach the ground widget, which counts it. Nearly every case runs as a desktop
 * and as a phone, since the two treat the pointer path differently. Animations advance only when a
 * case steps the frame clock, so holds and springs can be checked at exact moments.
 */
#include "client/state/game_player_state.h"
#include "core/frame_clock.h"
#include "data/game_icon_paths.h"
#include "data/game_snapshot.h"
#include "hud/exploration/flight_toggle.h"
#include "hud/exploration/skill_aim_button.h"
#include "hud/touch/game_touch_action_button.h"
#include "hud/touch/game_virtual_joystick.h"
#include "platform/platform_info.h"
#include "support/resource_root_override.h"
#include "support/stepped_clock.h"
#include "support/test_pictures.h"
#include "support/touch_driver.h"
#include "ui/kit/cooldown_sweep.h"
#include "ui/kit/drawing_transform.h"
#include "ui/kit/game_picture_view.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/text/game_outlined_label.h"
#include "ui/touch/mobile_ui.h"
#include "ui/touch/raw_input_reader.h"
#include "ui/touch/raw_input_router.h"

#include <QDir>
#include <QEventPoint>
#include <QJsonObject>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

QPointingDevice* touch_screen()
{
    return touch_driver::touch_screen();
}

double length_of(const QPointF& vector)
{
    return std::hypot(vector.x(), vector.y());
}

// Stands for what lies under the HUD (the map's tap-to-move): counts the pointer presses that
// reach it.
class ground_widget : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    // The controls are children of this widget, so a press that a control ignores travels up to it
    // and is counted. Accepting the press ends its way here.
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

// Counts, ahead of every other reader of the application, the pointer events the platform
// makes from touches, so a test knows they were made before it checks they were swallowed.
class emulation_counter : public QObject {
public:
    emulation_counter() { qApp->installEventFilter(this); }
    ~emulation_counter() override { qApp->removeEventFilter(this); }
    int presses = 0;

protected:
    // Qt runs the filter installed last first, so a counter has to be created after the HUD to see
    // events before the router can swallow them. The same press is delivered to the window object
    // and then to widgets; counting only the window object keeps one press from counting twice.
    // Returning false lets the event go on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->isWindowType() && event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->source() != Qt::MouseEventNotSynthesized) {
            ++presses;
        }
        return false;
    }
};

// A reader of the first pass that takes every press inside its rectangle.
class greedy_reader : public QObject, public raw_input_reader {
public:
    explicit greedy_reader(const QRectF& area, QObject* parent = nullptr)
        : QObject(parent), raw_input_reader(this), _area(area)
    {
    }
    int taken = 0;
    int dropped = 0;
    // Only a press inside the area is claimed. Moves and releases are answered with false, and so
    // is a press elsewhere, so `taken` counts claimed presses and not events.
    bool read_touch(QWindow*, const QEventPoint& point) override
    {
        if (point.state() != QEventPoint::Pressed || !_area.contains(point.position())) return false;
        ++taken;
        return true;
    }
    void drop_touches() override { ++dropped; }

private:
    QRectF _area;
};

// The landscape HUD in small: the stick at the left with its zone, a skill button, an attack
// button and a bag button at the right, over the ground. Window and canvas coordinates agree.
struct hud {
    static constexpr QRectF ZONE{0, 300, 700, 600};
    static constexpr QRectF EXCLUDED{20, 320, 100, 100};
    static constexpr QPointF CANCEL_CENTRE{800, 150};
    static constexpr double CANCEL_RADIUS = 60;

    // Declared before `fingers`, which is given its address: members are initialised in the order
    // of declaration. The window also owns the ground and through it all controls, so the raw
    // pointers below are never deleted by this struct.
    QWidget window;
    ground_widget* ground = nullptr;
    GameVirtualJoystick* stick = nullptr;
    skill_aim_button* skill = nullptr;
    GameTouchActionButton* attack = nullptr;
    GameTouchActionButton* bag = nullptr;
    touch_driver fingers{&window};
    int exclusion_asks = 0;

    // All controls are children of the ground, which fills the window from its top left corner.
    // That is why their geometry can be read as window coordinates throughout the cases.
    explicit hud(FrameClock& clock, bool attack_on_press = false)
    {
        window.resize(1600, 900);
        ground = new ground_widget(&window);
        ground->setGeometry(window.rect());
        stick = new GameVirtualJoystick(ground);
        stick->setGeometry(100, 500, 200, 200);
        stick->set_zone(ZONE);
        // The callback captures `this`, so a hud must stay where it was built and cannot be copied
        // or moved. The counter lets a case tell how often the stick asks for its excluded areas.
        stick->set_exclusions([this] {
            ++exclusion_asks;
            return QList<QRectF>{EXCLUDED};
        });
        skill = new skill_aim_button(clock, ground);
        skill->make_circular();
        skill->setText(QStringLiteral("剑"));
        skill->setGeometry(1300, 600, 120, 120);
        // The cancel circle around (800, 150) is far from the skill button, whose centre is (1360,
        // 660), so ordinary drags in the cases never end inside it.
        skill->set_cancel_test([](const QPointF& point) { return length_of(point - CANCEL_CENTRE) <= CANCEL_RADIUS; });
        attack = new GameTouchActionButton(clock, ground);
        attack->set_trigger_on_press(attack_on_press);
        attack->make_circular();
        attack->setText(QStringLiteral("攻"));
        attack->setGeometry(1100, 720, 140, 140);
        bag = new GameTouchActionButton(clock, ground);
        bag->setText(QStringLiteral("背包"));
        bag->setGeometry(900, 100, 160, 64);
        window.show();
    }

    // QRect::center() rounds down for even sizes: a 120-pixel button gives 59, while its true
    // middle is at 60. The added pixel corrects this, so the skill at (1300, 600) yields exactly
    // (1360, 660). Expected offsets depend on that.
    static QPoint centre_of(const QWidget* control)
    {
        return control->mapTo(control->window(), control->rect().center() + QPoint(1, 1));
    }
};

// Every case runs once with the phone flag off and once with it on.
void add_platform_column()
{
    QTest::addColumn<bool>("mobile");
}

// The phone flag is already streamed into the returned row, so it has to be the first column, and
// callers stream the other columns after it in the order they were added.
QTestData& platform_row(const QString& name, bool mobile)
{
    return QTest::newRow(qPrintable(name + (mobile ? QStringLiteral(" / phone") : QStringLiteral(" / desktop"))))
           << mobile;
}

void platform_rows()
{
    add_platform_column();
    for (bool mobile : {false, true}) platform_row(QStringLiteral("touch"), mobile);
}

// Reads the flag from the current data row, so it can only be called from a case whose table has
// that column. The platform setting is global and stays in force until cleanup() resets it.
void use_platform()
{
    QFETCH(bool, mobile);
    PlatformInfo::set_os(mobile ? PlatformInfo::Os::Android : PlatformInfo::Os::Desktop);
}

// A pointer event as the platform makes it from a touch, sent to the window like one.
void send_emulated(QWidget* window, QEvent::Type type, QPoint at)
{
    // The buttons value tells what is still held after the event. On release that is nothing, even
    // though the button that caused the event is the left one.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, at, window->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier,
                      Qt::MouseEventSynthesizedByQt, touch_screen());
    // Sent to the window object and not to the widget, so the event passes through Qt's own
    // dispatch and finds its target by position. sendEvent returns after delivery, which lets the
    // event live on the stack.
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

QVariantList args(const QSignalSpy& spy, int index)
{
    return spy.at(index);
}

}  // namespace

class TouchControlsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SteppedClock> _time;
    std::unique_ptr<FrameClock> _frames;

    // Advances in whole frames of 1/60 s until the asked time is covered, so the last frame may
    // overshoot: 0.01 s still takes one full frame. Stepping frame by frame lets animations run
    // through their middle states instead of jumping to the end.
    void step_seconds(double seconds)
    {
        for (double done = 0.0; done < seconds; done += 1.0 / 60.0) _frames->step(1.0 / 60.0);
    }

private Q_SLOTS:
    // QtTest calls init() and cleanup() around every data row, so no animation or clock reading
    // carries over to the next one.
    void init()
    {
        _time = std::make_unique<SteppedClock>();
        _frames = std::make_unique<FrameClock>();
    }

    // Also runs after a failed check, because QCOMPARE and QVERIFY just return from the case. The
    // case's local widgets are gone by then, so the clocks are destroyed after the controls that
    // were built with them.
    void cleanup()
    {
        PlatformInfo::reset();
        _frames.reset();
        _time.reset();
    }

    void three_fingers_act_at_once_data() { platform_rows(); }

    // Thumb on the stick, a finger aiming a skill, a third on the attack button.
    void three_fingers_act_at_once()
    {
        use_platform();
        hud h(*_frames);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        QSignalSpy aim_started(h.skill, &skill_aim_button::aim_started);
        QSignalSpy aim_finished(h.skill, &skill_aim_button::aim_finished);
        QSignalSpy attacks(h.attack, &QAbstractButton::clicked);
        const QPoint stick = hud::centre_of(h.stick);
        const QPoint skill = hud::centre_of(h.skill);
        const QPoint attack = hud::centre_of(h.attack);

        h.fingers.press(0, stick);
        h.fingers.move(0, stick + QPoint(60, 0));
        // One offset unit of the stick is 0.36 of its width, here 72 px, and full speed starts at
        // 0.45 of that, about 32 px. A drag of 60 px is therefore well past it.
        QVERIFY(h.stick->direction().x() > 0.9);
        h.fingers.press(1, skill);
        h.fingers.press(2, attack);
        QCOMPARE(aim_started.size(), 1);
        QCOMPARE(h.attack->finger(), 2);
        // Both moves arrive in one event that does not mention the attack finger, so the stick and
        // the skill must each pick out their own finger by id. The stick goes from right to up
        // because its offset is measured from its centre and not from the previous point.
        h.fingers.send(
            {{0, QEventPoint::Updated, stick + QPoint(0, -60)}, {1, QEventPoint::Updated, skill + QPoint(-40, 0)}});
        QVERIFY(h.stick->direction().y() < -0.9);
        QVERIFY(h.skill->aiming());
        // The offset is the travel divided by the aim radius of 150. The 40 px are also beyond the
        // 18 px at which a hold starts to count as aiming.
        QCOMPARE(h.skill->offset(), QPointF(-40.0 / 150.0, 0.0));

        // Lifting the thumb releases the stick alone.
        h.fingers.release(0);
        QCOMPARE(h.stick->direction(), QPointF());
        QVERIFY(!h.stick->active());
        QVERIFY(h.skill->active());
        QCOMPARE(h.attack->finger(), 2);
        QCOMPARE(aim_finished.size(), 0);
        QCOMPARE(attacks.size(), 0);

        h.fingers.release(2);
        QCOMPARE(attacks.size(), 1);
        h.fingers.release(1);
        QCOMPARE(aim_finished.size(), 1);
        // The pair says first whether to cast and then whether the hold was aimed.
        QCOMPARE(args(aim_finished, 0), (QVariantList{true, true}));
        QCOMPARE(h.ground->presses, 0);  // nothing reached the map
    }

    void touch_cancel_ends_every_hold_data() { platform_rows(); }

    // The platform withdraws every finger: each hold ends without acting.
    void touch_cancel_ends_every_hold()
    {
        use_platform();
        hud h(*_frames);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        QSignalSpy aims(h.skill, &skill_aim_button::aim_finished);
        QSignalSpy attacks(h.attack, &QAbstractButton::clicked);
        h.fingers.press(0, hud::centre_of(h.stick) + QPoint(40, 0));
        h.fingers.press(1, hud::centre_of(h.skill));
        h.fingers.move(1, hud::centre_of(h.skill) + QPoint(0, -40));
        h.fingers.press(2, hud::centre_of(h.attack));
        // The cancel event goes straight to the window, past the touch driver. The driver would
        // still count three fingers as down, so a new one takes its place before the next press.
        QTouchEvent cancel(QEvent::TouchCancel, touch_screen());
        QCoreApplication::sendEvent(h.window.windowHandle(), &cancel);
        QVERIFY(!h.stick->active());
        QCOMPARE(h.stick->direction(), QPointF());
        // The hold was aimed when it was withdrawn, but a cancelled hold reports false for both
        // values, so nobody mistakes it for a cast.
        QCOMPARE(args(aims, 0), (QVariantList{false, false}));
        QCOMPARE(h.attack->finger(), -1);
        QCOMPARE(attacks.size(), 0);
        // The router has to forget the ids as well. One that stayed marked as taken would keep a
        // later finger with the same id away from the other controls.
        for (int finger : {0, 1, 2}) QVERIFY(!raw_input_router::instance().taken(finger));
        // The next sequence starts afresh.
        h.fingers = touch_driver(&h.window);
        h.fingers.press(3, hud::centre_of(h.attack));
        h.fingers.release(3);
        QCOMPARE(attacks.size(), 1);
    }

    void press_against_release_trigger_data()
    {
        add_platform_column();
        QTest::addColumn<bool>("on_press");
        QTest::addColumn<QPoint>("down_at");  // from the button's centre
        QTest::addColumn<QList<QPoint>>("moves");
        QTest::addColumn<bool>("second_finger");  // another finger comes down in the same event
        QTest::addColumn<int>("fired_at_down");
        QTest::addColumn<int>("fired");
        QTest::addColumn<int>("ground_presses");
        // The attack button is round with a radius of 70 px, so 90 px below its centre is outside
        // it. The point, at a height of 880, is still on the 900 px high ground.
        const QPoint outside(0, 90);
        for (bool mobile : {false, true}) {
            platform_row("press-triggered tap", mobile) << true << QPoint() << QList<QPoint>{} << false << 1 << 1 << 0;
            platform_row("press-triggered, lifted outside", mobile)
                << true << QPoint() << QList<QPoint>{outside} << false << 1 << 1 << 0;
            platform_row("press-triggered with a second finger", mobile)
                << true << QPoint() << QList<QPoint>{} << true << 1 << 1 << 0;
            platform_row("release-triggered tap", mobile)
                << false << QPoint() << QList<QPoint>{} << false << 0 << 1 << 0;
            platform_row("release-triggered with a second finger", mobile)
                << false << QPoint() << QList<QPoint>{} << true << 0 << 1 << 0;
            platform_row("release-triggered, lifted outside", mobile)
                << false << QPoint() << QList<QPoint>{outside} << false << 0 << 0 << 0;
            platform_row("release-triggered, leaves and comes back", mobile)
                << false << QPoint() << QList<QPoint>{outside, QPoint(10, 10)} << false << 0 << 1 << 0;
            // Not taken: the touch belongs to what lies under the button.
            platform_row("starts outside and comes in", mobile)
                << false << outside << QList<QPoint>{QPoint()} << false << 0 << 0 << 1;
            // The point lies inside the button's 140 px square, whose edges are 70 px from the
            // centre, but about 87.7 px away along the diagonal. A test against the plain
            // rectangle would wrongly take this touch.
            platform_row("corner of the round button", mobile)
                << true << QPoint(62, 62) << QList<QPoint>{} << false << 0 << 0 << 1;
        }
    }

    // The pointer events the platform makes from a touch the button took never reach it or
    // the ground: a press-triggered button fires once, at touch down.
    void press_against_release_trigger()
    {
        use_platform();
        QFETCH(bool, on_press);
        QFETCH(QPoint, down_at);
        QFETCH(QList<QPoint>, moves);
        QFETCH(bool, second_finger);
        QFETCH(int, fired_at_down);
        QFETCH(int, fired);
        QFETCH(int, ground_presses);
        hud h(*_frames, on_press);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        emulation_counter emulated;
        QSignalSpy clicks(h.attack, &QAbstractButton::clicked);
        QSignalSpy downs(h.attack, &QAbstractButton::pressed);
        QSignalSpy ups(h.attack, &QAbstractButton::released);
        const QPoint centre = hud::centre_of(h.attack);
        const QPoint spare(700, 100);  // on the ground, away from every control
        if (second_finger) {
            // Both fingers have to come down in the same event. The button takes one and nobody
            // takes the other, which leaves the event as a whole unaccepted.
            h.fingers.send({{0, QEventPoint::Pressed, centre + down_at}, {1, QEventPoint::Pressed, spare}});
        } else {
            h.fingers.press(0, centre + down_at);
        }
        // Checked before any move or lift, since only this moment tells a press-triggered button
        // from a release-triggered one; after a plain tap both have fired once.
        QCOMPARE(clicks.size(), fired_at_down);
        for (const QPoint& move : moves) h.fingers.move(0, centre + move);
        if (second_finger) {
            h.fingers.send({{0, QEventPoint::Released, centre + down_at}, {1, QEventPoint::Released, spare}});
        } else {
            h.fingers.release(0);
        }
        QCOMPARE(clicks.size(), fired);
        QCOMPARE(h.ground->presses, ground_presses);
        // Each press signal needs a matching release signal, whether the finger was lifted on the
        // button, outside it or never taken.
        QCOMPARE(downs.size(), ups.size());
        QCOMPARE(h.attack->finger(), -1);
        // With a second finger nobody accepts the event, so the platform made pointer events
        // from the button's finger: they were there, and they were swallowed.
        if (second_finger) QVERIFY(emulated.presses > 0);
    }

    void emulated_pointer_on_a_button_data()
    {
        add_platform_column();
        QTest::addColumn<bool>("on_press");
        QTest::addColumn<int>("fired");
        QTest::addColumn<int>("ground_presses");
        for (bool mobile : {false, true}) {
            platform_row("press-triggered swallows it", mobile) << true << 0 << 0;
            // The ordinary pointer path: a button on desktops; on phones the ground under it.
            platform_row("release-triggered", mobile) << false << (mobile ? 0 : 1) << (mobile ? 1 : 0);
        }
    }

    // Pointer events made from a touch that no reader took (here sent by hand).
    void emulated_pointer_on_a_button()
    {
        use_platform();
        QFETCH(bool, on_press);
        QFETCH(int, fired);
        QFETCH(int, ground_presses);
        hud h(*_frames, on_press);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        QSignalSpy clicks(h.attack, &QAbstractButton::clicked);
        const QPoint centre = hud::centre_of(h.attack);
        // No touch precedes these events, so no reader has a finger on the button. Any click must
        // come from the ordinary pointer path, and any press on the ground from a button that
        // ignored it.
        send_emulated(&h.window, QEvent::MouseButtonPress, centre);
        send_emulated(&h.window, QEvent::MouseButtonRelease, centre);
        QCOMPARE(clicks.size(), fired);
        QCOMPARE(h.ground->presses, ground_presses);
    }

    void desktop_mouse_data() { platform_rows(); }

    // The real mouse: the ordinary pointer path on desktops, nothing on phones.
    void desktop_mouse()
    {
        use_platform();
        QFETCH(bool, mobile);
        hud h(*_frames, true);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        QSignalSpy clicks(h.attack, &QAbstractButton::clicked);
        QSignalSpy aims(h.skill, &skill_aim_button::aim_finished);
        QWindow* window = h.window.windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, hud::centre_of(h.attack));
        QCOMPARE(clicks.size(), mobile ? 0 : 1);  // a press-triggered button fires on button down
        QTest::mouseRelease(window, Qt::LeftButton, {}, hud::centre_of(h.attack));
        QCOMPARE(clicks.size(), mobile ? 0 : 1);
        const QPoint skill = hud::centre_of(h.skill);
        QTest::mousePress(window, Qt::LeftButton, {}, skill);
        // 30 px is beyond the aiming threshold, so on desktops the mouse has to produce an aimed
        // cast just as a finger does.
        QTest::mouseMove(window, skill + QPoint(0, -30));
        QTest::mouseRelease(window, Qt::LeftButton, {}, skill + QPoint(0, -30));
        QCOMPARE(aims.size(), mobile ? 0 : 1);
        if (!mobile) QCOMPARE(args(aims, 0), (QVariantList{true, true}));
        // The stick takes the mouse on either, in the first pass.
        const QPoint stick = hud::centre_of(h.stick);
        QTest::mousePress(window, Qt::LeftButton, {}, stick);
        QTest::mouseMove(window, stick + QPoint(-50, 0));
        QVERIFY(h.stick->direction().x() < -0.9);
        QTest::mouseRelease(window, Qt::LeftButton, {}, stick + QPoint(-50, 0));
        QCOMPARE(h.stick->direction(), QPointF());
        // On phones the buttons leave the mouse to what lies under them.
        QCOMPARE(h.ground->presses, mobile ? 2 : 0);
    }

    void disabling_a_held_button_data() { platform_rows(); }

    void disabling_a_held_button()
    {
        use_platform();
        hud h(*_frames);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        QSignalSpy clicks(h.attack, &QAbstractButton::clicked);
        QSignalSpy ups(h.attack, &QAbstractButton::released);
        h.fingers.press(0, hud::centre_of(h.attack));
        // Disabling has to end the hold at once: one release signal and no finger left. A button
        // that kept its finger would fire when that finger lifts after it is enabled again.
        h.attack->setEnabled(false);
        QCOMPARE(ups.size(), 1);
        QCOMPARE(h.attack->finger(), -1);
        h.attack->setEnabled(true);
        h.fingers.release(0);  // the finger that was on it when it was blocked never fires it
        QCOMPARE(clicks.size(), 0);
        QCOMPARE(ups.size(), 1);
        // No frame has been stepped since the press, so the shrinking has not begun and the tint
        // is the only thing to take back. The frames stepped afterwards show that no leftover
        // animation starts either.
        QCOMPARE(drawing_transform::of(h.attack), nullptr);  // neither tinted nor shrunk
        step_seconds(0.2);
        QCOMPARE(h.attack->press_scale(), 1.0);
    }

    // The straight-line distance has to exceed 18, so exactly 18 is still a tap. It is measured
    // from the button's centre and not from the pressed pixel: the row with (17, 6) is 18.03 from
    // the centre but only about 17.1 from the press at (1361, 660), and it must aim.
    void aim_threshold_data()
    {
        add_platform_column();
        QTest::addColumn<QPoint>("travel");
        QTest::addColumn<bool>("over_cancel");
        QTest::addColumn<bool>("aiming");
        QTest::addColumn<bool>("cast");
        for (bool mobile : {false, true}) {
            platform_row("tap", mobile) << QPoint() << false << false << true;
            platform_row("18 px is not aiming", mobile) << QPoint(18, 0) << false << false << true;
            platform_row("18.03 px (17 across, 6 down) aims", mobile) << QPoint(17, 6) << false << true << true;
            platform_row("18.11 px (18 across, 2 down) aims", mobile) << QPoint(-18, 2) << false << true << true;
            platform_row("aimed, released over the cancel zone", mobile) << QPoint(0, 40) << true << true << false;
            platform_row("tap released over the cancel zone", mobile) << QPoint() << true << false << false;
        }
    }

    // The event tuples of one hold: every drag reports, the release says whether to cast and
    // whether it was aimed.
    void aim_threshold()
    {
        use_platform();
        QFETCH(QPoint, travel);
        QFETCH(bool, over_cancel);
        QFETCH(bool, aiming);
        QFETCH(bool, cast);
        hud h(*_frames);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        // This test accepts any point, so the travel of the row decides nothing but whether the
        // hold was aimed.
        if (over_cancel) h.skill->set_cancel_test([](const QPointF&) { return true; });
        QSignalSpy started(h.skill, &skill_aim_button::aim_started);
        QSignalSpy changed(h.skill, &skill_aim_button::aim_changed);
        QSignalSpy finished(h.skill, &skill_aim_button::aim_finished);
        QSignalSpy downs(h.skill, &QAbstractButton::pressed);
        QSignalSpy ups(h.skill, &QAbstractButton::released);
        QSignalSpy clicks(h.skill, &QAbstractButton::clicked);
        // Pressed one pixel off the centre: the first drag is the begin point itself.
        const QPointF origin(1360, 660);
        const QPoint down(1361, 660);
        h.fingers.press(0, down);
        QCOMPARE(h.skill->origin(), origin);
        QCOMPARE(started.size(), 1);
        QCOMPARE(downs.size(), 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(args(changed, 0), (QVariantList{QPointF(1.0 / 150.0, 0.0), false}));
        const QPoint end = QPoint(1360, 660) + travel;
        h.fingers.move(0, end);
        QCOMPARE(changed.size(), 2);
        // An offset is reported on every move, below the threshold too; the second value is what
        // tells the receiver whether to treat it as aiming.
        QCOMPARE(args(changed, 1), (QVariantList{QPointF(travel) / 150.0, aiming}));
        QCOMPARE(h.skill->aiming(), aiming);
        QCOMPARE(h.skill->last_point(), QPointF(end));
        // Moving back never clears aiming.
        h.fingers.move(0, down);
        QCOMPARE(h.skill->aiming(), aiming);
        // The lift is given the far point, but the last move went back to the pressed pixel. The
        // offset kept from the hold is therefore 1/150 and not the one at the lift.
        h.fingers.release(0, end);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(args(finished, 0), (QVariantList{cast, aiming}));
        QCOMPARE(h.skill->released_offset(), QPointF(1.0 / 150.0, 0.0));  // the offset at release
        QCOMPARE(ups.size(), 1);
        // A skill reports through aim_finished alone. A click in addition would let a listener on
        // both signals cast twice.
        QCOMPARE(clicks.size(), 0);
        QVERIFY(!h.skill->active());
    }

    void aim_offset_stops_at_full_length_data() { platform_rows(); }

    void aim_offset_stops_at_full_length()
    {
        use_platform();
        hud h(*_frames);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        h.skill->set_aim_radius(100);
        const QPoint centre(1360, 660);
        h.fingers.press(0, centre);
        h.fingers.move(0, centre + QPoint(-300, -400));
        // The travel of (-300, -400) is 500 px long, five times the radius of 100. It is cut to
        // length 1 without changing direction, which gives (-0.6, -0.8).
        QCOMPARE(h.skill->offset(), QPointF(-0.6, -0.8));
        h.fingers.release(0);
    }

    void instant_mode_data() { platform_rows(); }

    void instant_mode()
    {
        use_platform();
        hud h(*_frames);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        h.skill->set_aim_enabled(false);
        QSignalSpy changed(h.skill, &skill_aim_button::aim_changed);
        QSignalSpy finished(h.skill, &skill_aim_button::aim_finished);
        QSignalSpy ups(h.skill, &QAbstractButton::released);
        const QPoint centre(1360, 660);
        h.fingers.press(0, centre);
        // With aiming switched off the cast goes out at touch down, marked as not aimed. The move
        // and the lift that follow must add no report, although the button still signals its own
        // release once.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(args(finished, 0), (QVariantList{true, false}));
        QVERIFY(!h.skill->active());  // no aiming hold
        h.fingers.move(0, centre + QPoint(0, -80));
        h.fingers.release(0);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(ups.size(), 1);
        // Cancelling an instant hold reports nothing more either.
        h.fingers.press(1, centre);
        h.skill->cancel_touch();
        // The second report comes from the new press. Cancelling adds none, because the cast it
        // would withdraw has already been made.
        QCOMPARE(finished.size(), 2);
        h.fingers.release(1);
    }

    void cancel_touch_reports_once_data()
    {
        add_platform_column();
        QTest::addColumn<QString>("how");
        for (bool mobile : {false, true}) {
            // Four ways to lose a hold: asking for it, disabling the button, hiding it, or
            // switching off its reader at the router. They must all end in the same single report.
            for (const char* how : {"cancel_touch", "disabled", "hidden", "switched off"}) {
                platform_row(QString::fromLatin1(how), mobile) << QString::fromLatin1(how);
            }
        }
    }

    // Cancelling an aiming hold reports (false, false) once; the finger's lift then does
    // nothing, and the button springs back to full size.
    void cancel_touch_reports_once()
    {
        use_platform();
        QFETCH(QString, how);
        hud h(*_frames);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        QSignalSpy finished(h.skill, &skill_aim_button::aim_finished);
        QSignalSpy ups(h.skill, &QAbstractButton::released);
        const QPoint centre(1360, 660);
        h.fingers.press(0, centre);
        h.fingers.move(0, centre + QPoint(0, -50));
        // Gives the press animation time to reach its end, so the full held look is in place
        // before the hold is cancelled.
        step_seconds(0.1);
        QCOMPARE(h.skill->press_scale(), GameTouchActionButton::PRESSED_SCALE);
        QCOMPARE(drawing_transform::of(h.skill)->tint(), skill_aim_button::HELD_TINT);
        // The row picks exactly one of these four lines.
        if (how == "cancel_touch") h.skill->cancel_touch();
        if (how == "disabled") h.skill->setEnabled(false);
        if (how == "hidden") h.skill->hide();
        if (how == "switched off") raw_input_router::instance().set_reading(h.skill, false);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(args(finished, 0), (QVariantList{false, false}));
        QCOMPARE(ups.size(), 1);
        // Cancelling again must stay silent. The lines after it undo all of the ways to cancel,
        // whichever was used, so the finger that is still down meets a working button and must
        // still be ignored.
        h.skill->cancel_touch();
        h.skill->setEnabled(true);
        h.skill->show();
        raw_input_router::instance().set_reading(h.skill, true);
        h.fingers.move(0, centre + QPoint(0, -80));
        h.fingers.release(0);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(ups.size(), 1);
        QVERIFY(!h.skill->active());
        step_seconds(0.2);
        QCOMPARE(h.skill->press_scale(), 1.0);
        QCOMPARE(drawing_transform::of(h.skill), nullptr);  // neither shrunk nor tinted
    }

    // Speed is 0 up to an offset of 0.12, jumps to just above 0.45 beyond it, rises in a straight
    // line, and is 1 from 0.45 on. For 64 px the offset is 64 / 225 = 0.2844, so the speed is 0.45
    // + 0.55 * 0.1644 / 0.33, about 0.724.
    void stick_speed_mapping_data()
    {
        add_platform_column();
        QTest::addColumn<int>("pixels");  // finger travel; one offset unit is 0.36 x 625 = 225 px
        QTest::addColumn<double>("speed");
        for (bool mobile : {false, true}) {
            platform_row("at the centre", mobile) << 0 << 0.0;
            platform_row("dead zone edge (0.12)", mobile) << 27 << 0.0;
            platform_row("just outside (0.1244)", mobile) << 28 << 0.45 + 0.55 * (28.0 / 225.0 - 0.12) / 0.33;
            platform_row("half way (0.285)", mobile) << 64 << 0.45 + 0.55 * (64.0 / 225.0 - 0.12) / 0.33;
            platform_row("0.4489", mobile) << 101 << 0.45 + 0.55 * (101.0 / 225.0 - 0.12) / 0.33;
            platform_row("0.4533 is full speed", mobile) << 102 << 1.0;
            platform_row("past the knob's reach", mobile) << 400 << 1.0;
        }
    }

    // A stick 625 wide started far from its rest centre comes to the finger, so the travel
    // afterwards is measured from a whole pixel.
    void stick_speed_mapping()
    {
        use_platform();
        QFETCH(int, pixels);
        QFETCH(double, speed);
        QWidget window;
        window.resize(1600, 900);
        auto* stick = new GameVirtualJoystick(&window);
        stick->setGeometry(0, 0, 625, 625);
        stick->set_zone(QRectF(0, 0, 1600, 900));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        touch_driver fingers(&window);
        const QPoint start(800, 450);
        fingers.press(3, start);
        // The stick's top left corner is the window's, so its local centre and the window point
        // can be compared directly. The start is outside the 625 px square and inside the zone,
        // which makes the stick recentre.
        QCOMPARE(stick->centre(), QPointF(start));
        QCOMPARE(stick->direction(), QPointF());
        for (const QPoint& way : {QPoint(1, 0), QPoint(0, -1)}) {
            fingers.move(3, start + way * pixels);
            QVERIFY(qAbs(length_of(stick->direction()) - speed) < 1e-9);
            // The projection onto the way equals the full speed only when the direction points
            // exactly along it, so this catches a sideways part that the length alone would hide.
            // At zero speed there is no direction to check.
            if (speed > 0.0) QVERIFY(qAbs(QPointF::dotProduct(stick->direction(), QPointF(way)) - speed) < 1e-9);
            // The knob must stay within one unit even at 400 px, which is 1.78 units of travel;
            // the tolerance covers rounding.
            QVERIFY(length_of(stick->knob()) <= 1.0 + 1e-12);
        }
        fingers.release(3);
        QCOMPARE(stick->direction(), QPointF());
        QCOMPARE(stick->centre(), stick->rest_centre());
    }

    // Centres are in the stick's own coordinates, which is the window point minus (100, 500). A
    // touch at (500, 450) becomes (400, -50), so values outside the stick's 200 px square are
    // expected.
    void stick_start_and_recentring_data()
    {
        add_platform_column();
        QTest::addColumn<QPoint>("down");
        QTest::addColumn<bool>("zone");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QPointF>("centre");  // local, once started
        for (bool mobile : {false, true}) {
            platform_row("near the rest centre keeps it", mobile)
                << QPoint(250, 600) << true << true << QPointF(100, 100);
            platform_row("elsewhere in the zone moves it", mobile)
                << QPoint(500, 450) << true << true << QPointF(400, -50);
            // The centre keeps 84 px away from the zone's edges. The touch is at (590, 395)
            // locally and the zone ends at (600, 400), so the centre stops at (516, 316).
            platform_row("by the zone's corner, clamped", mobile)
                << QPoint(690, 895) << true << true << QPointF(516, 316);
            platform_row("inside the stick's corner", mobile) << QPoint(105, 505) << true << true << QPointF(5, 5);
            platform_row("excluded rectangle", mobile) << QPoint(50, 350) << true << false << QPointF();
            platform_row("outside the zone", mobile) << QPoint(900, 450) << true << false << QPointF();
            platform_row("no zone, outside the stick", mobile) << QPoint(500, 450) << false << false << QPointF();
            // Without a zone the stick's own square sets the limits, from 84 to 116 on both axes,
            // so (5, 5) is moved to (84, 84).
            platform_row("no zone, stick's corner clamps to itself", mobile)
                << QPoint(105, 505) << false << true << QPointF(84, 84);
        }
    }

    void stick_start_and_recentring()
    {
        use_platform();
        QFETCH(QPoint, down);
        QFETCH(bool, zone);
        QFETCH(bool, starts);
        QFETCH(QPointF, centre);
        hud h(*_frames);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        // An empty rectangle removes the zone, and then a touch has to land on the stick itself to
        // start it.
        if (!zone) h.stick->set_zone({});
        emulation_counter emulated;
        h.fingers.press(0, down);
        QCOMPARE(h.stick->active(), starts);
        // The router must agree with the stick. A finger marked as taken without a running hold
        // would be lost to whatever lies below.
        QCOMPARE(raw_input_router::instance().taken(0), starts);
        // A touch the stick does not start on is not swallowed: the ground gets its press.
        QCOMPARE(h.ground->presses, starts ? 0 : 1);
        if (starts) QCOMPARE(h.stick->centre(), centre);
        h.fingers.release(0);
        QVERIFY(!h.stick->active());
        QCOMPARE(h.stick->centre(), h.stick->rest_centre());
        // Asked afresh on every touch down.
        const int asks = h.exclusion_asks;
        h.fingers.press(0, QPoint(600, 800));
        h.fingers.release(0);
        // The second press at (600, 800) is inside the zone but outside the stick's square. With a
        // zone the exclusions are asked for exactly once; without one the touch is turned down
        // before asking.
        QCOMPARE(h.exclusion_asks, zone ? asks + 1 : asks);
    }

    void stick_ignores_input_while_disabled_data() { platform_rows(); }

    void stick_ignores_input_while_disabled()
    {
        use_platform();
        hud h(*_frames);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        const QPoint stick = hud::centre_of(h.stick);
        h.fingers.press(0, stick);
        h.fingers.move(0, stick + QPoint(60, 0));
        // Disabling in the middle of a hold freezes the last direction: the move downwards that
        // follows is ignored and the stick still points right. Whoever disables it must also call
        // cancel(), or the movement goes on.
        h.stick->set_enabled(false);
        h.fingers.move(0, stick + QPoint(0, 60));
        QVERIFY(h.stick->direction().x() > 0.9);  // it does not cancel itself
        h.stick->cancel();
        QCOMPARE(h.stick->direction(), QPointF());
        h.fingers.release(0);
        // A press made while disabled starts nothing, so it needs a new finger after enabling to
        // get the stick going again.
        h.fingers.press(1, stick);
        QVERIFY(!h.stick->active());
        h.fingers.release(1);
        h.stick->set_enabled(true);
        h.fingers.press(2, stick);
        QVERIFY(h.stick->active());
        h.fingers.release(2);
    }

    // A full turn has 48 segments: half a turn gives 24 and so 25 rim points, and 0.01 is raised
    // to the minimum of 3. At 0.002 the arc on the 68 px rim is about 0.85 px long, so the shade
    // is visible but has no pie to draw.
    void cooldown_sweep_ratio_table_data()
    {
        add_platform_column();
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("disc");
        QTest::addColumn<int>("rim_points");  // of the pie; 0 without one
        for (bool mobile : {false, true}) {
            platform_row("ready", mobile) << 0.0 << false << false << 0;
            platform_row("below zero counts as 0", mobile) << -0.3 << false << false << 0;
            platform_row("under a pixel of arc", mobile) << 0.002 << true << false << 0;
            platform_row("a sliver takes 3 segments", mobile) << 0.01 << true << false << 4;
            platform_row("half", mobile) << 0.5 << true << false << 25;
            platform_row("0.99", mobile) << 0.99 << true << false << 49;
            platform_row("0.995 is a full disc", mobile) << 0.995 << true << true << 0;
            platform_row("1", mobile) << 1.0 << true << true << 0;
            platform_row("above one counts as 1", mobile) << 2.0 << true << true << 0;
        }
    }

    void cooldown_sweep_ratio_table()
    {
        use_platform();
        QFETCH(double, ratio);
        QFETCH(bool, shown);
        QFETCH(bool, disc);
        QFETCH(int, rim_points);
        hud h(*_frames);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        h.attack->set_cooldown(ratio);
        // No shade is made for a ready button.
        QCOMPARE(h.attack->cooldown_shade() != nullptr, shown);
        if (!shown) return;
        cooldown_sweep* shade = h.attack->cooldown_shade();
        QCOMPARE(shade->isVisible(), true);
        QCOMPARE(shade->ratio(), std::clamp(ratio, 0.0, 1.0));
        QCOMPARE(shade->geometry(), h.attack->rect());
        const cooldown_sweep::Shade drawn = cooldown_sweep::shade(shade->ratio(), 140);
        QCOMPARE(drawn.disc, disc);
        // The pie is a polygon that starts at the centre, so it holds one point more than its rim.
        // With no pie it is empty.
        QCOMPARE(int(drawn.pie.size()), rim_points == 0 ? 0 : rim_points + 1);
        if (rim_points > 0) {
            // From where the clear part ends, clockwise round to 12 o'clock, on a 68 px rim.
            const double start = (-90.0 + 360.0 * (1.0 - shade->ratio())) * std::numbers::pi / 180.0;
            QCOMPARE(drawn.pie.first(), QPointF(70, 70));
            QVERIFY(length_of(drawn.pie.at(1) - (QPointF(70, 70) + 68.0 * QPointF(std::cos(start), std::sin(start)))) <
                    1e-9);
            QVERIFY(length_of(drawn.pie.last() - QPointF(70, 2)) < 1e-9);
        }
        // Back to ready hides it.
        h.attack->set_cooldown(0.0);
        QVERIFY(!shade->isVisible());
        QVERIFY(shade->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void cooldown_shade_sits_below_owner_labels_data() { platform_rows(); }

    void cooldown_shade_sits_below_owner_labels()
    {
        use_platform();
        GameTouchActionButton button(*_frames);
        auto* art = new QWidget(&button);
        auto* seconds = new GameOutlinedLabel(&button);
        // The shade is created here, after both other children, and Qt puts a new child on top. It
        // has to be moved down between them or it would darken the label as well.
        button.set_cooldown(0.4);
        const QObjectList order = button.children();
        const auto at = [&order](const QObject* child) { return order.indexOf(child); };
        // The order of children() is also the stacking order, so a lower index means it is drawn
        // further below.
        QVERIFY(at(art) < at(button.cooldown_shade()));
        QVERIFY(at(button.cooldown_shade()) < at(seconds));
    }

    // The stage in the game snapshot wins over the own record. The own record counts when the
    // snapshot has no section or its section has no stage, and with neither the stage is 0.
    void flight_toggle_visibility_data()
    {
        add_platform_column();
        QTest::addColumn<QJsonObject>("own_cultivation");
        QTest::addColumn<QJsonObject>("game");
        QTest::addColumn<int>("stage");
        const QJsonObject stage_12{{"stage", 12}};
        const QJsonObject stage_13{{"stage", 13}};
        for (bool mobile : {false, true}) {
            platform_row("stage 12 in the game snapshot", mobile)
                << stage_13 << QJsonObject{{"cultivation", stage_12}} << 12;
            platform_row("stage 13 in the game snapshot", mobile)
                << stage_12 << QJsonObject{{"cultivation", stage_13}} << 13;
            platform_row("section without a stage: the own record", mobile)
                << stage_13 << QJsonObject{{"cultivation", QJsonObject{{"name", "筑基前期"}}}} << 13;
            platform_row("no section: own record 12", mobile) << stage_12 << QJsonObject{} << 12;
            platform_row("nothing at all", mobile) << QJsonObject{} << QJsonObject{} << 0;
        }
    }

    void flight_toggle_visibility()
    {
        use_platform();
        QFETCH(QJsonObject, own_cultivation);
        QFETCH(QJsonObject, game);
        QFETCH(int, stage);
        QWidget hud_widget;
        hud_widget.resize(800, 600);
        auto* toggle = new flight_toggle(*_frames, &hud_widget);
        hud_widget.show();
        QVERIFY(!toggle->isVisible());  // no player model yet
        // The own record is given to the model when it is built, the snapshot is set afterwards.
        // Both are in place before the toggle gets the model, so the first evaluation already sees
        // them.
        auto state = std::make_shared<GamePlayerState>(QJsonObject{{"cultivation", own_cultivation}});
        state->game = GameSnapshot::from_json(game);
        toggle->set_state(state);
        QCOMPARE(flight_toggle::stage_of(*state), stage);
        QCOMPARE(toggle->isVisible(), stage >= flight_toggle::MIN_STAGE);
        // Re-evaluated on every game snapshot change.
        state->game = GameSnapshot::from_json({{"cultivation", QJsonObject{{"stage", 20}}}});
        // Assigning the `game` field tells nobody about it, so the signal is sent by hand to make
        // the toggle look again.
        Q_EMIT state->game_changed();
        QVERIFY(toggle->isVisible());
        state->game = GameSnapshot::from_json({{"cultivation", QJsonObject{{"stage", 1}}}});
        Q_EMIT state->game_changed();
        QVERIFY(!toggle->isVisible());
    }

    void flight_press_keeps_the_shown_state_data() { platform_rows(); }

    // A press asks for the opposite of what is shown and changes nothing on screen; only the
    // server's flight payload does.
    void flight_press_keeps_the_shown_state()
    {
        use_platform();
        QWidget window;
        window.resize(800, 600);
        auto* cluster = new QWidget(&window);
        cluster->setGeometry(window.rect());
        auto* idle = new QPushButton(QStringLiteral("自动"), cluster);
        idle->setGeometry(500, 400, 100, 80);
        auto state = std::make_shared<GamePlayerState>(QJsonObject{{"cultivation", QJsonObject{{"stage", 13}}}});
        // Created without a parent. set_anchor() puts it next to the anchor, so until then no
        // other widget would delete it.
        auto* toggle = new flight_toggle(*_frames);
        QList<bool> sent;
        toggle->set_state(state);
        toggle->set_send([&sent](bool wanted) { sent.append(wanted); });
        toggle->set_anchor(idle);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(toggle->parentWidget(), cluster);
        QCOMPARE(toggle->objectName(), QStringLiteral("FlightToggle"));
        // Across, 500 + (100 - 72) / 2 gives 514; down, 400 - 12 - 72 gives 316.
        QCOMPARE(toggle->geometry(), QRect(514, 316, 72, 72));  // centred, 12 above the anchor
        QVERIFY(toggle->isVisible());
        QCOMPARE(toggle->toolTip(), QStringLiteral("御剑飞行：已开启（点击关闭）"));

        touch_driver fingers(&window);
        const QPoint centre = hud::centre_of(toggle);
        fingers.press(0, centre);
        // The toggle starts out as shown on, so the first press asks for off. It fires at touch
        // down, and the lift must not send a second request.
        QCOMPARE(sent, QList<bool>{false});  // at touch down
        fingers.release(0);
        QCOMPARE(sent, QList<bool>{false});
        QVERIFY(toggle->flight_enabled());
        QCOMPARE(toggle->toolTip(), QStringLiteral("御剑飞行：已开启（点击关闭）"));

        Q_EMIT state->social_received({{"flight", QJsonObject{{"enabled", false}}}});
        // Once the payload has switched the shown state, the tooltip and the tint follow, and the
        // next press asks for on.
        QVERIFY(!toggle->flight_enabled());
        QCOMPARE(toggle->toolTip(), QStringLiteral("御剑飞行：已关闭（点击开启）"));
        QCOMPARE(drawing_transform::of(toggle)->tint(), QVector4D(0.5f, 0.5f, 0.5f, 0.9f));
        Q_EMIT state->social_received({{"flight", true}});  // not a record: ignored
        QVERIFY(!toggle->flight_enabled());
        fingers.press(1, centre);
        fingers.release(1);
        QCOMPARE(sent, (QList<bool>{false, true}));
        Q_EMIT state->social_received({{"flight", QJsonObject{}}});  // missing counts as on
        QVERIFY(toggle->flight_enabled());

        // It follows the anchor.
        idle->move(300, 450);
        // The same sums for the moved anchor: 300 + 14 and 450 - 84.
        QCOMPARE(toggle->pos(), QPoint(314, 366));

        // Taken out of the screen it lets go of the player model and the anchor.
        const std::unique_ptr<flight_toggle> taken(toggle);
        // From here on no parent deletes the toggle, so the unique pointer made just before owns
        // it, also when a later check fails.
        toggle->setParent(nullptr);
        // Only the case's own pointer may remain. A toggle that kept its share would hold the
        // player model alive after leaving the screen.
        QCOMPARE(state.use_count(), 1L);
        Q_EMIT state->social_received({{"flight", QJsonObject{{"enabled", false}}}});
        // The toggle showed on when it was taken out, so a payload that still reached it would
        // turn this to false.
        QVERIFY(toggle->flight_enabled());
        idle->move(100, 450);
        QCOMPARE(toggle->pos(), QPoint(314, 366));
    }

    void readers_newest_first_data() { platform_rows(); }

    void readers_newest_first()
    {
        use_platform();
        hud h(*_frames);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        QSignalSpy clicks(h.attack, &QAbstractButton::clicked);
        const QPoint attack = hud::centre_of(h.attack);
        auto newer = std::make_unique<greedy_reader>(QRectF(h.attack->geometry()));
        // The greedy reader was made after the buttons and covers the attack button. It is asked
        // first and takes the press, so the button never sees it.
        h.fingers.press(0, attack);
        h.fingers.release(0);
        QCOMPARE(newer->taken, 1);
        QCOMPARE(clicks.size(), 0);
        raw_input_router::instance().set_reading(newer.get(), false);
        // Switching a reader off tells it to drop its touches, which is how a control ends a
        // running hold.
        QCOMPARE(newer->dropped, 1);
        h.fingers.press(0, attack);
        h.fingers.release(0);
        QCOMPARE(clicks.size(), 1);
        raw_input_router::instance().set_reading(newer.get(), true);
        // Destroyed while it is reading, the case where a router that kept the pointer would call
        // a dead object on the next press.
        newer.reset();  // a reader that goes away is forgotten
        h.fingers.press(0, attack);
        h.fingers.release(0);
        QCOMPARE(clicks.size(), 2);
    }

    void suspend_and_resume_data() { platform_rows(); }

    // A screen switches off every reader inside it but the ones it spares, and gives them back.
    void suspend_and_resume()
    {
        use_platform();
        hud h(*_frames);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        greedy_reader outside(QRectF(0, 0, 10, 10));
        QSignalSpy aims(h.skill, &skill_aim_button::aim_finished);
        QSignalSpy clicks(h.attack, &QAbstractButton::clicked);
        raw_input_router& router = raw_input_router::instance();
        h.fingers.press(0, hud::centre_of(h.skill));
        h.fingers.move(0, hud::centre_of(h.skill) + QPoint(0, -40));
        // The predicate names the readers to spare. `outside` has no parent, so it does not lie
        // inside the window and keeps reading as well. The token is needed to give back exactly
        // this set.
        const int token = router.suspend_inside(&h.window, [&h](const QObject* owner) { return owner == h.stick; });
        QCOMPARE(args(aims, 0), (QVariantList{false, false}));  // the hold ended with it
        QVERIFY(!router.reading(h.skill));
        QVERIFY(!router.reading(h.attack));
        QVERIFY(router.reading(h.stick));
        QVERIFY(router.reading(&outside));
        h.fingers.release(0);
        // Only the ordinary pointer path is left to the button: the desktop's.
        h.fingers.press(1, hud::centre_of(h.attack));
        h.fingers.release(1);
        QFETCH(bool, mobile);
        const int suspended_clicks = mobile ? 0 : 1;
        QCOMPARE(clicks.size(), suspended_clicks);
        h.fingers.press(2, hud::centre_of(h.stick));
        QVERIFY(h.stick->active());
        h.fingers.release(2);
        // A reader that goes away meanwhile is simply not given back.
        delete h.bag;
        // Besides skipping the deleted bag button, this must bring the skill and attack buttons
        // back to reading; a reader that stayed off would make its control deaf to touch from now
        // on.
        router.resume(token);
        QVERIFY(router.reading(h.skill));
        QVERIFY(router.reading(h.attack));
        h.fingers.press(3, hud::centre_of(h.attack));
        h.fingers.release(3);
        QCOMPARE(clicks.size(), suspended_clicks + 1);
        router.resume(token);  // once only
        QCOMPARE(aims.size(), 1);
    }

    void through_a_scaled_holder_data() { platform_rows(); }

    // Window points reach controls drawn at half size through the holder's scale, and aiming
    // measures travel on the HUD's own canvas.
    void through_a_scaled_holder()
    {
        use_platform();
        QWidget window;
        window.resize(1000, 700);
        auto* holder = new scaled_widget_host(&window);
        holder->setGeometry(100, 100, 400, 225);
        auto* canvas = new QWidget;
        auto* skill = new skill_aim_button(*_frames, canvas);
        skill->make_circular();
        skill->setGeometry(200, 100, 100, 100);
        holder->set_content(canvas);
        // The canvas of 800 by 450 at half size fills the 400 by 225 holder exactly. A window
        // point reaches the canvas as (point - 100) * 2, so (225, 175) becomes (250, 150).
        holder->set_scale_and_canvas(0.5, QSizeF(800, 450));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy finished(skill, &skill_aim_button::aim_finished);
        touch_driver fingers(&window);
        fingers.press(0, QPoint(265, 175));  // canvas (330, 150): beside the button
        fingers.release(0);
        QCOMPARE(finished.size(), 0);
        fingers.press(0, QPoint(225, 175));  // canvas (250, 150): its centre
        QCOMPARE(skill->origin(), QPointF(250, 150));
        fingers.move(0, QPoint(225, 165));  // 10 window pixels are 20 on the canvas
        // The 10 window pixels alone are below the 18 px threshold. Aiming can only begin if the
        // travel is measured as 20 on the canvas.
        QVERIFY(skill->aiming());
        QCOMPARE(skill->offset(), QPointF(0, -20.0 / 150.0));
        fingers.release(0);
        QCOMPARE(args(finished, 0), (QVariantList{true, true}));
    }

    void beside_the_touch_layer_data() { platform_rows(); }

    // The touch layer scrolls a list under one finger while another holds the stick; neither
    // takes the other's finger, and a plain touch button gets the layer's press feedback from
    // its own down and up events.
    void beside_the_touch_layer()
    {
        use_platform();
        hud h(*_frames);
        auto* list = new QListWidget(h.ground);
        for (int i = 0; i < 80; ++i) list->addItem(QStringLiteral("第 %1 条消息").arg(i));
        list->setGeometry(800, 300, 260, 260);
        list->show();
        mobile_ui layer(*_frames);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        QCoreApplication::processEvents();
        const QPoint stick = hud::centre_of(h.stick);
        // Inside the list and to the right of the stick's zone, which ends at 700, so the stick
        // lets this finger go to the touch layer.
        QPoint line(930, 500);
        h.fingers.press(1, line);
        QVERIFY(layer.scroller().tracking());
        h.fingers.press(0, stick);  // must not end the list's gesture
        QVERIFY(layer.scroller().tracking());
        // The stepped clock moves only by hand, so each move gets a time 16 ms after the one
        // before it.
        _time->advance_ms(16);
        line.ry() -= 40;
        h.fingers.send({{1, QEventPoint::Updated, line}, {0, QEventPoint::Updated, stick + QPoint(0, 70)}});
        // The list follows the finger pixel for pixel, 40 and later another 20, while the stick
        // turns within the same events.
        QCOMPARE(list->verticalScrollBar()->value(), 40);
        QVERIFY(h.stick->direction().y() > 0.9);
        _time->advance_ms(16);
        h.fingers.send(
            {{1, QEventPoint::Updated, line + QPoint(0, -20)}, {0, QEventPoint::Updated, stick + QPoint(-70, 0)}});
        QCOMPARE(list->verticalScrollBar()->value(), 60);
        QVERIFY(h.stick->direction().x() < -0.9);
        _time->advance_ms(300);
        h.fingers.release(1);
        h.fingers.release(0);
        QCOMPARE(h.stick->direction(), QPointF());

        h.fingers.press(2, hud::centre_of(h.bag));
        QVERIFY(layer.feedback().in_motion(h.bag));
        QVERIFY(!layer.scroller().tracking());
        h.fingers.release(2);
        // The feedback springs back over several frames. When it has ended, the button must be
        // left without any drawing transform.
        step_seconds(0.3);
        QVERIFY(!layer.feedback().in_motion(h.bag));
        QCOMPARE(drawing_transform::of(h.bag), nullptr);
        // A round button shrinks by itself instead.
        h.fingers.press(3, hud::centre_of(h.attack));
        QVERIFY(!layer.feedback().in_motion(h.attack));
        step_seconds(0.1);
        QCOMPARE(h.attack->press_scale(), GameTouchActionButton::PRESSED_SCALE);
        h.fingers.release(3);
    }

    void render_the_controls_data() { platform_rows(); }

    void render_the_controls()
    {
        use_platform();
        QFETCH(bool, mobile);
        hud h(*_frames);
        QPalette ground = h.ground->palette();
        ground.setColor(QPalette::Window, QColor(0x33, 0x40, 0x2f));
        h.ground->setPalette(ground);
        h.ground->setAutoFillBackground(true);
        h.skill->set_cooldown(0.35);
        auto* dodge = new skill_aim_button(*_frames, h.ground);
        dodge->make_circular();
        dodge->setText(QStringLiteral("闪"));
        dodge->setGeometry(1450, 460, 96, 96);
        dodge->set_cooldown(1.0);
        dodge->show();
        auto* toggle = new flight_toggle(*_frames, h.ground);
        auto state = std::make_shared<GamePlayerState>(QJsonObject{{"cultivation", QJsonObject{{"stage", 13}}}});
        toggle->set_state(state);
        toggle->set_anchor(h.attack);
        auto* toggle_off = new flight_toggle(*_frames, h.ground);
        toggle_off->set_state(state);
        toggle_off->move(1200, 560);
        toggle_off->set_flight(false);
        // Same size and height as the bag button, but untouched, so the same spot on both can be
        // compared for brightness at the end.
        auto* settings = new GameTouchActionButton(*_frames, h.ground);
        settings->setText(QStringLiteral("设置"));
        settings->setGeometry(1100, 100, 160, 64);
        settings->show();
        QFont big = h.attack->font();
        big.setPixelSize(40);
        h.attack->setFont(big);
        h.skill->setFont(big);
        dodge->setFont(big);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        const QPoint stick = hud::centre_of(h.stick);
        h.fingers.press(0, stick + QPoint(150, -20));  // in the zone: the stick comes to the finger
        // 60 px across and 50 up from where the stick was put down is 78 px, more than its unit of
        // 72, so the knob is drawn at its furthest reach.
        h.fingers.move(0, stick + QPoint(210, -70));
        h.fingers.press(1, hud::centre_of(h.bag));
        h.fingers.press(2, hud::centre_of(h.attack));  // held: shrunk and darker
        // Lets the pressed look settle. The picture has to be taken before the fingers lift, or
        // the controls would be drawn at rest.
        step_seconds(0.1);
        const QImage picture = h.window.grab().toImage();
        // The knob travels up to 0.28 of the stick's width, 56 px. The point is worked out while
        // the finger is down, because the release puts both the centre and the knob back.
        const QPoint knob_at = h.stick->mapTo(&h.window, (h.stick->centre() + h.stick->knob() * 0.28 * 200).toPoint());
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/renders");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(picture.save(folder + (mobile ? "/touch_controls_phone.png" : "/touch_controls.png")));
        h.fingers.release(0);
        h.fingers.release(1);
        h.fingers.release(2);

        // Every control inside the window, the stick drawn active, the shade dark over the skill.
        for (QWidget* control :
             {static_cast<QWidget*>(h.stick), static_cast<QWidget*>(h.skill), static_cast<QWidget*>(dodge),
              static_cast<QWidget*>(toggle), static_cast<QWidget*>(toggle_off), static_cast<QWidget*>(h.bag),
              static_cast<QWidget*>(settings)}) {
            QVERIFY2(h.window.rect().contains(control->geometry()), qPrintable(control->metaObject()->className()));
        }
        const QColor background = picture.pixelColor(700, 50);
        // At a ratio of 0.35 the pie runs clockwise from 144 to 270 degrees, which is 12 o'clock.
        // This point is at about 198 degrees and so in the dark; the next one, at 315 degrees, is
        // in the clear part.
        const QColor shaded = picture.pixelColor(1360 - 30, 660 - 10);  // inside the pie, left of 12 o'clock
        const QColor clear = picture.pixelColor(1360 + 30, 660 - 30);   // the part already cooled down
        QVERIFY(shaded.lightness() + 10 < clear.lightness());
        const QColor knob = picture.pixelColor(knob_at);
        QVERIFY(knob.lightness() > background.lightness() + 60);
        // The held bag button is drawn darker than the free one beside it.
        QVERIFY(picture.pixelColor(940, 120).lightness() + 20 < picture.pixelColor(1140, 120).lightness());
    }

    void flight_art_and_caption_data() { platform_rows(); }

    // With its picture the caption sits small at the bottom over the round art; last, since
    // the icon library keeps the picture for the run.
    void flight_art_and_caption()
    {
        use_platform();
        QFETCH(bool, mobile);
        // Has to come before the override, because the temporary root holds a single picture and
        // no tables.
        QVERIFY(!GameIconPaths::keys().isEmpty());  // the tables come from the installed root
        QTemporaryDir root;
        QVERIFY(TestPictures::write_png(root.path(), "assets/icons/skills/flight.png", QColor(70, 130, 200), {32, 32}));
        // In place before the toggle is created, since the checks on its art follow directly after
        // the constructor and before any model is set.
        ResourceRootOverride override_root(root.path());
        QWidget window;
        window.resize(200, 200);
        window.setAutoFillBackground(true);
        QPalette ground = window.palette();
        ground.setColor(QPalette::Window, QColor(0x33, 0x40, 0x2f));
        window.setPalette(ground);
        auto* toggle = new flight_toggle(*_frames, &window);
        toggle->move(64, 64);
        auto* art = toggle->findChild<GamePictureView*>();
        QVERIFY(art != nullptr);
        QVERIFY(art->circular());
        QCOMPARE(art->geometry(), QRect(6, 6, 60, 60));
        QCOMPARE(toggle->caption()->font().pixelSize(), flight_toggle::CAPTION_SIZE_WITH_ART);
        QCOMPARE(toggle->caption()->alignment(), Qt::AlignHCenter | Qt::AlignBottom);
        // The label ends 2 px above the edge of the 72 px toggle. The last 1 is there because
        // QRect::bottom() names the last row inside.
        QCOMPARE(toggle->caption()->geometry().bottom(), 72 - 2 - 1);
        toggle->set_state(std::make_shared<GamePlayerState>(QJsonObject{{"cultivation", QJsonObject{{"stage", 13}}}}));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage picture = window.grab().toImage();
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/renders");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(picture.save(folder + (mobile ? "/flight_toggle_art_phone.png" : "/flight_toggle_art.png")));
        // The toggle's centre is at (100, 100) and the art has a radius of 30. This point is 20 px
        // above the centre, clear of the caption at the bottom; the next is about 39.6 px away,
        // inside the art's square but outside its circle.
        QCOMPARE(picture.pixelColor(100, 80), QColor(70, 130, 200));          // the art, inside its circle
        QVERIFY(picture.pixelColor(64 + 8, 64 + 8) != QColor(70, 130, 200));  // masked at the corner
    }
};

QTEST_MAIN(TouchControlsTest)
#include "touch_controls_test.moc"
