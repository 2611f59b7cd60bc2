/*
 * Drives a real guide_overlay with touches, mouse clicks and keys, and checks what gets past it,
 * what it draws and where it places things. Before each test a page with one button is built, then
 * a recording reader, then the overlay, whose hole lies exactly over that button. Input is judged
 * at two depths: the recorder's list tells what the overlay let through, and the button's signals
 * tell what reached the widgets. The geometry tests call the overlay's static functions directly
 * with fixed rects.
 */
#include "features/guide/guide_overlay.h"
#include "core/frame_clock.h"
#include "support/page_harness.h"
#include "support/render_check.h"
#include "support/touch_driver.h"
#include "ui/touch/raw_input_reader.h"

#include <QEventPoint>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A first-pass reader older than the spotlight: it sees exactly what the spotlight lets pass.
class passed_input : public raw_input_reader {
public:
    // Has to be constructed before the overlay, since the tests rely on it being the older of the
    // two readers.
    explicit passed_input(QObject* owner) : raw_input_reader(owner) {}
    QStringList seen;

    // Returns false so that the touch is merely noted and still travels on to the button beneath.
    bool read_touch(QWindow*, const QEventPoint& point) override
    {
        // Every state other than pressed and released is written as "move", so a finger reported
        // as stationary would show up as one too.
        const char* state = point.state() == QEventPoint::Pressed    ? "press"
                            : point.state() == QEventPoint::Released ? "release"
                                                                     : "move";
        seen << QStringLiteral("%1:%2").arg(point.id()).arg(state);
        return false;
    }
    bool read_pointer(QWindow*, QMouseEvent* event) override
    {
        // Skips mouse events that were synthesized from touches. Otherwise one finger would be
        // listed twice and the exact lists expected by the touch tests would not match.
        if (event->source() != Qt::MouseEventNotSynthesized) return false;
        seen << QStringLiteral("mouse:%1").arg(int(event->type()));
        return false;
    }
};

// HOLE spans x 300 to 419 and y 600 to 659, STICK x 40 to 239 and y 1000 to 1199. They share no
// row or column of pixels, which the count of shade pieces relies on.
const QRect HOLE(300, 600, 120, 60);
const QRect STICK(40, 1000, 200, 200);

}  // namespace

// Lets the data table store lists of changes in its columns. It stands outside the unnamed
// namespace because the macro specializes a Qt template and must be used at global scope.
Q_DECLARE_METATYPE(touch_driver::change)

// The guide's spotlight: the shade with its holes, the caption and arrow placement, the skip
// button, and the input filter that lets only the holes be used.
class GuideOverlayTest : public QObject {
    Q_OBJECT

    FrameClock _clock;
    std::unique_ptr<PageHarness> _window;
    std::unique_ptr<passed_input> _passed;
    // Deleted by hand in cleanup(), unlike _beneath, which belongs to the page.
    guide_overlay* _overlay = nullptr;
    QPushButton* _beneath = nullptr;

    // Null until the host has a native window, so it is for use after init() has shown the
    // harness.
    QWindow* _handle() const { return _window->host()->windowHandle(); }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so what one case recorded or
    // pressed does not reach the next.
    void init()
    {
        _window = std::make_unique<PageHarness>();
        auto* page = _window->set_page(new QWidget);
        page->setStyleSheet("background: #5d7a4a;");
        _beneath = new QPushButton("前往", page);
        _beneath->setGeometry(HOLE);
        _passed = std::make_unique<passed_input>(_window->host());
        _overlay = new guide_overlay(_clock, _window->host());
        _overlay->setGeometry(_window->host()->rect());
        _window->show();
        _overlay->point_at(HOLE, "点击金色光圈，移动到标记处", true, STICK);
        PageHarness::deliver_posted_events();
    }

    // The overlay and the recorder were both constructed with the harness's host, so they go first
    // and the harness last.
    void cleanup()
    {
        delete _overlay;
        _passed.reset();
        _window.reset();
    }

