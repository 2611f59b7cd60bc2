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
};

QTEST_MAIN(DrawingTransformTest)
#include "drawing_transform_test.moc"
