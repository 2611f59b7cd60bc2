#include "support/test_paths.h"
#include "world/targeting/guide_ring.h"
#include "world/targeting/skill_aim_indicator.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

const QColor GROUND(74, 96, 70);
constexpr int PANEL_W = 400;
constexpr int PANEL_H = 300;

struct Panel {
    QJsonObject skill;
    bool aiming;
    QPointF aim;
    std::optional<QPointF> target;
    bool cancel;
};

// The four shapes aimed, then the dodge preview and a cancelled cast with a target.
const QList<Panel> PANELS{
    {{{"range", 160}, {"shape", "single"}}, false, {}, QPointF(110, 60), false},
    {{{"range", 160}, {"radius", 45}, {"shape", "circle"}}, true, {100, 70}, std::nullopt, false},
    {{{"range", 160}, {"shape", "cone"}}, true, {120, -40}, QPointF(90, -20), false},
    {{{"range", 170}, {"radius", 22}, {"shape", "line"}}, true, {-120, 100}, std::nullopt, false},
    {{{"range", 200.0}, {"radius", 24.0}, {"shape", "line"}, {"dash", true}}, true, {180, 80}, std::nullopt, false},
    {{{"range", 160}, {"radius", 45}, {"shape", "circle"}}, true, {-90, 50}, QPointF(-100, 60), true},
};

QPoint panel_origin(int index)
{
    return {PANEL_W * (index % 3) + PANEL_W / 2, PANEL_H * (index / 3) + PANEL_H / 2};
}

QPoint squashed(QPoint origin, QPointF logical)
{
    return origin + QPointF(logical.x(), logical.y() * 0.65).toPoint();
}

}  // namespace

class SkillAimIndicatorRenderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void renders_every_aim_shape()
    {
        QImage image(PANEL_W * 3, PANEL_H * 2, QImage::Format_ARGB32_Premultiplied);
        image.fill(GROUND);
        QPainter painter(&image);
        for (int i = 0; i < PANELS.size(); ++i) {
            const Panel& panel = PANELS[i];
            skill_aim_indicator indicator;
            indicator.show_state(panel.skill, panel.aiming, panel.aim, panel.target, panel.cancel);
            const QRectF bounds = indicator.boundingRect().translated(panel_origin(i));
            QVERIFY2(QRectF(image.rect()).contains(bounds), qPrintable(QString::number(i)));
            painter.save();
            painter.translate(panel_origin(i));
            indicator.paint(&painter, nullptr, nullptr);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor("#f0e6c8"));  // where the character stands
            painter.drawEllipse(QPointF(), 5, 5);
            painter.restore();
        }
        painter.end();
        QVERIFY(image.save(test_paths::picture("skill_aim_shapes.png")));

        // The range ring of the single-target skill is drawn where its edge lies.
        QVERIFY(image.pixelColor(squashed(panel_origin(0), {160, 0}) - QPoint(1, 0)) != GROUND);
        // The aimed circle is tinted blue, the cancelled one red.
        const QColor aimed = image.pixelColor(squashed(panel_origin(1), {100, 70}));
        QVERIFY2(aimed.blue() > GROUND.blue() + 20, qPrintable(aimed.name()));
        const QColor cancelled = image.pixelColor(squashed(panel_origin(5), {-100, 60}) + QPoint(0, 10));
        QVERIFY2(cancelled.red() > GROUND.red() + 15 && cancelled.blue() <= GROUND.blue() + 5,
                 qPrintable(cancelled.name()));
        // The cone lies between its edges toward the target; behind the character only the range shows.
        const QColor front = image.pixelColor(squashed(panel_origin(2), {100, -30}));
        const QColor behind = image.pixelColor(squashed(panel_origin(2), {-100, 30}));
        QVERIFY2(front.blue() > behind.blue() + 20 && behind != GROUND, qPrintable(front.name() + behind.name()));
        // The dodge shows no range ring: its circle's edge stays bare.
        QCOMPARE(image.pixelColor(squashed(panel_origin(4), {0, -200})), GROUND);
    }

    void renders_the_guide_ring_pulsing()
    {
        QImage image(300, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(GROUND);
        QPainter painter(&image);
        guide_ring ring;
        for (int i = 0; i < 3; ++i) {
            ring.set_time_ms(i * 400.0);  // about a quarter of the pulse apart
            painter.save();
            painter.translate(50 + 100 * i, 60);
            ring.paint(&painter, nullptr, nullptr);
            painter.restore();
        }
        painter.end();
        QVERIFY(image.save(test_paths::picture("guide_ring.png")));
        // The outer ring lies flat on the ground: drawn at 40 across and 26 down.
        QVERIFY(image.pixelColor(50 + 40, 60).red() > GROUND.red() + 60);
        QVERIFY(image.pixelColor(50, 60 - 26).red() > GROUND.red() + 60);
        QCOMPARE(image.pixelColor(50, 60 - 34), GROUND);
        QVERIFY(image.pixelColor(150 + 40, 60) != image.pixelColor(250 + 40, 60));  // the pulse
    }
};

QTEST_MAIN(SkillAimIndicatorRenderTest)
#include "skill_aim_indicator_render_test.moc"
