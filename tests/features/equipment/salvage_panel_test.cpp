/*
 * Opens a salvage_panel in a notice dialog on a MenuPageHost and takes it through ticking, quick
 * selection, arming, sending, the lock that follows and the detail sub-dialog. Each test calls
 * open with its own items, then acts on the panel's buttons or directly on its underscore members.
 * What the panel sends is read from the host's intents, and replies are played by replacing the
 * items section or emitting game_completed on the shared state. Time for the send lock is moved by
 * stepping the host window, so no test waits for real seconds.
 */
#include "features/equipment/salvage_panel.h"
#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "data/game_menu_catalog.h"
#include "features/equipment/equipment_picker.h"
#include "features/inventory/item_detail_view.h"
#include "support/menu_page_host.h"
#include "support/stepped_clock.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/game_menu_item_slot.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// Builds a plain, unequipped weapon worth 2 dust; a test names only what differs. Rank 1 maps to 凡
// and 5 to 天, and a rank outside that range gets an empty quality because value() does not fail on
// a bad index.
QJsonObject piece(const QString& id, int rank, const QJsonObject& extra = {})
{
    QJsonObject record{{"id", id},
                       {"name", QStringLiteral("剑") + id},
                       {"kind", "equipment"},
                       {"slot", "weapon"},
                       {"rank", rank},
                       {"quality", QStringList{"凡", "黄", "玄", "地", "天"}.value(rank - 1)},
                       {"upgrade", 0},
                       {"salvage_dust", 2}};
    // Runs after the defaults are set, so an extra field replaces the default of the same name, as
    // {"upgrade", 1} does.
    for (auto field = extra.begin(); field != extra.end(); ++field) {
        record.insert(field.key(), field.value());
    }
    return record;
}

QJsonArray common_pieces(int count)
{
    QJsonArray out;
    for (int index = 0; index < count; ++index) {
        // Padding to three digits makes text order equal number order: c002 comes before c010, so
        // c119 is the 120th piece either way.
        out.append(piece(QStringLiteral("c%1").arg(index, 3, 10, QChar('0')), 1));
    }
    return out;
}

}  // namespace

class SalvagePanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SteppedClock> _clock;
    // Declared after the clock so that it is destroyed first: its window keeps a pointer to the
    // clock.
    std::unique_ptr<MenuPageHost> _host;
    // The dialog decides when the panel is freed; the QPointer then turns null, which the closing
    // tests check.
    QPointer<salvage_panel> _panel;

    void open(const QJsonArray& items)
    {
        _clock = std::make_unique<SteppedClock>();
        _host = std::make_unique<MenuPageHost>();
        _host->window.use_clock(_clock.get());
        // The items go in before the panel and its catalog are made, because the catalog copy is
        // built from the state's current inventory and equipment.
        _host->set_section("items", items);
        _host->window.show();
        auto* panel = new salvage_panel;
        // State and catalog are set before open_content puts the panel on screen, so it has its
        // data when it first appears.
        panel->state = _host->state;
        panel->catalog = std::make_shared<const GameMenuCatalog>(
            GameMenuCatalog::shared().live_copy(_host->state->inventory, _host->state->equipment));
        _host->dialog->open_content(QStringLiteral("批量分解"), panel, QString(), true);
        _panel = panel;
        _host->settle();
    }

    QString text(const QString& name) const { return _panel->findChild<QLabel*>(name)->text(); }
    QPushButton* button(const QString& name) const { return _panel->findChild<QPushButton*>(name); }
    QStringList selected() const
    {
        QStringList out(_panel->selection().begin(), _panel->selection().end());
        // Sorted so that tests can compare with a fixed list whatever order selection() iterates
        // in.
        out.sort();
        return out;
    }
    // Locks that the pending send holds; paging and 详情 are not among them.
    QList<QWidget*> locked_controls() const
    {
        // The tests friendly to these members rely on the list being rebuilt at each call; it is
        // used once to check that everything is off and once that everything is back on.
        QList<QWidget*> out(_panel->_tabs.begin(), _panel->_tabs.end());
        out << _panel->findChild<QCheckBox*>() << _panel->_quick << button("SalvageClear") << button("SalvageCancel")
            << _panel->_confirm;
        return out;
    }
    // The first press only arms the panel and the second sends, so something must be ticked and
    // the panel must not be armed yet. On an armed panel the first press would already send.
    void send()
    {
        _panel->_confirm->click();
        _panel->_confirm->click();
    }