    void touches_are_judged_by_where_they_began_data()
    {
        QTest::addColumn<QList<touch_driver::change>>("changes");
        QTest::addColumn<QStringList>("passed");
        using C = touch_driver::change;
        // This lies inside HOLE, the next point lies in neither hole, and the third lies inside
        // STICK.
        const QPoint in(360, 630);
        const QPoint out(600, 200);
        const QPoint stick(140, 1100);
        QTest::newRow("in the hole") << QList<C>{{1, QEventPoint::Pressed, in}, {1, QEventPoint::Released, in}}
                                     << QStringList{"1:press", "1:release"};
        QTest::newRow("from the hole out, until lifted")
            << QList<C>{{1, QEventPoint::Pressed, in}, {1, QEventPoint::Updated, out}, {1, QEventPoint::Released, out}}
            << QStringList{"1:press", "1:move", "1:release"};
        // The press outside is withheld, but the later points inside the hole do pass. A reader
        // below must therefore cope with a move and a release that had no press.
        QTest::newRow("from outside into the hole presses nothing")
            << QList<C>{{1, QEventPoint::Pressed, out}, {1, QEventPoint::Updated, in}, {1, QEventPoint::Released, in}}
            << QStringList{"1:move", "1:release"};
        QTest::newRow("outside") << QList<C>{{2, QEventPoint::Pressed, out}, {2, QEventPoint::Released, out}}
                                 << QStringList{};
        // Finger 1 keeps passing after it has left the stick's hole, while finger 2 stays blocked
        // throughout. This shows that each finger is judged by itself.
        QTest::newRow("a stick finger in the second hole and another finger outside, apart")
            << QList<C>{{1, QEventPoint::Pressed, stick},
                        {2, QEventPoint::Pressed, out},
                        {1, QEventPoint::Updated, out},
                        {2, QEventPoint::Released, out},
                        {1, QEventPoint::Released, out}}
            << QStringList{"1:press", "1:move", "1:release"};
    }
    void touches_are_judged_by_where_they_began()
    {
        QFETCH(QList<touch_driver::change>, changes);
        QFETCH(QStringList, passed);
        // Expects one press when the first finger goes down at 360,630. The stick row also starts
        // with "1:press", but that finger is not over the button, so its count stays 0.
        QSignalSpy pressed(_beneath, &QPushButton::pressed);
        touch_driver fingers(_window->host());
        // Sends each change as an event of its own, so the recorded order is the order of the
        // list.
        for (const touch_driver::change& change : changes) fingers.send({change});
        QCOMPARE(_passed->seen, passed);
        // What is pressed is what a finger began on inside the hole.
        QCOMPARE(pressed.count(), passed.startsWith("1:press") && changes.first().at == QPoint(360, 630) ? 1 : 0);
    }

    void the_mouse_reaches_only_the_hole()
    {
        QSignalSpy clicked(_beneath, &QPushButton::clicked);
        QTest::mouseClick(_handle(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 200));
        // Empty means that neither the press nor the release of the outside click got through.
        QVERIFY(_passed->seen.isEmpty());
        QTest::mouseClick(_handle(), Qt::LeftButton, Qt::NoModifier, HOLE.center());
        QCOMPARE(clicked.count(), 1);
        QVERIFY(_passed->seen.contains(QStringLiteral("mouse:%1").arg(int(QEvent::MouseButtonPress))));
        QVERIFY(_passed->seen.contains(QStringLiteral("mouse:%1").arg(int(QEvent::MouseButtonRelease))));
    }

    void the_skip_button_wants_press_and_release_by_the_same_pointer()
    {
        QSignalSpy skip(_overlay, &guide_overlay::skip_requested);
        // The button's geometry is relative to the overlay. It can serve as a window position
        // because the overlay covers the host's whole rect.
        const QPoint on_skip = _overlay->skip_button()->geometry().center();
        touch_driver fingers(_window->host());
        fingers.press(1, on_skip);
        fingers.release(1, QPoint(600, 200));
        QCOMPARE(skip.count(), 0);
        // The reverse case: a finger that slides onto the button from outside must not trigger it
        // when lifted there.
        fingers.press(2, QPoint(600, 200));
        fingers.release(2, on_skip);
        QCOMPARE(skip.count(), 0);
        fingers.press(3, on_skip);
        fingers.release(3, on_skip);
        QCOMPARE(skip.count(), 1);
        QTest::mouseClick(_handle(), Qt::LeftButton, Qt::NoModifier, on_skip);
        QCOMPARE(skip.count(), 2);
        // Touches and clicks on the skip button are consumed by the overlay, so nothing below it
        // may see them.
        QVERIFY(_passed->seen.isEmpty());
    }

    void keys_do_nothing_but_the_cancel_key_asks_to_skip()
    {
        auto* field = new QLineEdit(_window->page());
        field->setGeometry(20, 20, 300, 60);
        field->show();
        // The field holds the focus, so its staying empty shows that the key was withheld and not
        // just sent elsewhere.
        field->setFocus();
        QSignalSpy skip(_overlay, &guide_overlay::skip_requested);
        _window->key(Qt::Key_A);
        QCOMPARE(field->text(), QString());
        QTest::keyPress(field, Qt::Key_Escape, Qt::NoModifier);
        QTest::keyEvent(QTest::Press, field, Qt::Key_Escape, Qt::NoModifier, -1);
        // The last argument marks this press as an auto-repeat. Of the three Escape presses only
        // the first two count, so holding the key down does not ask again and again.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(field, &repeat);
        QCOMPARE(skip.count(), 2);

        // While confirming, the overlay stops filtering: the letter arrives in the field and a
        // click outside both holes reaches the recorder.
        _overlay->set_confirming(true);
        _window->key(Qt::Key_A);
        QCOMPARE(field->text(), QString("a"));
        QTest::mouseClick(_handle(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 200));
        QVERIFY(_passed->seen.contains(QStringLiteral("mouse:%1").arg(int(QEvent::MouseButtonPress))));
    }

