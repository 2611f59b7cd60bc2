// The stall section of the market page: own listings, trade records and the listing form.
#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/inventory/item_detail_view.h"
#include "features/market/listing_form.h"
#include "features/market/listing_row.h"
#include "features/market/market_page.h"
#include "features/market/market_style.h"
#include "ui/kit/lazy_row_list.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

}  // namespace

// Expects to run once, since another pass would add a second header row, three more filter buttons
// and duplicate connections. Both the listing button and the quick-list button lead to
// _show_listing_form.
void market_page::_set_up_stall()
{
    // Inserting at the scroll area's own index puts the column header directly above it, so the
    // header stays in place while the rows scroll.
    _layout.stall_column->insertWidget(_layout.stall_column->indexOf(_layout.stall_scroll), listing_row::header());
    _layout.stall_preview->setText(QStringLiteral("货款自动到账 · 最多20笔挂单"));
    const QStringList captions{QStringLiteral("全部"), QStringLiteral("出售中"), QStringLiteral("待处理")};
    // A button's position doubles as the filter index handed to _select_stall_filter, so the order
    // of the captions has to agree with the values of ON_SALE and PENDING compared there.
    for (int index = 0; index < captions.size(); ++index) {
        QPushButton* button =
            _make_button(captions[index], QSize(0, market_page_layout::ROW_HEIGHT), _layout.stall_filters);
        button->setCheckable(true);
        connect(button, &QPushButton::clicked, this, [this, index] { _select_stall_filter(index); });
        _stall_buttons.append(button);
    }
    connect(_layout.list_item, &QPushButton::clicked, this, &market_page::_show_listing_form);
    connect(_layout.quick_list, &QPushButton::clicked, this, &market_page::_show_listing_form);
    // The trades are read on each press, so the notice shows the records the catalog holds at that
    // moment.
    connect(_layout.trade_records, &QPushButton::clicked, this, [this] {
        _open_notice(QStringLiteral("最近50笔交易"), trade_records_text(catalog()->game.array("trades")));
    });
}

// Rebuilds the list from the catalog for one filter and redraws the summary. Before setup has
// finished it does nothing, not even remember the index.
void market_page::_select_stall_filter(int index)
{
    if (!_set_up_done) {
        return;
    }
    _stall_filter = index;
    for (int each = 0; each < _stall_buttons.size(); ++each) {
        // A checkable button flips itself when clicked, so pressing the active filter would
        // uncheck it. Setting every button again leaves exactly the chosen one checked, and the
        // blocker keeps these changes from emitting signals.
        const QSignalBlocker quiet(_stall_buttons[each]);
        _stall_buttons[each]->setChecked(each == index);
    }
    const QJsonArray own = catalog()->market_items(0, {}, GameMenuCatalog::LISTING_ORDER, true);
    int on_sale = 0;
    QJsonArray shown;
    for (const QJsonValue& value : own) {
        const QJsonObject listing = value.toObject();
        // Only the exact on-sale status counts as selling; a listing with any other status falls
        // under PENDING.
        const bool selling = json::text(listing, "status") == market_style::ON_SALE_STATUS;
        // Counted before the filter drops anything, so the summary describes the whole stall. With
        // 5 own listings of which 2 are on sale, the PENDING filter shows 3 rows and the summary
        // still reads 2 of 5.
        on_sale += selling;
        if ((index == ON_SALE && !selling) || (index == PENDING && selling)) {
            continue;
        }
        shown.append(listing);
    }
    _fill_listing_rows(_layout.stall_list, shown);
    _layout.stall_summary->setText(
        QStringLiteral("出售中 %1 / 共 %2 件").arg(QString::number(on_sale), QString::number(own.size())));
    if (shown.isEmpty()) {
        QLabel* none = market_style::label(nullptr, QStringLiteral("暂无对应的摊位物品"), 22, market_style::MUTED);
        none->setObjectName("StallEmpty");
        none->setAlignment(Qt::AlignCenter);
        _layout.stall_list->set_empty_widget(none);
    }
    Q_EMIT navigation_changed();
}

