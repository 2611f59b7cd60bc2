/*
 * Sends real window presses at a layer lying over another control and notes which named widget
 * gets them first. Each row builds the same tree, with a plain button, a hidden one, a see-through
 * label, a moved button and a nested layer, and presses one point. The second test calls refit()
 * directly and reads the regions and the mouse attribute, with no window shown.
 */
#include "ui/kit/pass_through_layer.h"

#include <QPushButton>
#include <QtTest>

namespace {

// Notes which named control a press reached.
class press_recorder : public QObject {
public:
    // In order of arrival. A press that a widget ignores goes on to its parent, so only the first
    // entry names the control that was hit.
    QStringList reached;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Widgets without a name are left out; here these are the two layers.
        if (event->type() == QEvent::MouseButtonPress && !watched->objectName().isEmpty()) {
            reached << watched->objectName();
        }
        // The base returns false, so the press still reaches the watched control.
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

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
        auto* label = new QWidget(layer);
        label->setObjectName("Label");
        label->setGeometry(210, 10, 60, 60);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A plain child widget paints no background by itself; the red fill gives the pixel check
        // at the end something to find.
        label->setAutoFillBackground(true);
        QPalette red = label->palette();
        red.setColor(QPalette::Window, QColor(0xc0, 0x30, 0x20));
        label->setPalette(red);
        QPushButton* moved = button("Moved", layer, {10, 110, 60, 60});
        auto* inner = new pass_through_layer(layer);
        // The inner button's place is relative to this layer: 200 + 110 and 150 + 60 put its
        // corner at (310, 210) in the window. So (330, 230) hits it and (300, 200) does not.
        inner->setGeometry(200, 150, 400, 200);
        button("InnerButton", inner, {110, 60, 60, 60});
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        // Moved after the window is shown and without a call to refit(), so the layer has to
        // notice the new place itself.
        moved->move(510, 10);
        QCoreApplication::processEvents();
        press_recorder recorder;
        // findChildren goes down through the nested layer too, but leaves out the root itself.
        for (QWidget* named : root.findChildren<QWidget*>()) {
            named->installEventFilter(&recorder);
        }
        // Through the window, as the platform delivers a press to the control under it.
        QTest::mouseClick(root.windowHandle(), Qt::LeftButton, {}, point);
        QCOMPARE(recorder.reached.value(0), receiver);
        // A control that lets presses through is still drawn: the mask never hides it.
        QCOMPARE(root.grab().toImage().pixelColor(240, 40), QColor(0xc0, 0x30, 0x20));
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
        QVERIFY(!layer->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The root is never shown, so isVisible() is false throughout this test. The button still
        // counted for the first refit() and stops counting only once it is hidden explicitly.
        only->hide();
        layer->refit();
        QVERIFY(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(layer->input_region().isEmpty());
        QVERIFY(layer->drawn_region().isEmpty());
    }
};

QTEST_MAIN(PassThroughLayerTest)
#include "pass_through_layer_test.moc"
