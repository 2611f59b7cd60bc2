/*
 * Checks an item slot: what a record does to its labels, tooltip, rank and flags, how its parts
 * are placed at a given size, and which colours it draws. Records go in through apply_item(),
 * which replaces what the previous record left, so several tests apply twice to catch leftovers.
 * Drawing is checked by rendering the slot and comparing pixels within a tolerance. A child
 * reports itself visible only while its window is shown, so tests that ask for visibility put the
 * slot into a host and show that first.
 */
#include "ui/kit/game_menu_item_slot.h"
#include "support/page_harness.h"
#include "support/player_fixture.h"
#include "ui/kit/equipment_upgrade_hint.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/item_icon.h"
#include "ui/text/game_outlined_label.h"

#include <QDir>
#include <QGridLayout>
#include <QJsonArray>
#include <QTextDocument>
#include <QtTest>
#include <cmath>
#include <numbers>

namespace {

using State = GameMenuItemSlot::State;

// A record with a filled "slot" field counts as equipment, which changes how its count is
// displayed.
QJsonObject equipment(int rank = 2, qint64 count = 1)
{
    return {{"id", "eq-1"},     {"name", "青锋剑"}, {"quality", "黄"},
            {"slot", "weapon"}, {"rank", rank},     {"count", count}};
}

// Has neither "slot" nor "rank", so it counts as a stackable item.
QJsonObject stack(qint64 count)
{
    return {{"id", "mat-iron"}, {"name", "玄铁"}, {"quality", "凡"}, {"count", count}};
}

// The colour drawn at a point of the slot.
QColor pixel(GameMenuItemSlot& slot, QPoint point)
{
    // Renders the slot and its children anew on each call, so the colour reflects the current
    // state. The point is in image pixels, which match slot coordinates at a device pixel ratio of
    // 1.
    return slot.grab().toImage().pixelColor(point);
}

// Channel distance between two colours.
int distance(const QColor& a, const QColor& b)
{
    // Sums the three channel differences and ignores alpha, so the result runs from 0 to 765; a
    // limit of 12 allows about 4 per channel.
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

}  // namespace

class GameMenuItemSlotTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void empty_slot_without_caption()
    {
        GameMenuItemSlot slot;
        // Filled first, so that anything the empty record fails to reset shows up in the checks
        // below.
        slot.apply_item(equipment());
        slot.apply_item({});
        QVERIFY(!slot.isEnabled());
        QVERIFY(slot.picture_view()->picture().isNull());
        QCOMPARE(slot.count_label()->text(), QString());
        QCOMPARE(slot.toolTip(), QString());
        // Rank 0 is kept for a slot without an item; records with content start at rank 1.
        QCOMPARE(slot.rank(), 0);
        QCOMPARE(slot.item_id(), QString());
        QVERIFY(slot.isCheckable());
        QCOMPARE(slot.focusPolicy(), Qt::NoFocus);
    }

    void empty_slot_with_caption()
    {
        GameMenuItemSlot slot;
        slot.apply_item({}, "武器");
        // Unlike an empty slot without a caption, a captioned one stays enabled and can be
        // clicked.
        QVERIFY(slot.isEnabled());
        QCOMPARE(slot.caption_label()->text(), QString("武器"));
        QCOMPARE(slot.tooltip_text(), QString("武器 · 空装备位"));
        // The widget's tooltip is the rich-text form of tooltip_text(), so the two strings are
        // compared through Qt's conversion.
        QCOMPARE(slot.toolTip(), Qt::convertFromPlainText("武器 · 空装备位"));
        slot.apply_item(equipment());
        // The second call passes no caption, so the one for the empty place must not stay over the
        // item.
        QCOMPARE(slot.caption_label()->text(), QString());
    }

