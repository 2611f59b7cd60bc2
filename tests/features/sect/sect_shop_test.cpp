/*
 * Checks the shop and commission tabs of the sect page, from the labels a player reads to the
 * payloads that are sent. A test answers the detail load with chosen offers and tasks, selects a
 * tab and then presses the buttons as a player would. An exchange runs from a tile to a card in
 * the host's dialog, on to a quantity dialog, and ends in an action whose reply becomes the new
 * detail. Gear commissions go through a picker and a confirmation in the page's own dialog, fed by
 * bag and equipment sections that are set on the host beforehand.
 */
#include "client/state/game_player_state.h"
#include "data/game_equipment_quality.h"
#include "features/sect/sect_offer_detail.h"
#include "features/sect/sect_page.h"
#include "support/menu_page_host.h"
#include "support/scripted_sect_api.h"
#include "support/stepped_clock.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/text/elided_label.h"

#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

using Api = ScriptedSectApi;

QJsonObject ok(const QJsonValue& data)
{
    return {{"ok", true}, {"data", data}};
}

// The code is fixed because these tests look at the message alone: a refusal's message is passed
// on to the player as a tip.
QJsonObject failure(const QString& message)
{
    return {{"ok", false}, {"code", "REFUSED"}, {"message", message}};
}

// base is a copy, so the caller's object stays as it was. Fields in extra replace equal keys, one
// level deep: a nested object is swapped whole, not merged.
QJsonObject merged(QJsonObject base, const QJsonObject& extra)
{
    for (auto field = extra.begin(); field != extra.end(); ++field) {
        base.insert(field.key(), field.value());
    }
    return base;
}

// By default one exchange gives 5 pieces for 120 contribution, and a limit of 0 means no weekly
// limit. offer({{"price", 300}}) keeps all of this except the price.
QJsonObject offer(const QJsonObject& extra = {})
{
    return merged(
        {{"id", "o1"}, {"item_id", "pill_qi"}, {"name", "聚气丹"}, {"count", 5}, {"price", 120}, {"limit", 0}}, extra);
}

// Kind, progress and count are left out on purpose, so a row can show what the page does when they
// are absent.
QJsonObject commission(const QJsonObject& extra)
{
    return merged({{"id", "t1"}, {"name", "炼丹委托"}, {"contribution", 30}, {"spirit", 5}}, extra);
}

// All pieces share one name unless extra changes it, so tests tell them apart by id.
QJsonObject gear(const QString& id, int rank, int realm, const QJsonObject& extra = {})
{
    return merged({{"id", id}, {"kind", "equipment"}, {"name", "青锋剑"}, {"rank", rank}, {"required_realm", realm}},
                  extra);
}

// Offers and tasks sit beside the sect object, not inside it. Both lists may be empty.
QJsonObject member_view(qint64 contribution, const QJsonArray& shop, const QJsonArray& tasks = {})
{
    return {{"sect", QJsonObject{{"id", "s7"}, {"name", "青云宗"}, {"level", 3}}},
            {"me", QJsonObject{{"role", 0}, {"contribution", contribution}}},
            {"shop", shop},
            {"tasks", tasks}};
}

// qGray() weighs the channels by perceived brightness. The maximum finds the text's strongest
// pixel whatever share of the area it covers; an empty picture gives 0.
int brightest(const QImage& picture)
{
    int found = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            found = std::max(found, qGray(picture.pixel(x, y)));
        }
    }
    return found;
}

// The order of the members matters on destruction: api goes first, and the tips and the clock
// outlast it, because answers given at the end can still raise tips.
struct Bench {
    SteppedClock clock;
    QStringList tips;
    MenuPageHost host;
    Api api;
    sect_page* page = nullptr;

