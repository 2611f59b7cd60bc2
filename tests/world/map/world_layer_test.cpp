#include "world/map/world_layer.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// A square that writes its name down whenever it is drawn, and fills itself with its colour.
class Square : public QGraphicsItem {
public:
    Square(QString name, QColor colour, QStringList& drawn, QGraphicsItem* parent = nullptr)
        : QGraphicsItem(parent), _name(std::move(name)), _colour(colour), _drawn(drawn)
    {
    }

    QRectF boundingRect() const override { return {-10, -10, 20, 20}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        _drawn << _name;
        painter->fillRect(boundingRect(), _colour);
    }

private:
    QString _name;
    QColor _colour;
    QStringList& _drawn;
};

// The layer in a scene shown by a view that repaints all of itself, as the world view does.
struct Stage {
    QGraphicsScene scene{0, 0, 200, 200};
    QGraphicsView view{&scene};
    WorldLayer* layer = new WorldLayer(WorldLayer::Order::by_foot);
    QStringList drawn;

    Stage()
    {
        scene.setItemIndexMethod(QGraphicsScene::NoIndex);
        scene.addItem(layer);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setOptimizationFlags(QGraphicsView::DontSavePainterState);
        view.resize(200, 200);
        view.setSceneRect(0, 0, 200, 200);
    }

    Square* add(const QString& name, QPointF at, QColor colour = Qt::red)
    {
        auto* square = new Square(name, colour, drawn);
        square->setPos(at);
        layer->add(square);
        return square;
    }

    QImage paint()
    {
        drawn.clear();
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Through the viewport's paint event, as the window draws the view.
        view.viewport()->render(&painter);
        painter.end();
        return image;
    }
};

}  // namespace

class WorldLayerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Lower on screen is in front, one line is drawn in the order added, hidden and clear
    // objects are left out, and an object's own children stack behind it or in front of it
    // and before the next object: each drawn once, by the layer, never again by the scene.
    void draws_by_foot_with_children_in_their_place()
    {
        Stage stage;
        Square* first = stage.add("first", {50, 50});
        stage.add("high", {100, 10});
        stage.add("beside", {150, 50});
        stage.add("hidden", {100, 100})->setVisible(false);
        stage.add("clear", {100, 120})->setOpacity(0.0);
        Square* middle = stage.add("middle", {100, 30});
        auto* behind = new Square("behind", Qt::blue, stage.drawn, middle);
        behind->setFlag(QGraphicsItem::ItemStacksBehindParent);
        auto* over = new Square("over", Qt::green, stage.drawn, middle);
        over->setPos(5, 5);
        stage.paint();
        QCOMPARE(stage.drawn, QStringList({"high", "behind", "middle", "over", "first", "beside"}));
        first->setPos(50, 160);
        stage.paint();
        QCOMPARE(stage.drawn, QStringList({"high", "behind", "middle", "over", "beside", "first"}));
    }

    // Each object lands where the scene puts it, its child moved with it.
    void draws_each_object_at_its_place()
    {
        Stage stage;
        Square* square = stage.add("square", {40, 60}, Qt::red);
        auto* child = new Square("child", Qt::green, stage.drawn, square);
        child->setPos(30, 0);
        const QImage image = stage.paint();
        QCOMPARE(image.pixelColor(40, 60), QColor(Qt::red));
        QCOMPARE(image.pixelColor(70, 60), QColor(Qt::green));
        QCOMPARE(image.pixelColor(40, 90), QColor(Qt::white));
        QCOMPARE(image.pixelColor(55, 60), QColor(Qt::white));
    }

    // A removed object is forgotten at once: the next paint does not reach it.
    void forgets_a_removed_object()
    {
        Stage stage;
        stage.add("kept", {40, 40});
        Square* gone = stage.add("gone", {80, 80});
        stage.paint();
        delete gone;
        stage.paint();
        QCOMPARE(stage.drawn, QStringList({"kept"}));
    }
};

QTEST_MAIN(WorldLayerTest)
#include "world_layer_test.moc"
