/*
 * Drives a real equipment_picker inside a 720×900 page harness with generated weapon records and
 * checks paging, column fitting, the empty state, selection, taps and tooltips. QtTest runs init
 * and cleanup around each test call and each data row, so every case starts with a new harness and
 * picker. Child widgets are looked up by object name, which makes those names part of what the
 * picker must keep.
 */
#include "features/equipment/equipment_picker.h"
#include "support/page_harness.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/text/game_outlined_label.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Ids count from 0, so pieces(70) ends at "eq-69". Rank cycles through 1 to 5 and upgrade through
// 0 to 2: index 7 gets rank 3 and upgrade 1.
QJsonArray pieces(int count, const QString& prefix = QStringLiteral("eq"))
{
    QJsonArray out;
    for (int index = 0; index < count; ++index) {
        out.append(QJsonObject{{"id", QStringLiteral("%1-%2").arg(prefix).arg(index)},
                               {"name", QStringLiteral("剑%1").arg(index)},
                               {"slot", "weapon"},
                               {"rank", 1 + index % 5},
                               {"quality", "凡"},
                               {"upgrade", index % 3}});
    }
    return out;
}

}  // namespace

class EquipmentPickerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PageHarness> _harness;
    // Handed to the harness as its page and not deleted here; between cleanup and the next init it
    // must not be used.
    equipment_picker* _picker = nullptr;

    // Gives null for an unknown name, and the tests dereference the result at once, so renaming a
    // child widget crashes a test instead of failing a compare.
    QWidget* named(const QString& name) const { return _picker->findChild<QWidget*>(name); }

