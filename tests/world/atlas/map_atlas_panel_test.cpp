/*
 * Operates the map atlas panel by taps, touches and clicks in a 720 by 1280 window, and tests its
 * canvas with pictures written on the spot. A tap on a plaque leads to a tip or to a confirmation
 * dialog; confirming sends a transfer or activities request, which the harness records. While the
 * confirmation shows, the panel's own buttons are blocked. The canvas loads its art over several
 * frames and shares it between instances, so the art tests step frames until it arrives and forget
 * it between tests.
 */
#include "world/atlas/map_atlas_panel.h"
#include "core/frame_clock.h"
#include "support/frame_stepping.h"
#include "support/map_art_fixture.h"
#include "support/page_harness.h"
#include "support/stepped_clock.h"
#include "support/test_paths.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "world/atlas/atlas_canvas.h"
#include "world/atlas/atlas_plaque.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Home comes first and the extras keep their order, which matters when an id is listed twice.
QJsonArray open_maps(const QJsonArray& extra = {})
{
    QJsonArray maps{QJsonObject{{"id", "qingyun"}, {"name", "青云郊野"}}};
    for (const QJsonValue& value : extra) {
        maps.append(value);
    }
    return maps;
}

// One panel in a phone-sized window on stepped time, with its requests recorded.
struct Rig {
    // The harness holds a pointer to this clock, so it has to be declared first and outlive it.
    SteppedClock time;
    PageHarness harness;
    map_atlas_panel* panel;

    explicit Rig(const QString& map_id = "qingyun", const QJsonArray& maps = open_maps())
    {
        // The clock goes in before the page, so the panel runs on stepped time from its start.
        harness.use_clock(&time);
        panel = harness.set_page(new map_atlas_panel);
        // The map and the list are set before the window shows, so the first layout already has
        // them.
        panel->map_data = {{"id", map_id}, {"name", "地图"}};
        panel->available_maps = maps;
        harness.record("tips", panel, &map_atlas_panel::tip_requested);
        harness.record("transfers", panel, &map_atlas_panel::transfer_requested);
        harness.record("activities", panel, &map_atlas_panel::activities_requested);
        harness.record("closes", panel, &map_atlas_panel::close_requested);
        harness.show();
        harness.step_frames(2);
    }
    // Finds plaques of the mode now shown: map ids in the region view, region ids such as "jizhou"
    // in the world view.
    atlas_plaque* plaque(const QString& id) const { return panel->canvas()->plaque(id); }
    QStringList tips() const
    {
        QStringList out;
        for (const QList<QVariant>& call : *harness.spy("tips")) {
            out << call.at(0).toString();
        }
        return out;
    }
    // Empty when no dialog exists or it is hidden, so an empty answer means that nothing is being
    // asked.
    QString question() const
    {
        GameNoticeDialog* dialog = panel->confirmation();
        if (!dialog || !dialog->shown()) {
            return {};
        }
        return dialog->findChild<QLabel*>("DialogDescription")->text();
    }
    QPoint centre_of(QWidget* widget) const { return widget->mapTo(harness.host(), widget->rect().center()); }
    void touch(QWidget* widget, QPoint drag)
    {
        // One touch device serves the whole run, since registering another for each touch would
        // gain nothing.
        static QPointingDevice* device = QTest::createTouchDevice();
        const QPoint at = widget->rect().center();
        // Each touchEvent statement sends its event when its temporary object is destroyed, so
        // press, move and release arrive as three events.
        QTest::touchEvent(harness.host(), device).press(0, at, widget);
        // Without a drag there is no move event at all, which makes the touch a plain tap.
        if (!drag.isNull()) {
            QTest::touchEvent(harness.host(), device).move(0, at + drag, widget);
        }
        QTest::touchEvent(harness.host(), device).release(0, at + drag, widget);
        harness.step_frames(1);
    }
};

}  // namespace

class MapAtlasPanelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void inside_the_dungeon_the_marker_stands_under_its_entrance()
    {
        // The middle part of a dungeon's id names its entrance on the map, and that becomes the
        // current id.
        Rig rig("dungeon:qinglan_cavern:7f3a");
        QCOMPARE(rig.panel->current_id(), QString("qinglan_cavern"));
        atlas_canvas* canvas = rig.panel->canvas();
        QCOMPARE(canvas->marker_pin(), QString("qinglan_cavern"));
        const QRect plaque = rig.plaque("qinglan_cavern")->geometry();
        QVERIFY(canvas->marker_point()->y() > plaque.bottom());
        QCOMPARE(canvas->marker_point()->x(), plaque.left() + plaque.width() / 2.0);
        QVERIFY(rig.plaque("qinglan_cavern")->selected());
        rig.harness.tap(rig.plaque("qinglan_cavern"));
        QCOMPARE(rig.tips(), QStringList{"你已在此地图"});
        // Null, not just hidden: the dialog has not even been created for a place the player is
        // already at.
        QVERIFY(!rig.panel->confirmation());
    }

    void choosing_a_pin_data()
    {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QJsonArray>("maps");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("transfer");
        QTest::addColumn<int>("activities");
        QTest::newRow("the current map") << "qingyun" << open_maps() << "你已在此地图"
                                         << ""
                                         << "" << 0;
        QTest::newRow("a closed map") << "bamboo" << open_maps() << "该地图尚未开放"
                                      << ""
                                      << "" << 0;
        // The entrance is asked about though no map list contains it, and confirming opens the
        // activities instead of a transfer.
        QTest::newRow("the dungeon entrance, never listed") << "qinglan_cavern" << open_maps() << ""
                                                            << "是否前往青岚秘窟副本入口？"
                                                            << "" << 1;
        // Two entries share the id, and the later name wins.
        QTest::newRow("an open map, its last listed name")
            << "bamboo"
            << open_maps({QJsonObject{{"id", "bamboo"}, {"name", "旧竹林"}},
                          QJsonObject{{"id", "bamboo"}, {"name", "幽竹林"}}})
            << ""
            << "是否确认传送至幽竹林？"
            << "bamboo" << 0;
        // The tags have to appear as typed; a label that guessed its text format would turn them
        // into bold type.
        QTest::newRow("a server name shown as plain text")
            << "redrock" << open_maps({QJsonObject{{"id", "redrock"}, {"name", "<b>赤岩谷</b>"}}}) << ""
            << "是否确认传送至<b>赤岩谷</b>？"
            << "redrock" << 0;
    }
    void choosing_a_pin()
    {
        QFETCH(QString, pin);
        QFETCH(QJsonArray, maps);
        QFETCH(QString, tip);
        QFETCH(QString, question);
        QFETCH(QString, transfer);
        QFETCH(int, activities);
        Rig rig("qingyun", maps);
        rig.harness.tap(rig.plaque(pin));
        QCOMPARE(rig.tips(), tip.isEmpty() ? QStringList{} : QStringList{tip});
        QCOMPARE(rig.question(), question);
        // Rows with a tip end here, after showing that no question was asked.
        if (question.isEmpty()) {
            return;
        }
        QCOMPARE(rig.panel->pending_id(), pin);
        QCOMPARE(rig.panel->confirmation()->findChild<QLabel*>("DialogDescription")->textFormat(), Qt::PlainText);
        // The host must not act on input of its own while the question is open.
        QVERIFY(rig.panel->dialog_input_blocked().value());
        rig.harness.step_frames(3);
        rig.harness.tap(rig.panel->confirmation()->findChild<QPushButton*>("ConfirmButton"));
        QCOMPARE(rig.harness.count("activities"), activities);
        // Each confirmation sends exactly one kind of request, so the other count stays 0.
        QCOMPARE(rig.harness.count("transfers"), transfer.isEmpty() ? 0 : 1);
        if (!transfer.isEmpty()) {
            QCOMPARE(rig.harness.spy("transfers")->at(0).at(0).toString(), transfer);
        }
        // Confirming also clears the choice, or a later confirmation could act on an old pin.
        QVERIFY(!rig.panel->dialog_input_blocked().value());
        QVERIFY(rig.panel->pending_id().isEmpty());
    }

    void world_mode_opens_only_the_home_region()
    {
        Rig rig;
        QVERIFY(rig.panel->canvas()->findChild<QLabel*>("AtlasTitle")->isVisible());
        rig.harness.tap(rig.panel->world_toggle());
        QVERIFY(rig.panel->world_mode());
        // The toggle only leads into the world view; the way back is the home region's plaque.
        QVERIFY(rig.panel->world_toggle()->isHidden());
        QVERIFY(rig.panel->canvas()->findChild<QLabel*>("AtlasTitle")->isHidden());
        QCOMPARE(rig.plaque("jizhou")->toolTip(), QString("冀州 · 尚未开放"));
        QCOMPARE(rig.plaque("qingzhou")->toolTip(), QString("青州 · 当前区域"));
        QVERIFY(rig.plaque("qingzhou")->selected());
        QCOMPARE(rig.panel->canvas()->marker_pin(), QString("qingzhou"));
        rig.harness.tap(rig.plaque("jizhou"));
        QCOMPARE(rig.tips(), QStringList{"该区域尚未开放"});
        // Choosing the home region returns to the region view, where the marker stands on the
        // current map again.
        rig.harness.tap(rig.plaque("qingzhou"));
        QVERIFY(!rig.panel->world_mode());
        QVERIFY(rig.panel->world_toggle()->isVisible());
        QCOMPARE(rig.panel->canvas()->marker_pin(), QString("qingyun"));
        QCOMPARE(rig.plaque("bamboo")->toolTip(), QString("幽竹林 · 练气一至三层"));
    }

    void a_touch_drag_does_not_choose_but_a_tap_does()
    {
        Rig rig("qingyun", open_maps({QJsonObject{{"id", "bamboo"}, {"name", "幽竹林"}}}));
        rig.touch(rig.plaque("bamboo"), QPoint(0, 12));
        // 12 pixels are enough to make it a drag, so the release on the plaque chooses nothing.
        QCOMPARE(rig.panel->canvas()->drag_distance(), 12.0);
        QVERIFY(!rig.panel->confirmation());
        // Puts the tap well clear of the earlier touch, so that nothing of it still counts.
        rig.time.advance_ms(1000);
        rig.touch(rig.plaque("bamboo"), QPoint());
        QCOMPARE(rig.question(), QString("是否确认传送至幽竹林？"));
    }

    void mouse_events_just_after_a_touch_are_ignored()
    {
        Rig rig("qingyun", open_maps({QJsonObject{{"id", "bamboo"}, {"name", "幽竹林"}}}));
        rig.touch(rig.plaque("bamboo"), QPoint(0, 12));
        // 400 ms after a touch a mouse event still counts as its echo; another 200 ms later it is
        // taken as a real one.
        rig.time.advance_ms(400);
        rig.harness.tap(rig.plaque("bamboo"));  // as the platform would derive from the touch
        QVERIFY(!rig.panel->confirmation());
        // The ignored press must not reset the drag either.
        QCOMPARE(rig.panel->canvas()->drag_distance(), 12.0);
        rig.time.advance_ms(200);
        rig.harness.tap(rig.plaque("bamboo"));
        QCOMPARE(rig.question(), QString("是否确认传送至幽竹林？"));
    }

    void close_and_toggle_wait_while_the_confirmation_shows()
    {
        Rig rig("qingyun", open_maps({QJsonObject{{"id", "bamboo"}, {"name", "幽竹林"}}}));
        rig.harness.tap(rig.plaque("bamboo"));
        QVERIFY(rig.panel->dialog_input_blocked().value());
        // Both clicks have to be swallowed: closing or changing the view now would leave a
        // question about a pin no longer shown.
        rig.panel->close_button()->click();
        rig.panel->world_toggle()->click();
        QCOMPARE(rig.harness.count("closes"), 0);
        QVERIFY(!rig.panel->world_mode());
        // The confirmation closed by itself forgets the choice.
        rig.panel->confirmation()->close_notice();
        rig.harness.step_frames(1);
        QVERIFY(rig.panel->pending_id().isEmpty());
        // Blocking ends with the dialog however it was closed, or the buttons would stay dead.
        QVERIFY(!rig.panel->dialog_input_blocked().value());
        rig.panel->close_button()->click();
        QCOMPARE(rig.harness.count("closes"), 1);
    }

    void dismissing_the_host_dialog_closes_the_confirmation()
    {
        Rig rig("qingyun", open_maps({QJsonObject{{"id", "bamboo"}, {"name", "幽竹林"}}}));
        rig.harness.tap(rig.plaque("bamboo"));
        // Nobody answers the question here, so the panel has to close the confirmation and drop
        // the choice itself.
        rig.panel->dialog_dismissed();
        QVERIFY(!rig.panel->dialog_input_blocked().value());
        QVERIFY(rig.panel->pending_id().isEmpty());
    }

    void dialog_protocol_sizes_follow_the_viewport()
    {
        Rig rig;
        QVERIFY(rig.panel->dialog_frameless().value());
        QCOMPARE(rig.panel->dialog_preferred_width().value(), 720 - 64);
        // A wide viewport caps the width at 1060, and 16:9 then gives 596.
        QCOMPARE(rig.panel->dialog_preferred_height(QSize(1600, 900)).value(), 1060 * 9 / 16);
        // Here the height limits: 400 - 64 = 336 allows a width of 597, which gives 335. Both
        // integer divisions round down, so the expected value must be worked out in this order.
        QCOMPARE(rig.panel->dialog_preferred_height(QSize(720, 400)).value(), (336 * 16 / 9) * 9 / 16);
        // A negative height is clamped to 0.
        rig.panel->set_dialog_body_height(-5);
        QCOMPARE(rig.panel->minimumHeight(), 0);
    }

    // In the wide band of the portrait battle view the close button takes the corner where the
    // field's title stands, and the world toggle its seal's: both move clear, and of each other.
    void the_title_keeps_clear_of_the_close_button_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("battle view") << QSize(720, 405);
        QTest::newRow("phone") << QSize(720, 1280);
        QTest::newRow("landscape") << QSize(1600, 900);
    }
    void the_title_keeps_clear_of_the_close_button()
    {
        QFETCH(QSize, size);
        Rig rig;
        rig.harness.resize(size);
        rig.harness.step_frames(2);
        const QRect close = rig.panel->close_button()->geometry();
        // Grows with each annotation, so they are checked against the two buttons and also against
        // each other.
        QList<QRect> taken{close, rig.panel->world_toggle()->geometry()};
        for (const char* name : {"AtlasTitle", "AtlasCouplet", "AtlasSeal"}) {
            const QWidget* annotation = rig.panel->findChild<QWidget*>(name);
            QVERIFY2(annotation, name);
            for (const QRect& other : taken) {
                QVERIFY2(!annotation->geometry().intersects(other), name);
            }
            taken << annotation->geometry();
        }
        // Keeps a picture of each size for looking at; the test fails if it cannot be written.
        QVERIFY(rig.harness.host()->grab().save(
            test_paths::picture(QStringLiteral("atlas_title_%1x%2.png").arg(size.width()).arg(size.height()))));
    }

    void buttons_keep_clear_of_the_safe_area()
    {
        Rig rig;
        const QRect close = rig.panel->close_button()->geometry();
        // QRect's right edge is left + width - 1, hence the extra 1. Without insets the gap is 8.
        QCOMPARE(close.topRight(), QPoint(720 - 8 - 1, 8));
        rig.panel->set_safe_insets(QMargins(0, 40, 30, 20));
        // With insets the gap beyond them is 16, so the corner lies at (673, 56).
        QCOMPARE(rig.panel->close_button()->geometry().topRight(), QPoint(720 - 30 - 16 - 1, 40 + 16));
        QCOMPARE(rig.panel->world_toggle()->geometry().bottomRight(), QPoint(720 - 30 - 16 - 1, 1280 - 20 - 16 - 1));
    }
};