// Formats each trade as a block of lines, with an empty line between blocks, or returns a fixed
// sentence when there are no trades. A missing currency is taken as coin.
QString market_page::trade_records_text(const QJsonArray& trades)
{
    QStringList texts;
    for (const QJsonValue& value : trades) {
        const QJsonObject trade = value.toObject();
        const bool sold = json::boolean(trade, "sold");
        const QString name = market_style::currency_name(json::text(trade, "currency", QStringLiteral("coin")));
        const qint64 total = json::integer(trade, "total");
        // The multi-argument form of arg fills all places in one pass, so a percent sign followed
        // by a digit in an item name is not mistaken for another place.
        QString text = QStringLiteral("%1 %2 ×%3 · %4%5\n%6")
                           .arg(sold ? QStringLiteral("售出") : QStringLiteral("买入"), json::text(trade, "item"),
                                QString::number(json::integer(trade, "count")), QString::number(total), name,
                                json::text(trade, "time"));
        // Only sales carry the fee line. A sale with total 1000, fee 50 and net 950 shows all
        // three figures; without a net field, the total stands in for it.
        if (sold) {
            text += QStringLiteral("\n手续费 %1 %2 · 实际到账 %3 %2")
                        .arg(QString::number(json::integer(trade, "fee")), name,
                             QString::number(json::integer(trade, "net", total)));
        }
        texts << text;
    }
    return texts.isEmpty() ? QStringLiteral("暂无交易记录") : texts.join(QStringLiteral("\n\n"));
}

// Swaps the stall's contents for the form inside the same page. _close_listing_form undoes this.
void market_page::_show_listing_form()
{
    if (!_set_up_done || !state()) {
        return;
    }
    _select_section(STALL, _tabs(), _sections());
    // The form is built on first use and then kept. Wiring it only here matters: connecting again
    // on each opening would send every listing request more than once.
    if (_listing_form.isNull()) {
        _listing_form = new listing_form(_layout.stall_page);
        _wire_form();
        _layout.stall_column->addWidget(_listing_form, 1);
    }
    // Only direct children are switched, so widgets nested deeper keep their own visibility. The
    // form is itself a child of the page, hence the comparison.
    for (QWidget* part : _layout.stall_page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        part->setVisible(part == _listing_form);
    }
    // Handed over on each opening and before refresh, so that a form kept from earlier works with
    // the current catalog.
    _listing_form->catalog = shared_catalog();
    _listing_form->refresh();
}

// The form goes first: shown beside it for a moment, the stall's parts would ask for more
// height than the screen has, and the screen, once grown, keeps the tab bar below the window.
void market_page::_close_listing_form()
{
    if (!_listing_form.isNull()) _listing_form->hide();
    for (QWidget* part : _layout.stall_page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (part != _listing_form) part->show();
    }
    Q_EMIT navigation_changed();
}

// Turns the form's signals into game actions and page signals, so the form itself sends nothing to
// the game from here.
void market_page::_wire_form()
{
    connect(_listing_form, &listing_form::listing_requested, this,
            [this](const QString& id, qint64 quantity, qint64 price) {
                _game_action(QStringLiteral("list"), id, quantity, price);
            });
    // This path lists exactly one piece and adds the confirmation flag, which the ordinary listing
    // request above leaves out.
    connect(_listing_form, &listing_form::reset_listing_requested, this, [this](const QString& id, qint64 price) {
        _game_action(QStringLiteral("list"), id, 1, price, {{"confirm_enhance_reset", true}});
    });
    connect(_listing_form, &listing_form::content_requested, this,
            [this](const QString& title, QWidget* content) { Q_EMIT content_requested(title, content, QString()); });
    connect(_listing_form, &listing_form::details_requested, this, [this](const QJsonObject& item) {
        auto* card = new item_detail_view;
        card->item = item;
        card->catalog = shared_catalog();
        card->read_only = true;
        Q_EMIT content_requested(QStringLiteral("物品详情"), card, QString());
    });
    connect(_listing_form, &listing_form::back_requested, this, &market_page::_close_listing_form);
}