private Q_SLOTS:
    void init()
    {
        _harness = std::make_unique<PageHarness>(QSize(720, 900));
        _picker = _harness->set_page(new equipment_picker);
        _harness->show();
    }

    void cleanup() { _harness.reset(); }

    void paging_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("last_page_slots");
        // These rows sit around the page size of 60: 60 pieces fill one page exactly, 61 leave one
        // on a second page, and 500 = 8 × 60 + 20 need nine.
        QTest::newRow("one page") << 60 << 1 << 60;
        QTest::newRow("one more") << 61 << 2 << 1;
        QTest::newRow("hundreds") << 500 << 9 << 20;
    }

    void paging()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        QFETCH(int, last_page_slots);
        _picker->show_items(pieces(count), {});
        QCOMPARE(_picker->pages(), pages);
        QCOMPARE(named("PickerPaging")->isHidden(), pages == 1);
        // What an owner that sizes the picker adds for the paging row.
        const int paging = named("PickerPaging")->sizeHint().height() + equipment_picker::GAP;
        QCOMPARE(_picker->paging_extra_height(), pages == 1 ? 0 : paging);
        _picker->turn(pages + 3);  // past the end: clamped to the last page
        // Page indexes start at 0: with 61 pieces turn(5) ends at index 1, the second of two
        // pages.
        QCOMPARE(_picker->page_index(), pages - 1);
        QCOMPARE(_picker->visible_slots().size(), last_page_slots);
        // arg() replaces every occurrence of the marker, so two pages give "2 / 2": the current
        // page, counted from 1, and the total.
        QCOMPARE(qobject_cast<QLabel*>(named("PickerPage"))->text(), QStringLiteral("%1 / %1").arg(pages));
        QCOMPARE(_picker->previous_button()->isEnabled(), pages > 1);
        QVERIFY(!_picker->next_button()->isEnabled());
        // The pool never outgrows one page.
        QVERIFY(_picker->findChildren<GameMenuItemSlot*>().size() <= equipment_picker::PAGE_SIZE);
    }

    void shrinking_list_falls_back_to_the_first_page()
    {
        _picker->show_items(pieces(61), {});
        _picker->next_button()->click();
        QCOMPARE(_picker->page_index(), 1);
        QCOMPARE(_picker->visible_slots().size(), 1);
        // With 60 pieces the second page no longer exists, so the index must go back to 0 and the
        // paging row must disappear with it.
        _picker->show_items(pieces(60), {});
        QCOMPARE(_picker->page_index(), 0);
        QVERIFY(named("PickerPaging")->isHidden());
    }

    void empty_list()
    {
        _picker->show_items({}, {});
        QVERIFY(!named("PickerEmpty")->isHidden());
        QCOMPARE(qobject_cast<QLabel*>(named("PickerEmpty"))->text(), QStringLiteral("暂无符合条件的装备"));
        QVERIFY(named("PickerPaging")->isHidden());
        // A list that fills again has to take the empty notice away, not just leave it under the
        // slots.
        _picker->show_items(pieces(1), {});
        QVERIFY(named("PickerEmpty")->isHidden());
    }

    void fit_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("side");
        // The rows fit a gap of 6 pixels between slots: 5 × 96 + 4 × 6 = 504. At 1000 the columns
        // stop at 8, and (1000 - 7 × 6) / 8 = 119.75 is cut to 119. Below 96 one column stays and
        // shrinks to the width.
        QTest::newRow("504") << 504 << 5 << 96;
        QTest::newRow("1000 caps at 8") << 1000 << 8 << 119;
        QTest::newRow("narrow") << 90 << 1 << 90;
        QTest::newRow("one pitch") << 96 << 1 << 96;
        QTest::newRow("two") << 204 << 2 << 99;
    }

    void fit()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, side);
        QCOMPARE(equipment_picker::fit_for(width), (equipment_picker::Fit{columns, side}));
        // The same through the widget: the scroll area's width less its vertical bar.
        _picker->show_items(pieces(12), {});
        const int bar = _picker->scroll_area()->verticalScrollBar()->sizeHint().width();
        // The bar's width is added so that what remains for the slots is exactly the row's width.
        _harness->resize(QSize(width + bar, 900));
        _harness->step_frames(2);
        QCOMPARE(_picker->fit(), (equipment_picker::Fit{columns, side}));
        QCOMPARE(_picker->visible_slots().first()->size(), QSize(side, side));
    }

    void selection_and_taps()
    {
        QSignalSpy pressed(_picker, &equipment_picker::item_pressed);
        _picker->show_items(pieces(70), {QStringLiteral("eq-1")});
        QVERIFY(_picker->slot_for("eq-1")->isChecked());
        QVERIFY(!_picker->slot_for("eq-2")->isChecked());
        // With 70 pieces the first page holds eq-0 to eq-59. The new selection replaces the old
        // one, so eq-1 loses its tick and no visible slot gets one.
        _picker->set_selection({QStringLiteral("eq-65")});  // on the second page only
        for (const GameMenuItemSlot* slot : _picker->visible_slots()) {
            QVERIFY(!slot->isChecked());
        }
        // Setting the selection from code must stay silent; item_pressed reports taps only, or an
        // owner that answers it with set_selection would react to itself.
        QCOMPARE(pressed.count(), 0);
        _picker->slot_for("eq-4")->click();
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed.at(0).at(0).toString(), QStringLiteral("eq-4"));
    }

    void data_applied_only_when_the_list_changed()
    {
        const QJsonArray list = pieces(3);
        _picker->show_items(list, {});
        GameMenuItemSlot* slot = _picker->slot_for("eq-0");
        // The text serves as a probe: as long as it survives, the slot's data was not applied
        // again.
        slot->mark()->setText("x");  // apply_item clears the mark
        // Same list, new selection: the tick has to change without the slot being filled again.
        _picker->show_items(list, {QStringLiteral("eq-0")});
        QCOMPARE(slot->mark()->text(), QStringLiteral("x"));
        QVERIFY(slot->isChecked());
        QJsonArray changed = list;
        // Only the third piece differs, yet the first slot's mark is cleared too: a change
        // anywhere in the list applies the data again to slots whose own piece is unchanged.
        changed[2] = QJsonObject{{"id", "eq-2"}, {"name", "新"}, {"slot", "ring"}};
        _picker->show_items(changed, {});
        QCOMPARE(slot->mark()->text(), QString());
    }

    void tooltips()
    {
        QJsonArray list = pieces(2);
        // The "%2" in the name must come through untouched; text built with chained arg() calls
        // could take it for a marker. The worn part is added only for an equipped piece, while the
        // upgrade is shown even at +0.
        list[1] = QJsonObject{{"id", "w"}, {"name", "青锋%2剑"}, {"quality", "玄"}, {"upgrade", 3}, {"equipped", true}};
        _picker->show_items(list, {});
        QCOMPARE(_picker->slot_for("w")->toolTip(), Qt::convertFromPlainText("青锋%2剑 · 玄 · +3 · 已穿戴"));
        QCOMPARE(_picker->slot_for("eq-0")->toolTip(), Qt::convertFromPlainText("剑0 · 凡 · +0"));
    }
};

QTEST_MAIN(EquipmentPickerTest)
#include "equipment_picker_test.moc"