// The atlas pictures, from a manifest of the test's own.
class AtlasArtTest : public QObject {
    Q_OBJECT

    static QJsonObject manifest(const QJsonObject& region, const QJsonObject& world)
    {
        // The two modes' entries go under "atlas"; an empty object leaves a mode without art.
        return {{"atlas", QJsonObject{{"region", region}, {"world", world}}}};
    }

private Q_SLOTS:
    // The art is kept statically, so without this a test would see pictures from an earlier
    // manifest.
    void init() { atlas_canvas::forget_art(); }
    void cleanup() { atlas_canvas::forget_art(); }

    void only_the_last_mode_picture_applies()
    {
        MapArtFixture art;
        // The pictures differ in width, so the size alone tells which one was applied.
        QVERIFY(art.write_picture("atlas/world.png", Qt::red, {40, 20}));
        QVERIFY(art.write_picture("atlas/region.png", Qt::blue, {30, 20}));
        QVERIFY(art.write_manifest(manifest({{"image", "atlas/region.png"}, {"canvas", QJsonArray{300, 200}}},
                                            {{"image", "atlas/world.png"}, {"canvas", QJsonArray{400, 200}}})));
        PageHarness harness;
        auto* canvas = harness.set_page(new atlas_canvas);
        harness.show();
        // Asks for the world picture and at once for the region's, so the first load may finish
        // after it is no longer wanted.
        canvas->set_mode(true);
        canvas->set_mode(false);
        // The size comes from the manifest's canvas, before any pixels are loaded. Fitted into 720
        // by 1280, 300 by 200 becomes 720 by 480 with 400 free above and below.
        QCOMPARE(canvas->picture_size(), QSizeF(300, 200));
        QVERIFY(step_frames_until(FrameClock::instance(), [&] { return !canvas->art().picture.isNull(); }));
        QCOMPARE(canvas->art().picture.size(), QSize(30, 20));
        // Gives a late world picture ten frames in which it could wrongly replace the region's.
        harness.step_frames(10);
        QCOMPARE(canvas->art().picture.size(), QSize(30, 20));
        // The map is fitted whole and centred.
        QCOMPARE(canvas->map_rect(), QRectF(0, (1280 - 480) / 2.0, 720, 480));
    }

