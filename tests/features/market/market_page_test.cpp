/*
 * Runs the market page inside a menu page host, over a snapshot holding listings, shop offers and
 * trades, and checks its buy, shop and stall sections and the listing form it opens. Tests click
 * the page's controls or call its methods, let the host settle, then read rows, cards, the stored
 * market filter, the number of refresh requests and the recorded intents. Filter and refresh count
 * are read together in several tests, because a search or page turn must write the filter and ask
 * for a snapshot, while incoming data and typing must do neither.
 */
#include "features/market/market_page.h"
#include "client/state/game_player_state.h"
#include "core/game_view_groups.h"
#include "features/market/listing_form.h"
#include "features/market/listing_reset_confirm.h"
#include "features/market/listing_row.h"
#include "features/market/market_shop_card.h"
#include "features/market/purchase_detail.h"
#include "main_game/main_game_pages.h"
#include "support/menu_page_host.h"
#include "ui/kit/lazy_row_list.h"

#include <QComboBox>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QtTest>
#include <memory>

namespace {

QJsonObject goods(const QString& id, const QString& name, int category = 1)
{
    return {{"id", id}, {"name", name}, {"kind", "material"}, {"category", category}, {"rank", 2}};
}

// Extra fields replace defaults whole, including the nested item: listing "c" swaps in its own
// goods to get category 2, and its item id is then "c" and not "item-c".
QJsonObject listing(const QString& id, const QString& name, qint64 price, const QJsonObject& extra = {})
{
    QJsonObject record{{"id", id},           {"item", goods("item-" + id, name)},
                       {"count", 2},         {"price", price},
                       {"status", "出售中"}, {"own", false}};
    for (auto field = extra.begin(); field != extra.end(); ++field) {
        record.insert(field.key(), field.value());
    }
    return record;
}

// A daily limit of 0 stands for no limit, so remaining counts only when the limit is above 0.
// Offer "1" with 0 and 0 is freely sold, while offer "2" with 3 and 0 is sold out.
QJsonObject offer(const QString& id, const QString& currency, qint64 limit, qint64 remaining)
{
    return {{"id", id},
            {"item", goods("shop-" + id, "丹" + id)},
            {"price", 50},
            {"currency", currency},
            {"daily_limit", limit},
            {"remaining", remaining},
            {"bundle_count", 5}};
}

// The buy list takes a, b and c, which belong to others, plus mine-3, which is the player's own
// but flagged in_market_page. The stall takes the three mine- listings, of which mine-2 is waiting
// for a new price.
QJsonArray market_listings()
{
    return {listing("a", "灵草", 30),
            listing("b", "Iron Ore", 10),
            listing("c", "青锋剑", 20, {{"item", goods("c", "青锋剑", 2)}}),
            listing("mine-1", "玄铁", 40, {{"own", true}}),
            listing("mine-2", "灵草", 15, {{"own", true}, {"status", "需重新定价"}}),
            listing("mine-3", "聚灵丹", 60, {{"own", true}, {"in_market_page", true}})};
}

QJsonArray shop_offers()
{
    return {offer("1", "coin", 0, 0), offer("2", "coin", 3, 0), offer("3", "coin", 3, 2), offer("4", "spirit", 0, 0)};
}

// The market page hosted as the play screen hosts it, over a snapshot with market data.
struct Market {
    MenuPageHost host;
    market_page* page = nullptr;
    int refreshes = 0;

    explicit Market(const QJsonArray& listings = market_listings())
    {
        QJsonObject game = host.game();
        game.insert("listings", listings);
        game.insert("offers", shop_offers());
        // Differs from the four rows the buy list shows, so the tests can tell that the result
        // count comes from this field and not from counting rows.
        game.insert("market_count", 3);
        game.insert("trades", QJsonArray{QJsonObject{{"sold", true},
                                                     {"item", "灵草"},
                                                     {"count", 2},
                                                     {"total", 60},
                                                     {"currency", "spirit"},
                                                     {"time", "12-30 10:00"},
                                                     {"fee", 3}}});
        host.apply_game(game);
        // The lambda captures this, so a Market has to stay where it was built; tests keep it as a
        // local and never copy it.
        QObject::connect(host.state.get(), &GamePlayerState::refresh_requested, host.state.get(),
                         [this] { ++refreshes; });
        page = host.host(new market_page);
        host.settle();
        // Requests made while the page is being hosted are dropped, so a test counts only those it
        // causes itself.
        refreshes = 0;
    }

