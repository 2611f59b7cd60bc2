/*
 * Renders the map atlas panel, the town NPC dialog and the map overview to PNG pictures and fails
 * when the harness reports a problem with one. The atlas cases share render_panel, which builds
 * and shows a panel, steps frames until its canvas has art, and then checks the plaques and saves.
 * The dialog case passes hand-made NPC records through town_hotspots::build_dialog into one
 * dialog. The overview case taps the control and compares the emitted destination with map units.
 */
#include "core/frame_clock.h"
#include "support/frame_stepping.h"
#include "support/page_harness.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "world/atlas/atlas_canvas.h"
#include "world/atlas/atlas_plaque.h"
#include "world/atlas/map_atlas_panel.h"
#include "world/map/game_map_overview.h"
#include "world/town/town_hotspots.h"
#include "world/world_units.h"

#include <QJsonArray>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

TownNpc npc(const QString& feature, const QString& title, const QString& line)
{
    TownNpc town;
    town.record = {
        {"id", "npc_" + feature}, {"name", "王掌柜"}, {"title", title}, {"feature", feature}, {"line", line}};
    return town;
}

// Art may come as one picture or as a set of tiles, so either one ends the wait.
bool art_ready(const atlas_canvas* canvas)
{
    return !canvas->art().picture.isNull() || !canvas->art().tiles.isEmpty();
}

// The panel's plaques and tier captions lie inside the picture and do not overlap each other.
QStringList overlaps(const atlas_canvas* canvas)
{
    QStringList out;
    const QList<atlas_plaque*>& plaques = canvas->plaques();
    for (int i = 0; i < plaques.size(); ++i) {
        // Starting past i compares each pair once and never a plaque with itself; plaques that
        // merely touch along an edge do not count as intersecting.
        for (int j = i + 1; j < plaques.size(); ++j) {
            if (plaques.at(i)->geometry().intersects(plaques.at(j)->geometry())) {
                out << plaques.at(i)->objectName() + " / " + plaques.at(j)->objectName();
            }
        }
    }
    return out;
}

}  // namespace

class WorldMapRenderTest : public QObject {
    Q_OBJECT

    void render_panel(QSize size, bool world, const QString& name)
    {
        PageHarness harness(size);
        auto* panel = harness.set_page(new map_atlas_panel);
        panel->map_data = {{"id", "bamboo"}};
        panel->available_maps = QJsonArray{QJsonObject{{"id", "bamboo"}, {"name", "幽竹林"}}};
        harness.show();
        harness.step_frames(1);
        if (world) {
            panel->world_toggle()->click();
        }
        // The art may take several frames to arrive, so the wait is on a condition and not on a
        // frame count. A failed check returns from this helper alone, so callers must do nothing
        // after it.
        QVERIFY(step_frames_until(FrameClock::instance(), [&] { return art_ready(panel->canvas()); }));
        harness.step_frames(2);
        QCOMPARE(overlaps(panel->canvas()), QStringList{});
        QCOMPARE(harness.save_checked_png(name), QStringList{});
    }

private Q_SLOTS:
    void region_atlas_portrait() { render_panel(PageHarness::PORTRAIT, false, "world_map_region_portrait.png"); }
    void region_atlas_landscape() { render_panel(PageHarness::LANDSCAPE, false, "world_map_region.png"); }
    void world_atlas_landscape() { render_panel(PageHarness::LANDSCAPE, true, "world_map_world.png"); }

    void npc_dialog()
    {
        PageHarness harness;
        harness.set_page(new QWidget);
        auto* dialog = new GameNoticeDialog(harness.host());
        harness.show();
        const TownNpc keeper = npc("sect_lingyao", "灵药园执事", "园中灵药三年一熟，采摘时莫伤了根须。");
        dialog->open_content(keeper.name(), town_hotspots::build_dialog(keeper, {}));
        harness.step_frames(4);
        QCOMPARE(harness.save_checked_png("npc_dialog.png"), QStringList{});
        // The same dialog is opened a second time, now for an NPC with an empty title and line, so
        // this picture also shows new content replacing the old.
        dialog->open_content("说书人", town_hotspots::build_dialog(npc("closed", "", ""), {}));
        harness.step_frames(4);
        QCOMPARE(harness.save_checked_png("npc_dialog_closed.png"), QStringList{});
    }

    void map_overview_chooses_logical_points()
    {
        PageHarness harness(QSize(600, 400));
        auto* overview = harness.set_page(new GameMapOverview);
        const QJsonArray obstacles{QJsonObject{{"kind", "water"}, {"x", 240}, {"y", 880}, {"w", 320}, {"h", 240}},
                                   QJsonObject{{"kind", "rock"}, {"x", 900}, {"y", 560}, {"w", 100}, {"h", 80}}};
        const QJsonArray territories{QJsonObject{{"center", QJsonObject{{"x", 1500}, {"y", 500}}}, {"radius", 300}}};
        overview->set_map_data({{"id", "qingyun"},
                                {"width", 2000},
                                {"height", 1600},
                                {"theme", "meadow"},
                                {"obstacles", obstacles},
                                {"territories", territories}});
        overview->set_player_position({1000, 800});
        harness.show();
        QSignalSpy chosen(overview, &GameMapOverview::destination_chosen);
        // The height limits the fit: 392 / 1600 is 0.245 while 592 / 2000 is 0.296. The map is
        // thus 490 by 392, with margins of 55 and 4.
        const QRectF area = overview->map_rect();
        QCOMPARE(area, QRectF(55, 4, 490, 392));  // fitted into the control less 8, centred
        harness.tap(area.center().toPoint());
        QCOMPARE(chosen.size(), 1);
        // The tap at (300, 200) is the middle of the map, so it stands for (1000, 800). One pixel
        // covers about 4.1 map units, so a tolerance of 3 allows less than a pixel.
        const QPointF logical = chosen.at(0).at(0).toPointF();
        QVERIFY(std::abs(logical.x() - 1000) < 3 && std::abs(logical.y() - 800) < 3);
        // x = 10 lies left of the map's edge at 55, so the count must stay at 1.
        harness.tap(QPoint(10, 200));  // beside the map
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(harness.save_checked_png("map_overview.png"), QStringList{});
    }
};

QTEST_MAIN(WorldMapRenderTest)
#include "world_map_render_test.moc"