    void tiles_are_the_used_regions_of_their_chunks()
    {
        MapArtFixture art;
        QVERIFY(art.write_picture("atlas/a.png", Qt::green, {24, 24}));
        QVERIFY(art.write_picture("atlas/b.png", Qt::yellow, {24, 24}));
        // Each file is 24 pixels wide with a gutter of 2 on both sides, which leaves the 20 used
        // pixels that x and w describe.
        const QJsonArray chunks{
            QJsonObject{{"path", "atlas/a.png"}, {"gutter", 2}, {"x", 0}, {"y", 0}, {"w", 20}, {"h", 20}},
            QJsonObject{{"path", "atlas/b.png"}, {"gutter", 2}, {"x", 20}, {"y", 0}, {"w", 20}, {"h", 20}}};
        QVERIFY(art.write_manifest(
            manifest({{"image", "atlas/none.png"}, {"chunks", chunks}, {"canvas", QJsonArray{40, 20}}}, {})));
        PageHarness harness;
        auto* canvas = harness.set_page(new atlas_canvas);
        harness.show();
        // The single image named beside the chunks is never written, so the map has to come from
        // the tiles alone.
        QVERIFY(step_frames_until(FrameClock::instance(), [&] { return canvas->art().tiles.size() == 2; }));
        QVERIFY(canvas->art().picture.isNull());
        QCOMPARE(canvas->art().tiles.at(1).rect, QRectF(20, 0, 20, 20));
        QCOMPARE(canvas->art().tiles.at(1).picture.size(), QSize(20, 20));
    }

