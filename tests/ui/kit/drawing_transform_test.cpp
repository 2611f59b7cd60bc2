#include "ui/kit/drawing_transform.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QRegularExpression>
#include <QWidget>
#include <QtTest>

class DrawingTransformTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A control grown about its centre is drawn beyond its rectangle on every side, wherever it
    // stands in its parent.
    void growth_is_drawn_on_every_side_data()
    {
        QTest::addColumn<QPoint>("position");
        QTest::newRow("at the origin") << QPoint(0, 0);
        QTest::newRow("away from the origin") << QPoint(150, 200);
    }

    void growth_is_drawn_on_every_side()
    {
        QFETCH(QPoint, position);
        QWidget parent;
        parent.resize(500, 500);
        parent.setStyleSheet("background-color: black;");
        parent.setAttribute(Qt::WA_StyledBackground);
        auto* control = new QWidget(&parent);
        control->setGeometry(QRect(position + QPoint(50, 50), QSize(100, 100)));
        control->setStyleSheet("background-color: red;");
        control->setAttribute(Qt::WA_StyledBackground);
        drawing_transform::on(control)->set_transform(drawing_transform::scale_about_centre(QSizeF(100, 100), 1.3));
        const QImage image = parent.grab().toImage();
        const QRect rect = control->geometry();
        for (const QPoint& outside : {rect.topLeft() + QPoint(50, -8), rect.bottomLeft() + QPoint(50, 8),
                                      rect.topLeft() + QPoint(-8, 50), rect.topRight() + QPoint(8, 50)}) {
            QCOMPARE(image.pixelColor(outside), QColor(Qt::red));
        }
        QCOMPARE(image.pixelColor(rect.topLeft() + QPoint(-20, -20)), QColor(Qt::black));
    }

    // Qt hands an effect nested in another one a painter that is not active when the outer
    // one draws its source directly; every combination must draw the inner control, silently.
    void nested_effects_paint_quietly_data()
    {
        // "glow" or "fade" (an opaque opacity effect), or the scale of the outer transform
        QTest::addColumn<QString>("outer");
        QTest::addColumn<double>("inner");
        QTest::newRow("both at rest") << "1" << 1.0;
        QTest::newRow("outer at rest") << "1" << 0.9;
        QTest::newRow("inner at rest") << "0.9" << 1.0;
        QTest::newRow("both moving") << "0.9" << 0.8;
        QTest::newRow("inside a glow, at rest") << "glow" << 1.0;
        QTest::newRow("inside a glow, moving") << "glow" << 0.8;
        QTest::newRow("inside a fade, moving") << "fade" << 0.8;
    }

    void nested_effects_paint_quietly()
    {
        QFETCH(QString, outer);
        QFETCH(double, inner);
        QTest::failOnWarning(QRegularExpression(".*"));
        QWidget window;
        window.resize(400, 400);
        auto* holder = new QWidget(&window);
        holder->setGeometry(50, 50, 300, 300);
        holder->setStyleSheet("background-color: blue;");
        holder->setAttribute(Qt::WA_StyledBackground);
        auto* control = new QWidget(holder);
        control->setGeometry(100, 100, 100, 100);
        control->setStyleSheet("background-color: red;");
        control->setAttribute(Qt::WA_StyledBackground);
        if (outer == "glow") {
            holder->setGraphicsEffect(new QGraphicsDropShadowEffect);
        } else if (outer == "fade") {
            auto* fade = new QGraphicsOpacityEffect;
            fade->setOpacity(1.0);
            holder->setGraphicsEffect(fade);
        } else {
            drawing_transform::on(holder)->set_transform(
                drawing_transform::scale_about_centre(QSizeF(300, 300), outer.toDouble()));
        }
        drawing_transform::on(control)->set_transform(drawing_transform::scale_about_centre(QSizeF(100, 100), inner));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.repaint();
        const QImage image = window.grab().toImage();
        QCOMPARE(image.pixelColor(200, 200), QColor(Qt::red));
        // The inner scale shows: just inside the corner of the control as the outer effect
        // draws it lies the holder's colour when the control shrank.
        const double outer_scale = outer == "glow" || outer == "fade" ? 1.0 : outer.toDouble();
        const int corner = qRound(200 - 50 * outer_scale) + 2;
        // Inside an opacity effect the control is drawn untransformed (Qt cannot nest there).
        const bool shrinks = inner != 1.0 && outer != "fade";
        QCOMPARE(image.pixelColor(corner, corner) == QColor(Qt::red), !shrinks);
    }

    // A tint scales the drawing of the control and its children channel by channel, and stays
    // when the transform is cleared; the effect goes once both are back to neutral.
    void tint_scales_the_drawing_and_outlives_a_clear()
    {
        QWidget parent;
        parent.resize(200, 200);
        parent.setStyleSheet("background-color: black;");
        parent.setAttribute(Qt::WA_StyledBackground);
        auto* control = new QWidget(&parent);
        control->setGeometry(50, 50, 100, 100);
        auto* child = new QWidget(control);
        child->setGeometry(0, 0, 50, 100);
        child->setStyleSheet("background-color: rgb(200, 100, 40);");
        child->setAttribute(Qt::WA_StyledBackground);
        drawing_transform::on(control)->set_transform(drawing_transform::scale_about_centre(QSizeF(100, 100), 0.9));
        QVERIFY(drawing_transform::set_tint(control, QVector4D(0.5f, 1.2f, 1.0f, 1.0f)));
        drawing_transform::clear(control);
        QVERIFY(drawing_transform::of(control) != nullptr);
        QCOMPARE(drawing_transform::of(control)->transform(), QTransform());
        const QColor tinted = parent.grab().toImage().pixelColor(70, 100);
        QCOMPARE(tinted, QColor(100, 120, 40));
        QVERIFY(drawing_transform::set_tint(control, drawing_transform::NEUTRAL));
        QCOMPARE(drawing_transform::of(control), nullptr);
    }
};

QTEST_MAIN(DrawingTransformTest)
#include "drawing_transform_test.moc"
