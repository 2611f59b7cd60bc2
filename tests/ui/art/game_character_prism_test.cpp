/*
 * Tests the two-faced character widget on a page harness, with time moved in steps by hand. init
 * gives each test a new harness and prism without mirror frames, and a spy called "asked" that
 * records the appearances the prism asks for. Input tests check that spy and that the selection
 * stays put; the others call the setters, step the time and read the mix, the clocks, the redraw
 * count, the current frames or pixels of a grab.
 */
#include "ui/art/game_character_prism.h"
#include "support/page_harness.h"

#include <QMouseEvent>
#include <QtTest>
#include <cmath>

namespace {

// Frames told apart by their colour: frame i is filled with grey level i × 20.
GameFrameSet numbered_frames(const QString& name, int count, double speed)
{
    GameFrameSet::Animation animation;
    animation.speed = speed;
    // Count can be 13 at most: frame 12 has grey 240, and frame 13 would need 260, beyond a colour
    // channel.
    for (int i = 0; i < count; ++i) {
        QImage frame(8, 16, QImage::Format_ARGB32);
        frame.fill(QColor(i * 20, i * 20, i * 20));
        animation.frames << frame;
    }
    GameFrameSet set;
    set.add(name, animation);
    return set;
}

int frame_number(const QImage& frame)
{
    // Reverses the fill of numbered_frames: red 40 is frame 2. A null picture gives -1, which
    // cannot be mistaken for frame 0, itself black.
    return frame.isNull() ? -1 : qRed(frame.pixel(0, 0)) / 20;
}

}  // namespace

class GameCharacterPrismTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PageHarness> _harness;
    GameCharacterPrism* _prism = nullptr;

    // Turns fractions of the prism's size into a point of the harness host, which the pointer
    // calls use; the tables can thus name places without knowing the page size.
    QPoint at(double x, double y) const
    {
        return _prism->mapTo(_harness->host(), QPoint(qRound(x * _prism->width()), qRound(y * _prism->height())));
    }
    // The default step of 1/16 s is exact in binary, so sums such as 0.25 carry no rounding error
    // into the clock checks.
    void step(double seconds, double dt = 1.0 / 16.0) { _harness->step_seconds(seconds, dt); }