    void count_text_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("count");
        QTest::newRow("stack of one") << stack(1) << "1";
        QTest::newRow("stack") << stack(40) << "40";
        // 3000000000 is above 2147483647, the largest 32-bit int, so the count has to be carried
        // in 64 bits.
        QTest::newRow("big stack") << stack(3000000000LL) << "3000000000";
        QTest::newRow("stack without count") << QJsonObject{{"id", "jade"}} << "1";
        // Equipment shows its number only above one, while other items show it even for one or for
        // a missing count.
        QTest::newRow("equipment of one") << equipment(2, 1) << "";
        QTest::newRow("equipment without count") << QJsonObject{{"id", "eq"}, {"slot", "ring"}} << "";
        QTest::newRow("equipment stacked") << equipment(2, 3) << "3";
    }

    void count_text()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, count);
        GameMenuItemSlot slot;
        slot.apply_item(record);
        QCOMPARE(slot.count_label()->text(), count);
    }

    void stack_count_can_be_hidden()
    {
        QWidget grid;
        auto* slot = new GameMenuItemSlot(&grid);
        slot->set_show_stack_count(false);
        slot->apply_item(stack(5));
        // Shown before the first check: in a hidden window isVisible() is false anyway, and the
        // check would pass without testing the setting.
        grid.show();
        QVERIFY(!slot->count_label()->isVisible());
        slot->set_show_stack_count(true);
        // Applied again after the setting changed, so the test does not depend on the setter
        // refreshing the label by itself.
        slot->apply_item(stack(5));
        QVERIFY(slot->count_label()->isVisible());
    }

    // Ranks are limited to 1 to 5, and a missing rank counts as 1; only an empty record gives 0.
    void rank_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<int>("rank");
        QTest::newRow("rank 3") << equipment(3) << 3;
        QTest::newRow("rank 9 draws rank 5") << equipment(9) << 5;
        QTest::newRow("rank 0 draws rank 1") << equipment(0) << 1;
        QTest::newRow("negative rank") << equipment(-4) << 1;
        // This is 2 to the power of 32. Cut to 32 bits it would be 0 and end up as rank 1, so the
        // limit has to be applied before narrowing.
        QTest::newRow("huge rank") << QJsonObject{{"id", "eq"}, {"rank", 4294967296.0}} << 5;
        QTest::newRow("missing rank") << QJsonObject{{"id", "jade"}} << 1;
        QTest::newRow("empty record") << QJsonObject{} << 0;
    }

    void rank()
    {
        QFETCH(QJsonObject, record);
        QFETCH(int, rank);
        GameMenuItemSlot slot;
        slot.apply_item(record);
        QCOMPARE(slot.rank(), rank);
    }

    void bound_locked_and_tooltip_data()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("tooltip");
        // The second tooltip line starts with the quality, then says whether the item is tradable
        // or bound; the locked note is appended only when it applies.
        QTest::newRow("tradable") << false << false << "青锋剑\n黄 · 可交易";
        QTest::newRow("bound") << true << false << "青锋剑\n黄 · 已绑定";
        QTest::newRow("locked") << false << true << "青锋剑\n黄 · 可交易 · 已锁定";
        QTest::newRow("both") << true << true << "青锋剑\n黄 · 已绑定 · 已锁定";
    }

    void bound_locked_and_tooltip()
    {
        QFETCH(bool, bound);
        QFETCH(bool, locked);
        QFETCH(QString, tooltip);
        QWidget grid;
        auto* slot = new GameMenuItemSlot(&grid);
        QJsonObject record = equipment();
        record["bound"] = bound;
        record["locked"] = locked;
        slot->apply_item(record);
        grid.show();
        // The padlock view stands for bound, not for locked. The locked state has its own flag and
        // a separately drawn glyph, so the two must not be mixed up.
        QCOMPARE(slot->padlock_view()->isVisible(), bound);
        QCOMPARE(slot->locked(), locked);
        QCOMPARE(slot->tooltip_text(), tooltip);
        QCOMPARE(slot->item_id(), QString("eq-1"));
        // Both marks have to go with the item, or an emptied slot would still look bound or
        // locked.
        slot->apply_item({});
        QVERIFY(!slot->padlock_view()->isVisible());
        QVERIFY(!slot->locked());
    }

    void server_names_stay_plain_text()
    {
        GameMenuItemSlot slot;
        // Qt tooltips interpret text that looks like HTML, so tags in a name or quality must be
        // escaped to appear as written.
        slot.apply_item({{"id", "x"}, {"name", "<img src=\"file:///etc/passwd\">剑"}, {"quality", "<b>天</b>"}});
        QVERIFY(!slot.toolTip().contains("<img"));
        QVERIFY(slot.toolTip().contains("&lt;img"));
        // Reading the tooltip back as a rendered document must give the plain text again, which
        // shows that escaping neither loses nor adds characters.
        QTextDocument shown;
        shown.setHtml(slot.toolTip());
        QCOMPARE(shown.toPlainText(), slot.tooltip_text());
    }

    void items_of_the_player_fixture()
    {
        for (const QJsonValue& entry : PlayerFixture::game().value("items").toArray()) {
            const QJsonObject record = entry.toObject();
            GameMenuItemSlot slot;
            slot.apply_item(record);
            const QString id = record.value("id").toString();
            QCOMPARE(slot.item_id(), id);
            // The id is passed as the message so that a failure inside the loop names the item.
            QVERIFY2(!slot.picture_view()->picture().isNull(), qPrintable(id));
            // Holds only while the fixture's ranks lie between 1 and 5, since the slot limits
            // other values.
            QCOMPARE(slot.rank(), record.value("rank").toInt());
            const bool equipment_piece = !record.value("slot").toString().isEmpty();
            // The label is empty exactly for equipment with a count of one or less; a missing
            // count reads as 0 here and falls in the same group.
            QCOMPARE(slot.count_label()->text().isEmpty(), equipment_piece && record.value("count").toInt() <= 1);
        }
    }

    void mark_is_cleared_by_every_record()
    {
        GameMenuItemSlot slot;
        slot.apply_item(equipment());
        // The mark's text belongs to the caller. Even the same record clears it, so a caller has
        // to set it after each apply_item().
        slot.mark()->setText("已装备");
        slot.apply_item(equipment());
        QCOMPARE(slot.mark()->text(), QString());
    }

    void fit_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("inset");
        QTest::addColumn<int>("count_font");
        QTest::addColumn<int>("padlock");
        QTest::newRow("60") << QSize(60, 60) << 7 << 14 << 16;
        QTest::newRow("96") << QSize(96, 96) << 11 << 19 << 19;
        QTest::newRow("120") << QSize(120, 120) << 13 << 22 << 24;
        // The shorter side decides the sizes: 150 x 100 is treated like a square of 100.
        QTest::newRow("wide 150 x 100") << QSize(150, 100) << 11 << 20 << 20;
        // A side of 30 is raised to 40 for the calculation, and the results equal those for 60.
        QTest::newRow("below 40 counts as 40") << QSize(30, 30) << 7 << 14 << 16;
    }

    void fit()
    {
        QFETCH(QSize, size);
        QFETCH(int, inset);
        QFETCH(int, count_font);
        QFETCH(int, padlock);
        QWidget grid;
        auto* slot = new GameMenuItemSlot(&grid);
        // setGeometry() respects the minimum size, so the minimum has to be below 30 for the
        // smallest row to get its size.
        slot->set_minimum_side(20);
        slot->apply_item(stack(7));
        grid.show();
        slot->setGeometry(QRect(QPoint(0, 0), size));
        QCOMPARE(slot->picture_view()->geometry(), QRect(QPoint(0, 0), size).adjusted(inset, inset, -inset, -inset));
        QCOMPARE(slot->count_label()->font().pixelSize(), count_font);
        // QRect::right() is the last column inside, so at width 96 the label ends at column 88 and
        // leaves 7 free columns; the bottom edge leaves 5 free rows.
        QCOMPARE(slot->count_label()->geometry().right(), size.width() - 8);
        QCOMPARE(slot->count_label()->geometry().bottom(), size.height() - 6);
        // The padlock keeps 5 pixels from the top and right edges: at 96 with a side of 19 it
        // starts at x = 96 - 5 - 19 = 72.
        QCOMPARE(slot->padlock_view()->geometry(), QRect(size.width() - 5 - padlock, 5, padlock, padlock));
        QCOMPARE(slot->mark()->pos(), QPoint(5, 3));
    }

    void fits_a_grid()
    {
        QWidget page;
        auto* grid = new QGridLayout(&page);
        grid->setSpacing(8);
        grid->setContentsMargins(0, 0, 0, 0);
        QList<GameMenuItemSlot*> grid_slots;
        for (int index = 0; index < 10; ++index) {
            auto* slot = new GameMenuItemSlot(&page);
            grid->addWidget(slot, index / 5, index % 5);
            slot->set_minimum_side(72);
            slot->apply_item(stack(index + 1));
            grid_slots.append(slot);
        }
        // Exactly five minimum sides and four gaps, 392 wide, by two sides and one gap, 152 high,
        // so each slot should get 72 x 72.
        page.resize(5 * 72 + 4 * 8, 2 * 72 + 8);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        for (GameMenuItemSlot* slot : grid_slots) {
            QCOMPARE(slot->size(), QSize(72, 72));
            QCOMPARE(slot->picture_view()->geometry(), QRect(8, 8, 56, 56));
        }
        // The grid must not ask for more than the minimum sides and gaps; a slot whose contents
        // demanded more room would widen the page.
        QCOMPARE(page.minimumSizeHint().width(), 5 * 72 + 4 * 8);
        page.resize(5 * 120 + 4 * 8, 2 * 120 + 8);
        // Runs the event loop once so that pending layout work is done before the sizes are read.
        QTest::qWait(0);
        QCOMPARE(grid_slots.first()->size(), QSize(120, 120));
        // At 120 the inset is 13, which leaves 120 - 26 = 94 for the picture.
        QCOMPARE(grid_slots.first()->picture_view()->geometry(), QRect(13, 13, 94, 94));
    }

    void frame_styles_data()
    {
        QTest::addColumn<int>("rank");
        // The state travels through the table as an int and is cast back in the test.
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("border");
        QTest::addColumn<int>("width");
        // 181f27 blended 0.25 towards 5ba9f2: 40.75 65.5 89.75; border 5ba9f2 x 0.75: 68.25 126.75 181.5.
        QTest::newRow("rank 3") << 3 << int(State::normal) << "#29425a"
                                << "#447fb6" << 1;
        // A disabled slot keeps the normal frame, so the frame alone does not show that it cannot
        // be used.
        QTest::newRow("rank 3 disabled") << 3 << int(State::disabled) << "#29425a"
                                         << "#447fb6" << 1;
        // Selection changes only the border, in colour and width; the background stays that of the
        // rank.
        QTest::newRow("rank 3 selected") << 3 << int(State::pressed) << "#29425a"
                                         << "#f0d59b" << 2;
        // Lightened by 0.08: 57.9 80.7 103.
        QTest::newRow("rank 3 hover") << 3 << int(State::hover) << "#3a5167"
                                      << "#447fb6" << 1;
        // Hover and selection combine without affecting each other: the lightened background comes
        // from one, the border from the other.
        QTest::newRow("rank 3 hover selected") << 3 << int(State::hover_pressed) << "#3a5167"
                                               << "#f0d59b" << 2;
        // 181f27 blended 0.05 towards 45515b: 26.25 33.5 41.6; border 45515b x 0.45: 31 36.5 41.
        QTest::newRow("empty") << 0 << int(State::normal) << "#1a222a"
                               << "#1f2429" << 1;
        // ff6a3d: background 81.75 49.75 44.5; border 191.25 79.5 45.75.
        QTest::newRow("rank 5") << 5 << int(State::normal) << "#52322d"
                                << "#bf502e" << 1;
    }

    void frame_styles()
    {
        QFETCH(int, rank);
        QFETCH(int, state);
        QFETCH(QString, background);
        QFETCH(QString, border);
        QFETCH(int, width);
        const GameMenuItemSlot::FrameStyle style = GameMenuItemSlot::frame_style(rank, static_cast<State>(state));
        QCOMPARE(style.background.name(), background);
        QCOMPARE(style.border.name(), border);
        QCOMPARE(style.border_width, width);
    }

    void frame_drawn_in_the_rank_colour()
    {
        QWidget host;
        auto* slot = new GameMenuItemSlot(&host);
        slot->apply_item(equipment(3));
        host.show();
        slot->setGeometry(0, 0, 96, 96);
        const GameMenuItemSlot::FrameStyle normal = GameMenuItemSlot::frame_style(3, State::normal);
        // The point lies in the middle of the top edge, on the border itself.
        QVERIFY(distance(pixel(*slot, {48, 0}), normal.border) < 12);
        // At a side of 96 the picture starts 11 pixels in, so x = 6 falls between border and
        // picture, where only the background is drawn.
        QVERIFY(distance(pixel(*slot, {6, 48}), normal.background) < 12);
        // Checking the button is what puts the slot into the pressed state, and the border alone
        // takes the selection colour.
        slot->setChecked(true);
        QCOMPARE(slot->state(), State::pressed);
        QVERIFY(distance(pixel(*slot, {48, 0}), QColor("#f0d59b")) < 12);
    }

    void lock_glyph_at_the_bottom_left()
    {
        QWidget host;
        auto* slot = new GameMenuItemSlot(&host);
        QJsonObject record = stack(2);
        record["locked"] = true;
        slot->apply_item(record);
        host.show();
        // The glyph is placed from the bottom edge, so the sample points below are valid only for
        // this height.
        slot->setGeometry(0, 0, 100, 100);
        // s = 17: body (7, 80.76) 17 x 12.24, its centre (15.5, 86.9) holds the keyhole.
        QVERIFY(distance(pixel(*slot, {10, 83}), QColor("#e8c46a")) < 30);
        // The keyhole is small and its edges blend with the body, hence the wider tolerance.
        QVERIFY(distance(pixel(*slot, {15, 87}), QColor("#4a3a1c")) < 60);
        record["locked"] = false;
        slot->apply_item(record);
        // The same point must now be far from the glyph's colour, which shows that unlocking also
        // repaints the slot without it.
        QVERIFY(distance(pixel(*slot, {10, 83}), QColor("#e8c46a")) > 120);
    }

    void upgrade_hint_shown_and_hidden()
    {
        QWidget host;
        auto* slot = new GameMenuItemSlot(&host);
        slot->apply_item(equipment());
        host.show();
        equipment_upgrade_hint* hint = slot->upgrade_hint();
        QCOMPARE(hint->objectName(), QString("EquipmentUpgradeHint"));
        QCOMPARE(hint->geometry(), QRect(4, 4, 24, 30));
        // The hint covers a corner of the slot, so it has to let clicks through to it.
        QVERIFY(hint->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!hint->isVisible());
        slot->set_upgrade_hint(true);
        QVERIFY(hint->isVisible());
        QVERIFY(hint->animating());
        // Applying a record hides the hint and stops its animation, so a caller has to switch it
        // on again after each apply_item().
        slot->apply_item(equipment());
        QVERIFY(!hint->isVisible());
        QVERIFY(!hint->animating());
    }

    void upgrade_hint_bobs_while_visible()
    {
        PageHarness harness;
        auto* slot = harness.set_page(new GameMenuItemSlot);
        slot->apply_item(equipment());
        harness.show();
        equipment_upgrade_hint* hint = slot->upgrade_hint();
        harness.step_frames(1, 0.3);
        QCOMPARE(hint->phase(), 0.0);  // hidden: no animation
        slot->set_upgrade_hint(true);
        // The expected drops fit 3 + 2.5 * sin(phase): 3.0 at rest, 5.5 at a quarter turn and 0.5
        // at three quarters.
        QCOMPARE(hint->drop(), 3.0);
        // A step of 0.3 advances the phase by a quarter turn, so a full turn takes 1.2.
        harness.step_frames(1, 0.3);
        QVERIFY(std::abs(hint->phase() - std::numbers::pi / 2) < 1e-9);
        QVERIFY(std::abs(hint->drop() - 5.5) < 1e-9);
        harness.step_frames(1, 0.6);
        QVERIFY(std::abs(hint->drop() - 0.5) < 1e-9);
        harness.step_frames(1, 0.3);
        // The steps add up to a full turn. Rounding may leave the phase just under 2 pi or wrap it
        // to about 0, so both are accepted, but 2 pi itself must not be reached.
        QVERIFY(hint->phase() < 1e-9 || std::abs(hint->phase() - 2 * std::numbers::pi) < 1e-9);
        QVERIFY(hint->phase() < 2 * std::numbers::pi);
        const QImage drawn = hint->grab().toImage();
        // x = 12 is the middle of the 24 pixel wide hint, inside the arrow's filled part.
        QVERIFY(distance(drawn.pixelColor(12, 14), QColor("#72ec90")) < 12);
    }

    // Every drawn shape in every rank frame, with the marks a grid shows, as one picture to
    // look at: ranks 1 to 5, then bound with a count, locked with the upgrade arrow, selected
    // with a caller's mark; the last row holds empty slots and records without art.
    void sheet_of_every_shape_and_rank()
    {
        constexpr int SIDE = 72;
        constexpr int COLUMNS = 8;
        auto* sheet = new QWidget;
        auto* grid = new QGridLayout(sheet);
        grid->setSpacing(6);
        grid->setContentsMargins(8, 8, 8, 8);
        // Adds one slot to the grid and returns it, so that the caller can set hints, marks or
        // selection. Those have to come after this call, because apply_item() clears the hint and
        // the mark.
        const auto place = [&](int row, int column, const QJsonObject& record, const QString& caption = {}) {
            auto* slot = new GameMenuItemSlot(sheet);
            grid->addWidget(slot, row, column);
            slot->set_minimum_side(SIDE);
            slot->apply_item(record, caption);
            return slot;
        };
        for (int row = 0; row < item_icon::SHAPES.size(); ++row) {
            const QString shape = item_icon::SHAPES.at(row);
            // Shapes not listed here are taken as worn equipment and named in "slot" instead of
            // "kind", so a new shape that is not worn has to be added to this list.
            const bool worn = shape != "herb" && shape != "ore" && shape != "jade" && shape != "dust" &&
                              shape != "pouch" && shape != "pill" && shape != "chest" && shape != "title" &&
                              shape != "book" && shape != "material";
            QJsonObject record{{"id", "sheet-" + shape}, {"name", shape}, {"quality", "凡"}};
            record[worn ? "slot" : "kind"] = shape == "book" ? "skill_book" : shape;
            // For herb, ore, jade, dust, material and pouch the id is replaced as well: by the
            // shape's own name, or by coin_pouch for the pouch. The other shapes keep the id with
            // the sheet- prefix.
            if (!worn && shape != "pill" && shape != "chest" && shape != "title" && shape != "book") {
                record["id"] = shape == "pouch" ? "coin_pouch" : shape;
            }
            for (int rank = 1; rank <= 5; ++rank) {
                record["rank"] = rank;
                place(row, rank - 1, record);
            }
            // The loop left rank 5 in the record, so the bound and the selected copies are drawn
            // at rank 5, while the locked one is set back to 4.
            QJsonObject bound = record;
            bound["bound"] = true;
            bound["count"] = 12;
            place(row, 5, bound);
            QJsonObject locked = record;
            locked["locked"] = true;
            locked["rank"] = 4;
            GameMenuItemSlot* upgraded = place(row, 6, locked);
            upgraded->set_upgrade_hint(true);
            GameMenuItemSlot* chosen = place(row, 7, record);
            chosen->setChecked(true);
            chosen->mark()->setText("+3");
            // The label is resized to its new text, which was set after the slot had applied its
            // record.
            chosen->mark()->adjustSize();
        }
        // Shape rows are numbered from 0, so the number of shapes is also the index of the first
        // free row.
        const int last = static_cast<int>(item_icon::SHAPES.size());
        place(last, 0, {});
        place(last, 1, {}, "武器");
        place(last, 2, {{"id", "mat-iron"}, {"count", 40}, {"rank", 2}});
        // Neither the id nor the slot name is one of those used for the shapes above; this is a
        // record without art that still has a rank frame.
        place(last, 3, {{"id", "unknown"}, {"slot", "wings"}, {"rank", 3}});
        place(last, 4, {{"id", "pill-hp-1"}, {"count", 3000}, {"rank", 5}, {"bound", true}, {"locked", true}});
        // The harness takes the size the grid asks for, so the slots are laid out at their natural
        // size.
        PageHarness harness(sheet->sizeHint());
        harness.set_page(sheet);
        harness.show();
        QCOMPARE(harness.save_checked_png("vt_item_slot_sheet.png"), QStringList());
        // Eight slots for each shape plus the five in the last row; a slot added to or dropped
        // from the sheet has to be matched here.
        QCOMPARE(sheet->findChildren<GameMenuItemSlot*>().size(), last * COLUMNS + 5);
    }
};

QTEST_MAIN(GameMenuItemSlotTest)
#include "game_menu_item_slot_test.moc"
