/*
 * Checks which widget a mouse press would land on when a pass_through_layer covers another widget.
 * One test builds the widget tree anew for each data row and asks Qt's childAt() for the widget at
 * the row's point, so no mouse events are sent. The other calls refit() by hand and reads the
 * layer's mouse attribute and input region directly.
 */
#include "ui/pass_through_layer.h"

#include <QPushButton>
#include <QtTest>

// A layer over a "world" control: presses reach the world except on the layer's interactive
// children, nested layers included.
class PassThroughLayerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void presses_reach_the_world_except_on_controls_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("receiver");
        QTest::newRow("empty area") << QPoint(300, 300) << "World";
        QTest::newRow("button") << QPoint(30, 30) << "Button";
        QTest::newRow("hidden button") << QPoint(130, 30) << "World";
        QTest::newRow("transparent label") << QPoint(230, 30) << "World";
        QTest::newRow("empty area of the inner layer") << QPoint(300, 200) << "World";
        // The inner layer starts at (200, 150) and its button at (110, 60) within it, so in root
        // coordinates the button covers x 310 to 369 and y 210 to 269.
        QTest::newRow("button of the inner layer") << QPoint(330, 230) << "InnerButton";
        QTest::newRow("moved button's old place") << QPoint(30, 130) << "World";
        QTest::newRow("moved button's new place") << QPoint(530, 30) << "Moved";
    }
    void presses_reach_the_world_except_on_controls()
    {
        QFETCH(QPoint, point);
        QFETCH(QString, receiver);
        QWidget root;
        root.resize(720, 405);
        auto* world = new QWidget(&root);
        world->setObjectName("World");
        world->setGeometry(root.rect());
        auto* layer = new pass_through_layer(&root);
        layer->setGeometry(root.rect());
        const auto button = [](const char* name, QWidget* parent, QRect at) {
            auto* made = new QPushButton(name, parent);
            made->setObjectName(name);
            made->setGeometry(at);
            return made;
        };
        button("Button", layer, {10, 10, 60, 60});
        button("Hidden", layer, {110, 10, 60, 60})->hide();
        button("Label", layer, {210, 10, 60, 60})->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPushButton* moved = button("Moved", layer, {10, 110, 60, 60});
        auto* inner = new pass_through_layer(layer);
        inner->setGeometry(200, 150, 400, 200);
        button("InnerButton", inner, {110, 60, 60, 60});
        root.show();
        // Moved after show() and without a call to refit(), so the layer has to notice the change
        // itself; processEvents() delivers posted events before the hit test.
        moved->move(510, 10);
        QCoreApplication::processEvents();
        // childAt() passes over hidden and mouse-transparent children and respects masks, so it
        // reaches the world wherever the layer gives way.
        QWidget* hit = root.childAt(point);
        QVERIFY(hit);
        QCOMPARE(hit->objectName(), receiver);
    }

    void a_layer_without_controls_lets_everything_through()
    {
        QWidget root;
        root.resize(200, 200);
        auto* layer = new pass_through_layer(&root);
        layer->setGeometry(root.rect());
        auto* only = new QPushButton(layer);
        only->setGeometry(10, 10, 50, 50);
        layer->refit();
        // The root is not shown, so the button's isVisible() is false here too, yet it must count
        // as a control until hide() is called on it.
        QVERIFY(!layer->testAttribute(Qt::WA_TransparentForMouseEvents));
        only->hide();
        layer->refit();
        QVERIFY(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(layer->input_region().isEmpty());
    }
};

QTEST_MAIN(PassThroughLayerTest)
#include "pass_through_layer_test.moc"