    // Presses where the hole was before, to show that the old target is gone and that an empty one
    // opens no new hole.
    void an_empty_target_draws_nothing_and_lets_nothing_through()
    {
        _overlay->point_at(QRect(), "空", true);
        touch_driver fingers(_window->host());
        fingers.press(1, HOLE.center());
        fingers.release(1, HOLE.center());
        QVERIFY(_passed->seen.isEmpty());
        QImage picture(_overlay->size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        // The skip button is a child widget and would be painted by DrawChildren, so it is hidden
        // to leave just the overlay's own drawing.
        _overlay->skip_button()->hide();
        _overlay->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(picture, [&] {
            QImage empty(picture.size(), picture.format());
            empty.fill(Qt::transparent);
            return empty;
        }());
    }

    void the_shade_is_cut_around_both_holes()
    {
        const QRect all(0, 0, 720, 1280);
        // Cutting in bands gives at most seven pieces: one above the hole, two beside it, one
        // between the holes, two beside the stick and one below. The areas must sum to 921600 -
        // 7200 - 40000 = 874400.
        const QList<QRect> pieces = guide_overlay::shade_for(all, HOLE, STICK);
        QRegion covered;
        int area = 0;
        for (const QRect& piece : pieces) {
            QVERIFY(!piece.intersects(HOLE) && !piece.intersects(STICK));
            covered += piece;
            area += piece.width() * piece.height();
        }
        QCOMPARE(area, 720 * 1280 - 120 * 60 - 200 * 200);  // no piece overlaps another
        QVERIFY(pieces.size() <= 7);
        // With no holes the full rect comes back as one piece. That the overlay draws nothing for
        // an empty target is therefore not decided by shade_for.
        QCOMPARE(guide_overlay::shade_for(all, QRect(), QRect()), QList<QRect>{all});
    }

    void captions_and_arrows_keep_clear_of_the_edges_data()
    {
        QTest::addColumn<QRect>("target");
        QTest::addColumn<QRect>("caption");
        QTest::addColumn<QPointF>("tip");
        // The caption is centred on the target, 360 - 180 = 180, and starts 24 below its lower
        // edge, 660 + 24 = 684. The arrow's tip is 6 above the top edge, 600 - 6 = 594.
        QTest::newRow("middle: caption below, arrow above")
            << QRect(300, 600, 120, 60) << QRect(180, 684, 360, 64) << QPointF(360, 594);
        QTest::newRow("top edge: both below") << QRect(300, 10, 120, 40) << QRect(180, 74, 360, 64) << QPointF(360, 72);
        // Centring would give x = 72 - 180 = -108, so it is held at 16. Below there is no room, as
        // 1280 + 24 is past the screen, so the caption ends at 1158, 42 above the target.
        QTest::newRow("bottom edge: caption above")
            << QRect(0, 1200, 144, 80) << QRect(16, 1094, 360, 64) << QPointF(72, 1194);
    }
    void captions_and_arrows_keep_clear_of_the_edges()
    {
        QFETCH(QRect, target);
        QFETCH(QRect, caption);
        QFETCH(QPointF, tip);
        const QRect safe(0, 0, 720, 1280);
        QCOMPARE(guide_overlay::caption_rect_for(target, safe, 1280), caption);
        QCOMPARE(guide_overlay::arrow_tip_for(target, 0.0), tip);
        QCOMPARE(guide_overlay::skip_position_for(safe), QPoint(596, 16));
    }

    void the_spotlight_renders_over_the_screen()
    {
        auto* safe = new QWidget(_window->page());
        safe->setGeometry(_window->page()->rect());
        // The margins act as the unsafe strips at top and bottom. The skip button must then start
        // at 40 + 16 = 56 or lower.
        safe->setContentsMargins(0, 40, 0, 20);
        _overlay->set_safe_area(safe);
        auto* title = new QLabel("主线 · 初入仙途", _window->page());
        title->setGeometry(40, 520, 400, 40);
        title->setStyleSheet("color: white; font-size: 24px;");
        _overlay->point_at(HOLE, "目标已达成，点击领取奖励", true);
        _overlay->raise();
        _window->step_frames(10);
        QVERIFY(_overlay->skip_button()->geometry().top() >= 40 + 16);
        QVERIFY(_window->host()->rect().contains(_overlay->caption_rect()));
        QCOMPARE(render_check::save_and_check(_window->host(), "guide_spotlight.png"), QStringList());
        // The page colour #5d7a4a has a lightness of 98. A value under 60 therefore needs the
        // shade on top, and one over 100 in the hole needs the button itself to be visible there.
        const QImage picture = _window->host()->grab().toImage();
        // Shaded outside, clear inside the hole.
        QVERIFY(picture.pixelColor(650, 300).lightness() < 60);
        QVERIFY(picture.pixelColor(HOLE.center()).lightness() > 100);
    }
};

QTEST_MAIN(GuideOverlayTest)
#include "guide_overlay_test.moc"
