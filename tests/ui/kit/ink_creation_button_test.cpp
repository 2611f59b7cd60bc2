/*
 * Checks a button that shrinks under a press, grows under hover and carries two ink emitters, one
 * floating while the button is usable and one bursting on a click. Each test gets a fresh page and
 * button from init, and cleanup drops them, so nothing carries over. Tests advance the animation
 * by stepping the harness through chosen amounts of time, then read scales, particle counts and
 * positions at those moments. Input arrives as harness presses, sent events or click().
 */
#include "ui/kit/ink_creation_button.h"
#include "support/page_harness.h"
#include "ui/kit/button_feedback.h"
#include "ui/kit/ink_particle_emitter.h"

#include <QVBoxLayout>
#include <QtTest>
#include <cmath>

namespace {

// Positions of the living particles, in emission order.
QList<QPointF> positions(const ink_particle_emitter* emitter)
{
    // Filtering by the alive flag makes the size of the result a count of living particles, and an
    // index means the nth living one, not a slot in the emitter's list.
    QList<QPointF> seen;
    for (const auto& particle : emitter->particles()) {
        if (particle.alive) {
            seen << particle.position;
        }
    }
    return seen;
}

bool near(double a, double b)
{
    // Scales come out of floating point arithmetic, where 1.0 + (0.95 - 1.0) * 0.75 need not equal
    // 0.9625 bit for bit.
    return std::abs(a - b) < 1e-6;
}

}  // namespace

class InkCreationButtonTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PageHarness> _harness;
    ink_creation_button* _button = nullptr;

    ink_creation_button* add_button()
    {
        auto* button = new ink_creation_button;
        button->setFixedSize(560, 150);
        // The layout reparents the button to the page, so the plain pointer is not deleted here.
        // The page must already have its layout when this runs.
        _harness->page()->layout()->addWidget(button);
        // Adding to a layout posts a layout request. Delivering it here settles the geometry,
        // which matters for a second button joining a page already on show.
        _harness->deliver_posted_events();
        return button;
    }