private Q_SLOTS:
    void cleanup()
    {
        // The host goes first because its window still points at the clock.
        _host.reset();
        _clock.reset();
    }

    void nothing_to_salvage()
    {
        // One piece for each reason to be left out: worn, locked, and not equipment at all. The
        // count must therefore be 0.
        open({piece("worn", 1, {{"equipped", true}}), piece("locked", 1, {{"locked", true}}),
              QJsonObject{{"id", "herb"}, {"name", "灵草"}, {"kind", "material"}, {"count", 3}}});
        QCOMPARE(text("SalvageSummary"), QStringLiteral("可分解 0 件 · 每次最多120件 · 已穿戴装备已排除"));
        QVERIFY(!_panel->picker()->findChild<QLabel*>("PickerEmpty")->isHidden());
        QCOMPARE(_panel->_confirm->text(), QStringLiteral("分解（0）"));
        QVERIFY(!_panel->_confirm->isEnabled());
        QCOMPARE(text("SalvagePreview"), QStringLiteral("点击装备勾选，可查看完整详情"));
    }

    void quick_select_stops_at_the_batch_limit()
    {
        open(common_pieces(130));
        _panel->_tabs.at(1)->click();
        // The label names the limit because 130 pieces qualify; with a short list the same button
        // reads 全选当前, as quick_select_skips checks.
        QCOMPARE(_panel->_quick->text(), QStringLiteral("选择当前（最多120件）"));
        QCOMPARE(_panel->_quick->toolTip(), salvage_panel::QUICK_TOOLTIP);
        _panel->_quick->click();
        QCOMPARE(_panel->selection().size(), 120);
        // The limit is filled in list order: c000 to c119 are 120 pieces, and c120 is the first
        // one left out.
        QVERIFY(_panel->selection().contains("c119"));
        QVERIFY(!_panel->selection().contains("c120"));
        // The 121st piece is only inspected.
        _panel->_toggle("c125");
        QCOMPARE(_panel->selection().size(), 120);
        QCOMPARE(_panel->inspected(), QStringLiteral("c125"));
        QCOMPARE(text("SalvagePreview"), QStringLiteral("剑c125 +0 · 凡\n分解获得灵砂 ×2"));
        // A full batch refuses new ticks but still lets one go: 120 - 1 = 119.
        _panel->_toggle("c000");
        QCOMPARE(_panel->selection().size(), 119);
    }

    void quick_select_skips_data()
    {
        QTest::addColumn<bool>("include_upgraded");
        QTest::addColumn<QStringList>("expected");
        // Only plus1 depends on the switch. The recommended piece and those of rank 4 and 5 are
        // skipped in both rows. The expected ids are in text order because selected() sorts.
        QTest::newRow("switch off") << false << QStringList{"plain", "yellow"};
        QTest::newRow("switch on") << true << QStringList{"plain", "plus1", "yellow"};
    }

    void quick_select_skips()
    {
        QFETCH(bool, include_upgraded);
        QFETCH(QStringList, expected);
        open({piece("plain", 1), piece("plus1", 1, {{"upgrade", 1}}), piece("better", 1, {{"recommended", true}}),
              piece("earth", 4), piece("heaven", 5), piece("yellow", 2)});
        _panel->findChild<QCheckBox*>()->setChecked(include_upgraded);
        _panel->_quick->click();
        QCOMPARE(selected(), expected);
        QCOMPARE(_panel->_quick->text(), QStringLiteral("全选当前"));
        // Skipped pieces can still be ticked by hand.
        _panel->_toggle("heaven");
        _panel->_toggle("better");
        QVERIFY(_panel->selection().contains("heaven") && _panel->selection().contains("better"));
    }

    void ticks_under_other_tabs_stay()
    {
        open({piece("x1", 3), piece("x2", 3), piece("y1", 2)});
        _panel->_select_rank(3);
        _panel->_toggle("x1");
        _panel->_toggle("x2");
        _panel->_select_rank(2);
        QCOMPARE(_panel->selection().size(), 2);
        QCOMPARE(_panel->_visible_items().size(), 1);
        // The tab now shows rank 2 only, so both ticked rank 3 pieces are out of sight and the
        // text has to mention them, since they would be salvaged too.
        QVERIFY(text("SalvageConfirmation").contains(QStringLiteral("\n含其他品质筛选中已选的 2 件。")));
        // Rank 0 filters nothing, so no ticked piece is hidden and the extra line goes away.
        _panel->_select_rank(0);
        QVERIFY(!text("SalvageConfirmation").contains(QStringLiteral("其他品质")));
    }

    void valuable_pieces_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("upgrade");
        QTest::addColumn<bool>("valuable");
        // Either reason is enough: any upgrade, or rank 3 and above. Rank 2 without an upgrade is
        // the highest piece that needs no warning.
        QTest::newRow("+1 凡") << 1 << 1 << true;
        QTest::newRow("玄") << 3 << 0 << true;
        QTest::newRow("凡") << 1 << 0 << false;
        QTest::newRow("黄") << 2 << 0 << false;
    }

    void valuable_pieces()
    {
        QFETCH(int, rank);
        QFETCH(int, upgrade);
        QFETCH(bool, valuable);
        // Piece a is never valuable, so the warning counts 1 and not 2 although both are ticked.
        open({piece("a", 1), piece("b", rank, {{"upgrade", upgrade}})});
        _panel->_toggle("a");
        _panel->_toggle("b");
        QCOMPARE(text("SalvageConfirmation").contains(QStringLiteral("\n含 1 件已强化或玄及以上品质装备。")), valuable);
        send();
        QCOMPARE(_host->intents.size(), 1);
        // The intent's flag must agree with the warning shown, so the player has confirmed exactly
        // what is sent.
        QCOMPARE(_host->intents.at(0).value("confirm_valuable").toBool(), valuable);
    }

    void ids_sorted_as_text_and_materials_in_order()
    {
        // The odd entries test the tolerance of the sum: "dust" inside salvage_items, an unknown
        // material, and an array where an object is expected.
        open({piece("p-9", 1, {{"salvage_dust", 3}, {"salvage_items", QJsonObject{{"xuan_crystal", 1}, {"dust", 50}}}}),
              piece("p-10", 2,
                    {{"salvage_dust", 4},
                     {"salvage_items", QJsonObject{{"earth_marrow", 1}, {"xuan_crystal", 2}, {"mystery", 7}}}}),
              piece("p-8", 1, {{"salvage_items", QJsonArray{1, 2}}})});
        _panel->_toggle("p-9");
        _panel->_toggle("p-10");
        _panel->_toggle("p-8");
        // Dust is 3 + 4 + 2, the last being the default of p-8; crystals are 1 + 2 and marrow is
        // 1. The nested 50 dust and the 7 of mystery do not appear, and the array adds nothing.
        QCOMPARE(text("SalvageConfirmation"), QStringLiteral("已选 3 件  ·  预计获得灵砂 ×9、玄晶 ×3、地髓 ×1"));
        QCOMPARE(_panel->_confirm->text(), QStringLiteral("分解（3）"));
        _panel->_confirm->click();
        // The first press changes only the panel: it shows the warning, and cancel takes over from
        // quick select.
        QVERIFY(_host->intents.isEmpty());
        QCOMPARE(_panel->_confirm->text(), QStringLiteral("确认分解"));
        QVERIFY(text("SalvageConfirmation").endsWith(QStringLiteral("\n确认分解以上装备？分解后无法恢复。")));
        QVERIFY(button("SalvageQuickSelect")->isHidden() && !button("SalvageCancel")->isHidden());
        _panel->_confirm->click();
        // The ids are compared as text, not as numbers or in tick order: "p-10" comes before "p-8"
        // because '1' sorts before '8'.
        QCOMPARE(_host->intents, (QList<QJsonObject>{{{"kind", "salvage_batch"},
                                                      {"ids", QJsonArray{"p-10", "p-8", "p-9"}},
                                                      {"confirm_valuable", false}}}));
    }

    void the_send_locks_for_three_seconds()
    {
        // 70 pieces need a second picker page, which gives the next button something to do during
        // the lock.
        open(common_pieces(70));
        _panel->_toggle("c001");
        send();
        QVERIFY(_panel->pending() && _panel->confirming());
        for (QWidget* control : locked_controls()) {
            // The object name is printed on failure, since the loop alone would not tell which
            // control stayed enabled.
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        }
        // Taps change nothing, not even the slot's own look; paging and 详情 still work.
        _panel->picker()->slot_for("c002")->click();
        QCOMPARE(selected(), QStringList{"c001"});
        QCOMPARE(_panel->inspected(), QStringLiteral("c001"));
        QVERIFY(!_panel->picker()->slot_for("c002")->isChecked());
        QVERIFY(_panel->picker()->next_button()->isEnabled());
        QVERIFY(button("SalvageDetailButton")->isEnabled());
        // 2.9 seconds and then 3.1 in total enclose the limit of three, so the test does not hang
        // on hitting it exactly.
        _host->window.step_seconds(2.9);
        QVERIFY(_panel->pending());
        _host->window.step_seconds(0.2);
        QVERIFY(!_panel->pending());
        for (QWidget* control : locked_controls()) {
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        }
        // A refused send keeps the choice armed, so the next press sends again.
        QCOMPARE(_panel->_confirm->text(), QStringLiteral("确认分解"));
        // One press is enough here because the panel is still armed; together with the first send
        // that makes two intents.
        _panel->_confirm->click();
        QCOMPARE(_host->intents.size(), 2);
    }

    void completion_releases_and_a_sync_drops_salvaged_pieces()
    {
        open(common_pieces(5));
        _panel->_toggle("c001");
        _panel->_toggle("c002");
        send();
        // The reply's snapshot first: the salvaged pieces leave; the lock stays until completion.
        QJsonArray left = common_pieces(5);
        // The higher index goes first. Removing index 1 first would move c002 into its place, and
        // index 2 would then take out c003.
        left.removeAt(2);
        left.removeAt(1);
        _host->set_section("items", left);
        // Both ticked pieces are gone from the list, so nothing is left to confirm: the panel
        // disarms by itself and also forgets the piece it was inspecting.
        QVERIFY(_panel->selection().isEmpty());
        QVERIFY(!_panel->confirming());
        QVERIFY(_panel->pending());
        QCOMPARE(_panel->inspected(), QString());
        // No time has been stepped since the send, so it is this signal and not the three seconds
        // that lifts the lock.
        Q_EMIT _host->state->game_completed();
        QVERIFY(!_panel->pending());
        QVERIFY(_panel->_tabs.at(0)->isEnabled());
    }

    // Closing its dialog takes the panel off the screen before freeing it: a snapshot or a
    // completion arriving meanwhile no longer reaches it.
    void a_closed_panel_lets_go_of_the_model()
    {
        open(common_pieces(3));
        _panel->_toggle("c001");
        send();
        QVERIFY(_panel->pending());
        // Closing only hides the panel at this point; it is freed during the settle at the end,
        // and the checks in between look at the hidden panel.
        _host->dialog->close_notice();
        QVERIFY(_panel && _panel->isHidden());
        // The new list holds only c000. A panel still listening would drop c001 from its
        // selection, and the completion below would end its pending state.
        _host->set_section("items", common_pieces(1));
        Q_EMIT _host->state->game_completed();
        QCOMPARE(selected(), QStringList{"c001"});
        QVERIFY(_panel->pending());
        _host->settle();
        QVERIFY(_panel.isNull());
    }

    void the_detail_sub_dialog_blocks_the_outer_dialog()
    {
        open(common_pieces(3));
        QVERIFY(!button("SalvageDetailButton")->isEnabled());  // nothing inspected yet, and it says so
        QVERIFY(!button("SalvageDetailButton")->toolTip().isEmpty());
        // click() on a disabled button does nothing, so no sub-dialog may appear.
        button("SalvageDetailButton")->click();
        QVERIFY(_panel->detail_dialog() == nullptr);
        _panel->_toggle("c001");
        QVERIFY(button("SalvageDetailButton")->isEnabled());
        button("SalvageDetailButton")->click();
        _host->settle();
        GameNoticeDialog* detail = _panel->detail_dialog();
        QVERIFY(detail != nullptr && detail->shown());
        auto* card = qobject_cast<item_detail_view*>(detail->custom_content());
        QVERIFY(card != nullptr);
        // The card is for looking only, and it must show the piece that was ticked last.
        QVERIFY(card->read_only);
        QCOMPARE(json::text(card->item, "id"), QStringLiteral("c001"));
        // While the sub-dialog is open the panel tells the outer dialog to ignore input; otherwise
        // one tap or back press could close both.
        QCOMPARE(_panel->dialog_input_blocked(), std::optional<bool>(true));
        // A tap outside closes the sub-dialog alone.
        _host->window.tap(QPoint(4, 4));
        _host->settle();
        QVERIFY(_panel->detail_dialog() == nullptr);
        QVERIFY(_host->dialog->shown());
        QCOMPARE(_panel->dialog_input_blocked(), std::optional<bool>(false));
        // So does back.
        button("SalvageDetailButton")->click();
        _host->settle();
        QVERIFY(_panel->detail_dialog() != nullptr);
        _host->window.key(Qt::Key_Escape);
        _host->settle();
        QVERIFY(_panel->detail_dialog() == nullptr);
        QVERIFY(_host->dialog->shown());
        // Closing the outer dialog takes the sub-dialog with it.
        button("SalvageDetailButton")->click();
        _host->settle();
        // Held through a QPointer because closing the outer dialog may free the sub-dialog; the
        // check below accepts it either freed or hidden.
        QPointer<GameNoticeDialog> reopened = _panel->detail_dialog();
        QVERIFY(!reopened.isNull());
        _host->dialog->close_notice();
        _host->settle();
        QVERIFY(reopened.isNull() || !reopened->shown());
        QVERIFY(_panel.isNull());
    }

    void picture_of_the_armed_panel()
    {
        QJsonArray items = common_pieces(130);
        for (int index = 0; index < 12; ++index) {
            // Mixes ranks and upgrades into the first twelve places for the picture: r3 gets rank
            // 4 and upgrade 3.
            items[index] = piece(QStringLiteral("r%1").arg(index), 1 + index % 5, {{"upgrade", index % 4}});
        }
        open(items);
        _panel->_quick->click();
        // If the switch for upgraded pieces is off, quick select finds r0 and the 118 plain
        // pieces, and r3 ticked by hand makes 120. If it is on, the batch is already full and r3
        // is only inspected. The count below is 120 in both cases.
        _panel->_toggle("r3");
        _panel->_confirm->click();
        _host->settle();
        QCOMPARE(_host->window.save_checked_png("salvage_armed.png"), QStringList());
        // Armed, the panel shows the whole warning above a confirm button inside the window.
        QLabel* warning = _panel->findChild<QLabel*>("SalvageConfirmation");
        QVERIFY(warning->isVisible());
        QVERIFY(warning->text().startsWith(QStringLiteral("已选 120 件")));
        QVERIFY(warning->text().endsWith(QStringLiteral("确认分解以上装备？分解后无法恢复。")));
        // heightForWidth gives the height the wrapped text needs at the label's present width; a
        // smaller label would cut off the last line of the warning.
        QVERIFY2(warning->height() >= warning->heightForWidth(warning->width()),
                 qPrintable(
                     QStringLiteral("%1 < %2").arg(warning->height()).arg(warning->heightForWidth(warning->width()))));
        const QWidget* top = _panel->window();
        QVERIFY(_panel->_confirm->isVisible());
        // The button's corner is mapped to window coordinates first, since its own rectangle is
        // relative to its parent. isVisible alone would also hold for a button lying beyond the
        // window's edge.
        QVERIFY(top->rect().contains(QRect(_panel->_confirm->mapTo(top, QPoint(0, 0)), _panel->_confirm->size())));
    }
};

QTEST_MAIN(SalvagePanelTest)
#include "salvage_panel_test.moc"
