/*
 * Checks when a prop hides the player's character and how it then turns see-through and back. Most
 * tests build a Prop through prop_over, with its foot at (100, 200), and ask covers_player
 * directly or drive it through a map_occlusion tracker. A tracker update checks coverage at
 * intervals, sets ghost_target on the props it was given and moves their opacity by the elapsed
 * time. The last test goes through map_art::install to show that the tracker handles just the
 * items handed to it.
 */
#include "support/map_art_fixture.h"
#include "world/map/map_art.h"
#include "world/map/map_occlusion_prop.h"
#include "world/map/world_layer.h"

#include <QGraphicsScene>
#include <QJsonArray>
#include <QtTest>
#include <memory>

namespace {

// A picture transparent everywhere but the given blocks.
QPixmap picture_with_blocks(QSize size, const QList<QRect>& blocks)
{
    // Solid pixels have full alpha and the rest none, so these pictures do not depend on where the
    // mask's threshold lies.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (const QRect& solid : blocks) {
        // QRect's bottom and right are the last rows and columns inside it, hence <=; with < each
        // block would lose a pixel per direction.
        for (int y = solid.top(); y <= solid.bottom(); ++y) {
            for (int x = solid.left(); x <= solid.right(); ++x) {
                image.setPixelColor(x, y, QColor(30, 90, 30));
            }
        }
    }
    return QPixmap::fromImage(image);
}

QPixmap picture_with_block(QSize size, const QRect& solid)
{
    return picture_with_blocks(size, {solid});
}

// A prop whose foot stands at (100, 200), its picture stretched over (-20, -80) .. (20, 0).
std::unique_ptr<map_occlusion::Prop> prop_over(const QPixmap& picture, const QString& path = {})
{
    // The foot at (100, 200) and the size of 40 x 80 put the picture over x 80 to 120 and y 120 to
    // 200 in the scene. The picture must be set before prepare_mask, since a prop without one gets
    // no mask and covers nobody.
    auto prop = std::make_unique<map_occlusion::Prop>();
    prop->set_picture(picture, path);
    prop->setPos(100, 200);
    prop->anchor_bottom_centre({40, 80});
    prop->prepare_mask();
    return prop;
}

const QPointF BEHIND(100, 190);  // feet 10 units above the base line, the body over the picture
// Far to the right of the picture, whose edge is at x 120, but at the same height as BEHIND, so
// only x differs.
const QPointF AWAY(400, 190);

}  // namespace

class MapOcclusionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void coverage_data()
    {
        QTest::addColumn<QPixmap>("picture");
        QTest::addColumn<QPointF>("feet");
        QTest::addColumn<bool>("covered");
        // One pixel per unit here, so pixel (x, y) lies at (80 + x, 120 + y) in the scene.
        const QPixmap full = picture_with_block({40, 80}, {0, 0, 40, 80});
        // Solid only under the chest of a character standing 2.5 above the base line.
        const QPixmap chest = picture_with_block({40, 80}, {18, 40, 5, 7});
        // Two trunks at the picture's sides, clear between them.
        const QPixmap trunks = picture_with_blocks({40, 80}, {{0, 0, 5, 80}, {35, 0, 5, 80}});
        QTest::newRow("behind a solid prop") << full << BEHIND << true;
        // The feet must be more than 2 units above the base line at 200: 198 is not enough, 197.5
        // in the next row is.
        QTest::newRow("feet exactly 2 above the base line") << full << QPointF(100, 198) << false;
        QTest::newRow("feet 2.5 above, chest over a solid pixel") << chest << QPointF(100, 197.5) << true;
        // The solid block lies at x 98 to 103. Moving the feet from 100 to 110 takes the chest
        // past it.
        QTest::newRow("feet 2.5 above, chest elsewhere") << chest << QPointF(110, 197.5) << false;
        // The trunks fill x 80 to 85 and 115 to 120. The body at x 100 overlaps the picture but
        // meets only clear pixels, so overlap alone does not count as cover.
        QTest::newRow("between two trunks") << trunks << BEHIND << false;
        QTest::newRow("in front of the prop") << full << QPointF(100, 230) << false;
        // The picture starts at x 80, 15 units right of these feet, and touching the edge does not
        // count. At 67 the distance is 13 and a side point lands on the picture.
        QTest::newRow("body box only touches the picture") << full << QPointF(65, 190) << false;
        QTest::newRow("side point just inside") << full << QPointF(67, 190) << true;
    }
    void coverage()
    {
        QFETCH(QPixmap, picture);
        QFETCH(QPointF, feet);
        QFETCH(bool, covered);
        QCOMPARE(prop_over(picture)->covers_player(feet), covered);
    }

    void coverage_reads_the_pixel_under_each_body_point_of_a_scaled_picture()
    {
        // 20 x 40 pixels over 40 x 80 units: pixel (10, 18) lies under the chest at feet (100, 190).
        auto prop = prop_over(picture_with_block({20, 40}, {10, 18, 1, 1}));
        QVERIFY(prop->covers_player({100, 190}));
        QVERIFY(!prop->covers_player({100, 188}));
    }

    void hidden_props_and_props_without_a_mask_never_cover()
    {
        auto prop = prop_over(picture_with_block({40, 80}, {0, 0, 40, 80}));
        prop->setVisible(false);
        QVERIFY(!prop->covers_player(BEHIND));
        map_occlusion::Prop bare;
        bare.setPos(100, 200);
        bare.anchor_bottom_centre({40, 80});
        // No picture was set, so there is nothing to make a mask from; the call must cope with
        // that, and the prop then covers nobody.
        bare.prepare_mask();
        QVERIFY(!bare.covers_player(BEHIND));
    }

    void fades_take_their_times_and_reverse_from_where_they_stand()
    {
        auto prop = prop_over(picture_with_block({4, 4}, {0, 0, 4, 4}));
        prop->ghost_target = true;
        prop->fade_step(0.08);
        // Fading out goes from 1.0 to 0.25 in 0.16 s, so 0.08 s takes half of the 0.75: 1.0 -
        // 0.375 = 0.625.
        QCOMPARE(prop->opacity(), 0.625);
        prop->fade_step(0.08);
        QCOMPARE(prop->opacity(), 0.25);
        prop->fade_step(1.0);
        // A step longer than what is left stops at 0.25 instead of running past it.
        QCOMPARE(prop->opacity(), 0.25);
        prop->ghost_target = false;
        prop->fade_step(0.12);
        // Fading in takes 0.24 s, so half the way needs 0.12 s. The fade starts from the present
        // opacity, and turning round again at 0.625 needs only 0.08 s to get back.
        QCOMPARE(prop->opacity(), 0.625);
        prop->ghost_target = true;
        prop->fade_step(0.08);
        QCOMPARE(prop->opacity(), 0.25);
        prop->ghost_target = false;
        prop->fade_step(0.24);
        QCOMPARE(prop->opacity(), 1.0);
    }

    void stepping_out_of_cover_holds_then_fades_in()
    {
        auto prop = prop_over(picture_with_block({40, 80}, {0, 0, 40, 80}));
        map_occlusion tracker;
        // The tracker holds plain pointers to a prop that the test owns; being declared later, it
        // is gone before the prop is.
        tracker.install({prop.get()});
        tracker.update(0.01, BEHIND);  // the first update checks at once
        QVERIFY(prop->ghost_target);
        QCOMPARE(prop->release_left, map_occlusion::RELEASE_HOLD);
        // Together with the first update this makes 0.21 s, more than the 0.16 s a full fade out
        // takes.
        for (int i = 0; i < 4; ++i) {
            tracker.update(0.05, BEHIND);
        }
        QCOMPARE(prop->opacity(), map_occlusion::GHOST_ALPHA);

        tracker.update(0.05, AWAY);
        // The hold of 0.12 s runs down by 0.05 per check without cover, and ghost_target stays set
        // until it is used up.
        QCOMPARE(prop->release_left, 0.07);
        QVERIFY(prop->ghost_target);
        tracker.update(0.05, AWAY);
        QVERIFY(qAbs(prop->release_left - 0.02) < 1e-9);
        QVERIFY(prop->ghost_target);
        QCOMPARE(prop->opacity(), map_occlusion::GHOST_ALPHA);
        tracker.update(0.05, AWAY);  // 0.15 s after the last covering check
        // The third step would give -0.03, so the remaining hold is cut off at zero. The fade in
        // starts within the same update and uses its whole 0.05 s.
        QCOMPARE(prop->release_left, 0.0);
        QVERIFY(!prop->ghost_target);
        QVERIFY(prop->opacity() > map_occlusion::GHOST_ALPHA);
        tracker.update(0.19, AWAY);  // 0.24 s of fading in all told
        QCOMPARE(prop->opacity(), 1.0);
    }

    void stepping_back_halfway_through_a_fade_in_reverses_it()
    {
        auto prop = prop_over(picture_with_block({40, 80}, {0, 0, 40, 80}));
        // Starts as a ghost with no hold running, so the first check without cover can begin the
        // fade in at once.
        prop->setOpacity(map_occlusion::GHOST_ALPHA);
        map_occlusion tracker;
        tracker.install({prop.get()});
        tracker.update(0.12, AWAY);  // a check, nothing held: fading in, halfway after 0.12 s
        QCOMPARE(prop->opacity(), 0.625);
        tracker.update(0.02, BEHIND);  // between checks nothing changes
        // No check falls in these 0.02 s, so the old target stands and the fade in goes on: 0.625
        // + 0.0625 = 0.6875. The next 0.03 s complete the interval.
        QCOMPARE(prop->opacity(), 0.625 + 0.75 / 0.24 * 0.02);
        tracker.update(0.03, BEHIND);  // the check sees the character again
        QVERIFY(prop->ghost_target);
        tracker.update(0.2, BEHIND);
        QCOMPARE(prop->opacity(), map_occlusion::GHOST_ALPHA);
    }

    void without_an_own_character_every_prop_turns_opaque()
    {
        auto prop = prop_over(picture_with_block({40, 80}, {0, 0, 40, 80}));
        map_occlusion tracker;
        tracker.install({prop.get()});
        tracker.update(0.05, BEHIND);
        tracker.update(0.2, BEHIND);
        QCOMPARE(prop->opacity(), map_occlusion::GHOST_ALPHA);
        // These 0.5 s leave room for the hold of 0.12 s and the fade in of 0.24 s one after the
        // other.
        for (int i = 0; i < 10; ++i) {
            tracker.update(0.05, std::nullopt);
        }
        QVERIFY(!prop->ghost_target);
        QCOMPARE(prop->opacity(), 1.0);
    }

    void props_showing_one_picture_share_one_mask()
    {
        const QPixmap picture = picture_with_block({6, 6}, {0, 0, 3, 3});
        const auto first = prop_over(picture, "assets/maps/shared_tree.png");
        // A copied QPixmap shares its data with the original, so the unnamed pair below can be
        // recognised as one picture without a path.
        const auto second = prop_over(QPixmap(picture), "assets/maps/shared_tree.png");
        QVERIFY(first->alpha_mask());
        QCOMPARE(first->alpha_mask().get(), second->alpha_mask().get());
        const auto unnamed = prop_over(picture);
        const auto unnamed_copy = prop_over(picture);
        QCOMPARE(unnamed->alpha_mask().get(), unnamed_copy->alpha_mask().get());
        // The same pixmap under a path and without one gives two masks: the path, where there is
        // one, decides what is shared.
        QVERIFY(unnamed->alpha_mask().get() != first->alpha_mask().get());
        // Equal pixels are not enough either; a picture made separately gets its own mask.
        const auto other = prop_over(picture_with_block({6, 6}, {0, 0, 3, 3}));
        QVERIFY(other->alpha_mask().get() != unnamed->alpha_mask().get());
    }

    void the_mask_threshold_is_fifteen_percent_alpha()
    {
        QImage image(2, 1, QImage::Format_ARGB32);
        // 15 percent of 255 is 38.25, so 38 is still clear and 39 is the first solid alpha.
        image.setPixel(0, 0, qRgba(0, 0, 0, 38));
        image.setPixel(1, 0, qRgba(0, 0, 0, 39));
        const auto mask = map_occlusion::mask_for("threshold_test", QPixmap::fromImage(image));
        QVERIFY(!mask->solid(0, 0));
        QVERIFY(mask->solid(1, 0));
    }

    void occluding_props_on_the_ground_layer_are_never_tracked()
    {
        MapArtFixture art;
        const QJsonObject map{{"id", "glade"}, {"width", 400}, {"height", 400}};
        QJsonObject entry = MapArtFixture::entry_for(map);
        // Height 400 * 0.65 = 260 over a canvas of 260 gives a scale of (1, 1). Rect and pivot
        // then land where prop_over puts its prop, and BEHIND fits here as well.
        entry.insert("canvas", QJsonArray{400, 260});
        entry.insert("art_revision", 3);
        entry.insert("chunks", QJsonArray{});
        entry.insert("props", QJsonArray{
                                  QJsonObject{{"image", "tree.png"},
                                              {"rect", QJsonArray{80, 120, 40, 80}},
                                              {"pivot", QJsonArray{100, 200}},
                                              {"layer", "sorted"}},
                                  QJsonObject{{"image", "tree.png"},
                                              {"rect", QJsonArray{80, 120, 40, 80}},
                                              {"pivot", QJsonArray{100, 200}},
                                              {"layer", "ground"}},
                              });
        QVERIFY(art.write_manifest({{"maps", QJsonObject{{"glade", entry}}}}));
        QVERIFY(art.write_picture("tree.png", Qt::darkGreen, {40, 80}));
        QGraphicsScene scene;
        auto* ground = new WorldLayer(WorldLayer::Order::added);
        auto* sorted = new WorldLayer(WorldLayer::Order::by_foot);
        scene.addItem(ground);
        scene.addItem(sorted);
        QVERIFY(map_art::install(map, *ground, *sorted));
        // value(0) gives null on an empty list, so a failed build ends at the check below instead
        // of reading past the end.
        auto* flat = dynamic_cast<map_occlusion::Prop*>(ground->childItems().value(0));
        auto* standing = dynamic_cast<map_occlusion::Prop*>(sorted->childItems().value(0));
        QVERIFY(flat && standing);
        map_occlusion tracker;
        // Only the sorted layer's items are handed over. The ground prop has the same picture and
        // place, and it stays opaque because the tracker is not told about it.
        tracker.install(sorted->childItems());
        QCOMPARE(tracker.tracked_count(), 1);
        for (int i = 0; i < 10; ++i) {
            tracker.update(0.05, BEHIND);
        }
        QCOMPARE(standing->opacity(), map_occlusion::GHOST_ALPHA);
        QCOMPARE(flat->opacity(), 1.0);
        // A tracked prop may be deleted between updates, as when a layer is emptied; the next
        // update must get by without it, and installing an empty list then clears the tracking.
        delete standing;
        tracker.update(0.05, BEHIND);
        tracker.install({});
        QCOMPARE(tracker.tracked_count(), 0);
    }
};

QTEST_MAIN(MapOcclusionTest)
#include "map_occlusion_test.moc"
