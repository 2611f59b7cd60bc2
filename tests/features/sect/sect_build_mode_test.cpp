/*
 * Checks the sect build editor in two ways: its static helpers are called directly on JSON bases,
 * and a live editor in a page harness is driven by presses, drags, clicks and keys. Bases come
 * from small JSON builders, and the tests that change one alter a copy. Placement requests from
 * the live editor go to a scripted replier, so a test decides when a request finishes and with
 * what result. Positions are given in grid cells and turned into editor pixels from the map
 * rectangle, which keeps the tests independent of the window size.
 */
#include "features/sect/sect_build_mode.h"
#include "support/page_harness.h"
#include "support/scripted_replies.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using Editor = sect_build_mode;

// By default a kind is unlocked and movable. The unlock number is the hall level quoted in the
// locked messages: 3 gives "宗门大殿 3 级后解锁…" on selection and "需大殿3级" on the button.
QJsonObject entry(const QString& id, const QString& name, int w, int h, bool unlocked = true, bool fixed = false,
                  int unlock = 0)
{
    return {{"id", id},       {"name", name},    {"w", w}, {"h", h}, {"unlocked", unlocked},
            {"fixed", fixed}, {"unlock", unlock}};
}

// The level is fixed at 2, which is where "Lv.2" in the expected button texts comes from.
QJsonObject building(const QString& kind, const QString& name, int x, int y, int w, int h, bool fixed = false)
{
    return {{"kind", kind}, {"name", name}, {"x", x}, {"y", y}, {"w", w}, {"h", h}, {"level", 2}, {"fixed", fixed}};
}

// A default-sized grid with a spring and an unnamed reserved corner; the hall stands fixed, the
// array stands at (20, 4) with its door row on row 6.
QJsonObject sample_base()
{
    // Order matters here. Tests replace buildings[1] and catalog[1] expecting the array there, and
    // the button strip is compared in catalog order. The plain string among the reserved areas
    // must be skipped without ending the read: the unnamed area comes after it, and the "footprint
    // on an unnamed area" row needs that area to be seen.
    return {{"template", "forest"},
            {"template_name", "青木林"},
            {"grid", QJsonObject{{"cols", 40},
                                 {"rows", 30},
                                 {"zone", QJsonObject{{"x", 4}, {"y", 4}, {"w", 32}, {"h", 22}}},
                                 {"reserved",
                                  QJsonArray{QJsonObject{{"x", 10}, {"y", 10}, {"w", 4}, {"h", 2}, {"name", "灵泉"}},
                                             "not a record", QJsonObject{{"x", 30}, {"y", 20}, {"w", 2}, {"h", 2}}}}}},
            {"catalog", QJsonArray{entry("hall", "大殿", 4, 3, true, true), entry("juling", "聚灵阵", 3, 2),
                                   entry("renwu", "任务堂", 3, 2), entry("lingyao", "灵药圃", 2, 2, false, false, 3),
                                   entry("cangjing", "藏经阁", 3, 3)}},
            {"buildings",
             QJsonArray{building("hall", "大殿", 4, 4, 4, 3, true), building("juling", "聚灵阵", 20, 4, 3, 2)}}};
}

// With no grid given, the default one applies, 40 x 30 with a zone of 32 x 22 at (4, 4). With no
// buildings or reserved areas, only the zone limits where the kind can go.
QJsonObject new_kind_base(int w, int h)
{
    return {{"catalog", QJsonArray{entry("renwu", "任务堂", w, h)}}};
}

// One recorded request. It is built from name and payload in that order, so answered starts out
// false.
struct Placement {
    QString name;
    QJsonObject payload;
    bool answered = false;
};

// Stands in for the page's place action. It records the request, then stays suspended until the
// test answers it, which lets a test look at the editor in the middle of a placement. An answer
// whose "ok" is missing or not a boolean counts as a failure. The script is held by bare pointer
// and must outlive the suspended call.
QCoro::Task<bool> scripted_place(ScriptedReplies<Placement>* script, QString kind, int x, int y)
{
    QJsonObject payload;
    payload.insert(QStringLiteral("kind"), kind);
    payload.insert(QStringLiteral("x"), x);
    payload.insert(QStringLiteral("y"), y);
    const QJsonObject result = co_await script->wait({QStringLiteral("place"), payload});
    co_return result.value(QStringLiteral("ok")).toBool();
}

