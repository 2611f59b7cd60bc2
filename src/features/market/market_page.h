#pragma once

#include "features/market/listing_form.h"
#include "features/market/market_page_layout.h"
#include "ui/pages/game_menu_page.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

class QAbstractButton;
class lazy_row_list;

// The menu page `market` (坊市): the player market that the server pages, searches and
// sorts (steered through the player model's market filter), the two system shops, and the
// player's stall with its listing form and trade records. Every trade is the server's to
// decide: the page shows its values and turns taps into the game intents list, buy, shop and
// cancel. The filter is written, and a refresh asked for, only on the player's own actions;
// snapshot changes redraw, and the lists are rebuilt only when what they show changed.
class market_page : public GameMenuPage {
    Q_OBJECT
public:
    static constexpr const char* PAGE_ID = "market";
    static constexpr const char* SHOP_TAB = "系统商店";
    enum Section { BUY = 0, SHOP = 1, STALL = 2 };
    enum StallFilter { ALL_LISTINGS = 0, ON_SALE = 1, PENDING = 2 };
    static constexpr int CATEGORY_WIDTH = 104;
    static constexpr int CATEGORY_HEIGHT = 64;
    static constexpr int LANDSCAPE_CATEGORY_HEIGHT = 48;
    static constexpr int LANDSCAPE_CATEGORY_SPACING = 4;
    static constexpr int SHOP_CARD_WIDTH = 204;

    explicit market_page(QWidget* parent = nullptr);

    void configure(std::shared_ptr<GamePlayerState> state) override;
    void activate() override;
    // Presses the section tab of that caption (`SHOP_TAB` opens the system shop); nothing
    // before the page is built.
    void select_tab_named(const QString& caption) override;

    void _select_shop_currency(const QString& currency);
    void _select_stall_filter(int index);
    void _show_listing_form();
    void _close_listing_form();
    void _turn_market_page(int step);
    // "售出 回春丹 ×3 · 300银两\n…", records apart by an empty line; "暂无交易记录" when none.
    static QString trade_records_text(const QJsonArray& trades);

    const market_page_layout& controls() const { return _layout; }
    listing_form* form() const { return _listing_form; }
    int category() const { return _category; }
    int shop_columns() const { return _shop_columns; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void _refresh_context() override;

private:
    void _set_up();
    void _set_up_buy();
    void _set_up_search();
    void _set_up_stall();
    void _set_up_shop();
    void _select_category(int index);
    void _apply_search(bool request);
    void _rebuild_market_list(const QJsonArray& listings);
    void _fill_listing_rows(lazy_row_list* list, const QJsonArray& listings);
    void _show_market_empty(bool empty);
    // Why the market on show may not be the server's; empty when it is.
    QString _read_failure() const;
    void _open_listing(const QJsonObject& listing);
    void _open_offer(const QJsonObject& offer);
    void _fit_shop();
    void _wire_form();
    qint64 _section_number(const QString& name, qint64 fallback) const;
    QList<QAbstractButton*> _tabs() const;
    QList<QWidget*> _sections() const;

    market_page_layout _layout;
    bool _set_up_done = false;
    int _category = 0;
    int _stall_filter = ALL_LISTINGS;
    QString _shop_currency = QStringLiteral("coin");
    QJsonArray _market_signature;
    QJsonArray _shop_signature;
    int _shop_columns = 0;
    QPointer<listing_form> _listing_form;
    QList<QPushButton*> _category_buttons;
    QList<QPushButton*> _stall_buttons;
    QList<QPushButton*> _shop_buttons;
    QPushButton* _previous = nullptr;
    QPushButton* _next = nullptr;
};
