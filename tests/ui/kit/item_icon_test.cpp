/*
 * Checks how an item record becomes a picture: the record is reduced to a shape key, the key
 * selects an SVG drawing, and the rendered pixmap is kept for later calls. A picture passed in by
 * the caller or a file under the resource root takes precedence over the drawing. Pixmap cache
 * keys show whether two calls returned the same picture, while sampled pixels show what was
 * painted. The padlock for bound items is tested the same way.
 */
#include "ui/kit/item_icon.h"
#include "data/game_icon_paths.h"
#include "support/resource_root_override.h"
#include "support/test_pictures.h"
#include "ui/kit/svg_picture.h"

#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Share of the picture's pixels that are painted at all.
double coverage(const QImage& image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Any alpha above zero counts in full, so faint shadows and smoothed edges add as much
            // as solid areas.
            painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return static_cast<double>(painted) / (image.width() * image.height());
}

// The colour at a point of the 100 x 100 drawing.
QColor at(const QPixmap& picture, double x, double y)
{
    const double scale = item_icon::PICTURE_SIDE / 100.0;
    // The cast drops the fraction: with a side of 128 the scale is 1.28, so (50, 13.5) reads pixel
    // (64, 17).
    return picture.toImage().pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
}

}  // namespace

class ItemIconTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before shape_key and then calls that test once per row. Most rows pin one
    // rule, and those with competing fields fix which rule comes first.
    void shape_key_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("shape");
        // All three fields point to different shapes here; the slot beats both kind and id.
        QTest::newRow("slot wins") << QJsonObject{{"slot", "ring"}, {"kind", "pill"}, {"id", "gear_chest"}} << "ring";
        QTest::newRow("slot the drawings do not know") << QJsonObject{{"slot", "wings"}} << "wings";
        QTest::newRow("empty slot is no slot") << QJsonObject{{"slot", ""}, {"id", "coin_pouch"}} << "pouch";
        // The title kind is tested before the id is searched, otherwise this record would become a
        // chest.
        QTest::newRow("title kind") << QJsonObject{{"kind", "title"}, {"id", "gear_chest"}} << "title";
        QTest::newRow("chest in the id") << QJsonObject{{"id", "shop_gear_chest"}} << "chest";
        QTest::newRow("chest kind") << QJsonObject{{"kind", "chest"}, {"id", "box-1"}} << "chest";
        QTest::newRow("pouch") << QJsonObject{{"id", "dust_pouch"}} << "pouch";
        // Both words occur in the id, so the order of the tests decides.
        QTest::newRow("pill before book") << QJsonObject{{"id", "pill_book"}} << "pill";
        QTest::newRow("dan in the id") << QJsonObject{{"id", "jindan_core"}} << "pill";
        QTest::newRow("pill kind") << QJsonObject{{"id", "elixir-7"}, {"kind", "pill"}} << "pill";
        QTest::newRow("book in the id") << QJsonObject{{"id", "sword_book"}} << "book";
        QTest::newRow("skill book kind") << QJsonObject{{"id", "scroll-1"}, {"kind", "skill_book"}} << "book";
        QTest::newRow("herb exactly") << QJsonObject{{"id", "herb"}} << "herb";
        QTest::newRow("ore exactly") << QJsonObject{{"id", "ore"}} << "ore";
        QTest::newRow("jade exactly") << QJsonObject{{"id", "jade"}} << "jade";
        QTest::newRow("dust exactly") << QJsonObject{{"id", "dust"}} << "dust";
        // Plain material names must match the whole id, unlike chest or pouch, which may stand
        // anywhere in it.
        QTest::newRow("herb as a prefix only") << QJsonObject{{"id", "herb_qingling"}} << "material";
        QTest::newRow("essence") << QJsonObject{{"id", "realm_essence"}} << "jade";
        QTest::newRow("crystal") << QJsonObject{{"id", "xuan_crystal"}} << "jade";
        // A filled template id replaces the id altogether: the chest in the id is not looked at.
        QTest::newRow("template id decides") << QJsonObject{{"id", "inst-chest"}, {"template_id", "ore"}} << "ore";
        QTest::newRow("empty template id") << QJsonObject{{"id", "dust"}, {"template_id", ""}} << "dust";
        QTest::newRow("anything else") << QJsonObject{{"id", "mat-iron"}, {"kind", "material"}} << "material";
        QTest::newRow("empty record") << QJsonObject{} << "material";
    }

    void shape_key()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, shape);
        QCOMPARE(item_icon::shape_key(record), shape);
    }

    void every_shape_is_drawn()
    {
        QSet<QByteArray> documents;
        for (const QString& shape : item_icon::SHAPES) {
            const QByteArray svg = item_icon::svg(shape);
            QVERIFY2(svg.contains("xmlns=\"http://www.w3.org/2000/svg\""), qPrintable(shape));
            QVERIFY2(!svg_picture::render(svg, QSize(16, 16)).isNull(), qPrintable(shape));
            // Equal documents collapse in the set, so its final size matches the number of shapes
            // only if no two shapes share a drawing.
            documents.insert(svg);
            // A slot passes through as the shape key unchanged, which makes it a direct way to ask
            // for each shape.
            const QPixmap picture = item_icon::texture_for(QJsonObject{{"slot", shape}});
            QCOMPARE(picture.size(), QSize(128, 128));
            const double painted = coverage(picture.toImage());
            // Of 16384 pixels, between about 1966 and 13107 must be painted, which rules out both
            // a nearly empty picture and a filled square.
            QVERIFY2(painted > 0.12 && painted < 0.8, qPrintable(shape + " " + QString::number(painted)));
            // The ground shadow under every shape.
            QVERIFY2(qAlpha(picture.toImage().pixel(64 - 36, 106)) > 0, qPrintable(shape));
        }
        QCOMPARE(documents.size(), item_icon::SHAPES.size());
        // An unknown shape keeps its own key but falls back to the material drawing.
        QCOMPARE(item_icon::svg("wings"), item_icon::svg("material"));
    }

    void drawn_once_per_key()
    {
        const QPixmap first = item_icon::texture_for(QJsonObject{{"slot", "helmet"}});
        const QPixmap again = item_icon::texture_for(QJsonObject{{"slot", "helmet"}, {"id", "other"}});
        // Copies of a QPixmap share their cache key, so equality means the stored picture came
        // back. The differing id shows that storage goes by shape, not by record.
        QCOMPARE(first.cacheKey(), again.cacheKey());
        QVERIFY(item_icon::texture_for(QJsonObject{{"slot", "boots"}}).cacheKey() != first.cacheKey());
    }

    void padlock()
    {
        const QPixmap lock = item_icon::binding_texture();
        QCOMPARE(lock.size(), QSize(128, 128));
        QCOMPARE(lock.cacheKey(), item_icon::binding_texture().cacheKey());
        QCOMPARE(at(lock, 30, 78).name(), QString("#cfb67d"));    // body
        QCOMPARE(at(lock, 50, 60).name(), QString("#403826"));    // keyhole
        QCOMPARE(at(lock, 50, 70).name(), QString("#403826"));    // key slot
        QCOMPARE(at(lock, 50, 13.5).name(), QString("#e8d4a5"));  // top of the shackle
        // These coordinates are real pixels, not units of the 100 x 100 drawing; (64, 40) is about
        // (50, 31) there.
        QCOMPARE(qAlpha(lock.toImage().pixel(64, 40)), 0);        // inside the shackle
        QCOMPARE(qAlpha(lock.toImage().pixel(5, 5)), 0);
    }

    void picture_sources_in_order()
    {
        QVERIFY(!GameIconPaths::keys().isEmpty());
        QTemporaryDir root;
        QVERIFY(TestPictures::write_png(root.path(), "assets/icons/items/jade.png", Qt::green));
        // Declared after the temporary directory, so it is destroyed first and the override ends
        // before the directory is removed.
        ResourceRootOverride override_root(root.path());
        const QJsonObject jade{{"id", "jade"}, {"rank", 2}};
        QPixmap supplied(16, 16);
        supplied.fill(Qt::blue);
        // The supplied picture wins although a jade file exists under the root.
        QCOMPARE(item_icon::texture_for(jade, supplied).cacheKey(), supplied.cacheKey());
        // Without a supplied picture the green file is used, ahead of the jade drawing.
        QCOMPARE(item_icon::texture_for(jade).toImage().pixelColor(0, 0), QColor(Qt::green));
        const QJsonObject dust{{"id", "dust"}};
        // The temporary root has no dust file, so this falls through to the drawing, and an equal
        // record built separately gets the same stored pixmap.
        QCOMPARE(item_icon::texture_for(dust).cacheKey(),
                 item_icon::texture_for(QJsonObject{{"id", "dust"}}).cacheKey());
        QCOMPARE(item_icon::texture_for(dust).size(), QSize(128, 128));
    }
};

// QPixmap needs a running GUI application object, which this macro creates before the tests start.
QTEST_MAIN(ItemIconTest)
#include "item_icon_test.moc"