// Members are destroyed in reverse order, so the script declared first outlives the window. Keep
// that order, because pending placements point into the script.
struct Bench {
    ScriptedReplies<Placement> script;
    PageHarness window;
    Editor* editor = nullptr;

    explicit Bench(const QJsonObject& base = sample_base(), QSize size = PageHarness::PORTRAIT) : window(size)
    {
        editor = new Editor;
        editor->base = base;
        // The lambda holds this, so a Bench has to stay where it was built and must not be copied
        // or moved.
        editor->place_action = [this](QString kind, int x, int y) { return scripted_place(&script, kind, x, y); };
        window.set_page(editor);
        // Recording starts before the window is shown, so the count covers every closed signal
        // from then on.
        window.record("closed", editor, &Editor::closed);
        window.show();
        // Tests read map_rect() right after construction and turn cells into pixels with it, so
        // the page is shown and stepped first.
        window.step_frames(2);
    }
    // The middle of a cell in editor coordinates.
    QPointF at(double x, double y) const
    {
        const QRect map = editor->map_rect();
        // One side length serves both axes because the cells are square. It comes from the width
        // alone, and grid_of() raises a column count of 0 to 1, so the division is defined for
        // that case too.
        const double side = double(map.width()) / Editor::grid_of(editor->base).cols;
        return QPointF(map.x() + x * side, map.y() + y * side);
    }
    QPointF centre(int x, int y) const { return at(x + 0.5, y + 0.5); }
    QString hint() const { return editor->hint_label()->text(); }
    // Buttons are found by object name, "Kind_" plus the kind id. The result is null for a kind
    // that has no button, so callers pass ids from the catalog.
    QToolButton* kind_button(const QString& kind) const { return editor->findChild<QToolButton*>("Kind_" + kind); }
};

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The names and types in QFETCH must match the
// columns added there.
class SectBuildModeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void the_placement_rule_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("error");
        // The kind used for most rows is 3 x 2, so it takes three columns, two rows and one more
        // row below for its door.
        QTest::newRow("free ground") << "renwu" << 12 << 14 << "";
        // The zone covers columns 4 to 35. At x = 34 the kind needs columns 34 to 36, one too
        // many.
        QTest::newRow("past the zone's right edge") << "renwu" << 34 << 14 << "超出可建造区域";
        // The zone's last row is 25. The footprint fits on rows 24 and 25, but the door row falls
        // on 26.
        QTest::newRow("door row below the zone") << "renwu" << 12 << 24 << "超出可建造区域";
        // The footprint is on rows 8 and 9, clear of the spring. Only the door row, row 10,
        // touches it.
        QTest::newRow("door row on the spring") << "renwu" << 10 << 8 << "不能建在灵泉上";
        // Columns 29 to 31 and rows 19 to 20 meet the area at (30, 20). With no name to quote, the
        // message falls back to a general wording.
        QTest::newRow("footprint on an unnamed area") << "renwu" << 29 << 19 << "不能建在保留区域上";
        QTest::newRow("footprint on a neighbour's door row") << "renwu" << 21 << 6 << "与聚灵阵（含门前通道）重叠";
        // The array ends at column 22, so column 23 is free. Neighbours may touch without a gap.
        QTest::newRow("side by side") << "renwu" << 23 << 4 << "";
        // The array's door row is row 6, so row 7 is the first free one below it.
        QTest::newRow("directly below a door row") << "renwu" << 20 << 7 << "";
        // A building being moved must not collide with itself. These cells overlap the array's
        // present ones and are still accepted.
        QTest::newRow("over its own old cells") << "juling" << 21 << 5 << "";
        QTest::newRow("fixed") << "hall" << 12 << 14 << "大殿位置固定，不能移动";
        QTest::newRow("locked") << "lingyao" << 12 << 14 << "宗门大殿 3 级后解锁灵药圃";
        QTest::newRow("unknown") << "tower" << 12 << 14 << "未知建筑";
    }
    void the_placement_rule()
    {
        QFETCH(QString, kind);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, error);
        QCOMPARE(Editor::placement_error(sample_base(), kind, x, y), error);
    }

    void a_door_row_on_another_footprint_overlaps()
    {
        // The array's footprint is rows 18-19: a kind right above it puts its door row on row 18.
        QJsonObject base = sample_base();
        QJsonArray buildings = base.value("buildings").toArray();
        buildings[1] = building("juling", "聚灵阵", 20, 18, 3, 2);
        base.insert("buildings", buildings);
        // The kind covers rows 16 and 17 and its door row is 18, the array's first row. One row
        // higher the door row is 17 and the spot is free.
        QCOMPARE(Editor::placement_error(base, "renwu", 21, 16), QStringLiteral("与聚灵阵（含门前通道）重叠"));
        QCOMPARE(Editor::placement_error(base, "renwu", 21, 15), QString());
    }

    void the_first_free_spot()
    {
        const QJsonObject base = new_kind_base(3, 2);
        QCOMPARE(Editor::_initial_spot(base, "renwu"), QPoint(4, 4));
        // At y = 23 the door row is 25, the last row of the zone, and at y = 24 it is 26. Across,
        // x = 33 ends on column 35 and x = 34 on column 36. These pairs pin both edges to the
        // exact cell.
        QCOMPARE(Editor::placement_error(base, "renwu", 4, 23), QString());
        QVERIFY(!Editor::placement_error(base, "renwu", 4, 24).isEmpty());
        QCOMPARE(Editor::placement_error(base, "renwu", 33, 4), QString());
        QVERIFY(!Editor::placement_error(base, "renwu", 34, 4).isEmpty());
        // Taken ground pushes the spot along the row; a zone too small gives its corner.
        QCOMPARE(Editor::_initial_spot(sample_base(), "renwu"), QPoint(8, 4));
        QJsonObject tiny = base;
        // A 2 x 2 zone cannot hold three columns or the door row. The spot returned is then only a
        // starting position, not a valid placement.
        tiny.insert("grid", QJsonObject{{"zone", QJsonObject{{"x", 6}, {"y", 7}, {"w", 2}, {"h", 2}}}});
        QCOMPARE(Editor::_initial_spot(tiny, "renwu"), QPoint(6, 7));
    }

    // A grid and zone at the cell limit are drawn and searched in what a real grid costs: the
    // zone's lines and the first spot keep to the grid, and the search gives up in time.
    void a_grid_at_the_cell_limit_opens_at_once()
    {
        const auto limit = int(Editor::CELL_LIMIT);
        QJsonObject base = new_kind_base(3, 2);
        // The zone runs from -limit to -1 on both axes and shares no cell with the grid. The
        // expected spot is therefore the zone's own corner, and finding it must not take a walk
        // over all of the zone's cells.
        base.insert("grid", QJsonObject{{"cols", limit},
                                        {"rows", limit},
                                        {"zone", QJsonObject{{"x", -limit}, {"y", -limit}, {"w", limit}, {"h", limit}}}});
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(Editor::_initial_spot(base, "renwu"), QPoint(-limit, -limit));
        // The same clock goes on through building the window, selecting and drawing, so the ten
        // seconds cover all of it and not just the search.
        Bench bench(base);
        QVERIFY(bench.editor->select("renwu"));
        bench.window.step_frames(2);
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        // Reserved ground everywhere: no spot fits, and the search stops at the zone's corner.
        const QJsonObject everywhere{{"x", 0}, {"y", 0}, {"w", limit}, {"h", limit}};
        // Here the zone starts on the grid and runs past its far edge, while the reserved area
        // covers every grid cell. A cell-by-cell search would find nothing to stop at, so this
        // case checks that the work is bounded.
        QJsonObject crowded = base;
        crowded.insert("grid", QJsonObject{{"cols", limit},
                                           {"rows", limit},
                                           {"zone", QJsonObject{{"x", 2}, {"y", 3}, {"w", limit}, {"h", limit}}},
                                           {"reserved", QJsonArray{everywhere}}});
        clock.restart();
        QCOMPARE(Editor::_initial_spot(crowded, "renwu"), QPoint(2, 3));
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    }

    void a_base_without_a_grid_uses_the_default()
    {
        // A null, an empty object and a number must all read as the default grid, so bad data
        // still gives a usable map.
        for (const QJsonValue& grid : {QJsonValue(), QJsonValue(QJsonObject()), QJsonValue(7)}) {
            QJsonObject base;
            if (!grid.isUndefined()) {
                base.insert("grid", grid);
            }
            const Editor::Grid read = Editor::grid_of(base);
            QCOMPARE(read.cols, 40);
            QCOMPARE(read.rows, 30);
            QCOMPARE(read.zone, QRect(4, 4, 32, 22));
            QVERIFY(read.reserved.isEmpty());
        }
        // Each field falls back by itself. Zero columns become 1, the 12 rows are kept, and the
        // missing zone takes its default even though that reaches below row 12.
        const Editor::Grid partial = Editor::grid_of({{"grid", QJsonObject{{"cols", 0}, {"rows", 12}}}});
        QCOMPARE(partial.cols, 1);
        QCOMPARE(partial.rows, 12);
        QCOMPARE(partial.zone, QRect(4, 4, 32, 22));
    }

    void cell_mapping_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QPoint>("cell");
        // 400 / 40 and 300 / 30 both give cells of 10 pixels, so the expected cells can be worked
        // out by hand: (155, 79) is 55 and 29 pixels in, or 5.5 and 2.9 cells, which is cell (5,
        // 2).
        const QRectF map(100, 50, 400, 300);
        QTest::newRow("origin") << QPointF(100, 50) << map << 40 << 30 << QPoint(0, 0);
        QTest::newRow("inside") << QPointF(155, 79) << map << 40 << 30 << QPoint(5, 2);
        // One pixel outside is -0.1 cells. Rounding toward zero would give cell 0 and take the
        // press as a hit, so the mapping has to round down.
        QTest::newRow("left of the grid rounds down") << QPointF(99, 49) << map << 40 << 30 << QPoint(-1, -1);
        // Cells past the far edge are reported as they are and not clamped. Callers have to check
        // the range themselves.
        QTest::newRow("past the grid") << QPointF(500, 350) << map << 40 << 30 << QPoint(40, 30);
        // A map without width or a grid without rows has no cell size. The answer is (-1, -1),
        // which is off the grid, and not a division by zero.
        QTest::newRow("no width") << QPointF(100, 50) << QRectF(100, 50, 0, 300) << 40 << 30 << QPoint(-1, -1);
        QTest::newRow("no rows") << QPointF(150, 60) << map << 40 << 0 << QPoint(-1, -1);
    }
    void cell_mapping()
    {
        QFETCH(QPointF, point);
        QFETCH(QRectF, rect);
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(QPoint, cell);
        QCOMPARE(Editor::cell_at(point, rect, cols, rows), cell);
    }

    void ghost_rounding_data()
    {
        QTest::addColumn<QPointF>("grid_point");
        QTest::addColumn<QPointF>("anchor");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("cell");
        // The ghost's corner is the grid point minus the anchor, rounded to the nearest cell. Here
        // 10.5 - 1.5 is exactly 9.
        QTest::newRow("3x3 centres on the pressed cell")
            << QPointF(10.5, 10.5) << QPointF(1.5, 1.5) << QSize(3, 3) << QPoint(9, 9);
        // 10.5 - 1 is 9.5, which goes up to 10. Even sizes have no middle cell, so this fixes
        // which side they lean to.
        QTest::newRow("2x2 halves go up") << QPointF(10.5, 10.5) << QPointF(1, 1) << QSize(2, 2) << QPoint(10, 10);
        QTest::newRow("just below half stays") << QPointF(10.49, 10.2) << QPointF(1, 1) << QSize(2, 2) << QPoint(9, 9);
        // The last column that holds three cells is 40 - 3 = 37.
        QTest::newRow("kept on the grid right") << QPointF(45, 5) << QPointF(0, 0) << QSize(3, 2) << QPoint(37, 5);
        // The door row counts too, so the last row is 30 - 2 - 1 = 27 and not 28.
        QTest::newRow("door row kept on the grid") << QPointF(5, 40) << QPointF(0, 0) << QSize(3, 2) << QPoint(5, 27);
        QTest::newRow("kept on the grid left") << QPointF(-3, -2) << QPointF(0, 0) << QSize(3, 2) << QPoint(0, 0);
    }
    void ghost_rounding()
    {
        QFETCH(QPointF, grid_point);
        QFETCH(QPointF, anchor);
        QFETCH(QSize, size);
        QFETCH(QPoint, cell);
        QCOMPARE(Editor::ghost_cell(grid_point, anchor, size, 40, 30), cell);
    }

    void a_press_outside_the_ghost_centres_it()
    {
        Bench bench;
        QVERIFY(bench.editor->select("cangjing"));
        QCOMPARE(bench.editor->ghost(), QPoint(8, 4));
        // The ghost starts at (8, 4), so this press misses it and the 3 x 3 kind is centred on the
        // press: 15.5 - 1.5 = 14.
        bench.editor->press_at(bench.centre(15, 15));
        QCOMPARE(bench.editor->ghost(), QPoint(14, 14));
        QVERIFY(bench.editor->dragging());
        bench.editor->release();

        Bench square(new_kind_base(2, 2));
        QVERIFY(square.editor->select("renwu"));
        square.editor->press_at(square.centre(15, 15));
        // For a 2 x 2 kind, 15.5 - 1 = 14.5 goes up to 15, so the pressed cell becomes the ghost's
        // top left one.
        QCOMPARE(square.editor->ghost(), QPoint(15, 15));
    }

    void a_press_inside_the_ghost_drags_it_from_where_it_was_grabbed()
    {
        Bench bench;
        QVERIFY(bench.editor->select("renwu"));
        const QPoint start = bench.editor->ghost();
        // The door row counts as part of the ghost.
        bench.editor->press_at(bench.at(start.x() + 2.9, start.y() + 2.5));
        QCOMPARE(bench.editor->ghost(), start);
        bench.editor->drag_to(bench.at(start.x() + 5.9, start.y() + 4.5));
        QCOMPARE(bench.editor->ghost(), start + QPoint(3, 2));
        bench.editor->release();
        // After release() the anchor no longer applies, so a further move must leave the ghost
        // alone.
        bench.editor->drag_to(bench.at(30, 20));
        QCOMPARE(bench.editor->ghost(), start + QPoint(3, 2));
    }

    void a_ghost_dragged_past_the_zone_stops_at_the_grid_edge()
    {
        Bench bench;
        QVERIFY(bench.editor->select("renwu"));
        bench.editor->press_at(bench.centre(12, 14));
        bench.editor->drag_to(bench.at(60, 60));
        // The ghost is held to the grid, not to the zone. It may stand on columns 37 to 39,
        // outside the zone, where the error explains why it cannot be confirmed.
        QCOMPARE(bench.editor->ghost(), QPoint(37, 27));
        QCOMPARE(bench.editor->current_error(), QStringLiteral("超出可建造区域"));
        QCOMPARE(bench.hint(), QStringLiteral("任务堂：超出可建造区域"));
        QVERIFY(!bench.editor->confirm_button()->isEnabled());
    }

    void presses_with_nothing_selected()
    {
        Bench bench;
        bench.editor->press_at(bench.centre(15, 15));
        QCOMPARE(bench.hint(), QStringLiteral("先在下方选择要摆放或移动的建筑"));
        // The array's door row is not its footprint.
        bench.editor->press_at(bench.centre(21, 6));
        QVERIFY(bench.editor->selected().isEmpty());
        bench.editor->press_at(bench.centre(5, 5));
        QCOMPARE(bench.hint(), QStringLiteral("大殿位置固定，不能移动"));
        QVERIFY(!bench.editor->dragging());
        // A press on a movable building selects it and starts the drag at once, with the anchor at
        // (1.25, 0.5) inside it. The later drag to (25.25, 8.5) therefore puts its corner at (24,
        // 8).
        bench.editor->press_at(bench.at(21.25, 4.5));
        QCOMPARE(bench.editor->selected(), QStringLiteral("juling"));
        QCOMPARE(bench.hint(), QStringLiteral("聚灵阵：拖动到新位置后点“确认摆放”"));
        // The ghost still lies on the building's present spot. That spot has no placement error,
        // but there is nothing to confirm until the ghost moves.
        QVERIFY(!bench.editor->confirm_button()->isEnabled());
        bench.editor->drag_to(bench.at(25.25, 8.5));
        QCOMPARE(bench.editor->ghost(), QPoint(24, 8));
        QCOMPARE(bench.hint(), QStringLiteral("聚灵阵：可以摆放在这里，点“确认摆放”生效"));
        QVERIFY(bench.editor->confirm_button()->isEnabled());
    }

    void the_kind_strip()
    {
        Bench bench;
        const QList<QToolButton*> buttons = bench.editor->kind_buttons();
        QCOMPARE(buttons.size(), 5);
        const QStringList texts = {"大殿\n固定 Lv.2", "聚灵阵\n已建造 Lv.2", "任务堂\n可建造", "灵药圃\n需大殿3级",
                                   "藏经阁\n可建造"};
        // A built kind stays enabled because it can still be moved. Only the fixed and the locked
        // kind are disabled.
        const QList<bool> enabled = {false, true, true, false, true};
        for (int index = 0; index < buttons.size(); ++index) {
            QCOMPARE(buttons[index]->text(), texts[index]);
            QCOMPARE(buttons[index]->isEnabled(), enabled[index]);
        }
        bench.kind_button("renwu")->click();
        QCOMPARE(bench.editor->selected(), QStringLiteral("renwu"));
        QVERIFY(bench.kind_button("renwu")->isChecked());
        bench.kind_button("cangjing")->click();
        QVERIFY(!bench.kind_button("renwu")->isChecked());
        // A click on the selected kind's button clears the selection, so the button works as a
        // toggle.
        bench.kind_button("cangjing")->click();
        QVERIFY(bench.editor->selected().isEmpty());
        QVERIFY(!bench.kind_button("cangjing")->isChecked());
        QCOMPARE(bench.editor->title_label()->text(), QStringLiteral("建筑模式 · 青木林"));
    }

    void locked_and_fixed_kinds_cannot_be_selected()
    {
        Bench bench;
        QVERIFY(!bench.editor->select("lingyao"));
        QCOMPARE(bench.hint(), QStringLiteral("宗门大殿 3 级后解锁灵药圃"));
        QVERIFY(!bench.editor->select("hall"));
        QCOMPARE(bench.hint(), QStringLiteral("大殿位置固定，不能移动"));
        QVERIFY(bench.editor->selected().isEmpty());
        // A kind that is not in the catalog is refused as well.
        QVERIFY(!bench.editor->select("tower"));
    }

    void the_confirm_flow_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("handed");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("kept");
        QTest::newRow("success") << true << ""
                                 << "任务堂已摆放" << false;
        // The second column is a message the page shows before the answer arrives. The editor must
        // keep that text and not replace it with its own.
        QTest::newRow("success with the page's toast") << true << "建筑已摆放"
                                                       << "建筑已摆放" << false;
        QTest::newRow("failure") << false << ""
                                 << "摆放失败，请调整位置后重试" << true;
        QTest::newRow("refused while busy") << false << "操作正在处理，请稍候"
                                            << "操作正在处理，请稍候" << true;
    }
    void the_confirm_flow()
    {
        QFETCH(bool, ok);
        QFETCH(QString, handed);
        QFETCH(QString, hint);
        QFETCH(bool, kept);
        Bench bench;
        QVERIFY(bench.editor->select("renwu"));
        bench.editor->press_at(bench.centre(13, 15));
        const QPoint spot = bench.editor->ghost();
        bench.editor->confirm_button()->click();
        // The request is now waiting in the script, so the checks from here to the answer see the
        // editor in its busy state.
        QVERIFY(bench.editor->placing());
        QCOMPARE(bench.hint(), QStringLiteral("正在摆放…"));
        QVERIFY(!bench.editor->confirm_button()->isEnabled());
        QVERIFY(!bench.editor->clear_button()->isEnabled());
        // Nothing else is taken while the placement runs.
        bench.editor->confirm_placement();
        bench.editor->clear_selection();
        bench.editor->press_at(bench.centre(25, 20));
        QCOMPARE(bench.script.calls().size(), 1);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(bench.script.calls()[0].payload, (QJsonObject{{"kind", "renwu"}, {"x", spot.x()}, {"y", spot.y()}}));
        if (!handed.isEmpty()) {
            bench.editor->show_message(handed, ok);
        }
        bench.script.answer(0, {{"ok", ok}});
        // No frame is stepped after the answer, so the editor has to finish the placement within
        // that call.
        QVERIFY(!bench.editor->placing());
        // Success ends the selection. Failure keeps it so that the player can adjust the spot and
        // try again. The ghost's position stays the same either way.
        QCOMPARE(bench.editor->selected().isEmpty(), !kept);
        QCOMPARE(bench.editor->ghost(), spot);
        QCOMPARE(bench.editor->message_ok(), ok);
        QCOMPARE(bench.hint(), hint);
    }

    void an_unmoved_building_or_a_missing_action_is_not_confirmed()
    {
        Bench bench;
        QVERIFY(bench.editor->select("juling"));
        // The ghost is still on the array's own spot, so no request may go out even when the
        // method is called directly.
        bench.editor->confirm_placement();
        // With no action set, a spot that is otherwise valid must be left unconfirmed without
        // entering the busy state.
        bench.editor->place_action = nullptr;
        QVERIFY(bench.editor->select("renwu"));
        bench.editor->confirm_placement();
        QVERIFY(bench.script.calls().isEmpty());
        QVERIFY(!bench.editor->placing());
    }

    void a_refresh_follows_the_base()
    {
        Bench bench;
        QVERIFY(bench.editor->select("juling"));
        QJsonObject moved = sample_base();
        QJsonArray buildings = moved.value("buildings").toArray();
        buildings[1] = building("juling", "聚灵阵", 24, 12, 3, 2);
        moved.insert("buildings", buildings);
        bench.editor->refresh(moved);
        QCOMPARE(bench.editor->selected(), QStringLiteral("juling"));
        // Moved by another officer: the own ghost stays, and the old spot is not the building's any more.
        QCOMPARE(bench.editor->ghost(), QPoint(20, 4));
        // The building now stands at (24, 12), so the ghost at (20, 4) has become a real move. The
        // comparison has to use the refreshed base, not the spot remembered from selection.
        QVERIFY(bench.editor->confirm_button()->isEnabled());
        QJsonObject fixed = moved;
        QJsonArray catalog = fixed.value("catalog").toArray();
        catalog[1] = entry("juling", "聚灵阵", 3, 2, true, true);
        fixed.insert("catalog", catalog);
        bench.editor->refresh(fixed);
        // A kind that becomes fixed can no longer be moved, so the refresh has to drop its
        // selection.
        QVERIFY(bench.editor->selected().isEmpty());
        QCOMPARE(bench.kind_button("juling")->text(), QStringLiteral("聚灵阵\n固定 Lv.2"));
    }

    void a_refresh_while_placing_keeps_the_selection()
    {
        Bench bench;
        QVERIFY(bench.editor->select("renwu"));
        bench.editor->confirm_placement();
        QVERIFY(bench.editor->placing());
        // Dropping the selection here would pull it away from under the pending request, even
        // though the new base has no such kind.
        bench.editor->refresh(QJsonObject{});
        QCOMPARE(bench.editor->selected(), QStringLiteral("renwu"));
        bench.script.answer(0, {{"ok", false}});
        // The emptied base no longer names the kind.
        QCOMPARE(bench.hint(), QStringLiteral("renwu：未知建筑"));
    }

    // All three ways go to the same editor, and only the first may raise the signal. The page is
    // told once however many inputs arrive.
    void closing_raises_closed_once()
    {
        Bench bench;
        bench.window.key(Qt::Key_Escape);
        bench.window.key(Qt::Key_Back);
        bench.editor->exit_button()->click();
        QCOMPARE(bench.window.count("closed"), 1);
    }

    // The test above would pass if just one of the ways worked, so each is tried here on a fresh
    // editor.
    void each_way_of_closing_raises_closed_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("escape") << 0;
        QTest::newRow("back") << 1;
        QTest::newRow("button") << 2;
    }
    void each_way_of_closing_raises_closed()
    {
        QFETCH(int, way);
        Bench bench;
        if (way == 2) {
            bench.editor->exit_button()->click();
        } else {
            bench.window.key(way == 0 ? Qt::Key_Escape : Qt::Key_Back);
        }
        QCOMPARE(bench.window.count("closed"), 1);
    }

    void the_map_fits_between_title_and_bar()
    {
        for (const QSize size : {PageHarness::PORTRAIT, PageHarness::LANDSCAPE}) {
            Bench bench(sample_base(), size);
            const QRect map = bench.editor->map_rect();
            QVERIFY(map.top() >= 52);
            // The bar is looked up by its object name, which the editor therefore has to keep.
            QVERIFY(map.bottom() < bench.editor->findChild<QWidget*>("BuildBar")->geometry().top());
            QVERIFY(map.left() >= 12 && map.right() <= size.width() - 12);
            // The map must keep the 40 to 30 shape of the grid. One pixel too much or too little
            // in height changes the difference by 40, so the check allows for rounding: 400 x 301
            // passes and 400 x 302 does not.
            QVERIFY(qAbs(map.width() * 30 - map.height() * 40) <= 40);
        }
    }

    // A standing building is drawn at its kind's size from the catalog, whatever size its own
    // record gives: the array's record says 1 x 1, its kind 3 x 2.
    void standing_buildings_take_their_kind_size()
    {
        QJsonObject base = sample_base();
        base.insert("buildings", QJsonArray{building("juling", "聚灵阵", 20, 4, 1, 1)});
        Bench bench(base);
        const QImage picture = bench.window.host()->grab().toImage();
        // Pixels of the grabbed host are read at editor coordinates, so the editor has to start at
        // the host's top left corner and the grab has to be at a scale of 1.
        const auto seen = [&](double x, double y) { return picture.pixelColor(bench.at(x, y).toPoint()); };
        // The catalog size covers columns 20 to 22 and rows 4 to 5. This sample is on the second
        // row and the one at 22.5 in the last column, both outside the record's single cell, while
        // 23.5 is the first column past the building.
        const QColor block = seen(20.5, 5.5);
        const QColor ground = seen(30.5, 15.5);
        // The sum of the three channel differences, from 0 for equal colours to 765 for black
        // against white.
        const auto distance = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        QVERIFY2(distance(block, ground) > 60, qPrintable(block.name() + " " + ground.name()));
        QVERIFY2(distance(seen(22.5, 5.5), block) < 12, qPrintable(seen(22.5, 5.5).name()));
        QVERIFY2(distance(seen(23.5, 5.5), ground) < 30, qPrintable(seen(23.5, 5.5).name()));
        const QStringList problems = bench.window.save_checked_png("sect_build_mode_kind_size.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }

    void the_editor_renders_with_a_ghost()
    {
        Bench bench;
        QVERIFY(bench.editor->select("cangjing"));
        // The 3 x 3 ghost lands on (11, 10) and covers part of the spring, which gives the picture
        // of an invalid ghost.
        bench.editor->press_at(bench.centre(12, 11));
        bench.window.step_frames(2);
        QStringList problems = bench.window.save_checked_png("sect_build_mode_invalid_ghost.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        // The press centred the ghost, so the anchor is 1.5 cells each way and the ghost moves to
        // (25, 15), on free ground.
        bench.editor->drag_to(bench.centre(26, 16));
        bench.window.step_frames(2);
        QVERIFY(bench.editor->current_error().isEmpty());
        problems = bench.window.save_checked_png("sect_build_mode_ghost.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        const QImage picture = bench.window.host()->grab().toImage();
        // The valid ghost tints its cells green.
        const QPoint inside = bench.centre(25, 17).toPoint();
        const QColor seen = picture.pixelColor(inside);
        QVERIFY2(seen.green() > seen.red(), qPrintable(seen.name()));

        Bench landscape(sample_base(), PageHarness::LANDSCAPE);
        QVERIFY(landscape.editor->select("renwu"));
        problems = landscape.window.save_checked_png("sect_build_mode_landscape.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included at the end, after the class is complete.
QTEST_MAIN(SectBuildModeTest)
#include "sect_build_mode_test.moc"