private Q_SLOTS:
    void init()
    {
        _harness = std::make_unique<PageHarness>();
        _prism = _harness->set_page(new GameCharacterPrism);
        // Replaces the frames a new prism starts with, so a running glint cannot add redraws or
        // pixels to tests that do not set one.
        _prism->set_mirror_frames(GameFrameSet());
        _harness->show();
        _harness->record("asked", _prism, &GameCharacterPrism::appearance_selected);
    }

    void cleanup() { _harness.reset(); }

    // A press and release on one face asks for that face, even at two different points of it.
    // Ending on the other face, or starting outside both, asks for nothing, which an empty "asked"
    // stands for.
    void pointer_input_data()
    {
        QTest::addColumn<QPointF>("down");
        QTest::addColumn<QPointF>("up");
        QTest::addColumn<QString>("asked");
        QTest::newRow("male face") << QPointF(0.25, 0.5) << QPointF(0.3, 0.4) << "male";
        QTest::newRow("female face") << QPointF(0.75, 0.6) << QPointF(0.7, 0.8) << "female";
        QTest::newRow("from male to female") << QPointF(0.25, 0.5) << QPointF(0.75, 0.6) << "";
        QTest::newRow("from female to male") << QPointF(0.75, 0.6) << QPointF(0.25, 0.5) << "";
        QTest::newRow("a shard") << QPointF(0.92, 0.1) << QPointF(0.92, 0.1) << "";
        QTest::newRow("between the faces") << QPointF(0.5, 0.02) << QPointF(0.5, 0.02) << "";
    }

    void pointer_input()
    {
        QFETCH(QPointF, down);
        QFETCH(QPointF, up);
        QFETCH(QString, asked);
        _harness->press(at(down.x(), down.y()));
        _harness->release(at(up.x(), up.y()));
        QSignalSpy* spy = _harness->spy("asked");
        // A failed count returns from the test here, so first() below is never called on an empty
        // spy.
        QCOMPARE(spy->count(), asked.isEmpty() ? 0 : 1);
        if (!asked.isEmpty()) {
            QCOMPARE(spy->first().first().toString(), asked);
        }
        // Input asks only: the selection waits for set_selected.
        QCOMPARE(_prism->selected_id(), QString("male"));
    }

    void presses_outside_the_faces_pass_through_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("taken");
        QTest::newRow("male face") << QPointF(0.25, 0.5) << true;
        QTest::newRow("female face") << QPointF(0.75, 0.6) << true;
        QTest::newRow("shard 1") << QPointF(0.05, 0.89) << false;
        QTest::newRow("shard 3") << QPointF(0.9, 0.96) << false;
        QTest::newRow("corner") << QPointF(0.99, 0.01) << false;
    }

    void presses_outside_the_faces_pass_through()
    {
        QFETCH(QPointF, point);
        QFETCH(bool, taken);
        const QPointF local(point.x() * _prism->width(), point.y() * _prism->height());
        // Sent straight to the prism instead of through the harness, so that the accepted flag can
        // be read back afterwards.
        QMouseEvent press(QEvent::MouseButtonPress, local, _prism->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // Starts out accepted, so false afterwards means that the press was turned down on its
        // way.
        press.setAccepted(true);
        // Focus left over from showing the page would hide whether this press gave it.
        _prism->clearFocus();
        QCoreApplication::sendEvent(_prism, &press);
        QCOMPARE(press.isAccepted(), taken);
        QCOMPARE(_prism->hasFocus(), taken);
    }

    // Left asks for male and right for female, while Return and Enter ask for whichever face is
    // not selected. Each row starts from the selection that makes its answer the other face.
    void keys_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("asked");
        QTest::newRow("left") << "female" << int(Qt::Key_Left) << "male";
        QTest::newRow("right") << "male" << int(Qt::Key_Right) << "female";
        QTest::newRow("accept with female") << "female" << int(Qt::Key_Return) << "male";
        QTest::newRow("accept with male") << "male" << int(Qt::Key_Enter) << "female";
    }

    void keys()
    {
        QFETCH(QString, selected);
        QFETCH(int, key);
        QFETCH(QString, asked);
        // False jumps to the face without a turn, so no animation is running when the key arrives.
        _prism->set_selected(selected, false);
        _prism->setFocus();
        QTest::keyClick(_prism, Qt::Key(key));
        QSignalSpy* spy = _harness->spy("asked");
        QCOMPARE(spy->count(), 1);
        QCOMPARE(spy->first().first().toString(), asked);
        QCOMPARE(_prism->selected_id(), selected);
    }

    // An accepted selection sets the glint clock back to 0. After 0.5 s it must still be above
    // 0.4, which shows that the unknown id was dropped before it touched any state.
    void unknown_ids_change_nothing()
    {
        step(0.5);
        _prism->set_selected("dragon");
        QCOMPARE(_prism->selected_id(), QString("male"));
        QCOMPARE(_prism->mix(), 0.0);
        QVERIFY(_prism->glint_clock() > 0.4);
        QVERIFY(!_prism->turning());
    }

    // Both ways of selecting without a turn restart the glint. The second half second moves the
    // glint clock off 0 again, so that the 0.0 after the repeated selection is a real reset.
    void a_jump_and_an_equal_selection_only_redraw()
    {
        step(0.5);
        _prism->set_selected("female", false);
        QCOMPARE(_prism->mix(), 1.0);
        QVERIFY(!_prism->turning());
        QCOMPARE(_prism->glint_clock(), 0.0);
        step(0.5);
        // Read after stepping, since the steps may redraw by themselves; what is left is the one
        // redraw of the repeated selection.
        const int redraws = _prism->redraw_count();
        _prism->set_selected("female");
        QVERIFY(!_prism->turning());
        QCOMPARE(_prism->mix(), 1.0);
        QCOMPARE(_prism->glint_clock(), 0.0);
        QCOMPARE(_prism->redraw_count(), redraws + 1);
    }

    void the_turn_eases_out_over_its_time()
    {
        _prism->set_selected("female");
        QVERIFY(_prism->turning());
        // One step of 0.14 s lands on the middle of the 0.28 s turn without summing smaller steps.
        step(0.14, 0.14);
        // Cubic easing out at half the time: 1 − 0.5³.
        QVERIFY(std::abs(_prism->mix() - 0.875) < 1e-6);
        step(0.14, 0.14);
        QCOMPARE(_prism->mix(), 1.0);
        QVERIFY(!_prism->turning());
    }

    // After a quarter of the turn the mix is 1 − 0.75³ = 0.578. Turning back must start there, not
    // at 1, and take the full 0.28 s: at half time 0.125 of the way is left, about 0.072.
    void a_new_selection_turns_from_where_the_mix_stands()
    {
        _prism->set_selected("female");
        step(0.07, 0.07);
        const double stood = _prism->mix();
        QVERIFY(stood > 0.0 && stood < 1.0);
        _prism->set_selected("male");
        QCOMPARE(_prism->mix(), stood);
        step(0.14, 0.14);
        QVERIFY(std::abs(_prism->mix() - stood * 0.125) < 1e-6);
    }

    // Six frames at 8 per second last 0.125 s each and 0.75 s together, so 0.125 + 0.625 s comes
    // back to frame 0.
    void the_idle_animation_loops_at_its_speed()
    {
        _prism->set_animation_frames(numbered_frames("idle", 6, 8.0), GameFrameSet());
        QCOMPARE(frame_number(_prism->portrait(GameCharacterPrism::MALE)), 0);
        step(0.125, 0.125);
        QCOMPARE(frame_number(_prism->portrait(GameCharacterPrism::MALE)), 1);
        step(0.625, 0.125);
        QCOMPARE(frame_number(_prism->portrait(GameCharacterPrism::MALE)), 0);
        // No frames for the female figure: no picture, so the silhouette is drawn.
        QVERIFY(_prism->portrait(GameCharacterPrism::FEMALE).isNull());
    }

    void idle_frames_replace_the_still_portrait()
    {
        QImage still(4, 4, QImage::Format_ARGB32);
        // Red would read as frame 12, so a still picture cannot pass for frame 0 of the animation.
        still.fill(Qt::red);
        _prism->set_portraits(still, still);
        QCOMPARE(_prism->portrait(GameCharacterPrism::FEMALE), still);
        _prism->set_animation_frames(GameFrameSet(), numbered_frames("idle", 3, 4.0));
        QCOMPARE(frame_number(_prism->portrait(GameCharacterPrism::FEMALE)), 0);
        QCOMPARE(_prism->portrait(GameCharacterPrism::MALE), still);
        // A frame set without an idle animation leaves the still picture.
        _prism->set_animation_frames(numbered_frames("walk", 3, 4.0), GameFrameSet());
        QCOMPARE(_prism->portrait(GameCharacterPrism::MALE), still);
    }

    // Three frames at 8 per second are over after 0.375 s; then the first one stands until the
    // cycle ends.
    void the_glint_plays_once_per_cycle()
    {
        _prism->set_mirror_frames(numbered_frames("glint", 3, 8.0));
        QCOMPARE(frame_number(_prism->mirror_picture()), 0);
        step(0.125);
        QCOMPARE(frame_number(_prism->mirror_picture()), 1);
        step(0.125);
        QCOMPARE(frame_number(_prism->mirror_picture()), 2);
        step(0.125);
        QCOMPARE(frame_number(_prism->mirror_picture()), 0);
        // 4.25 s in: the cycle of 4.2 s began again.
        step(3.875);
        // The step that passes 4.2 s sets the clock to 0 and drops the 0.05 s overshoot, so frame
        // 1 follows exactly 0.125 s later.
        QCOMPARE(_prism->glint_clock(), 0.0);
        step(0.125);
        QCOMPARE(frame_number(_prism->mirror_picture()), 1);
        // A selection replays the glint at once.
        _prism->set_selected("female");
        QCOMPARE(frame_number(_prism->mirror_picture()), 0);
    }

    void a_hidden_prism_stands_still()
    {
        step(0.25);
        _prism->hide();
        const int redraws = _prism->redraw_count();
        step(1.0);
        // The clock keeps the 0.25 s from before hiding; it neither runs on nor starts over.
        QCOMPARE(_prism->idle_clock(), 0.25);
        QCOMPARE(_prism->redraw_count(), redraws);
    }

    // At one frame per second the first 0.5 s stays within frame 0 and the second reaches frame 1,
    // so one redraw is due in all. Depends on init having emptied the mirror frames.
    void idle_frames_without_change_do_not_redraw()
    {
        _prism->set_animation_frames(numbered_frames("idle", 2, 1.0), GameFrameSet());
        const int redraws = _prism->redraw_count();
        step(0.5);
        QCOMPARE(_prism->redraw_count(), redraws);
        step(0.5);
        QCOMPARE(_prism->redraw_count(), redraws + 1);
    }

    void figures_without_pictures_are_silhouettes()
    {
        _prism->set_selected("male", false);
        const QImage shot = _prism->grab().toImage();
        // Reads the grab at fractions of the prism's size, the same measure that at() uses for the
        // pointer.
        const auto pixel = [&](double x, double y) {
            return shot.pixel(qRound(x * _prism->width()), qRound(y * _prism->height()));
        };
        const auto rgb = [](float r, float g, float b) { return QColor::fromRgbF(r, g, b).rgb(); };
        // Heads in the silhouette colour of a selected and of an unselected face.
        QCOMPARE(pixel(0.26, 0.29), rgb(0.73f, 0.71f, 0.65f));
        QCOMPARE(pixel(0.75, 0.35), rgb(0.24f, 0.26f, 0.29f));
        // Bodies as well; between head and body of the male figure lies the face's fill.
        QCOMPARE(pixel(0.26, 0.6), rgb(0.73f, 0.71f, 0.65f));
        QCOMPARE(pixel(0.75, 0.65), rgb(0.24f, 0.26f, 0.29f));
        QCOMPARE(pixel(0.4, 0.2), rgb(0.28f, 0.27f, 0.23f));
    }

    // Without pictures the lit figures are no longer one shape twice: measured from their heads,
    // the man's and the woman's silhouettes cover different pixels (topknot and shoulders, bun
    // and flaring skirt).
    void the_two_silhouettes_differ_in_shape()
    {
        const QRgb lit = QColor::fromRgbF(0.73f, 0.71f, 0.65f).rgb();
        // Selects a figure without a turn, so that it has the lit colour, and returns the cells of
        // that colour as offsets from its head. The shared origin is what makes the sets
        // comparable, as the two figures stand in different places. The grid is 60 x 125 cells, 4
        // pixels apart.
        const auto covered = [&](const char* appearance, QPointF head) {
            _prism->set_selected(appearance, false);
            const QImage shot = _prism->grab().toImage();
            QSet<QPair<int, int>> cells;
            const QPoint origin(qRound(head.x() * _prism->width()), qRound(head.y() * _prism->height()));
            for (int dy = -80; dy < 420; dy += 4) {
                for (int dx = -120; dx < 120; dx += 4) {
                    const QPoint at = origin + QPoint(dx, dy);
                    // Cells beyond the edge of the grab are left out instead of being read as a
                    // colour.
                    if (shot.rect().contains(at) && shot.pixel(at) == lit) {
                        cells.insert({dx, dy});
                    }
                }
            }
            return cells;
        };
        const QSet<QPair<int, int>> man = covered("male", {0.26, 0.29});
        const QSet<QPair<int, int>> woman = covered("female", {0.75, 0.35});
        QVERIFY(!man.isEmpty() && !woman.isEmpty());
        // Works on copies because intersect and unite change the set they are called on.
        const qsizetype shared = QSet<QPair<int, int>>(man).intersect(woman).size();
        const qsizetype either = QSet<QPair<int, int>>(man).unite(woman).size();
        // Either minus shared is the number of cells that one figure alone covers. With 800 cells
        // in the union, at least 101 must differ.
        QVERIFY2(either - shared > either / 8, qPrintable(QString("%1 of %2 cells differ").arg(either - shared).arg(either)));
    }

    void portraits_are_cut_to_their_face_and_grow_when_selected()
    {
        QImage figure(64, 128, QImage::Format_ARGB32);
        figure.fill(Qt::red);
        _prism->set_portraits(figure, figure);
        _prism->set_selected("male", false);
        const QRectF big = _prism->portrait_rect(GameCharacterPrism::MALE, 1.0, figure.size());
        const QRectF small = _prism->portrait_rect(GameCharacterPrism::MALE, 0.0, figure.size());
        // Portrait heights follow the shorter edge: a prism of 400 x 600 has side 304, giving
        // 340.48 when selected and 273.6 when not.
        const double side = std::min(_prism->width(), _prism->height()) * 0.76;
        QVERIFY(std::abs(big.height() - side * 1.12) < 1e-6);
        QVERIFY(std::abs(small.height() - side * 0.9) < 1e-6);
        QVERIFY(std::abs(big.width() - big.height() / 2.0) < 1e-6);
        // The feet stand on the face's feet point.
        QVERIFY(std::abs(big.center().x() - 0.27 * _prism->width()) < 1e-6);
        // The feet are taken to be 730/768 down the picture, and that line has to meet 0.87 of the
        // prism's height.
        QVERIFY(std::abs(big.top() + big.height() * 730.0 / 768.0 - 0.87 * _prism->height()) < 1e-6);
        const QImage shot = _prism->grab().toImage();
        QCOMPARE(shot.pixelColor(big.center().toPoint()), QColor(Qt::red));
        // Outside the face the portrait is cut away, even inside its rectangle.
        const QPoint outside(qRound(0.45 * _prism->width()), qRound(0.8 * _prism->height()));
        // Shows that the point lies within the portrait's rectangle; without this the colour check
        // below would pass for a portrait that merely ends earlier.
        QVERIFY(big.contains(outside));
        QVERIFY(shot.pixelColor(outside) != QColor(Qt::red));
    }

    void render()
    {
        // Puts a plain page in place of init's prism, then a new prism that keeps the mirror
        // frames it starts with. _prism has to follow, as the old pointer no longer names the page
        // shown.
        _harness->set_page(new QWidget);
        auto* prism = _harness->set_page(new GameCharacterPrism);
        _prism = prism;
        prism->set_selected("female", false);
        step(0.4);
        QCOMPARE(_harness->save_checked_png("creation_prism_female.png"), QStringList());
        prism->set_selected("male");
        // Longer than the 0.28 s turn, so the picture shows the male face fully turned.
        step(0.3);
        QCOMPARE(_harness->save_checked_png("creation_prism_male.png"), QStringList());
    }
};

QTEST_MAIN(GameCharacterPrismTest)
#include "game_character_prism_test.moc"