    Bench()
    {
        host.window.use_clock(&clock);
        page = new sect_page;
        page->set_api(&api);
        QObject::connect(page, &GameMenuPage::tip_requested, page, [this](const QString& tip) { tips.append(tip); });
        host.host(page);
    }
    // The tab is selected once the detail is there, and settling lets the section be laid out
    // before a test reads it.
    void enter(const QJsonObject& view, int tab)
    {
        QVERIFY(api.answer_next(Api::DETAIL, ok(view)));
        page->select_tab(tab);
        host.settle();
    }
    // findChildren() also returns buttons that are not showing, so the result is narrowed to those
    // the page would show.
    QList<QPushButton*> visible(const QString& name) const
    {
        QList<QPushButton*> found;
        for (QPushButton* button : page->findChildren<QPushButton*>(name)) {
            if (button->isVisibleTo(page)) {
                found.append(button);
            }
        }
        return found;
    }
    // An elided label may draw a shortened text, so its full text is taken. Comparing text() would
    // make the tests depend on the available width.
    QStringList texts(QWidget* root) const
    {
        QStringList found;
        for (QLabel* label : root->findChildren<QLabel*>()) {
            auto* elided = qobject_cast<elided_label*>(label);
            found.append(elided != nullptr ? elided->full_text() : label->text());
        }
        return found;
    }
    // Null when the host's dialog holds something other than an offer card, so tests can use it to
    // check that a card is open.
    sect_offer_detail* card() const { return qobject_cast<sect_offer_detail*>(host.content()); }
    QWidget* window() const { return host.window.host(); }
    // The search starts at the window, which takes in dialogs that are not children of the page.
    // The result is null as long as no quantity dialog has been built.
    QSpinBox* quantity() const { return window()->findChild<QSpinBox*>("Quantity"); }
    QPushButton* named(const QString& name) const { return window()->findChild<QPushButton*>(name); }
    // Opens the first tile's card, asks for the quantity and confirms it.
    void exchange(int amount)
    {
        // Needs a visible offer that can be exchanged, because click() on a disabled button does
        // nothing. Each step settles first, so that the next dialog exists before it is searched.
        visible("OfferTile").first()->click();
        host.settle();
        card()->findChild<QPushButton*>("Exchange")->click();
        host.settle();
        quantity()->setValue(amount);
        named("ConfirmExchange")->click();
        host.settle();
    }
    // The newest action, answered or not; one must have been sent.
    QJsonObject last_action() const { return api.calls().at(api.latest(Api::ACTION)).payload; }
};

}  // namespace

class SectShopTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows pin down what the caption depends on. A lock wins although 9999 contribution would
    // do; a limit of 0 does not count as sold out even after 50 exchanges; 119 against a price of
    // 120 is short by one. The original price is mentioned when it differs, 200 against 120, and
    // not when it is equal.
    void shop_tiles_tell_price_quota_and_status_data()
    {
        QTest::addColumn<QJsonObject>("offer");
        QTest::addColumn<qint64>("contribution");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quota");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("discounted");
        QTest::newRow("open") << offer({{"limit", 5}, {"bought", 3}}) << qint64(400) << "120 贡献"
                              << "本周 3/5"
                              << "兑换" << false;
        QTest::newRow("discount") << offer({{"original", 200}}) << qint64(400) << "120 贡献（原价 200）"
                                  << "本周 0/0"
                                  << "兑换" << true;
        QTest::newRow("original equal to price") << offer({{"original", 120}}) << qint64(400) << "120 贡献"
                                                 << "本周 0/0"
                                                 << "兑换" << false;
        QTest::newRow("locked though affordable")
            << offer({{"locked", true}, {"level", 4}}) << qint64(9999) << "120 贡献"
            << "宗门 4 级解锁"
            << "未解锁" << false;
        QTest::newRow("sold out") << offer({{"limit", 5}, {"bought", 5}}) << qint64(9999) << "120 贡献"
                                  << "本周 5/5"
                                  << "已兑完" << false;
        QTest::newRow("no limit never sold out") << offer({{"bought", 50}}) << qint64(9999) << "120 贡献"
                                                 << "本周 50/0"
                                                 << "兑换" << false;
        QTest::newRow("short of contribution") << offer() << qint64(119) << "120 贡献"
                                               << "本周 0/0"
                                               << "贡献不足" << false;
    }

    void shop_tiles_tell_price_quota_and_status()
    {
        QFETCH(QJsonObject, offer);
        QFETCH(qint64, contribution);
        QFETCH(QString, price);
        QFETCH(QString, quota);
        QFETCH(QString, status);
        QFETCH(bool, discounted);
        Bench bench;
        bench.enter(member_view(contribution, {offer}), sect_page::TAB_SHOP);
        const QStringList shown = bench.texts(bench.page->tab_section(sect_page::TAB_SHOP));
        QVERIFY(shown.contains(QStringLiteral("我的贡献：%1").arg(contribution)));
        QVERIFY(shown.contains(QStringLiteral("聚气丹 ×5")));
        QVERIFY2(shown.contains(price), qPrintable(shown.join('|')));
        QVERIFY2(shown.contains(quota), qPrintable(shown.join('|')));
        // The discount label has to be present in the discounted row and absent in the others, so
        // this compares instead of merely requiring it.
        QCOMPARE(shown.contains(QStringLiteral("藏经阁折扣")), discounted);
        const QList<QPushButton*> tiles = bench.visible("OfferTile");
        QCOMPARE(tiles.size(), 1);
        QCOMPARE(tiles.first()->toolTip(), QStringLiteral("聚气丹 · 查看详情"));
        auto* caption = tiles.first()->findChild<QLabel*>("OfferStatus");
        QCOMPARE(caption->text(), status);
        // The caption is enabled just for an offer that can be exchanged, which dims the other
        // texts. The tile stays clickable in every case, as the click below shows.
        QCOMPARE(caption->isEnabled(), status == QStringLiteral("兑换"));
        tiles.first()->click();  // whatever the status, the card opens
        bench.host.settle();
        QVERIFY(bench.card());
        QCOMPARE(bench.host.titles.last(), QStringLiteral("商品详情"));
        // The card receives the contribution of the held detail, from which it works out its
        // limits.
        QCOMPARE(bench.card()->contribution, contribution);
    }

    // left is the limit minus what was bought, or 999 without a limit. affordable is the smaller
    // of left and contribution divided by price, rounded down: 250 at 100 gives 2, while 1000 at
    // 300 gives 3 but is held to 5 - 3 = 2. A price of zero or less divides nothing and leaves
    // left as the bound.
    void the_card_derives_its_limits_data()
    {
        QTest::addColumn<QJsonObject>("offer");
        QTest::addColumn<qint64>("contribution");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<qint64>("affordable");
        QTest::addColumn<QString>("blocker");
        QTest::newRow("no limit, free") << offer({{"price", 0}}) << qint64(0) << qint64(999) << qint64(999) << "";
        QTest::newRow("no limit, paid") << offer({{"price", 100}}) << qint64(250) << qint64(999) << qint64(2) << "";
        QTest::newRow("limit bounds") << offer({{"limit", 5}, {"bought", 3}, {"price", 300}}) << qint64(1000)
                                      << qint64(2) << qint64(2) << "";
        QTest::newRow("sold out") << offer({{"limit", 5}, {"bought", 5}}) << qint64(1000) << qint64(0) << qint64(0)
                                  << "已兑完";
        QTest::newRow("one short") << offer({{"price", 300}}) << qint64(299) << qint64(999) << qint64(0) << "贡献不足";
        // Three reasons apply at once here: locked, sold out and no contribution. The lock is the
        // one reported.
        QTest::newRow("locked first") << offer({{"locked", true}, {"limit", 1}, {"bought", 1}}) << qint64(0)
                                      << qint64(0) << qint64(0) << "未解锁";
        QTest::newRow("negative price is free")
            << offer({{"price", -5}}) << qint64(0) << qint64(999) << qint64(999) << "";
    }

    void the_card_derives_its_limits()
    {
        QFETCH(QJsonObject, offer);
        QFETCH(qint64, contribution);
        QFETCH(qint64, left);
        QFETCH(qint64, affordable);
        QFETCH(QString, blocker);
        // The card stands alone, without page or window: these results depend on the two fields
        // set here.
        sect_offer_detail card;
        card.offer = offer;
        card.contribution = contribution;
        QCOMPARE(card._left(), left);
        QCOMPARE(card._affordable(), affordable);
        QCOMPARE(card._blocker(), blocker);
    }

    // An offer without an item record still yields a complete item. The count of 0 is raised to 1,
    // and the rank of 2 is not among the offer's fields. When a record is given its own values
    // hold, and the missing name is filled in from the offer.
    void an_offer_without_item_record_is_made_from_its_fields()
    {
        const QJsonObject made = sect_offer_detail::offer_item(offer({{"count", 0}}));
        QCOMPARE(made.value("id").toString(), QStringLiteral("pill_qi"));
        QCOMPARE(made.value("name").toString(), QStringLiteral("聚气丹"));
        QCOMPARE(made.value("rank").toInt(), 2);
        QCOMPARE(made.value("count").toInt(), 1);
        const QJsonObject given = sect_offer_detail::offer_item(
            {{"name", "礼包"}, {"item", QJsonObject{{"id", "box"}, {"count", 3}, {"rank", 4}}}});
        QCOMPARE(given.value("name").toString(), QStringLiteral("礼包"));
        QCOMPARE(given.value("count").toInt(), 3);
        QCOMPARE(given.value("rank").toInt(), 4);
    }

    void the_card_rows_and_the_quantity_dialog()
    {
        Bench bench;
        // The explicit false must behave like a missing key: no unlock condition may appear among
        // the four rows compared below.
        bench.enter(member_view(400, {offer({{"locked", false}})}), sect_page::TAB_SHOP);
        bench.visible("OfferTile").first()->click();
        bench.host.settle();
        sect_offer_detail* card = bench.card();
        QVERIFY(card);
        QStringList rows;
        for (const QJsonValue& row : card->detail_rows) {
            rows.append(row["label"].toString() + "=" + row["value"].toString());
        }
        QCOMPARE(rows, (QStringList{"兑换价格=120 贡献 / 份", "每份数量=×5", "本周限购=不限购", "我的贡献=400"}));
        card->findChild<QPushButton*>("Exchange")->click();
        bench.host.settle();
        // The value is optional, so a card without an answer counts as not blocking. With the
        // quantity dialog open it has to report that input is blocked.
        QVERIFY(card->dialog_input_blocked().value_or(false));
        // 400 contribution at 120 each pays for 3, which costs 360 and leaves 40. Three exchanges
        // of 5 pieces give the 15 in the line below.
        QCOMPARE(bench.quantity()->maximum(), 3);
        bench.quantity()->setValue(3);
        QCOMPARE(card->total_line()->text(), QStringLiteral("消耗 360 贡献 · 获得 ×15（持有贡献 400）"));
        // Goes back to 1 first, so that the button has to move the value and cannot pass because 3
        // was already set.
        bench.quantity()->setValue(1);
        bench.named("Most")->click();
        QCOMPARE(bench.quantity()->value(), 3);
        QVERIFY(bench.named("ConfirmExchange")->isEnabled());
    }

    void a_locked_offer_shows_its_condition_and_never_asks_a_quantity()
    {
        Bench bench;
        bench.enter(member_view(9999, {offer({{"locked", true}, {"level", 5}})}), sect_page::TAB_SHOP);
        bench.visible("OfferTile").first()->click();
        bench.host.settle();
        sect_offer_detail* card = bench.card();
        // The condition is the last row of a locked offer.
        QCOMPARE(card->detail_rows.last().toObject().value("value").toString(), QStringLiteral("宗门 5 级"));
        auto* exchange = card->findChild<QPushButton*>("Exchange");
        QCOMPARE(exchange->text(), QStringLiteral("未解锁"));
        QVERIFY(!exchange->isEnabled());
        // Called directly because the disabled button would swallow a click. The method itself has
        // to refuse, independent of the button's state.
        card->_open_exchange();
        bench.host.settle();
        QVERIFY(!bench.quantity());
    }

    // Follows one card through both outcomes. While the call waits the button is disabled and
    // tells of the exchange; a refusal returns it to use with the card still open; a success
    // closes the card and refreshes the shop behind it.
    void a_refused_then_a_successful_exchange_reach_the_player()
    {
        Bench bench;
        bench.enter(member_view(400, {offer()}), sect_page::TAB_SHOP);
        bench.exchange(2);
        QCOMPARE(bench.api.waiting(Api::ACTION), 1);
        const QJsonObject sent = bench.last_action();
        QCOMPARE(sent.value("kind").toString(), QStringLiteral("shop_buy"));
        // item_id carries the id of the offer, o1, and not that of the item inside it, pill_qi.
        QCOMPARE(sent.value("item_id").toString(), QStringLiteral("o1"));
        QCOMPARE(sent.value("amount").toInteger(), 2);
        auto* exchange = bench.card()->findChild<QPushButton*>("Exchange");
        QCOMPARE(exchange->text(), QStringLiteral("兑换中…"));
        QVERIFY(!exchange->isEnabled());
        bench.card()->_open_exchange();  // a second press while in flight does nothing
        // A quantity box that was used before may still exist, so it may be either gone or hidden.
        QVERIFY(!bench.quantity() || !bench.quantity()->isVisible());

        bench.api.answer_next(Api::ACTION, failure("本周限购已满"));
        bench.host.settle();
        QCOMPARE(bench.tips.last(), QStringLiteral("本周限购已满"));
        QVERIFY(bench.card());
        // Looked up again, as the card may have rebuilt its buttons after the refusal.
        exchange = bench.card()->findChild<QPushButton*>("Exchange");
        QCOMPARE(exchange->text(), QStringLiteral("兑换"));
        QVERIFY(exchange->isEnabled());

        exchange->click();
        bench.host.settle();
        bench.quantity()->setValue(1);
        bench.named("ConfirmExchange")->click();
        bench.host.settle();
        // The reply is the new detail: 400 - 120 leaves 280, and the shop tab must show that
        // figure without another load.
        bench.api.answer_next(Api::ACTION, ok(member_view(280, {offer({{"bought", 1}})})));
        bench.host.settle(8);
        QCOMPARE(bench.tips.last(), QStringLiteral("兑换成功，物品已放入背包"));
        QVERIFY(!bench.host.dialog->shown());
        QVERIFY(bench.texts(bench.page->tab_section(sect_page::TAB_SHOP)).contains(QStringLiteral("我的贡献：280")));
    }

    // The exchange belongs to the page's action, not to the card. With the card gone the reply
    // must still raise the tip and end the action, and the continuation must not reach for the
    // deleted widget.
    void a_card_closed_before_the_reply_is_left_alone()
    {
        Bench bench;
        bench.enter(member_view(400, {offer()}), sect_page::TAB_SHOP);
        bench.exchange(1);
        // The dialog may or may not delete the card on closing. The QPointer is null in the first
        // case, and deleting null is harmless.
        QPointer<sect_offer_detail> card = bench.card();
        bench.host.dialog->close_notice();
        bench.host.settle(8);
        delete card.data();  // whatever the dialog keeps, the card is gone now
        bench.api.answer_next(Api::ACTION, ok(member_view(280, {offer()})));
        bench.host.settle();
        QCOMPARE(bench.tips.last(), QStringLiteral("兑换成功，物品已放入背包"));
        QVERIFY(!bench.page->acting());
    }

    // The page runs one action at a time, so the exchange is refused before a call is made. The
    // card must then leave its busy state, or its button would remain disabled with no reply to
    // come.
    void an_exchange_while_another_action_runs_is_refused()
    {
        Bench bench;
        bench.enter(member_view(400, {offer()}), sect_page::TAB_SHOP);
        bench.page->act({{"kind", "sign"}});
        bench.exchange(1);
        QCOMPARE(bench.tips.last(), QStringLiteral("操作正在处理，请稍候"));
        QVERIFY(!bench.card()->busy());
        QCOMPARE(bench.api.count(Api::ACTION), 1);
    }

    void commission_lines_and_buttons_data()
    {
        QTest::addColumn<QJsonObject>("task");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("enabled");
        // Quality 3 adds （上品及以上） to the item's name, while 0 in the next row adds nothing. The
        // name comes from the item record here; an item_id with no known name falls back to 委托物品.
        QTest::newRow("delivery of a quality")
            << commission({{"kind", "deliver"},
                           {"item", QJsonObject{{"id", "p"}, {"name", "回春丹"}}},
                           {"min_quality", 3},
                           {"progress", 2},
                           {"count", 5}})
            << QStringLiteral("回春丹（上品及以上）\u3000背包持有 2 / 需要 5") << "未达成" << false;
        QTest::newRow("delivery without quality")
            << commission({{"kind", "deliver"},
                           {"item_id", "herb"},
                           {"min_quality", 0},
                           {"progress", 5},
                           {"count", 5},
                           {"ready", true}})
            << QStringLiteral("委托物品\u3000背包持有 5 / 需要 5") << "完成委托" << true;
        QTest::newRow("delivery named by the icon table")
            << commission({{"kind", "deliver"}, {"item_id", "dust"}, {"progress", 1}, {"count", 5}})
            << QStringLiteral("灵砂\u3000背包持有 1 / 需要 5") << "未达成" << false;
        // A gear commission offers the picker whether or not it is marked ready, because the piece
        // has yet to be chosen. The realm name is taken from the same table the page's text should
        // match.
        QTest::newRow("gear stays a picker")
            << commission({{"kind", "gear"}, {"min_rank", 3}, {"min_realm", 4}, {"ready", true}})
            << QStringLiteral("上交一件符合要求的装备（玄品及以上 · 穿戴境界不低于%1）")
                   .arg(GameEquipmentQuality::realm_name(4))
            << "选择装备" << true;
        // A rank outside the table falls back to the lowest, 凡品, and a missing realm counts as 0.
        QTest::newRow("gear of an unknown rank")
            << commission({{"kind", "gear"}, {"min_rank", 9}})
            << QStringLiteral("上交一件符合要求的装备（凡品及以上 · 穿戴境界不低于%1）")
                   .arg(GameEquipmentQuality::realm_name(0))
            << "选择装备" << true;
        // Progress is capped at the count, so 12 of 10 reads 10 / 10. A finished commission shows
        // 已完成 and cannot be pressed.
        QTest::newRow("progress above count")
            << commission({{"kind", "kill"}, {"progress", 12}, {"count", 10}, {"done", true}})
            << QStringLiteral("进度 10 / 10") << "已完成" << false;
        // A missing count is taken as 1 and missing progress as 0.
        QTest::newRow("no count") << commission({{"kind", "kill"}}) << QStringLiteral("进度 0 / 1") << "未达成"
                                  << false;
    }

    void commission_lines_and_buttons()
    {
        QFETCH(QJsonObject, task);
        QFETCH(QString, line);
        QFETCH(QString, button);
        QFETCH(bool, enabled);
        Bench bench;
        bench.enter(member_view(0, {}, {task}), sect_page::TAB_TASKS);
        QWidget* section = bench.page->tab_section(sect_page::TAB_TASKS);
        const QStringList shown = bench.texts(section);
        QVERIFY2(shown.contains(line), qPrintable(shown.join('|')));
        QVERIFY(shown.contains(QStringLiteral("贡献 +30 · 灵石 +5")));
        const QList<QPushButton*> buttons = bench.visible("TaskButton");
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), button);
        QCOMPARE(buttons.first()->isEnabled(), enabled);
    }

    // No confirmation is asked, and the call is recorded within the click itself, so no settling
    // is needed. Without gear to hand in the payload carries no item_id.
    void a_ready_commission_is_claimed_at_once()
    {
        Bench bench;
        bench.enter(member_view(0, {}, {commission({{"kind", "kill"}, {"ready", true}})}), sect_page::TAB_TASKS);
        bench.visible("TaskButton").first()->click();
        QCOMPARE(bench.last_action().value("kind").toString(), QStringLiteral("task_claim"));
        QCOMPARE(bench.last_action().value("target_id").toString(), QStringLiteral("t1"));
        QVERIFY(!bench.last_action().contains("item_id"));
    }

    void no_commissions_today()
    {
        Bench bench;
        bench.enter(member_view(0, {}, {}), sect_page::TAB_TASKS);
        QVERIFY(bench.texts(bench.page->tab_section(sect_page::TAB_TASKS)).contains(QStringLiteral("今日暂无委托")));
    }

    // The pieces that must drop out each break one rule: worn1 and worn2 are named by equipment
    // slots, one as an object and one as a bare id; others are flagged equipped or locked, rank 2
    // is below 3, realm 3 is below 4, one is not equipment, and one has no id.
    void eligible_gear_leaves_out_what_cannot_be_handed_in()
    {
        Bench bench;
        bench.host.set_section("equipment", QJsonObject{{"weapon", QJsonObject{{"id", "worn1"}}}, {"ring", "worn2"}});
        bench.host.set_section(
            "items",
            QJsonArray{gear("b_high", 4, 6), gear("worn1", 3, 5), gear("worn2", 3, 5),
                       gear("marked", 3, 5, {{"equipped", true}}), gear("locked", 3, 5, {{"locked", true}}),
                       gear("low_rank", 2, 9), gear("low_realm", 5, 3), gear("a_mid", 3, 8), gear("c_mid", 3, 5),
                       QJsonObject{{"id", "pill"}, {"kind", "consumable"}, {"rank", 5}}, gear("", 5, 9)});
        QStringList ids;
        for (const QJsonObject& piece : bench.page->eligible_gear(commission({{"min_rank", 3}, {"min_realm", 4}}))) {
            ids.append(piece.value("id").toString());
        }
        // The lowest rank comes first, then the lowest realm: rank 3 with realm 5, rank 3 with
        // realm 8, then rank 4. The ids are chosen so that sorting by name would fail.
        QCOMPARE(ids, (QStringList{"c_mid", "a_mid", "b_high"}));
    }

    // Handing in a piece cannot be undone, so it takes two steps: choosing sends nothing, and the
    // claim goes out after the confirmation, which names both the piece and the commission.
    void the_gear_picker_confirms_then_sends_the_piece()
    {
        Bench bench;
        bench.host.set_section("equipment", QJsonObject{});
        bench.host.set_section("items", QJsonArray{gear("g2", 3, 6, {{"upgrade", 2}}), gear("g1", 2, 6)});
        const QJsonObject task = commission({{"kind", "gear"}, {"name", "兵器委托"}, {"min_rank", 2}});
        bench.enter(member_view(0, {}, {task}), sect_page::TAB_TASKS);
        bench.visible("TaskButton").first()->click();
        bench.host.settle();
        QCOMPARE(bench.page->dialog()->findChildren<QWidget*>("GearRow").size(), 2);
        // The picker lists the weakest piece first, so the last button belongs to g2, rank 3,
        // although g2 comes first in the bag.
        QPushButton* hand_in = bench.page->dialog()->findChildren<QPushButton*>("HandIn").last();
        hand_in->click();
        bench.host.settle();
        const QStringList asked = bench.texts(bench.page->dialog());
        // The upgrade level is part of the name shown, which tells apart two pieces that are
        // otherwise called the same.
        QVERIFY2(asked.contains(QStringLiteral("确认上交「青锋剑 +2」完成委托「兵器委托」？上交后装备不会返还。")),
                 qPrintable(asked.join('|')));
        QCOMPARE(bench.api.count(Api::ACTION), 0);
        bench.page->dialog()->findChild<QPushButton*>("DialogAction")->click();
        bench.host.settle();
        QCOMPARE(bench.last_action().value("kind").toString(), QStringLiteral("task_claim"));
        QCOMPARE(bench.last_action().value("target_id").toString(), QStringLiteral("t1"));
        QCOMPARE(bench.last_action().value("item_id").toString(), QStringLiteral("g2"));
        // The dialog closes once the claim is sent; the reply is still waiting at this point.
        QVERIFY(!bench.page->dialog_open());
    }

    // The picker opens even with nothing to choose and explains why it is empty.
    void an_empty_bag_offers_no_gear()
    {
        Bench bench;
        bench.host.set_section("items", QJsonArray{});
        bench.enter(member_view(0, {}, {commission({{"kind", "gear"}})}), sect_page::TAB_TASKS);
        bench.visible("TaskButton").first()->click();
        bench.host.settle();
        QVERIFY(bench.texts(bench.page->dialog()).contains(QStringLiteral("背包里没有符合要求的装备")));
    }

    void the_tabs_render()
    {
        Bench bench;
        // With 400 contribution the four offers cover different states: o1 and the discounted o2
        // can be exchanged, o3 is locked, and o4 at 900 is too expensive.
        const QJsonArray shop{offer({{"limit", 5}, {"bought", 3}}),
                              offer({{"id", "o2"}, {"name", "筑基丹"}, {"original", 300}}),
                              offer({{"id", "o3"}, {"name", "玄铁"}, {"locked", true}, {"level", 4}}),
                              offer({{"id", "o4"}, {"name", "灵草"}, {"price", 900}})};
        const QJsonArray tasks{
            commission({{"kind", "deliver"},
                        {"item_id", "herb"},
                        {"name", "采药"},
                        {"description", "为丹房送去灵草。"},
                        {"min_quality", 2},
                        {"progress", 1},
                        {"count", 3}}),
            commission({{"kind", "gear"}, {"name", "兵器委托"}, {"min_rank", 2}, {"min_realm", 3}}),
            commission({{"kind", "kill"}, {"name", "除妖"}, {"progress", 10}, {"count", 10}, {"ready", true}})};
        bench.enter(member_view(400, shop, tasks), sect_page::TAB_SHOP);
        QStringList problems = bench.host.window.save_checked_png("sect_shop_tab.png");
        // The exchangeable caption is drawn lit, the blocked ones dimmed.
        QHash<QString, int> lit;
        // The whole window is grabbed and the captions are cut out of it, so that brightness is
        // measured as drawn on the real background. mapTo() turns each caption's place into window
        // coordinates.
        const QImage shown = bench.window()->grab().toImage();
        for (QPushButton* tile : bench.visible("OfferTile")) {
            auto* status = tile->findChild<QLabel*>("OfferStatus");
            const QRect area(status->mapTo(bench.window(), QPoint(0, 0)), status->size());
            // Two tiles share the caption 兑换, and the later one overwrites the earlier; one sample
            // for each caption is enough.
            lit.insert(status->text(), brightest(shown.copy(area)));
        }
        // The margin of 40 grey levels asks for a clear difference, beyond small variations in
        // drawing.
        QVERIFY2(lit.value("兑换") > lit.value("未解锁") + 40, qPrintable(QString::number(lit.value("兑换"))));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        bench.visible("OfferTile").first()->click();
        bench.host.settle(8);
        problems = bench.host.window.save_checked_png("sect_offer_card.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        bench.card()->findChild<QPushButton*>("Exchange")->click();
        bench.host.settle(8);
        problems = bench.host.window.save_checked_png("sect_offer_quantity.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        // The dialogs of the shop have to be closed before the commission tab is drawn, or they
        // would cover it.
        bench.host.dialog->close_notice();
        bench.host.settle(8);
        bench.page->select_tab(sect_page::TAB_TASKS);
        bench.host.settle();
        problems = bench.host.window.save_checked_png("sect_tasks_tab.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        bench.host.set_section("equipment", QJsonObject{});
        // Both pieces meet rank 2 and realm 3 of the gear commission, so the picker shows two
        // rows, one of them with an upgrade and its own name.
        bench.host.set_section("items",
                               QJsonArray{gear("g1", 2, 6), gear("g2", 4, 9, {{"name", "玄光甲"}, {"upgrade", 3}})});
        // The buttons follow the order of the tasks, so index 1 is the gear commission.
        bench.visible("TaskButton").at(1)->click();
        bench.host.settle(8);
        QCOMPARE(bench.page->dialog()->findChildren<QWidget*>("GearRow").size(), 2);
        problems = bench.host.window.save_checked_png("sect_gear_picker.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

QTEST_MAIN(SectShopTest)
#include "sect_shop_test.moc"
