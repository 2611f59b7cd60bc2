/*
 * Drives the workshop page through its two modes, enhancing a piece and reforging its affixes.
 * Builder functions make piece records with quotes for both modes, and a test overrides just the
 * fields it is about. open() puts such a bag into a host with a stepped clock, after which presses
 * are read back as recorded intents. Replies come in as new snapshots or as workshop outcomes
 * signalled by the state. Most checks compare labels, costs and enabled buttons, since these show
 * what the page made of a quote.
 */
#include "features/equipment/enhancement_page.h"
#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/equipment/equipment_picker.h"
#include "features/inventory/owned_item_card.h"
#include "support/menu_page_host.h"
#include "support/stepped_clock.h"
#include "ui/kit/game_menu_item_slot.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>
#include <memory>

namespace {

// Lays the extra fields over a copy of the record, and the extra value wins. The merge is shallow:
// an override such as "options" replaces the whole nested object instead of being combined with
// it.
QJsonObject merged(QJsonObject record, const QJsonObject& extra)
{
    for (auto field = extra.begin(); field != extra.end(); ++field) {
        record.insert(field.key(), field.value());
    }
    return record;
}

// The default price of one enhancement step. Only attack has a next value here, so a piece's other
// stats have to read as unchanged by the step.
QJsonObject quote(const QJsonObject& extra = {})
{
    return merged({{"maximum", 15},
                   {"chance", 80},
                   {"coins", 200},
                   {"dust", 5},
                   {"milestone", 1.0},
                   {"next", QJsonArray{QJsonObject{{"stat", "attack"}, {"value", 13.2}}}}},
                  extra);
}

// A piece at +3 with three affixes, which the reforge data addresses by position: 0 is health, 1
// is defense and 2 is crit_damage. Their grades 2, 3 and 4 differ, so a mixed-up index shows in
// the text.
QJsonObject piece(const QString& id, const QString& slot, bool equipped, const QJsonObject& extra = {})
{
    return merged({{"id", id},
                   {"name", QStringLiteral("青锋") + id},
                   {"kind", "equipment"},
                   {"slot", slot},
                   {"equipped", equipped},
                   {"rank", 3},
                   {"quality", "玄"},
                   {"upgrade", 3},
                   {"modifiers", QJsonArray{QJsonObject{{"stat", "attack"}, {"value", 12}},
                                            QJsonObject{{"stat", "crit_rate"}, {"value", 1.5}}}},
                   {"affixes", QJsonArray{QJsonObject{{"stat", "health"}, {"value", 40}, {"grade", 2}},
                                          QJsonObject{{"stat", "defense"}, {"value", 8}, {"grade", 3}},
                                          QJsonObject{{"stat", "crit_damage"}, {"value", 4.5}, {"grade", 4}}}},
                   {"enhancement", quote()}},
                  extra);
}

QJsonObject stack(const QString& id, int count)
{
    return {{"id", id}, {"name", id}, {"kind", "material"}, {"count", count}};
}

// Dust is split into 3 loose and 4 bound, so a cost that reads 7 proves both stacks were counted.
// There is a single earth_marrow, which makes it the easy one to run short of.
QJsonArray materials()
{
    return {stack("dust", 3), stack("dust_bound", 4), stack("xuan_crystal", 2), stack("earth_marrow", 1),
            stack("heaven_stone", 1)};
}

// The pieces followed by the workshop materials in the bag.
QJsonArray with_materials(QJsonArray items)
{
    for (const QJsonValue& entry : materials()) {
        items.append(entry);
    }
    return items;
}

// Affixes 1 and 2 can be rerolled and 0 is fixed. Ranges and refining exist for affix 1 alone, so
// tests that need the preview or the refine button select that one.
QJsonObject reforge_quote(const QJsonObject& extra = {})
{
    return merged(
        {{"eligible", QJsonArray{1, 2}},
         {"options",
          QJsonObject{{"1", QJsonArray{QJsonObject{{"stat", "defense"}, {"minimum", 4}, {"maximum", 12}},
                                       QJsonObject{{"stat", "evasion"}, {"minimum", 0.5}, {"maximum", 2.5}}}}}},
         {"rolls", 0},
         {"spirit", 20},
         {"dust", 4},
         {"refinable", QJsonArray{1}},
         {"refine_cost", QJsonObject{{"earth_marrow", 1}}},
         {"refine_spirit", 30},
         {"effect_cost", QJsonObject{{"heaven_stone", 1}}},
         {"effect_spirit", 50}},
        extra);
}

// Progress of a roll on affix 1 that still waits for a decision. The candidates come either as a
// list of options or as one lone modifier.
QJsonObject pending_progress(const QJsonArray& options, const QJsonObject& modifier = {})
{
    QJsonObject pending{{"id", "cand-77"}, {"options", options}};
    // The key is left out altogether when there is no modifier, so the page meets an absent field
    // and not an empty object.
    if (!modifier.isEmpty()) {
        pending.insert("modifier", modifier);
    }
    return {{"index", 1}, {"rolls", 1}, {"pending", pending}};
}

// Differs in stat, value and grade throughout, so a swapped candidate is noticed. The last one has
// grade 0 and the greater mark.
QJsonArray three_candidates()
{
    return {QJsonObject{{"stat", "attack"}, {"value", 9}, {"grade", 3}},
            QJsonObject{{"stat", "evasion"}, {"value", 1.8}, {"grade", 2}},
            QJsonObject{{"stat", "crit_rate"}, {"value", 2.2}, {"grade", 0}, {"greater", true}}};
}

}  // namespace

class EnhancementPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SteppedClock> _clock;
    // Declared after the clock so that it is destroyed first; the host's window holds a plain
    // pointer to that clock.
    std::unique_ptr<MenuPageHost> _host;
    // Turns null once the page is deleted, so it cannot be left pointing at a dead page between
    // tests.
    QPointer<enhancement_page> _page;

    // Builds a fresh clock, host and page around the given bag. Spirit defaults to 320, and tests
    // that need plenty for reforging pass 1000.
    void open(const QJsonArray& items, QSize size = PageHarness::PORTRAIT, qint64 spirit = 320)
    {
        _clock = std::make_unique<SteppedClock>();
        _host = std::make_unique<MenuPageHost>(size);
        // The clock goes in before the page exists, so the page's deadlines are measured in
        // stepped time from the start.
        _host->window.use_clock(_clock.get());
        QJsonObject game = _host->game();
        game.insert("items", items);
        game.insert("spirit", spirit);
        // The bag is applied before the page is made, so the first showing already has its pieces
        // to select from.
        _host->apply_game(game);
        auto* page = new enhancement_page;
        page->landscape_layout = size == PageHarness::LANDSCAPE;
        _page = _host->host(page);
    }
    // Swaps the bag under the open page, which is how a server snapshot reaches it during a test.
    void put(const QJsonArray& items) { _host->set_section("items", items); }

    // Returns null when no such child exists, and many tests use that to prove a part is not
    // drawn. text() below dereferences the result, so it suits labels that must be there.
    template <typename Widget = QWidget>
    Widget* child(const QString& name) const
    {
        return _page->findChild<Widget*>(name);
    }
    QString text(const QString& name) const { return child<QLabel>(name)->text(); }
    QStringList list_ids() const
    {
        QStringList out;
        for (const QJsonValue& entry : _page->equipment_list()) {
            out.append(entry.toObject().value("id").toString());
        }
        return out;
    }
    QStringList chips() const
    {
        // Controls added to a shown layout show once posted events are delivered.
        PageHarness::deliver_posted_events();
        QStringList out;
        for (QLabel* chip : _page->chip_row()->findChildren<QLabel*>()) {
            // findChildren also returns hidden labels. isHidden() looks at the label's own flag,
            // so the chips are still read when a parent is not on screen.
            if (!chip->isHidden()) {
                out.append(chip->text());
            }
        }
        return out;
    }
    QStringList detail_texts() const
    {
        QStringList out;
        for (QLabel* label : _page->detail_column()->findChildren<QLabel*>()) {
            out.append(label->text());
        }
        return out;
    }
    // Gives an empty object when nothing was sent, so a comparison fails cleanly instead of
    // reading past an empty list.
    QJsonObject last_intent() const { return _host->intents.isEmpty() ? QJsonObject() : _host->intents.last(); }