    const market_page_layout& ui() const { return page->controls(); }
    QList<listing_row*> rows(QWidget* list) const
    {
        QList<listing_row*> shown;
        // Only direct children count, and isHidden() reads the row's own flag, not that of its
        // parents. Rows can therefore be read in a section whose tab is not open, as the stall
        // filter test does.
        for (listing_row* row : list->findChildren<listing_row*>(Qt::FindDirectChildrenOnly)) {
            if (!row->isHidden()) {
                shown << row;
            }
        }
        return shown;
    }
    QStringList names(QWidget* list) const
    {
        QStringList out;
        for (listing_row* row : rows(list)) {
            out << row->offer.value("id").toString();
        }
        return out;
    }
    QList<market_shop_card*> cards() const
    {
        return ui().shop_grid->findChildren<market_shop_card*>(Qt::FindDirectChildrenOnly);
    }
    // Typing alone does not search; the button click does, and settling lets the list follow
    // before names() is read.
    void search(const QString& text)
    {
        ui().search->setText(text);
        ui().search_button->click();
        host.settle();
    }
};

}  // namespace

class MarketPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_standard_pages_make_the_market()
    {
        // create() returns a base class pointer that the test owns; the cast proves which page is
        // registered under "market".
        std::unique_ptr<GameMenuPage> made(main_game_pages::standard().create("market"));
        QVERIFY(qobject_cast<market_page*>(made.get()));
    }

    void the_tabs_show_one_section_each()
    {
        Market m;
        QVERIFY(m.ui().buy_page->isVisible());
        QVERIFY(!m.ui().shop_page->isVisible());
        m.ui().shop_tab->click();
        QVERIFY(m.ui().shop_page->isVisible());
        QVERIFY(!m.ui().buy_page->isVisible());
        m.ui().stall_tab->click();
        QVERIFY(m.ui().stall_page->isVisible());
        QVERIFY(GameViewGroups::contains(GameViewGroups::MARKET_VIEW, m.page));
    }

    void the_buy_list_shows_the_market_page_listings()
    {
        Market m;
        // mine-3 appears among the goods of others because of its in_market_page flag; mine-1 and
        // mine-2 lack it and stay out.
        QCOMPARE(m.names(m.ui().market_list), (QStringList{"a", "b", "c", "mine-3"}));
        QCOMPARE(m.ui().result_count->text(), QString("3 件 · 1 / 1 页"));
        m.rows(m.ui().market_list).last()->click();
        m.host.settle();
        auto* card = qobject_cast<purchase_detail*>(m.host.content());
        QVERIFY(card);
        // The last row is the player's own listing, so the detail card opens to cancel it, not to
        // buy it.
        QCOMPARE(card->purchase_kind, QString("cancel"));
        QCOMPARE(m.host.titles, QStringList{"商品详情"});
    }

    void activation_asks_for_a_snapshot_once_the_frame_is_done()
    {
        Market m;
        m.page->deactivate();
        m.page->activate();
        // No request may go out inside activate() itself; it comes one frame later. Checking the
        // count both before and after that frame pins the delay.
        QCOMPARE(m.refreshes, 0);
        m.host.settle(1);
        QCOMPARE(m.refreshes, 1);
    }

    void snapshots_and_typing_never_write_the_filter()
    {
        Market m;
        // Written straight into the state, this page number differs from what is on show. Any
        // stray write by the page during the snapshot or the typing would alter it and fail the
        // comparison with left.
        m.host.state->market_filter.insert("page", 2);  // left behind by an earlier visit
        const QJsonObject left = m.host.state->market_filter;
        m.host.set_section("market_count", 9);
        m.host.settle();
        m.ui().search->setText("灵");
        m.host.settle();
        QCOMPARE(m.host.state->market_filter, left);
        QCOMPARE(m.refreshes, 0);
        // All four rows remain although only some names contain the typed character, because the
        // text takes effect only on a search.
        QCOMPARE(m.names(m.ui().market_list).size(), 4);
        QVERIFY(m.ui().clear_search->isEnabled());
    }

    void searching_writes_the_whole_filter_and_asks_once()
    {
        Market m;
        m.ui().sort->setCurrentIndex(1);
        m.search("  iron ");
        // All four keys are written together, with the page back at 0 and the query trimmed. The
        // single refresh also shows that changing the sort order asked for nothing by itself.
        QCOMPARE(m.host.state->market_filter,
                 (QJsonObject{{"page", 0}, {"query", "iron"}, {"category", 0}, {"order", 1}}));
        QCOMPARE(m.refreshes, 1);
        QCOMPARE(m.names(m.ui().market_list), QStringList{"b"});
    }

    void blanks_search_for_nothing_yet_count_as_a_search()
    {
        // The one listing is the player's own and not in the market page, so the buy list is empty
        // from the start and shows the hint about old listings.
        Market m({listing("mine-2", "灵草", 15, {{"own", true}, {"status", "需重新上架"}})});
        QCOMPARE(m.ui().market_empty->text(), QString("1 笔旧挂单需取回后以灵石重新上架\n新挂单最低单价 1 灵石"));
        // The stored query ends up empty, just as without a search, yet the message changes to the
        // one for no matches. The page must therefore remember that a search was made.
        m.search("   ");
        QCOMPARE(m.host.state->market_filter.value("query").toString(), QString());
        QCOMPARE(m.ui().market_empty->text(), QString("没有找到相关物品\n试试其他名称或分类"));
        QVERIFY(m.ui().market_empty_box->isVisible());
        QVERIFY(!m.ui().market_scroll->isVisible());
    }

    void categories_and_order_filter_the_list_at_once()
    {
        Market m;
        QPushButton* second = m.ui().categories->findChildren<QPushButton*>().at(2);
        second->click();
        m.host.settle();
        QCOMPARE(m.page->category(), 2);
        QCOMPARE(m.host.state->market_filter.value("category").toInt(), 2);
        QCOMPARE(m.names(m.ui().market_list), QStringList{"c"});
        m.ui().reset_filters->click();
        QCOMPARE(m.page->category(), 0);
        // The category click and the reset each asked once, which makes 2.
        QCOMPARE(m.refreshes, 2);
        m.ui().sort->setCurrentIndex(2);
        m.ui().refresh->click();
        m.host.settle();
        // Order 2 sorts by price from high to low: 60, 30, 20, 10.
        QCOMPARE(m.names(m.ui().market_list), (QStringList{"mine-3", "a", "c", "b"}));
    }

    void page_turning_counts_from_the_page_on_show()
    {
        Market m;
        QVERIFY(!m.ui().result_row->findChildren<QPushButton*>().at(0)->isEnabled());
        // A turn back from the first page is held at 0 but still sends a request, which is the
        // first of the three counted at the end.
        m.page->_turn_market_page(-1);
        QCOMPARE(m.host.state->market_filter.value("page").toInt(), 0);
        QJsonObject game = m.host.game();
        // Page numbers count from 0 in the data and from 1 on screen, so 2 of 4 reads as "3 / 4".
        game.insert("market_page", 2);
        game.insert("market_pages", 4);
        game.insert("market_more", true);
        m.host.apply_game(game);
        m.host.settle();
        QCOMPARE(m.ui().result_count->text(), QString("3 件 · 3 / 4 页"));
        m.page->_turn_market_page(1);
        // No new snapshot arrives between the two turns, so page 2 is still on show and the filter
        // ends at 3, the last of four pages, not at 4.
        m.page->_turn_market_page(1);
        QCOMPARE(m.host.state->market_filter.value("page").toInt(), 3);
        QCOMPARE(m.refreshes, 3);
    }

    // A market page of ten thousand listings opens with a view's worth of rows.
    void a_long_page_makes_only_the_rows_near_the_view()
    {
        QJsonArray listings;
        for (int index = 0; index < 10000; ++index) {
            listings.append(QJsonObject{{"id", QStringLiteral("l%1").arg(index)},
                                        {"item", QJsonObject{{"id", "herb"}, {"name", "灵草"}, {"category", 2}}},
                                        {"count", 1},
                                        {"price", 10 + index},
                                        {"in_market_page", true}});
        }
        Market m(listings);
        const QStringList shown = m.names(m.ui().market_list);
        QVERIFY(!shown.isEmpty());
        // Only the rows that exist as widgets are counted here, while count() on the list still
        // reports the full 10000. Building a widget for each listing would break this limit.
        QVERIFY(shown.size() < 60);
        QCOMPARE(shown.first(), QStringLiteral("l0"));
        QCOMPARE(m.ui().market_list->count(), 10000);
    }

    void unrelated_changes_rebuild_nothing()
    {
        Market m;
        const QList<listing_row*> before = m.rows(m.ui().market_list);
        const QList<market_shop_card*> cards = m.cards();
        m.host.set_section("coins", 777);
        m.host.settle();
        // These lists hold pointers, so a row rebuilt with the same content would normally fail
        // the comparison. Only the balance text may follow the new coin count.
        QCOMPARE(m.rows(m.ui().market_list), before);
        QCOMPARE(m.cards(), cards);
        QCOMPARE(m.ui().shop_balance->text(), QString("持有 银两  777"));
    }

    void shop_cards_show_limits_and_dim_only_the_sold_out()
    {
        Market m;
        m.ui().shop_tab->click();
        m.host.settle();
        QStringList limits;
        QList<bool> dimmed;
        for (market_shop_card* card : m.cards()) {
            // The three coin offers show, in order, no limit, sold out and 2 left; only the middle
            // one is dimmed by a graphics effect.
            limits << card->findChild<QLabel*>("ShopCardLimit")->text();
            dimmed << (card->graphicsEffect() != nullptr);
        }
        QCOMPARE(limits, (QStringList{"不限购", "今日售罄", "今日剩余 2"}));
        QCOMPARE(dimmed, (QList<bool>{false, true, false}));
        m.page->_select_shop_currency("spirit");
        // Read without settling, so the coin cards must have left the grid by the time the call
        // returns, or they would be counted with the single spirit card.
        QCOMPARE(m.cards().size(), 1);
        // The balance of 320 comes from the host's own game data; this fixture does not set it.
        QCOMPARE(m.ui().shop_balance->text(), QString("持有 灵石  320"));
        m.cards().first()->click();
        m.host.settle();
        auto* card = qobject_cast<purchase_detail*>(m.host.content());
        QVERIFY(card);
        QCOMPARE(card->purchase_kind, QString("shop"));
    }

    void shop_columns_fit_between_two_and_four()
    {
        Market m;
        m.ui().shop_tab->click();
        // The column count is read right after each resize, with no settling, so it must come from
        // the scroll area's current width. 400 gives the minimum of 2 and 1600 the maximum of 4.
        for (const auto& [width, columns] : {std::pair{400, 2}, std::pair{720, 3}, std::pair{1600, 4}}) {
            m.ui().shop_scroll->resize(width, 600);
            QCOMPARE(m.page->shop_columns(), columns);
        }
    }

    void stall_filters_and_summary()
    {
        Market m;
        // mine-1 and mine-3 are on sale and mine-2 is not, hence 2 of 3.
        QCOMPARE(m.ui().stall_summary->text(), QString("出售中 2 / 共 3 件"));
        QCOMPARE(m.ui().stall_preview->text(), QString("货款自动到账 · 最多20笔挂单"));
        m.page->_select_stall_filter(market_page::ON_SALE);
        QCOMPARE(m.names(m.ui().stall_list), (QStringList{"mine-1", "mine-3"}));
        m.page->_select_stall_filter(market_page::PENDING);
        QCOMPARE(m.names(m.ui().stall_list), QStringList{"mine-2"});
        // With nothing pending the filter leaves an empty list, which must show its placeholder
        // label. The summary still reads 1 of 1, since it counts all own listings and not the
        // filtered ones.
        Market selling({listing("mine-1", "玄铁", 40, {{"own", true}})});
        selling.page->_select_stall_filter(market_page::PENDING);
        QVERIFY(selling.ui().stall_list->findChild<QLabel*>("StallEmpty"));
        QCOMPARE(selling.ui().stall_summary->text(), QString("出售中 1 / 共 1 件"));
    }

    void trade_records_read_as_notices_data()
    {
        QTest::addColumn<QJsonArray>("trades");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QJsonArray{} << "暂无交易记录";
        // Missing fields fall back: no currency reads as 银两, and without a net amount the received
        // sum is the total, 60, with the fee of 3 not taken off.
        QTest::newRow("sold without net or currency")
            << QJsonArray{QJsonObject{
                   {"sold", true}, {"item", "灵草"}, {"count", 2}, {"total", 60}, {"time", "t1"}, {"fee", 3}}}
            << "售出 灵草 ×2 · 60银两\nt1\n手续费 3 银两 · 实际到账 60 银两";
        // A record without "sold" reads as a purchase and has no fee line. A blank line separates
        // two records.
        QTest::newRow("bought twice")
            << QJsonArray{QJsonObject{
                              {"item", "A"}, {"count", 1}, {"total", 5}, {"currency", "spirit"}, {"time", "t1"}},
                          QJsonObject{{"item", "B"}, {"count", 3}, {"total", 9}, {"time", "t2"}}}
            << "买入 A ×1 · 5灵石\nt1\n\n买入 B ×3 · 9银两\nt2";
    }

    void trade_records_read_as_notices()
    {
        QFETCH(QJsonArray, trades);
        QFETCH(QString, text);
        QCOMPARE(market_page::trade_records_text(trades), text);
    }

    void the_hosted_listing_form_sends_list_intents()
    {
        Market m;
        // Called without clicking the stall tab first, so the method has to open that section as
        // well as replace its list with the form.
        m.page->_show_listing_form();
        m.host.settle();
        listing_form* form = m.page->form();
        QVERIFY(form && form->isVisible());
        QVERIFY(m.ui().stall_page->isVisible());
        QVERIFY(!m.ui().stall_scroll->isVisible());
        // The item is chosen before quantity and price are set, because choosing an item puts the
        // quantity back to 1. The bag behind these ids belongs to the host.
        form->choose("pill-hp-1");
        form->findChild<QSpinBox*>("ListingQuantity")->setValue(4);
        form->findChild<QSpinBox*>("ListingPrice")->setValue(25);
        form->_confirm();
        QCOMPARE(m.host.intents.size(), 1);
        QCOMPARE(m.host.intents[0],
                 (QJsonObject{{"kind", "list"}, {"id", "pill-hp-1"}, {"quantity", 4}, {"price", 25}}));
        form->choose("eq-helmet-2");  // enhanced to +3
        form->findChild<QSpinBox*>("ListingPrice")->setValue(900);
        form->_confirm();
        m.host.settle();
        QCOMPARE(m.host.titles.last(), QString("确认上架强化装备"));
        auto* confirm = qobject_cast<listing_reset_confirm*>(m.host.content());
        QVERIFY(confirm);
        confirm->confirm_button()->click();
        QCOMPARE(m.host.intents.size(), 2);
        // The intent count was still 1 until the dialog was confirmed. A confirmed reset goes out
        // as an ordinary "list" intent with quantity 1 and the extra confirm_enhance_reset flag.
        QCOMPARE(m.host.intents[1], (QJsonObject{{"kind", "list"},
                                                 {"id", "eq-helmet-2"},
                                                 {"quantity", 1},
                                                 {"price", 900},
                                                 {"confirm_enhance_reset", true}}));
        form->findChild<QPushButton*>("ListingBack")->click();
        m.host.settle();
        QVERIFY(!form->isVisible());
        QVERIFY(m.ui().stall_scroll->isVisible());
    }

    void the_sections_render_inside_the_window()
    {
        Market m;
        const std::pair<QPushButton*, QString> shots[] = {{m.ui().buy_tab, "market_buy.png"},
                                                          {m.ui().shop_tab, "market_shop.png"},
                                                          {m.ui().stall_tab, "market_stall.png"}};
        for (const auto& [tab, name] : shots) {
            tab->click();
            m.host.settle();
            // The call returns a list that has to be empty for the picture to pass, so a failure
            // prints its entries.
            QCOMPARE(m.host.window.save_checked_png(name), QStringList());
        }
        m.page->_show_listing_form();
        m.host.settle();
        QCOMPARE(m.host.window.save_checked_png("market_listing_form.png"), QStringList());
        m.page->form()->choose("eq-helmet-2");
        m.page->form()->_confirm();
        m.host.settle();
        // Makes sure the confirmation is really up before its picture is taken; otherwise the last
        // picture could pass while showing only the form.
        QVERIFY(qobject_cast<listing_reset_confirm*>(m.host.content()));
        QCOMPARE(m.host.window.save_checked_png("listing_reset_confirm.png"), QStringList());
    }
};

QTEST_MAIN(MarketPageTest)
#include "market_page_test.moc"
