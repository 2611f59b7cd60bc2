/*
 * Checks the list of shapes the skill aim indicator would draw, without painting a pixel. The
 * helpers feed one state into a fresh indicator and then reduce its drawing to the parts present,
 * or pick one part out, so that the tests can compare points, radii, widths and colours. Points
 * are offsets from the character at (0, 0) with y pointing down, before the vertical squash that
 * boundingRect applies. The last test keeps one indicator alive to follow its pulse and its
 * visibility.
 */
#include "world/targeting/skill_aim_indicator.h"

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using part = skill_aim_drawing::part;
using primitive = skill_aim_drawing::primitive;

std::vector<primitive> drawn(const QJsonObject& skill, bool aiming, QPointF aim, std::optional<QPointF> target = {},
                             bool cancel = false)
{
    skill_aim_indicator indicator;
    indicator.show_state(skill, aiming, aim, target, cancel);
    // Returned by value, so the list outlives the local indicator.
    return indicator.drawing();
}

// Keeps the order of first appearance and folds repeats, so four brackets or a run of dashes count
// as one entry. Comparing the result therefore checks both which parts exist and the order they
// first come in.
QList<part> roles(const std::vector<primitive>& primitives)
{
    QList<part> out;
    for (const primitive& p : primitives) {
        if (!out.contains(p.role)) {
            out.append(p.role);
        }
    }
    return out;
}

// Gives the first primitive with the role, or null when there is none. The pointer leads into the
// caller's vector, so that vector has to be kept in a local while the result is used.
const primitive* find(const std::vector<primitive>& primitives, part role)
{
    auto it = std::find_if(primitives.begin(), primitives.end(), [&](const primitive& p) { return p.role == role; });
    return it == primitives.end() ? nullptr : &*it;
}

// Arc and heading points come out of floating-point geometry, so they are compared within a tiny
// distance and not for equality.
bool near(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y()) < 1e-9;
}

}  // namespace

class SkillAimIndicatorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void a_single_target_skill_without_aiming_shows_only_its_range()
    {
        const auto shown = drawn({{"range", 300}, {"shape", "single"}}, false, {});
        QCOMPARE(roles(shown), (QList<part>{part::range_disc, part::range_ring}));
        QCOMPARE(shown[0].radius, 300.0);
        QCOMPARE(shown[0].color, skill_aim_drawing::color(skill_aim_drawing::RANGE_FILL));
        // 96 segments plus the closing point. A quarter turn is 96 / 4 = 24 steps, which puts
        // index 24 straight below the character.
        QCOMPARE(shown[1].points.size(), 97);
        QCOMPARE(shown[1].width, 2.5);
        QVERIFY(near(shown[1].points[24], QPointF(0, 300)));
    }

    // The skill's radius of 10 is raised to 30 for drawing, while the centre stays at the aim
    // point.
    void a_small_circle_is_drawn_at_the_minimum_radius()
    {
        const auto shown = drawn({{"range", 300}, {"radius", 10}, {"shape", "circle"}}, true, {100, 0});
        const primitive* area = find(shown, part::area_disc);
        QVERIFY(area);
        QCOMPARE(area->radius, 30.0);
        QVERIFY(near(area->points[0], QPointF(100, 0)));
        QCOMPARE(find(shown, part::area_ring)->points.size(), 65);
        QVERIFY(std::abs(find(shown, part::aim_dash)->color.alphaF() - 0.6) < 1e-3);
        // Aiming with neither a target nor a cancel marks the aim point with a cross.
        QVERIFY(find(shown, part::cross));
    }

    void dashes_follow_their_spacing_and_stop_at_the_end_data()
    {
        // A dash is 14 long and the next starts 24 after it. At length 48 a third dash would start
        // right at the end and is dropped; at 52 it runs from 48 and is cut to 4.
        QTest::addColumn<double>("length");
        QTest::addColumn<QList<double>>("ends");  // start and end of each dash
        QTest::newRow("too short") << 0.9 << QList<double>{};
        QTest::newRow("two whole dashes") << 48.0 << QList<double>{0, 14, 24, 38};
        QTest::newRow("last one cut") << 52.0 << QList<double>{0, 14, 24, 38, 48, 52};
    }

    void dashes_follow_their_spacing_and_stop_at_the_end()
    {
        QFETCH(double, length);
        QFETCH(QList<double>, ends);
        // The line is level, so the x values alone tell how far along it a dash starts and ends.
        const auto dashes = skill_aim_drawing::dashed_line({0, 10}, {length, 10}, Qt::white);
        QList<double> got;
        for (const primitive& dash : dashes) {
            QCOMPARE(dash.width, 3.0);
            got << dash.points[0].x() << dash.points[1].x();
        }
        QCOMPARE(got, ends);
    }

    void a_line_without_room_for_a_body_is_all_arrow_head()
    {
        // The head would be 1.4 * 20 = 28 long, more than the range of 20, so it takes up the
        // whole length. The shaft then ends where it starts and its four corners collapse onto x =
        // 0, while the head keeps its half width of 1.6 * 20 = 32.
        const auto shown = drawn({{"range", 20}, {"radius", 20}, {"shape", "line"}}, true, {});
        const primitive* head = find(shown, part::arrow_head);
        QVERIFY(head);
        QCOMPARE(head->points, (QPolygonF{{0, 32}, {20, 0}, {0, -32}}));  // heading 0: to the right
        QCOMPARE(find(shown, part::area_fill)->points, (QPolygonF{{0, 20}, {0, 20}, {0, -20}, {0, -20}}));
        QVERIFY(std::abs(head->color.alphaF() - 1.6 * 0.2) < 1e-3);
    }

    void the_dodge_preview_is_a_dash_line_with_a_cross()
    {
        const QJsonObject dodge{{"range", 200.0}, {"radius", 24.0}, {"shape", "line"}, {"dash", true}};
        const auto shown = drawn(dodge, true, {0, 200});
        // The dash flag leaves out the range disc, the range ring and the dashed aim line that
        // other aimed shapes have.
        QCOMPARE(roles(shown), (QList<part>{part::area_fill, part::arrow_head, part::outline, part::cross}));
        // The outline runs around shaft and head in one stroke. With radius 24 the head is 33.6
        // long and 38.4 to either side, so the shaft ends at y = 166.4.
        const QPolygonF outline = find(shown, part::outline)->points;
        QCOMPARE(outline.size(), 8);
        QVERIFY(near(outline[4], QPointF(0, 200)));  // the tip
        QVERIFY(near(outline[0], QPointF(24, 0)) && near(outline[1], QPointF(-24, 0)));
        QVERIFY(near(outline[2], QPointF(-24, 200 - 1.4 * 24)));  // where the shaft ends
        QVERIFY(near(outline[3], QPointF(-1.6 * 24, 200 - 1.4 * 24)));
        const primitive* cross = find(shown, part::cross);
        QVERIFY(near((cross->points[0] + cross->points[1]) / 2, QPointF(0, 200)));
        QVERIFY(std::abs(std::hypot(cross->points[1].x() - cross->points[0].x(),
                                    cross->points[1].y() - cross->points[0].y()) -
                         32) < 1e-9);
    }

    void cancelling_with_a_target_is_red_without_markers()
    {
        // Aim point and target differ on purpose, which shows that the area is centred on the
        // target at 120 and not on the aim at 50.
        const auto shown =
            drawn({{"range", 300}, {"radius", 40}, {"shape", "circle"}}, true, {50, 0}, QPointF(120, 0), true);
        QCOMPARE(roles(shown),
                 (QList<part>{part::range_disc, part::range_ring, part::aim_dash, part::area_disc, part::area_ring}));
        QCOMPARE(find(shown, part::range_disc)->color, skill_aim_drawing::color(skill_aim_drawing::CANCEL_FILL, 0.06));
        QCOMPARE(find(shown, part::range_ring)->color, skill_aim_drawing::color(skill_aim_drawing::CANCEL_LINE));
        QCOMPARE(find(shown, part::area_disc)->color, skill_aim_drawing::color(skill_aim_drawing::CANCEL_FILL));
        QVERIFY(near(find(shown, part::area_disc)->points[0], QPointF(120, 0)));  // the target is the focus
    }

    void a_target_under_the_character_points_a_cone_right_and_is_ringed()
    {
        const auto shown = drawn({{"range", 200}, {"shape", "cone"}}, true, {}, QPointF(0.5, 0));
        const primitive* fan = find(shown, part::area_fill);
        QCOMPARE(fan->points.size(), 34);  // the centre and 33 points of the arc
        // The fan opens 45 degrees to either side of its heading, so its first and last arc points
        // lie at about (141.4, -141.4) and (141.4, 141.4).
        const double quarter = 200 * std::sqrt(0.5);
        QVERIFY(near(fan->points[1], QPointF(quarter, -quarter)));
        QVERIFY(near(fan->points[33], QPointF(quarter, quarter)));
        QCOMPARE(find(shown, part::outline)->points.size(), 35);  // back to the centre
        const primitive* ring = find(shown, part::target_ring);
        QCOMPARE(ring->points.size(), 41);
        QVERIFY(near(ring->points[0], QPointF(34.5, 0)));  // phase 0: radius 34
        QCOMPARE(std::count_if(shown.begin(), shown.end(), [](const primitive& p) { return p.role == part::bracket; }),
                 4);
        const primitive* bracket = find(shown, part::bracket);
        QCOMPARE(bracket->points.size(), 9);
        // The middle one of nine points lies on the diagonal, 46 away from the target.
        QVERIFY(near(bracket->points[4], QPointF(0.5, 0) + QPointF(46, 46) * std::sqrt(0.5)));
        QVERIFY(!find(shown, part::cross));
    }

    void the_target_ring_breathes_and_clear_hides_everything()
    {
        skill_aim_indicator indicator;
        QVERIFY(!indicator.isVisible());
        indicator.show_state({{"range", 100}}, false, {}, QPointF(60, 0));
        QVERIFY(indicator.isVisible());
        QVERIFY(indicator.boundingRect().contains(QPointF(-100, -65 + 1)));  // squashed range ring
        // The quarter turn is pi / 2, five times the time given. The pulse is then at its peak and
        // widens the radius from 34 to 37.
        indicator.advance_time(std::numbers::pi / 10);                       // a quarter turn of the pulse
        const auto shown = indicator.drawing();
        const primitive* ring = find(shown, part::target_ring);
        QVERIFY(near(ring->points[0], QPointF(60 + 37, 0)));
        indicator.clear();
        QVERIFY(!indicator.isVisible());
        QVERIFY(indicator.drawing().empty());
    }
};

QTEST_MAIN(SkillAimIndicatorTest)
#include "skill_aim_indicator_test.moc"