private Q_SLOTS:
    void cleanup()
    {
        // Qt Test calls this after each test and data row. The host goes before the clock because
        // its window still refers to the clock.
        _host.reset();
        _clock.reset();
    }

    void first_showing_selects_the_first_worn_piece()
    {
        // The bag is out of order on purpose. Worn pieces must come as weapon then ring, and the
        // unworn ones as the unknown slot "cape" first, then b1 before b2 although the bag lists
        // b2 earlier.
        open({piece("r1", "ring", true), piece("w1", "weapon", true), piece("b2", "boots", false),
              piece("b1", "boots", false), piece("odd", "cape", false)});
        QCOMPARE(list_ids(), (QStringList{"w1", "r1"}));
        QCOMPARE(_page->selected_id(), QStringLiteral("w1"));
        QVERIFY(_page->filter_chips().first()->isChecked());
        QVERIFY(_page->mode_tabs().first()->isChecked());
        _page->filter_chips().last()->click();
        QCOMPARE(list_ids(), (QStringList{"odd", "b1", "b2"}));
        // The former choice w1 is worn and so not in this list, which means the selection has to
        // move to the list's first entry.
        QCOMPARE(_page->selected_id(), QStringLiteral("odd"));
        QVERIFY(_page->picker()->slot_for("odd")->isChecked());
        QVERIFY(!_page->filter_chips().first()->isChecked());
    }

    void empty_worn_list()
    {
        open({piece("b1", "boots", false)});
        QVERIFY(!_page->picker()->findChild<QLabel*>("PickerEmpty")->isHidden());
        QCOMPARE(_page->picker()->findChild<QLabel*>("PickerEmpty")->text(), QStringLiteral("暂无符合条件的装备"));
        QVERIFY(detail_texts().contains(QStringLiteral("请选择一件装备")));
        QCOMPARE(_page->cost_line()->text(), QStringLiteral("暂无强化目标"));
        QCOMPARE(_page->main_button()->text(), QStringLiteral("强化"));
        QVERIFY(!_page->main_button()->isEnabled());
        // Calls the handler past the disabled button, to show that it checks for a target itself
        // and sends nothing without one.
        _page->_enhance();
        QVERIFY(_host->intents.isEmpty());
    }

    void a_target_switches_filter_and_mode()
    {
        open({piece("w1", "weapon", true), piece("b1", "boots", false), piece("b2", "boots", false)});
        // Starts from reforge mode, so the return to enhancing below is a real change and not just
        // the default.
        _page->_select_mode(true);
        // The page picks the target up when it is activated, hence the deactivate and activate
        // pair. b2 is not worn, so the filter must leave the worn pieces or b2 could not be
        // listed.
        _host->state->enhancement_target_id = QStringLiteral("b2");
        _page->deactivate();
        _page->activate();
        QCOMPARE(_page->selected_id(), QStringLiteral("b2"));
        QVERIFY(!_page->equipped_only());
        QVERIFY(!_page->reforge_mode());
        QVERIFY(_host->state->enhancement_target_id.isEmpty());
        QVERIFY(_page->picker()->slot_for("b2")->isChecked());
        // A target the snapshot lacks changes nothing but is used up.
        _host->state->enhancement_target_id = QStringLiteral("gone");
        _page->deactivate();
        _page->activate();
        QCOMPARE(_page->selected_id(), QStringLiteral("b2"));
        QVERIFY(!_page->equipped_only());
        QVERIFY(_host->state->enhancement_target_id.isEmpty());
    }

    void the_card_names_the_piece_to_open_on()
    {
        open({piece("w1", "weapon", true), piece("b1", "boots", false)});
        _page->_select_mode(true);
        // The card of a bag piece, as the bag opens it; its 强化 names that piece.
        QPushButton* enhance = nullptr;
        // Index 1 is b1, the unworn piece, whereas the page itself has w1 selected. The target
        // therefore has to come from the card.
        owned_item_card::show(*_page, _host->state->game.array("items").at(1).toObject());
        _host->settle();
        // The loop does not stop at the first match, so the last button with this text is the one
        // pressed.
        for (QPushButton* button : _host->content()->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("强化")) {
                enhance = button;
            }
        }
        QVERIFY(enhance != nullptr);
        enhance->click();
        // The press asks the host for the page by name. The test then plays the reopening itself
        // by deactivating and activating.
        QCOMPARE(_host->pages.last(), QStringLiteral("enhancement"));
        _page->deactivate();
        _page->activate();
        QCOMPARE(_page->selected_id(), QStringLiteral("b1"));
        QVERIFY(!_page->equipped_only());
        QVERIFY(!_page->reforge_mode());
        QVERIFY(_host->state->enhancement_target_id.isEmpty());
    }

    void a_hidden_page_catches_up_on_activation()
    {
        open(with_materials({piece("w1", "weapon", true)}));
        // Takes the lock just before the page is hidden, so there is something left to release on
        // activation.
        _page->main_button()->click();
        _page->deactivate();
        // The wallet alone changed: the detail follows, the lock goes, the list stays.
        QJsonObject game = _host->game();
        // 150 coins are below the price of 200. The button therefore stays disabled after the lock
        // is gone, and pending() has to be checked separately.
        game.insert("coins", 150);
        _host->apply_game(game);
        // While hidden the page only notes that the snapshot changed; redrawing and releasing the
        // lock wait for activation.
        QVERIFY(_page->snapshot_dirty());
        QVERIFY(_page->pending());
        _page->activate();
        QVERIFY(!_page->pending());
        QCOMPARE(chips().first(), QStringLiteral("银两 150 / 200"));
        QVERIFY(!_page->main_button()->isEnabled());
        // An outcome reaches a hidden page too.
        _page->deactivate();
        Q_EMIT _host->state->workshop_result_received(
            {{"kind", "upgrade"}, {"item_id", "w1"}, {"success", true}, {"level", 4}});
        QCOMPARE(_page->result_line()->text(), QStringLiteral("强化成功 · +4"));
    }

    void a_piece_at_its_maximum_data()
    {
        QTest::addColumn<QJsonObject>("enhancement");
        QTest::newRow("maximum 10") << quote({{"maximum", 10}});
        // With no maximum in the quote, a piece at +10 already counts as full, the same as with a
        // maximum of 10.
        QTest::newRow("maximum absent") << QJsonObject{{"chance", 30}, {"coins", 9}, {"dust", 1}};
    }
    void a_piece_at_its_maximum()
    {
        QFETCH(QJsonObject, enhancement);
        open({piece("w1", "weapon", true, {{"upgrade", 10}, {"enhancement", enhancement}})});
        QCOMPARE(text("WorkshopSubtitle"), QStringLiteral("+10 · 已满级"));
        QVERIFY(child("WorkshopOdds") == nullptr);
        // At the maximum the value stands alone as 12, without an arrow, even where the quote
        // still carries a next value of 13.2.
        QCOMPARE(child("WorkshopStatGrid")->findChildren<QLabel*>().at(1)->text(), QStringLiteral("12"));
        QCOMPARE(_page->cost_line()->text(), QStringLiteral("该装备已达到强化上限"));
        QCOMPARE(_page->main_button()->text(), QStringLiteral("已满级"));
        QVERIFY(!_page->main_button()->isEnabled());
    }

    void enhance_cards()
    {
        open({piece("w1", "weapon", true)});
        QCOMPARE(text("WorkshopName"), QStringLiteral("青锋w1"));
        QCOMPARE(text("WorkshopSubtitle"), QStringLiteral("+3 → +4"));
        QCOMPARE(text("WorkshopTags"), QStringLiteral("玄品 · 已穿戴 · 点图标看详情"));
        QCOMPARE(text("WorkshopChance"), QStringLiteral("成功率 80%"));
        // Two line breaks, so the tooltip of the odds has three lines.
        QCOMPARE(child("WorkshopOdds")->toolTip().count('\n'), 2);
        QCOMPARE(text("WorkshopMilestone"), QStringLiteral("+5 时词条 +5%"));
        // The grid holds three labels per stat: name, value and gain. Indexes 1 and 2 belong to
        // attack, 4 and 5 to crit_rate.
        const QList<QLabel*> stats = child("WorkshopStatGrid")->findChildren<QLabel*>();
        QCOMPARE(stats.at(1)->text(), QStringLiteral("12 → 13.2"));
        // The gain is the difference 13.2 - 12. crit_rate has no next value, so it repeats 1.5%
        // and its gain stays blank.
        QCOMPARE(stats.at(2)->text(), QStringLiteral("+1.2"));
        QCOMPARE(stats.at(4)->text(), QStringLiteral("1.5% → 1.5%"));
        QCOMPARE(stats.at(5)->text(), QString());
        QVERIFY(detail_texts().contains(QStringLiteral("T2 生命  +40")));
        // The header slot opens the full card.
        child<GameMenuItemSlot>("WorkshopHeaderSlot")->click();
        QCOMPARE(_host->titles, QStringList{QStringLiteral("装备详情")});
    }

    void blessing_texts_data()
    {
        QTest::addColumn<QJsonObject>("enhancement");
        QTest::addColumn<QString>("blessing");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("full_line");
        // A certain step says so in place of any blessing. At 90 with no blessing in the quote no
        // label is drawn, which the row states as an empty text.
        QTest::newRow("sure") << quote({{"chance", 100}}) << QStringLiteral("本级必定成功")
                              << enhancement_page::GOOD.name() << false;
        QTest::newRow("no blessing") << quote({{"chance", 90}}) << QString() << QString() << false;
        // A blessing of 100 of 100 adds a separate line, and the gain on failure is appended
        // because the quote names one. The row below has no gain and so no bracket.
        QTest::newRow("full") << quote({{"chance", 40}, {"blessing", 100}, {"blessing_gain", 10}})
                              << QStringLiteral("祝福值 100 / 100（失败 +10）")
                              << enhancement_page::BLESSING_FULL.name() << true;
        QTest::newRow("held") << quote({{"chance", 40}, {"blessing", 30}}) << QStringLiteral("祝福值 30 / 100")
                              << enhancement_page::MUTED.name() << false;
    }
    void blessing_texts()
    {
        QFETCH(QJsonObject, enhancement);
        QFETCH(QString, blessing);
        QFETCH(QString, colour);
        QFETCH(bool, full_line);
        open({piece("w1", "weapon", true, {{"enhancement", enhancement}})});
        auto* label = child<QLabel>("WorkshopBlessing");
        // A label that was not created is read as an empty text, so one comparison serves both
        // kinds of row.
        QCOMPARE(label == nullptr ? QString() : label->text(), blessing);
        if (label != nullptr) {
            QVERIFY(label->styleSheet().contains(colour));
        }
        QCOMPARE(child("WorkshopBlessingFull") != nullptr, full_line);
    }

    void cost_chips_count_bound_stacks()
    {
        open(with_materials({piece("w1", "weapon", true,
                                   {{"enhancement", quote({{"materials", QJsonObject{{"xuan_crystal", 2}}}})}})}));
        // Dust adds up to 3 + 4 = 7. Having exactly 2 of the 2 crystals is enough, and the chip
        // captions are not the stack names, which here are just the ids.
        QCOMPARE(chips(), (QStringList{"银两 15000 / 200", "灵砂 7 / 5", "玄晶 2 / 2"}));
        QVERIFY(_page->cost_line()->isHidden());
        QVERIFY(_page->shortage_note()->isHidden());
        QCOMPARE(_page->main_button()->text(), QStringLiteral("强化至 +4"));
        QVERIFY(_page->main_button()->isEnabled());
    }

    void a_short_entry_disables_the_button()
    {
        // Asks for 3 earth_marrow where the bag holds 1. Coins and dust suffice, so this one entry
        // alone has to block the button.
        const QJsonObject record =
            piece("w1", "weapon", true, {{"enhancement", quote({{"materials", QJsonObject{{"earth_marrow", 3}}}})}});
        open(with_materials({record}));
        QCOMPARE(chips(), (QStringList{"银两 15000 / 200", "灵砂 7 / 5", "地髓 1 / 3"}));
        QVERIFY(!_page->main_button()->isEnabled());
        QCOMPARE(_page->shortage_note()->text(), enhancement_page::ENHANCE_SHORTAGE);
        QVERIFY(!_page->shortage_note()->isHidden());
        // The cost line carries the whole cost as plain text, with the shortage on a second line,
        // and the chips show the same figures.
        QCOMPARE(_page->cost_line()->text(),
                 QStringLiteral("银两 15000 / 200    灵砂 7 / 5    地髓 1 / 3\n") + enhancement_page::ENHANCE_SHORTAGE);
    }

    void needs_of_zero_draw_no_chip()
    {
        // Both needs are zero, so no chip is drawn and the text line takes over. The bag has no
        // dust at all, yet 0 of 0 is enough and the button works.
        open({piece("w1", "weapon", true, {{"enhancement", quote({{"coins", 0}, {"dust", 0}})}})});
        QVERIFY(_page->chip_row()->isHidden());
        QVERIFY(!_page->cost_line()->isHidden());
        QCOMPARE(_page->cost_line()->text(), QStringLiteral("银两 15000 / 0    灵砂 0 / 0"));
        QVERIFY(_page->main_button()->isEnabled());
    }

    void an_empty_quote_reads_and_waits()
    {
        // An empty quote means the figures have not come yet. It must not be taken for a free step
        // or for a piece at its maximum.
        open({piece("w1", "weapon", true, {{"enhancement", QJsonObject()}})});
        QCOMPARE(_page->cost_line()->text(), QStringLiteral("正在读取强化数据，请稍候"));
        QCOMPARE(_page->main_button()->text(), QStringLiteral("强化"));
        QVERIFY(!_page->main_button()->isEnabled());
        QVERIFY(child("WorkshopOdds") == nullptr);
    }

    void the_lock_and_its_releases_data()
    {
        QTest::addColumn<QString>("release");
        QTest::newRow("deadline") << "deadline";
        QTest::newRow("outcome for another piece") << "other";
        QTest::newRow("changed snapshot") << "snapshot";
    }
    void the_lock_and_its_releases()
    {
        QFETCH(QString, release);
        open(with_materials({piece("w1", "weapon", true), piece("r1", "ring", true)}));
        _page->main_button()->click();
        // The intent carries a quantity of 1 and a price of 0 besides the id, and the comparison
        // covers the whole object, so an extra field would fail too.
        QCOMPARE(last_intent(), (QJsonObject{{"kind", "upgrade"}, {"id", "w1"}, {"quantity", 1}, {"price", 0}}));
        QVERIFY(_page->pending());
        QVERIFY(!_page->main_button()->isEnabled());
        // The reply completing releases nothing; tabs, chips and picker stay usable.
        Q_EMIT _host->state->game_completed();
        // Just short of the three second deadline. The "deadline" row adds 0.2 and passes it at
        // 3.1.
        _host->window.step_seconds(2.9);
        QVERIFY(!_page->main_button()->isEnabled());
        QVERIFY(_page->filter_chips().last()->isEnabled());
        QVERIFY(_page->mode_tabs().last()->isEnabled());
        QVERIFY(_page->picker()->slot_for("r1")->isEnabled());
        if (release == "deadline") {
            _host->window.step_seconds(0.2);
        } else if (release == "other") {
            // An outcome for r1 still frees the page, but it must not be reported as the result of
            // w1, so the line stays hidden.
            Q_EMIT _host->state->workshop_result_received(
                {{"kind", "upgrade"}, {"item_id", "r1"}, {"success", true}, {"level", 1}});
        } else {
            // The selected piece moves to +4, which counts as the answer even though no outcome is
            // signalled.
            put(with_materials({piece("w1", "weapon", true, {{"upgrade", 4}}), piece("r1", "ring", true)}));
        }
        QVERIFY(!_page->pending());
        QVERIFY(_page->main_button()->isEnabled());
        QVERIFY(_page->result_line()->isHidden());
    }

    void outcome_lines()
    {
        open(with_materials({piece("w1", "weapon", true)}));
        _page->main_button()->click();
        // A failure reports the level that was kept, +3, in the colour for bad news.
        Q_EMIT _host->state->workshop_result_received(
            {{"kind", "upgrade"}, {"item_id", "w1"}, {"success", false}, {"level", 3}});
        QVERIFY(!_page->pending());
        QVERIFY(!_page->result_line()->isHidden());
        QCOMPARE(_page->result_line()->text(), QStringLiteral("强化未成功 · 等级保持 +3"));
        QVERIFY(_page->result_line()->styleSheet().contains(enhancement_page::BAD.name()));
        // The line survives a new snapshot, and goes with a mode change.
        put(with_materials({piece("w1", "weapon", true, {{"name", "改名"}})}));
        QVERIFY(!_page->result_line()->isHidden());
        // A new attempt clears the old line at once, so it cannot be read as the result of the
        // attempt under way.
        _page->main_button()->click();
        QVERIFY(_page->result_line()->isHidden());
        Q_EMIT _host->state->workshop_result_received(
            {{"kind", "upgrade"}, {"item_id", "w1"}, {"success", true}, {"level", 4}});
        QCOMPARE(_page->result_line()->text(), QStringLiteral("强化成功 · +4"));
        _page->_select_mode(true);
        QVERIFY(_page->result_line()->isHidden());
    }

    void stat_values_data()
    {
        QTest::addColumn<QString>("stat");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Trailing zeros after the point are dropped, so 3.0 reads 3, while 10 must keep its zero
        // and not shrink to 1.
        QTest::newRow("12.5") << "attack" << 12.5 << "12.5";
        QTest::newRow("3.0") << "attack" << 3.0 << "3";
        QTest::newRow("0.05") << "attack" << 0.05 << "0.05";
        QTest::newRow("10") << "attack" << 10.0 << "10";
        QTest::newRow("percent") << "crit_rate" << 1.5 << "1.5%";
        QTest::newRow("regen") << "life_regen" << 2.0 << "2/秒";
        QTest::newRow("unknown stat") << "mystery" << 7.25 << "7.25";
        // Shown as the time per attack, which is the inverse of the value: 1 / 2.0 gives 0.50
        // seconds.
        QTest::newRow("rate") << "attack_speed" << 2.0 << "0.50秒/次";
    }
    void stat_values()
    {
        QFETCH(QString, stat);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(enhancement_page::_stat_value(stat, value), text);
    }

    void portrait_picker_shows_at_most_two_rows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        // An empty list still reserves one row. Three pieces fit in one because there are at least
        // five columns, and thirty are capped at two rows with the rest left to scrolling.
        QTest::newRow("empty") << 0 << 1;
        QTest::newRow("one row") << 3 << 1;
        QTest::newRow("many") << 30 << 2;
    }
    void portrait_picker_shows_at_most_two_rows()
    {
        QFETCH(int, count);
        QFETCH(int, rows);
        QJsonArray items;
        for (int index = 0; index < count; ++index) {
            // Numbers are padded to two digits, p00 to p29, so every piece has its own id of equal
            // length.
            items.append(piece(QStringLiteral("p%1").arg(index, 2, 10, QChar('0')), "ring", true));
        }
        open(items);
        const equipment_picker::Fit fit = _page->picker()->fit();
        QVERIFY(fit.columns >= 5);
        // Two rows need two sides and one gap. The empty list adds 30 for its notice, and the
        // result never falls below the minimum height.
        const int expected = std::max(enhancement_page::MIN_PICKER_HEIGHT,
                                      fit.side * rows + equipment_picker::GAP * (rows - 1) + (count == 0 ? 30 : 0));
        QCOMPARE(_page->picker()->minimumHeight(), expected);
        // The limit on the picker exists for this: the detail area must keep most of its room in
        // portrait.
        QVERIFY(_page->detail_scroll()->height() > 300);
    }

    // Reforge mode.

    void the_chosen_affix_is_kept()
    {
        // The progress names affix 2, so that one is selected on entry and not the first eligible
        // one.
        open({piece("w1", "weapon", true,
                    {{"reforge_quote", reforge_quote()}, {"reforge", QJsonObject{{"index", 2}}}})});
        _page->mode_tabs().last()->click();
        QCOMPARE(_page->affix_index(), 2);
        QVERIFY(child<QPushButton>("ReforgeAffix2")->isChecked());
        QVERIFY(!child<QPushButton>("ReforgeAffix0")->isEnabled());
        // Affix 0 is missing from the eligible list, so it is marked as fixed and cannot be
        // chosen.
        QVERIFY(child<QPushButton>("ReforgeAffix0")->text().endsWith(QStringLiteral("      固定")));
        child<QPushButton>("ReforgeAffix1")->click();
        QCOMPARE(_page->affix_index(), 1);
        // This snapshot still names affix 2, but the player has since chosen 1. The player's
        // choice has to win, and it must also outlast the trip through the other mode.
        put({piece("w1", "weapon", true,
                   {{"name", "新名"}, {"reforge_quote", reforge_quote()}, {"reforge", QJsonObject{{"index", 2}}}})});
        _page->_select_mode(false);
        _page->_select_mode(true);
        QCOMPARE(_page->affix_index(), 1);
        QCOMPARE(child<QPushButton>("ReforgeAffix1")->text(), QStringLiteral("T3  物防  +8      可洗练"));
    }

    void hint_and_cost_follow_the_roll_count()
    {
        // Seven rolls hold one full group of five, so the price doubles once: spirit 20 becomes 40
        // and dust 4 becomes 8. The bag has 7 dust, so the roll is one short.
        const QJsonObject record = piece("w1", "weapon", true,
                                         {{"reforge_quote", reforge_quote({{"eligible", QJsonArray{1, 2}}})},
                                          {"reforge", QJsonObject{{"index", 1}, {"rolls", 7}}}});
        open(with_materials({record}), PageHarness::PORTRAIT, 1000);
        _page->_select_mode(true);
        QCOMPARE(text("ReforgeHint"), QStringLiteral("① 选择要洗练的词条（这一条已洗 7 次，每 5 次费用翻倍）"));
        QCOMPARE(chips(), (QStringList{"灵石 1000 / 40", "灵砂 7 / 8"}));
        QCOMPARE(_page->shortage_note()->text(), enhancement_page::REFORGE_SHORTAGE);
        QVERIFY(_page->cost_line()->text().endsWith(QStringLiteral("\n材料不足")));
        QVERIFY(!_page->main_button()->isEnabled());
        // The seven rolls belong to affix 1 alone. Affix 2 starts at the base price of 20 and 4,
        // which the 7 dust cover.
        _page->_select_affix(2);
        QCOMPARE(text("ReforgeHint"), QStringLiteral("① 选择要洗练的词条（可任选，同一条连续洗练费用递增）"));
        QCOMPARE(chips(), (QStringList{"灵石 1000 / 20", "灵砂 7 / 4"}));
        QVERIFY(_page->main_button()->isEnabled());
        QCOMPARE(_page->main_button()->text(), QStringLiteral("洗练（3选1）"));
    }

    void deciding_data()
    {
        QTest::addColumn<QJsonObject>("progress");
        QTest::addColumn<int>("buttons");
        QTest::newRow("two options") << pending_progress({three_candidates().at(0), three_candidates().at(1)}) << 2;
        // A lone modifier without options has to be offered as one candidate, with the same button
        // and text as a list would give.
        QTest::newRow("single modifier") << pending_progress({}, three_candidates().at(0).toObject()) << 1;
    }
    void deciding()
    {
        QFETCH(QJsonObject, progress);
        QFETCH(int, buttons);
        open({piece("w1", "weapon", true, {{"reforge_quote", reforge_quote()}, {"reforge", progress}})});
        _page->_select_mode(true);
        int shown = 0;
        // The choice buttons are numbered from 0 without gaps, so counting up to the first missing
        // name gives their number.
        while (child(QStringLiteral("ReforgeChoice%1").arg(shown)) != nullptr) {
            ++shown;
        }
        QCOMPARE(shown, buttons);
        QCOMPARE(child<QPushButton>("ReforgeChoice0")->text(), QStringLiteral("候选1   T3  物攻  +9"));
        for (int index = 0; index < 3; ++index) {
            // While a decision is open no other affix may be picked, not even the eligible ones.
            QVERIFY(!child<QPushButton>(QStringLiteral("ReforgeAffix%1").arg(index))->isEnabled());
        }
        // The original is affix 1, the one the progress points at: defense with a value of 8.
        QCOMPARE(text("ReforgeOriginal"), QStringLiteral("原词条：物防  +8"));
        QCOMPARE(_page->cost_line()->text(), QStringLiteral("本次已结算 · 选择结果不再消耗材料"));
        QVERIFY(!_page->keep_button()->isHidden());
        QVERIFY(child("ReforgePreview") == nullptr);
        // Captions count from 1 and the intent counts from 0, so candidate 1 is sent as choice 0.
        QCOMPARE(_page->main_button()->text(), QStringLiteral("替换为候选1"));
        _page->main_button()->click();
        QCOMPARE(last_intent(),
                 (QJsonObject{{"kind", "reforge_accept"}, {"id", "w1"}, {"candidate_id", "cand-77"}, {"choice", 0}}));
        QVERIFY(!child<QPushButton>("ReforgeChoice0")->isEnabled());
        QVERIFY(!_page->keep_button()->isEnabled());
    }

    void the_five_payloads_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("deciding");
        QTest::addColumn<QJsonObject>("intent");
        // One row for each kind of intent in reforge mode. The accept row presses the third
        // candidate, so a choice stuck at 0 would be caught.
        QTest::newRow("roll") << "WorkshopMainButton" << false
                              << QJsonObject{{"kind", "reforge_roll"}, {"id", "w1"}, {"affix_index", 1}};
        QTest::newRow("accept") << "ReforgeChoice2" << true
                                << QJsonObject{{"kind", "reforge_accept"},
                                               {"id", "w1"},
                                               {"candidate_id", "cand-77"},
                                               {"choice", 2}};
        QTest::newRow("keep") << "ReforgeKeep" << true
                              << QJsonObject{{"kind", "reforge_keep"}, {"id", "w1"}, {"candidate_id", "cand-77"}};
        QTest::newRow("refine") << "RefineAffix" << false
                                << QJsonObject{{"kind", "refine"}, {"id", "w1"}, {"affix_index", 1}};
        QTest::newRow("recast") << "ReforgeEffect" << false << QJsonObject{{"kind", "reforge_effect"}, {"id", "w1"}};
    }
    void the_five_payloads()
    {
        QFETCH(QString, control);
        QFETCH(bool, deciding);
        QFETCH(QJsonObject, intent);
        // Accept and keep need an open decision to have their buttons at all. The other three need
        // affix 1 selected with nothing waiting.
        const QJsonObject progress = deciding ? pending_progress(three_candidates()) : QJsonObject{{"index", 1}};
        open(with_materials({piece("w1", "weapon", true, {{"reforge_quote", reforge_quote()}, {"reforge", progress}})}),
             PageHarness::PORTRAIT, 1000);
        _page->_select_mode(true);
        child<QPushButton>(control)->click();
        // A single press sends a single intent; the size is checked before the content so that a
        // double send is not hidden by last_intent().
        QCOMPARE(_host->intents.size(), 1);
        QCOMPARE(last_intent(), intent);
        QVERIFY(_page->pending());
        // The lock covers the mode's controls, never the tabs, chips or picker.
        for (QPushButton* button : _page->detail_column()->findChildren<QPushButton*>()) {
            const QString name = button->objectName();
            if (name.startsWith("ReforgeAffix") || name.startsWith("ReforgeChoice") || name == "RefineAffix" ||
                name == "ReforgeEffect") {
                QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
            }
        }
        QVERIFY(!_page->main_button()->isEnabled());
        // The keep button belongs to an open decision and stays hidden otherwise, so its locked
        // state matters only when it is shown.
        QCOMPARE(_page->keep_button()->isHidden(), !deciding);
        QVERIFY(_page->keep_button()->isHidden() || !_page->keep_button()->isEnabled());
        for (QPushButton* button : _page->mode_tabs() + _page->filter_chips()) {
            QVERIFY(button->isEnabled());
        }
        QVERIFY(_page->picker()->slot_for("w1")->isEnabled());
        // A second press while locked sends nothing.
        _page->_workshop_intent("refine", true);
        _page->_resolve_reforge(false);
        QCOMPARE(_host->intents.size(), 1);
        // Any workshop outcome for the piece releases the lock.
        Q_EMIT _host->state->workshop_result_received({{"kind", intent.value("kind")}, {"item_id", "w1"}});
        QVERIFY(!_page->pending());
        QVERIFY(_page->result_line()->isHidden());
    }

    void refine_and_recast_row_data()
    {
        QTest::addColumn<QJsonObject>("quote");
        QTest::addColumn<QJsonArray>("items");
        QTest::addColumn<bool>("row");
        QTest::addColumn<bool>("refine_enabled");
        QTest::addColumn<bool>("recast");
        QTest::newRow("both") << reforge_quote() << materials() << true << true << true;
        // The row is shared by both buttons. It stays as long as one of them has something to
        // offer and disappears when neither does, as in the row below.
        QTest::newRow("no effect cost") << reforge_quote({{"effect_cost", QJsonObject()}}) << materials() << true
                                        << true << false;
        QTest::newRow("neither") << reforge_quote({{"effect_cost", QJsonObject()}, {"refinable", QJsonArray()}})
                                 << materials() << false << false << false;
        // An empty refine cost falls back to one earth_marrow. The bag holds only a heaven_stone,
        // so the refine button is drawn but disabled.
        QTest::newRow("marrow needed by default") << reforge_quote({{"refine_cost", QJsonObject()}})
                                                  << QJsonArray{stack("heaven_stone", 1)} << true << false << true;
    }
    void refine_and_recast_row()
    {
        QFETCH(QJsonObject, quote);
        QFETCH(QJsonArray, items);
        QFETCH(bool, row);
        QFETCH(bool, refine_enabled);
        QFETCH(bool, recast);
        // The name of the effect contains tags on purpose. The piece goes in front of the
        // materials that the row supplies.
        items.prepend(piece("w1", "weapon", true,
                            {{"reforge_quote", quote},
                             {"reforge", QJsonObject{{"index", 1}}},
                             {"effect_view", QJsonObject{{"name", "<b>焚天</b>"}}}}));
        open(items, PageHarness::PORTRAIT, 1000);
        _page->_select_mode(true);
        QCOMPARE(child("ReforgeRefineRow") != nullptr, row);
        auto* refine = child<QPushButton>("RefineAffix");
        // The "neither" row has no button at all, so its text and state are checked only where it
        // exists.
        if (refine != nullptr) {
            QCOMPARE(refine->text(), QStringLiteral("精炼此条\n地髓 1 · 灵石 30"));
            QCOMPARE(refine->isEnabled(), refine_enabled);
        }
        QCOMPARE(child("ReforgeEffect") != nullptr, recast);
        if (recast) {
            // The tags must appear as typed: a name that comes with the data is shown as plain
            // text and never formats the button.
            QCOMPARE(child<QPushButton>("ReforgeEffect")->text(),
                     QStringLiteral("重铸特效「<b>焚天</b>」\n天元石 1 · 灵石 50"));
        }
    }

    void all_fixed_affixes()
    {
        // Without an eligible list all affixes are fixed. Unlike an empty enhancement quote this
        // is a final answer, so the page says nothing can be reforged instead of asking to wait.
        open({piece("w1", "weapon", true, {{"reforge_quote", QJsonObject()}})});
        _page->_select_mode(true);
        QVERIFY(child("ReforgeHint") == nullptr);
        QVERIFY(child<QPushButton>("ReforgeAffix0")->text().endsWith(QStringLiteral("固定")));
        QVERIFY(child("ReforgeNothing") != nullptr);
        QVERIFY(child("ReforgePreview") == nullptr);
        QVERIFY(child("ReforgeRefineRow") == nullptr);
        QVERIFY(child("WorkshopRules") == nullptr);
        QCOMPARE(_page->cost_line()->text(), QStringLiteral("无可洗练词条"));
        QCOMPARE(_page->main_button()->text(), QStringLiteral("无法洗练"));
        QVERIFY(!_page->main_button()->isEnabled());
    }

    void the_range_preview_opens_and_closes()
    {
        open({piece("w1", "weapon", true,
                    {{"reforge_quote", reforge_quote()}, {"reforge", QJsonObject{{"index", 1}}}})});
        _page->_select_mode(true);
        auto* fold = child<QPushButton>("ReforgePreviewFold");
        QVERIFY(child("ReforgeRanges")->isHidden());
        fold->click();
        QCOMPARE(fold->text(), QStringLiteral("收起属性范围 ▾"));
        QVERIFY(!child("ReforgeRanges")->isHidden());
        QStringList rows;
        for (QLabel* label : child("ReforgeRanges")->findChildren<QLabel*>()) {
            rows.append(label->text());
        }
        // Names and ranges alternate in the order of the quote. evasion is a percentage, so both
        // of its ends carry the sign, while defense stays plain.
        QCOMPARE(rows, (QStringList{"物防", "4～12", "闪避", "0.5%～2.5%"}));
        fold->click();
        QCOMPARE(fold->text(), QStringLiteral("查看这一条可能洗出的属性与范围 ▸"));
        // The rules fold stays open through a re-render.
        child<QPushButton>("WorkshopRulesFold")->click();
        // Selecting the same affix again still draws the details anew, which closes the range
        // preview but must not close the rules.
        _page->_select_affix(1);
        QVERIFY(_page->rules_open());
        // Looked up again by name, because the render may have replaced the button that was
        // clicked.
        QCOMPARE(child<QPushButton>("WorkshopRulesFold")->text(), QStringLiteral("收起规则 ▾"));
        QVERIFY(child("ReforgeRanges")->isHidden());
    }

    // A stat this client does not define (another server's "hit") reads by the caption it came
    // with in both modes, never by its id.
    void server_stat_ids_read_as_words()
    {
        // hit is the unknown stat and attack the known one. For attack the client's own word 物攻 is
        // expected, not the 攻击 that came with it, so the supplied caption is only the fallback.
        const QJsonArray stats{QJsonObject{{"stat", "hit"}, {"label", "命中"}, {"value", 2}, {"grade", 2}},
                               QJsonObject{{"stat", "attack"}, {"label", "攻击"}, {"value", 3}, {"grade", 2}}};
        // The key is the affix index as text. The unknown stat is also placed among the ranges, so
        // the preview is covered as well.
        const QJsonObject options{
            {"1", QJsonArray{QJsonObject{{"stat", "hit"}, {"label", "命中"}, {"minimum", 1}, {"maximum", 3}}}}};
        open({piece("w1", "weapon", true,
                    {{"modifiers", stats},
                     {"affixes", stats},
                     {"reforge_quote", reforge_quote({{"eligible", QJsonArray{0, 1}}, {"options", options}})},
                     {"reforge", QJsonObject{{"index", 1}}}})});
        // Joined before the mode changes, because the detail column is about to be filled with the
        // reforge parts.
        const QString enhance = detail_texts().join('\n');
        _page->_select_mode(true);
        child<QPushButton>("ReforgePreviewFold")->click();
        QStringList reforge = detail_texts();
        // The affixes of reforge mode are buttons, and detail_texts() reads labels only, so their
        // captions are added here.
        for (QPushButton* button : _page->detail_column()->findChildren<QPushButton*>()) {
            reforge << button->text();
        }
        const QString shown = (QStringList{enhance} + reforge).join('\n');
        QVERIFY2(shown.contains(QStringLiteral("命中  +2")) && shown.contains(QStringLiteral("物攻  +3")),
                 qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("hit")), qPrintable(shown));
    }

    void renders_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("scene");
        QTest::newRow("enhance portrait") << PageHarness::PORTRAIT << "enhance";
        QTest::newRow("enhance landscape") << PageHarness::LANDSCAPE << "enhance";
        QTest::newRow("reforge choosing") << PageHarness::PORTRAIT << "choosing";
        QTest::newRow("reforge deciding") << PageHarness::PORTRAIT << "deciding";
    }
    void renders()
    {
        QFETCH(QSize, size);
        QFETCH(QString, scene);
        // Six rolls put the choosing scene past the first doubling, which is why the quote below
        // states 40 spirit and 8 dust for 5 rolls.
        const QJsonObject progress =
            scene == "deciding" ? pending_progress(three_candidates()) : QJsonObject{{"index", 1}, {"rolls", 6}};
        QJsonArray items{
            piece("w1", "weapon", true,
                  {{"enhancement",
                    quote({{"blessing", 40}, {"blessing_gain", 8}, {"materials", QJsonObject{{"xuan_crystal", 3}}}})},
                   {"reforge_quote", reforge_quote({{"rolls", 5}, {"spirit", 40}, {"dust", 8}})},
                   {"reforge", progress},
                   {"effect_view", QJsonObject{{"name", "焚天"}}}})};
        // Fills the remaining slots with one piece each, skipping the first slot of the order. The
        // rank runs through 1 to 5 as the list grows: with one item in it the next piece gets rank
        // 2, with five it gets rank 1.
        for (const QString& slot : workshop_rules::SLOT_ORDER.mid(1)) {
            items.append(piece(slot + "-1", slot, true, {{"rank", 1 + items.size() % 5}}));
        }
        open(with_materials(items), size, 1000);
        if (scene != "enhance") {
            _page->mode_tabs().last()->click();
        }
        if (scene == "choosing") {
            // Opens the preview so that the picture includes the range rows, which are hidden by
            // default.
            child<QPushButton>("ReforgePreviewFold")->click();
        }
        _host->settle();
        const QString name = QStringLiteral("enhancement_%1_%2.png")
                                 .arg(scene, size == PageHarness::LANDSCAPE ? "landscape" : "portrait");
        // Gives back the list of problems found in the picture, so an empty list is the pass. The
        // file name joins scene and orientation, as in enhancement_choosing_portrait.png.
        QCOMPARE(_host->window.save_checked_png(name), QStringList());
        QVERIFY(_page->main_button()->isVisible());
        // The button's place is translated into page coordinates, because its own geometry is
        // relative to its parent. It must lie wholly inside the page, however long the details
        // above it are.
        const QRect main(_page->main_button()->mapTo(_page, QPoint()), _page->main_button()->size());
        QVERIFY(_page->rect().contains(main));
    }
};

QTEST_MAIN(EnhancementPageTest)
#include "enhancement_page_test.moc"
