/*
 * Checks the arena shop from the offer grid to the detail card and the exchange request. Tests put
 * offers and points into the bench host as sections, open the shop, and read the cards by object
 * names built from the offer id. open_card() clicks a card and returns the arena_offer_detail that
 * the host then shows. Several tests change a section while the page is open and call settle()
 * before reading again, so they also cover live updates.
 */
#include "features/arena/arena_shop_panel.h"
#include "client/state/game_player_state.h"
#include "features/arena/arena_offer_detail.h"
#include "support/arena_fixture.h"
#include "support/arena_hub_bench.h"
#include "ui/text/elided_label.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

namespace {

using FIX = ArenaFixture;

// Reads the whole status text even if the card shows it shortened. The card is used without a null
// check, so the offer must already be in the open grid.
QString status_of(const ArenaHubBench& bench, const QString& offer_id)
{
    auto* card = bench.find<QPushButton>("Offer_" + offer_id);
    return card->findChild<elided_label*>("OfferStatus")->full_text();
}

// Returns the first other label that shares the caption's parent, so it relies on each row having
// its own parent widget. An unknown caption gives an empty string, which then fails the caller's
// comparison.
QString detail_value(QWidget* card, const QString& caption)
{
    // A detail row is a caption label beside its value label.
    for (QLabel* label : card->findChildren<QLabel*>()) {
        if (label->text() == caption) {
            for (QLabel* sibling : label->parentWidget()->findChildren<QLabel*>()) {
                if (sibling != label) {
                    return sibling->text();
                }
            }
        }
    }
    return {};
}

// Needs the shop to be open with this offer in it. settle() comes before the host's content is
// read, so that the click has taken effect; the result is null if the content is not an offer
// card.
arena_offer_detail* open_card(ArenaHubBench& bench, const QString& offer_id)
{
    bench.find<QPushButton>("Offer_" + offer_id)->click();
    bench.host.settle();
    return qobject_cast<arena_offer_detail*>(bench.host.content());
}

}  // namespace

class ArenaShopPanelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void without_offers_the_shop_waits()
    {
        ArenaHubBench bench;
        bench.open_arena("shop");
        QVERIFY(bench.find("ShopWaiting") != nullptr);
        // With neither a points section nor a board the balance reads 0 instead of being left
        // blank.
        QCOMPARE(bench.find<QLabel>("Balance")->text(), QString("持有 论剑积分  0"));
    }

    void columns_follow_the_width_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("300") << 300 << 2;
        QTest::newRow("700") << 700 << 3;
        QTest::newRow("1000") << 1000 << 4;
        // Twice the width of the row above still gives 4, so the count stops growing there.
        QTest::newRow("2000") << 2000 << 4;
    }
    void columns_follow_the_width()
    {
        QFETCH(int, width);
        QTEST(arena_shop_panel::columns_for(width), "columns");
    }

    void the_grid_relays_its_cards_on_resize()
    {
        ArenaHubBench bench;
        bench.host.set_section("arena_shop", FIX::shop());
        bench.open_arena("shop");
        auto* panel = bench.find<arena_shop_panel>("ArenaShopPanel");
        // The column count is derived from the width of the scroll area, not of the window, so the
        // expected value is computed from that same widget.
        QCOMPARE(panel->columns(), arena_shop_panel::columns_for(bench.find<QScrollArea>("ShopScroll")->width()));
        bench.host.window.resize(QSize(1100, 1280));
        bench.host.settle();
        QCOMPARE(panel->columns(), 4);
        // Shrinking matters as much as growing: the grid has to go back from 4 columns to 2
        // without being reopened.
        bench.host.window.resize(QSize(360, 1280));
        bench.host.settle();
        QCOMPARE(panel->columns(), 2);
    }

    void card_status_lines_follow_the_offer()
    {
        ArenaHubBench bench;
        QJsonArray shop = FIX::shop();
        // Priced at exactly the balance set below, so it must not read as short of points.
        shop.append(FIX::offer("exact", "title", 300));
        // Another server's gear names its grade whole; an item of another kind is no title.
        QJsonObject earth = FIX::offer("earth-bracer", "gear", 100);
        // toObject() returns a copy, so the changed item has to be inserted back into earth before
        // it counts.
        QJsonObject item = earth.value("item").toObject();
        item.insert("quality", "地品");
        earth.insert("item", item);
        shop.append(earth);
        QJsonObject dust = FIX::offer("dust", "item", 100);
        dust.insert("item", QJsonObject{{"id", "dust"}, {"name", "灵砂"}, {"kind", "material"}, {"rank", 1}});
        shop.append(dust);
        bench.host.set_section("arena_shop", shop);
        bench.host.set_section("arena_points", 300);
        bench.open_arena("shop");
        QCOMPARE(bench.find<QLabel>("Balance")->text(), QString("持有 论剑积分  300"));
        QCOMPARE(status_of(bench, "arena-bracer"), QString("玄品 · 绑定"));
        QCOMPARE(status_of(bench, "arena-title"), QString("已拥有"));
        QCOMPARE(status_of(bench, "exact"), QString("永久称号"));
        QCOMPARE(status_of(bench, "earth-bracer"), QString("地品 · 绑定"));
        QCOMPARE(status_of(bench, "dust"), QString("可兑换"));
        // An owned offer's card carries a graphics effect, while one that can still be exchanged
        // has none.
        QVERIFY(bench.find<QPushButton>("Offer_arena-title")->graphicsEffect() != nullptr);
        QVERIFY(bench.find<QPushButton>("Offer_arena-bracer")->graphicsEffect() == nullptr);
        // One point below the bracer's price of 300. The shortage then takes the place of the
        // grade and binding text on its status line.
        bench.host.set_section("arena_points", 299);
        bench.host.settle();
        QCOMPARE(status_of(bench, "arena-bracer"), QString("积分不足"));
    }

    void one_balance_rule_for_the_header_and_the_card_data()
    {
        QTest::addColumn<bool>("section");
        QTest::addColumn<int>("section_points");
        QTest::addColumn<bool>("board");
        QTest::addColumn<int>("expected");
        // The board says 120 here as well, so getting 40 shows that the section takes precedence.
        // Without a section the board's points are used, and without both the balance is 0.
        QTest::newRow("section wins") << true << 40 << true << 40;
        QTest::newRow("board without section") << false << 0 << true << 120;
        QTest::newRow("neither") << false << 0 << false << 0;
    }
    void one_balance_rule_for_the_header_and_the_card()
    {
        QFETCH(bool, section);
        QFETCH(int, section_points);
        QFETCH(bool, board);
        QFETCH(int, expected);
        ArenaHubBench bench;
        if (board) {
            bench.set_board(FIX::board({}, {{"points", 120}}));
        }
        if (section) {
            bench.host.set_section("arena_points", section_points);
        }
        bench.host.set_section("arena_shop", QJsonArray{FIX::offer("ring", "gear", 100)});
        bench.open_arena("shop");
        QCOMPARE(bench.find<QLabel>("Balance")->text(), QString("持有 论剑积分  %1").arg(expected));
        arena_offer_detail* card = open_card(bench, "ring");
        QVERIFY(card != nullptr);
        // The card must work out the same balance as the header. Against the price of 100, 120
        // points allow the exchange, while 40 and 0 do not.
        QCOMPARE(detail_value(card, "持有积分"), QString::number(expected));
        QCOMPARE(card->findChild<QPushButton*>("Exchange")->text(),
                 expected >= 100 ? QString("兑换") : QString("积分不足"));
    }

    void points_equal_to_the_price_can_exchange()
    {
        ArenaHubBench bench;
        bench.host.set_section("arena_points", 300);
        bench.host.set_section("arena_shop", FIX::shop());
        bench.open_arena("shop");
        QVERIFY(status_of(bench, "arena-bracer") != QString("积分不足"));
        arena_offer_detail* card = open_card(bench, "arena-bracer");
        QCOMPARE(bench.host.titles.last(), QString("商品详情"));
        QPushButton* exchange = card->findChild<QPushButton*>("Exchange");
        QCOMPARE(exchange->text(), QString("兑换"));
        QVERIFY(exchange->isEnabled());
        QCOMPARE(detail_value(card, "兑换价格"), QString("300 论剑积分"));
        exchange->click();
        // The request names the offer and a quantity of 1. Its price field is 0 even though the
        // card shows 300, so the displayed price is not what is sent.
        QCOMPARE(bench.host.intents.last(),
                 (QJsonObject{{"kind", "arena_shop"}, {"id", "arena-bracer"}, {"quantity", 1}, {"price", 0}}));
    }

    void an_owned_title_reads_owned_everywhere()
    {
        ArenaHubBench bench;
        // Far more points than needed, so a disabled button can only come from the title being
        // owned.
        bench.host.set_section("arena_points", 5000);
        bench.host.set_section("arena_shop", FIX::shop());
        bench.open_arena("shop");
        arena_offer_detail* card = open_card(bench, "arena-title");
        QCOMPARE(detail_value(card, "兑换状态"), QString("已拥有"));
        QPushButton* exchange = card->findChild<QPushButton*>("Exchange");
        QCOMPARE(exchange->text(), QString("已拥有"));
        QVERIFY(!exchange->isEnabled());
        QVERIFY(card->findChild<QLabel*>("BandCaption")->text().endsWith(" · 已拥有"));
        const int sent = int(bench.host.intents.size());
        // A disabled button ignores clicks, so the method is called directly to show that it
        // refuses an owned offer by itself. The count of intents taken just before must not
        // change.
        card->_exchange();
        QCOMPARE(int(bench.host.intents.size()), sent);
    }

    void the_card_follows_the_snapshot_and_shows_a_removed_offer()
    {
        ArenaHubBench bench;
        bench.host.set_section("arena_points", 100);
        bench.host.set_section("arena_shop", FIX::shop());
        bench.open_arena("shop");
        // QPointer turns null when the card is deleted, so the check after the points change
        // proves that the same card was updated in place and not replaced.
        QPointer<arena_offer_detail> card = open_card(bench, "arena-bracer");
        QCOMPARE(card->findChild<QPushButton*>("Exchange")->text(), QString("积分不足"));
        bench.host.set_section("arena_points", 400);
        bench.host.settle();
        QVERIFY(card);
        QCOMPARE(card->findChild<QPushButton*>("Exchange")->text(), QString("兑换"));
        QJsonArray shop = FIX::shop();
        // The first offer in the fixture is the bracer whose card is open, so the next snapshot no
        // longer contains it.
        shop.removeAt(0);
        bench.host.set_section("arena_shop", shop);
        bench.host.settle();
        QVERIFY(card->findChild<QLabel*>("RemovedLine") != nullptr);
        // Once the offer is gone the exchange button is removed altogether, not just disabled,
        // while the card itself stays open with a line saying so.
        QVERIFY(card->findChild<QPushButton*>("Exchange") == nullptr);
    }

    void an_offer_without_an_item_record_uses_its_own_fields()
    {
        // With no item object inside, the record is built from the offer's own id, name and
        // quality, and the rank is worked out from the quality: 灵 gives 4.
        const QJsonObject item = arena_shop_panel::offer_item({{"id", "plain"}, {"name", "论剑令"}, {"quality", "灵"}});
        QCOMPARE(item, (QJsonObject{{"id", "plain"}, {"name", "论剑令"}, {"rank", 4}, {"quality", "灵"}}));
    }

    void the_shop_renders()
    {
        ArenaHubBench bench;
        bench.host.set_section("arena_points", 300);
        bench.host.set_section("arena_shop", FIX::shop());
        bench.open_arena("shop");
        QStringList problems = bench.host.window.save_checked_png("arena_shop.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        // A card is as tall as its icon and three lines, never squeezed to a caption's height.
        auto* card = bench.find<QPushButton>("Offer_arena-ring");
        // Allows 20 pixels for each of the three text lines on top of the icon's height, so at
        // least 60 more than the icon.
        QVERIFY(card->height() >= card->findChild<QWidget*>("OfferIcon")->height() + 3 * 20);
        // Opens the card over the shop so that the second picture shows the detail view, here for
        // the owned title.
        open_card(bench, "arena-title");
        problems = bench.host.window.save_checked_png("arena_offer_card.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

QTEST_MAIN(ArenaShopPanelTest)
#include "arena_shop_panel_test.moc"