private Q_SLOTS:
    void init()
    {
        _harness = std::make_unique<PageHarness>();
        auto* page = _harness->set_page(new QWidget);
        new QVBoxLayout(page);
        _button = add_button();
        _harness->show();
    }

    void cleanup() { _harness.reset(); }

    void carries_its_own_press_mark()
    {
        QVERIFY(_button->property(button_feedback::CUSTOM_MARK).toBool());
        QVERIFY(_button->shows_wordmark());
    }

    void press_and_release_scale_with_quadratic_easing()
    {
        _harness->press(_button->mapTo(_harness->host(), _button->rect().center()));
        // The whole change takes 0.14 s, so this single frame brings it to progress 0.5 and an
        // expected scale of 0.9625.
        _harness->step_frames(1, 0.07);
        // Quadratic easing out at half the time: 1 − 0.5².
        QVERIFY(near(_button->visual_scale(), 1.0 + (0.95 - 1.0) * 0.75));
        _harness->step_frames(1, 0.07);
        QVERIFY(near(_button->visual_scale(), 0.95));
        _harness->release(_button->mapTo(_harness->host(), _button->rect().center()));
        // One frame as long as the whole change must land on the end value without overshooting.
        _harness->step_frames(1, 0.14);
        QVERIFY(near(_button->visual_scale(), 1.0));
    }

    void hover_grows_unless_disabled()
    {
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QCoreApplication::sendEvent(_button, &enter);
        _harness->step_frames(1, 0.14);
        QVERIFY(near(_button->visual_scale(), 1.035));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(_button, &leave);
        _harness->step_frames(1, 0.14);
        QVERIFY(near(_button->visual_scale(), 1.0));
        _button->setEnabled(false);
        // The scale is back at 1.0 before this second enter event, so a disabled button must
        // simply stay there for the full 0.14 s.
        QCoreApplication::sendEvent(_button, &enter);
        _harness->step_frames(1, 0.14);
        QVERIFY(near(_button->visual_scale(), 1.0));
    }

    void floating_ink_starts_as_if_running()
    {
        ink_particle_emitter* idle = _button->floating_ink();
        QVERIFY(idle->emitting());
        QVERIFY(idle->isVisible());
        // This test steps no frame itself, so the particles have to be there from the start
        // instead of gathering over time.
        QVERIFY(idle->alive_count() >= 23);
        QVERIFY(!_button->click_ink()->emitting());
        QCOMPARE(_button->click_ink()->alive_count(), 0);
    }

    void a_press_bursts_all_at_once_and_once_only()
    {
        ink_particle_emitter* burst = _button->click_ink();
        _button->click();
        QCOMPARE(burst->alive_count(), 20);
        // The two steps bracket the particles' life: all 20 still live at 0.6 s and none at 0.7 s.
        _harness->step_seconds(0.6, 1.0 / 30.0);
        QCOMPARE(burst->alive_count(), 20);
        _harness->step_seconds(0.1, 1.0 / 30.0);
        QCOMPARE(burst->alive_count(), 0);
        QVERIFY(!burst->emitting());
        // A further second without a click shows that the burst does not start over.
        _harness->step_seconds(1.0, 1.0 / 30.0);
        QCOMPARE(burst->alive_count(), 0);
    }

    void particles_are_the_same_under_the_same_seed()
    {
        ink_creation_button* other = add_button();
        _button->click_ink()->set_seed(7);
        other->click_ink()->set_seed(7);
        _button->click();
        other->click();
        _harness->step_seconds(0.3, 1.0 / 30.0);
        const QList<QPointF> mine = positions(_button->click_ink());
        const QList<QPointF> theirs = positions(other->click_ink());
        QCOMPARE(mine.size(), 20);
        // Guards the comparison below: if the particles all sat on one point, two emitters would
        // agree whatever their seeds.
        QVERIFY(mine.first() != mine.last());
        for (qsizetype i = 0; i < mine.size(); ++i) {
            // Horizontal positions are taken relative to each emitter's origin, so only the random
            // offsets and the motion are compared. The heights are compared as they are.
            QVERIFY(near(mine[i].x() - _button->click_ink()->origin().x(),
                         theirs[i].x() - other->click_ink()->origin().x()));
            QVERIFY(near(mine[i].y(), theirs[i].y()));
        }
    }

    void the_burst_rises_within_its_spread()
    {
        ink_particle_emitter* burst = _button->click_ink();
        burst->set_seed(3);
        _button->click();
        const double spread = 150.0 * M_PI / 180.0;
        // No frame is stepped after the click, so these are the values the particles were emitted
        // with.
        for (const auto& particle : burst->particles()) {
            const double speed = std::hypot(particle.velocity.x(), particle.velocity.y());
            QVERIFY(speed >= 28.0 - 1e-9 && speed <= 65.0 + 1e-9);
            // Negating y, which grows downwards, makes the angle run from straight up: a velocity
            // of (0, -40) gives 0 and (40, 0) gives 90 degrees. The limit holds to either side.
            QVERIFY(std::abs(std::atan2(particle.velocity.x(), -particle.velocity.y())) <= spread + 1e-9);
            // Start points reach at most 120.96 to the left or right of the origin.
            QVERIFY(std::abs(particle.position.x() - burst->origin().x()) <= 0.42 * 288.0 + 1e-9);
            QVERIFY(std::abs(particle.position.y() - burst->origin().y()) <= 20.0 + 1e-9);
            QVERIFY(particle.size >= 1.0 && particle.size <= 3.0);
        }
    }

    void the_colour_ramp_fades_in_and_out()
    {
        QCOMPARE(ink_particle_emitter::ramp(0.0).alphaF(), 0.0f);
        // QColor stores alpha with limited precision, so the inner stops need a tolerance, while
        // the fully clear ends compare exactly.
        QVERIFY(std::abs(ink_particle_emitter::ramp(0.16).alphaF() - 0.8f) < 1e-3);
        QVERIFY(std::abs(ink_particle_emitter::ramp(0.65).alphaF() - 0.45f) < 1e-3);
        QCOMPARE(ink_particle_emitter::ramp(1.0).alphaF(), 0.0f);
    }

    void particles_off_still_scales()
    {
        _button->set_particles_enabled(false);
        QVERIFY(!_button->floating_ink()->emitting());
        QVERIFY(!_button->floating_ink()->isVisible());
        _button->click();
        QCOMPARE(_button->click_ink()->alive_count(), 0);
        _harness->press(_button->mapTo(_harness->host(), _button->rect().center()));
        _harness->step_frames(1, 0.14);
        QVERIFY(near(_button->visual_scale(), 0.95));
    }

    void another_text_is_drawn_as_text_and_disabled_stops_the_ink()
    {
        _button->setText(QStringLiteral("正在创建…"));
        _button->setEnabled(false);
        _harness->step_frames(1);
        QVERIFY(!_button->shows_wordmark());
        QVERIFY(!_button->floating_ink()->emitting());
        const QImage shot = _button->grab().toImage();
        bool text_colour_seen = false;
        for (int y = 0; y < shot.height() && !text_colour_seen; ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                // Edge pixels of smoothed text blend with the background, so one pixel of exactly
                // this opaque colour is proof enough that the text was painted.
                if (shot.pixel(x, y) == ink_creation_button::TEXT_COLOUR.rgb()) {
                    text_colour_seen = true;
                    break;
                }
            }
        }
        QVERIFY(text_colour_seen);
        // Putting this text back restores the wordmark, so the choice between wordmark and plain
        // text follows the current text.
        _button->setText(QStringLiteral("创建角色"));
        _button->setEnabled(true);
        _harness->step_frames(1);
        QVERIFY(_button->shows_wordmark());
        QVERIFY(_button->floating_ink()->emitting());
    }

    void hidden_button_stops_the_burst()
    {
        _button->click();
        _button->hide();
        // Checked straight after hide(), with no frame in between, so stopping must not wait for
        // the next step.
        QVERIFY(!_button->click_ink()->emitting());
        QVERIFY(!_button->floating_ink()->emitting());
    }
};

QTEST_MAIN(InkCreationButtonTest)
#include "ink_creation_button_test.moc"
