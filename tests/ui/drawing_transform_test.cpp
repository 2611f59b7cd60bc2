/*
 * Renders small widget trees into images and reads single pixels to check a scale and a tint
 * applied to a control's drawing. Both belong to one object per control: on() supplies it, of()
 * tells whether it is still there, and it must vanish only when neither a transform nor a tint is
 * left.
 */
#include "ui/drawing_transform.h"

#include <QImage>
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
        // The extra 50 pixels leave room for the growth, which the parent's edge would otherwise
        // clip.
        control->setGeometry(QRect(position + QPoint(50, 50), QSize(100, 100)));
        control->setStyleSheet("background-color: red;");
        control->setAttribute(Qt::WA_StyledBackground);
        // 100 pixels scaled by 1.3 about the centre become 130, 15 more on each side: a point 8
        // pixels out is red, one 20 pixels out on both axes is still black.
        drawing_transform::on(control)->set_transform(drawing_transform::scale_about_centre(QSizeF(100, 100), 1.3));
        const QImage image = parent.grab().toImage();
        const QRect rect = control->geometry();
        for (const QPoint& outside : {rect.topLeft() + QPoint(50, -8), rect.bottomLeft() + QPoint(50, 8),
                                      rect.topLeft() + QPoint(-8, 50), rect.topRight() + QPoint(8, 50)}) {
            QCOMPARE(image.pixelColor(outside), QColor(Qt::red));
        }
        QCOMPARE(image.pixelColor(rect.topLeft() + QPoint(-20, -20)), QColor(Qt::black));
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
        // The tint is still set, so the object has to survive the clear.
        QVERIFY(drawing_transform::of(control) != nullptr);
        QCOMPARE(drawing_transform::of(control)->transform(), QTransform());
        // The point lies inside the child, whose colour (200, 100, 40) times (0.5, 1.2, 1.0) gives
        // (100, 120, 40).
        const QColor tinted = parent.grab().toImage().pixelColor(70, 100);
        QCOMPARE(tinted, QColor(100, 120, 40));
        // The transform is already the identity, so a neutral tint leaves nothing to apply.
        QVERIFY(drawing_transform::set_tint(control, drawing_transform::NEUTRAL));
        QCOMPARE(drawing_transform::of(control), nullptr);
    }
};

QTEST_MAIN(DrawingTransformTest)
#include "drawing_transform_test.moc"
