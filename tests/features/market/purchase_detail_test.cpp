/*
 * Opens purchase cards on made-up offers and checks the rows, buttons, quantity dialog and the
 * intents they send. The Card helper puts one offer both into the game snapshot and onto the card,
 * then opens it through the harness. From there a test either presses buttons and reads the
 * recorded intents, or applies a changed snapshot and looks at how the open card reacts. The
 * harness has to settle after a dialog is opened or a snapshot is applied, before the widgets are
 * read.
 */
#include "features/market/purchase_detail.h"
#include "client/state/game_player_state.h"
#include "features/inventory/item_card_sheet.h"
#include "support/item_card_harness.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

// The item has a count of 1 of its own, which lets tests tell it apart from a bundle size or a
// listing's count.
const QJsonObject PILL{{"id", "pill"}, {"name", "回春丹"}, {"kind", "consumable"}, {"count", 1}, {"rank", 2}};

// Fields in extra replace defaults of the same name, because insert overwrites an existing key.
// Without extra the offer has no daily limit and no bundle size.
QJsonObject shop_offer(const QJsonObject& extra = {})
{
    QJsonObject offer{{"id", "offer-x"}, {"item", PILL}, {"price", 30}, {"currency", "coin"}};
    for (auto field = extra.begin(); field != extra.end(); ++field) {
        offer.insert(field.key(), field.value());
    }
    return offer;
}

// Sets no currency, so the card has to choose one by kind. At price 101 and count 3 the whole
// listing is worth 303.
QJsonObject listing(const QString& status, bool own, const QJsonObject& extra = {})
{
    QJsonObject offer{{"id", "listing-x"}, {"item", PILL},     {"price", 101},
                      {"count", 3},        {"status", status}, {"own", own}};
    for (auto field = extra.begin(); field != extra.end(); ++field) {
        offer.insert(field.key(), field.value());
    }
    return offer;
}

// Opens the card for the offer with the balances given, and shows the offer in its section.
struct Card {
    ItemCardHarness harness;
    purchase_detail* card = nullptr;

    // The kind decides where the offer goes in the snapshot: "shop" uses offers, while "buy" and
    // "cancel" both use listings. The default balances are large enough that stock, not money,
    // limits a purchase of the default shop offer: 15000 / 30 = 500.
    Card(const QJsonObject& offer, const QString& kind, qint64 coins = 15000, qint64 spirit = 320)
    {
        QJsonObject game = harness.game();
        game.insert("coins", coins);
        game.insert("spirit", spirit);
        game.insert(kind == "shop" ? "offers" : "listings", QJsonArray{offer});
        harness.apply_game(game);
        auto* made = new purchase_detail;
        // The card's inputs are filled in before it is opened, since opening is what builds the
        // content the tests read.
        made->state = harness.state;
        made->catalog = harness.menu->shared_catalog();
        made->offer = offer;
        made->purchase_kind = kind;
        // The cast gives null if the harness returns something other than a purchase_detail.
        card = qobject_cast<purchase_detail*>(harness.open(made, QStringLiteral("商品详情")));
    }

    QJsonArray rows() const { return card->detail_rows; }
    // Returns an empty string when no row has the label, so a missing row fails a comparison with
    // the expected text.
    QString row(const QString& label) const
    {
        for (const QJsonValue& value : card->detail_rows) {
            if (value.toObject().value("label").toString() == label) {
                return value.toObject().value("value").toString();
            }
        }
        return {};
    }
    // The quantity widgets are looked up by object name under the window's host. The result is
    // null while no such widget exists, so tests open the purchase dialog before using it.
    QSpinBox* field() const { return harness.window.host()->findChild<QSpinBox*>("PurchaseQuantity"); }
    QPushButton* confirm() const { return harness.window.host()->findChild<QPushButton*>("PurchaseConfirm"); }
    // Changes one balance in a copy of the game and applies the whole snapshot, so an open card
    // sees it the way it sees any other update.
    void set_balance(const QString& key, qint64 amount)
    {
        QJsonObject game = harness.game();
        game.insert(key, amount);
        harness.apply_game(game);
        harness.settle();
    }
};

}  // namespace

class PurchaseDetailTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stock_follows_the_limit_and_the_status_data()
    {
        QTest::addColumn<QJsonObject>("offer");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("stock");
        QTest::addColumn<QString>("action");
        // A daily_limit of 0 means unlimited, so the remaining value of 0 beside it must not count
        // as sold out. Stock then takes the ceiling of 999.
        QTest::newRow("no daily limit") << shop_offer({{"daily_limit", 0}, {"remaining", 0}}) << "shop" << qint64(999)
                                        << "购买";
        QTest::newRow("two of five left")
            << shop_offer({{"daily_limit", 5}, {"remaining", 2}}) << "shop" << qint64(2) << "购买";
        QTest::newRow("sold out today") << shop_offer({{"daily_limit", 5}, {"remaining", 0}}) << "shop" << qint64(0)
                                        << "已售罄";
        QTest::newRow("listing on sale") << listing("出售中", false) << "buy" << qint64(3) << "购买";
        // The listing still has a count of 3, but a status other than 出售中 brings the stock down to
        // 0.
        QTest::newRow("listing being handled") << listing("已售出", false) << "buy" << qint64(0) << "已售罄";
        // A count of 1e15 is cut to the same ceiling of 999 as an unlimited offer.
        QTest::newRow("huge count") << listing("出售中", false, {{"count", 1e15}}) << "buy" << qint64(999) << "购买";
    }

    void stock_follows_the_limit_and_the_status()
    {
        QFETCH(QJsonObject, offer);
        QFETCH(QString, kind);
        QFETCH(qint64, stock);
        QFETCH(QString, action);
        Card c(offer, kind);
        QVERIFY(c.card);
        QCOMPARE(c.card->stock(), stock);
        // Comparing the whole list also proves that the card shows no second button.
        QCOMPARE(c.harness.captions(), QStringList{action});
        // A sold-out card keeps its button as a label for the state, but disabled.
        QCOMPARE(c.harness.button(action)->isEnabled(), stock > 0);
    }

    void shop_rows_tell_the_bundle_and_the_limit()
    {
        Card c(shop_offer({{"daily_limit", 5}, {"remaining", 2}, {"bundle_count", 10}}), "shop");
        QCOMPARE(c.row("单价"), QString("30 银两 / 份"));
        QCOMPARE(c.row("每份数量"), QString("×10"));
        QCOMPARE(c.row("今日限购"), QString("剩余 2 / 5 份"));
        QCOMPARE(c.row("持有银两"), QString("15000"));
        // The shown item takes its count from the bundle size of 10, replacing the 1 it has in the
        // offer.
        QCOMPARE(c.card->item.value("count").toInteger(), 10);
        Card unlimited(shop_offer(), "shop");
        QCOMPARE(unlimited.row("今日限购"), QString("不限购"));
    }

    void a_bundle_is_bought_as_far_as_the_balance_goes()
    {
        Card c(shop_offer({{"bundle_count", 10}}), "shop", 100);
        // 100 coins at 30 a bundle pay for 3 bundles; a fourth would need 120.
        QCOMPARE(c.card->affordable(), 3);
        c.card->_open_purchase();
        c.harness.settle();
        QVERIFY(c.harness.sub_dialog());
        c.card->most_button()->click();
        QCOMPARE(c.field()->value(), 3);
        // Three bundles cost 3 × 30 = 90 and yield 3 × 10 = 30 items.
        QCOMPARE(c.card->total_line()->text(), QString("合计 90 银两 · 获得 ×30"));
        QCOMPARE(c.card->hint_line()->text(), QString("持有 100 银两"));
        c.confirm()->click();
        c.harness.settle();
        QCOMPARE(c.harness.intents.size(), 1);
        // The quantity sent counts bundles, 3, and not the 30 items inside them.
        QCOMPARE(c.harness.intents[0], (QJsonObject{{"kind", "shop"}, {"id", "offer-x"}, {"quantity", 3}}));
        QVERIFY(!c.harness.sub_dialog());
    }

    void nothing_affordable_locks_the_confirm_and_the_maximum()
    {
        Card c(shop_offer({{"bundle_count", 10}}), "shop", 20);
        c.card->_open_purchase();
        c.harness.settle();
        // With 20 coins and a price of 30 nothing is affordable, yet the field's maximum stays at
        // 1 instead of falling to 0. The lock therefore rests on the buttons and the handler.
        QCOMPARE(c.field()->maximum(), 1);
        QVERIFY(c.card->hint_line()->text().endsWith(" · 余额不足"));
        QVERIFY(!c.confirm()->isEnabled());
        QVERIFY(!c.card->most_button()->isEnabled());
        // Calling the handler directly goes past the disabled button, which proves that it checks
        // the balance itself before sending an intent.
        c.card->_batch_confirm_pressed();
        QVERIFY(c.harness.intents.isEmpty());
        // Money earned elsewhere reaches the open dialog with the next snapshot.
        c.set_balance("coins", 95);
        // 95 coins pay for 3 bundles at 30 each, with 5 left over.
        QCOMPARE(c.field()->maximum(), 3);
        QVERIFY(c.confirm()->isEnabled());
    }

    void a_stock_that_runs_out_closes_the_quantity_dialog()
    {
        Card c(shop_offer({{"daily_limit", 5}, {"remaining", 2}}), "shop");
        c.card->_open_purchase();
        c.harness.settle();
        // The balance would pay for 500, so the 2 remaining today set the limit.
        QCOMPARE(c.field()->maximum(), 2);
        QJsonObject game = c.harness.game();
        // The replacement has the same id, offer-x, so the open card can match it and take over
        // the new remaining value.
        game.insert("offers", QJsonArray{shop_offer({{"daily_limit", 5}, {"remaining", 0}})});
        c.harness.apply_game(game);
        c.harness.settle();
        QVERIFY(!c.harness.sub_dialog());
        QCOMPARE(c.harness.captions(), QStringList{"已售罄"});
    }

    void a_vanished_buy_listing_is_kept_and_a_vanished_offer_is_not()
    {
        Card buy(listing("出售中", false), "buy");
        QJsonObject game = buy.harness.game();
        game.insert("listings", QJsonArray{});
        buy.harness.apply_game(game);
        buy.harness.settle();
        // The card goes on showing the item it was opened with, and still offers the purchase,
        // although the snapshot no longer lists it.
        QCOMPARE(buy.card->item.value("id").toString(), QString("pill"));
        QCOMPARE(buy.harness.captions(), QStringList{"购买"});

        Card shop(shop_offer(), "shop");
        game = shop.harness.game();
        game.insert("offers", QJsonArray{});
        shop.harness.apply_game(game);
        shop.harness.settle();
        // For a shop offer the item is cleared, a removal line takes its place and no button is
        // left to press.
        QVERIFY(shop.card->item.isEmpty());
        QVERIFY(shop.card->findChild<QLabel*>("RemovedLine"));
        QVERIFY(shop.harness.captions().isEmpty());
    }

    void own_listings_are_taken_back_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("on sale") << "出售中" << QStringList{"单价", "摊位状态", "在售数量", "全部售出费用", "预计到账"};
        // A listing waiting to be put up again has no fee or proceeds rows; one row on how to
        // handle it stands in their place.
        QTest::newRow("to be relisted") << "需重新上架" << QStringList{"单价", "摊位状态", "在售数量", "处理方式"};
    }

    void own_listings_are_taken_back()
    {
        QFETCH(QString, status);
        QFETCH(QStringList, labels);
        Card c(listing(status, true), "cancel");
        QStringList shown;
        for (const QJsonValue& value : c.rows()) {
            shown << value.toObject().value("label").toString();
        }
        // Comparing the full list checks the order of the rows as well as their presence.
        QCOMPARE(shown, labels);
        if (status == "出售中") {
            // The fee and the proceeds must add up to the full value: 18 + 285 = 303, which is 3 ×
            // 101.
            QCOMPARE(c.row("全部售出费用"), QString("18 灵石"));
            QCOMPARE(c.row("预计到账"), QString("285 灵石"));
        }
        QCOMPARE(c.harness.captions(), QStringList{"下架取回"});
        c.harness.button("下架取回")->click();
        // Taking a listing back goes out on the first click, without a quantity dialog, and the
        // intent has no quantity field.
        QCOMPARE(c.harness.intents, (QList<QJsonObject>{{{"kind", "cancel"}, {"id", "listing-x"}}}));
    }

    void missing_currencies_default_by_kind()
    {
        QJsonObject offer = shop_offer();
        // With the field gone the shop falls back to coin, while a listing falls back to spirit,
        // which also changes the unit and the balance row.
        offer.remove("currency");
        Card shop(offer, "shop");
        QCOMPARE(shop.card->currency(), QString("coin"));
        QJsonObject record = listing("出售中", false);
        Card buy(record, "buy");
        QCOMPARE(buy.card->currency(), QString("spirit"));
        QCOMPARE(buy.row("单价"), QString("101 灵石 / 件"));
        QCOMPARE(buy.row("持有灵石"), QString("320"));
    }

    void the_card_and_its_dialog_render()
    {
        // The 100 coins allow 3 bundles although 4 remain today, so the rendered dialog has money
        // as its limit.
        Card c(shop_offer({{"bundle_count", 10}, {"daily_limit", 5}, {"remaining", 4}}), "shop", 100);
        QVERIFY(c.harness.save("purchase_card.png"));
        c.card->_open_purchase();
        c.harness.settle();
        QVERIFY(c.harness.save("purchase_quantity.png"));
        QCOMPARE(c.harness.window.save_checked_png("purchase_quantity_checked.png"), QStringList());
    }
};

QTEST_MAIN(PurchaseDetailTest)
#include "purchase_detail_test.moc"