    void a_failed_load_is_tried_again_on_the_next_mode_change()
    {
        MapArtFixture art;
        QVERIFY(art.write_manifest(manifest({{"image", "atlas/region.png"}}, {{"image", "atlas/world.png"}})));
        PageHarness harness;
        auto* canvas = harness.set_page(new atlas_canvas);
        harness.show();
        // Leaves time for the load to fail. The plaques do not depend on it and stand there
        // without a picture.
        harness.step_frames(20);
        QVERIFY(canvas->art().picture.isNull());
        QCOMPARE(canvas->plaques().size(), atlas_canvas::FIELDS().size());
        QVERIFY(art.write_picture("atlas/region.png", Qt::blue, {30, 20}));
        // Asks for the same view again; a remembered failure would keep the picture, which exists
        // by now, from loading.
        canvas->set_mode(false);
        QVERIFY(step_frames_until(FrameClock::instance(), [&] { return !canvas->art().picture.isNull(); }));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MapAtlasPanelTest panel;
    AtlasArtTest art;
    // Two test classes need a main of their own. The single | runs both even if the first fails,
    // where || would skip the second, and the result is 0 only if both pass.
    return QTest::qExec(&panel, argc, argv) | QTest::qExec(&art, argc, argv);
}

#include "map_atlas_panel_test.moc"
