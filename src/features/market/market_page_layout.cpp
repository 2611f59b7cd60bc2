/*
 * Builds the fixed widget tree of the market page and returns its controls as a struct of plain
 * pointers. The row, section and scroll helpers each append what they make to the host's layout,
 * so the order of calls is the order on screen, and the host needs its layout beforehand. The page
 * column, tabs and sections are made first, because each section's builder takes its page from the
 * struct. Nothing is connected here, and the widgets belong to their Qt parents, not to the
 * struct.
 */
#include "features/market/market_page_layout.h"

#include "features/market/market_style.h"
#include "ui/kit/lazy_row_list.h"
#include "ui/text/widget_font.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using L = market_page_layout;

// Adds a horizontal strip below what the host already holds. The host must have a layout by then,
// as its pointer is used unchecked.
QWidget* row(QWidget* host, const QString& name = {})
{
    auto* line = new QWidget(host);
    line->setObjectName(name);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(L::SPACING);
    host->layout()->addWidget(line);
    return line;
}

// The host's layout must be a QVBoxLayout: the cast is unchecked, and it is needed because
// QLayout::addWidget takes no stretch. With stretch 1 the visible section fills the height under
// the tabs, since a hidden one takes no room.
QWidget* section(QWidget* host, const QString& name)
{
    auto* area = new QWidget(host);
    area->setObjectName(name);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(L::SPACING);
    static_cast<QVBoxLayout*>(host->layout())->addWidget(area, 1);
    return area;
}

QPushButton* button(QWidget* host, const QString& name, const QString& caption)
{
    QPushButton* made = market_style::button(host, caption, L::ROW_HEIGHT);
    made->setObjectName(name);
    return made;
}

QLabel* label(QWidget* host, const QString& name, int size, const QColor& colour = QColor(0xeadfc6))
{
    // Starts empty; the text is set later by a builder or by the page.
    QLabel* made = market_style::label(host, QString(), size, colour);
    made->setObjectName(name);
    return made;
}

QScrollArea* scroll(QWidget* host, const QString& name, QWidget* content)
{
    auto* area = new QScrollArea(host);
    area->setObjectName(name);
    // The content follows the width of the viewport, which matters as there is no horizontal bar
    // to reach anything wider.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // QScrollArea makes its content fill its own background, so without this sheet the page behind
    // would be covered. Having no selector, the rule also reaches the widgets inside the content.
    content->setStyleSheet(QStringLiteral("background: transparent;"));
    // Passes ownership: the callers create the content without a parent, and the scroll area
    // deletes it with itself.
    area->setWidget(content);
    static_cast<QVBoxLayout*>(host->layout())->addWidget(area, 1);
    return area;
}

// A column of listing rows at the top of the content of its scroll area; its rows are made as
// they scroll into view, so a page of any length opens at once.
QWidget* list_column(const QString& name, lazy_row_list*& list)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // Handed out through the reference, so the caller's struct has the list as soon as this
    // returns, while the returned content still waits for its scroll area.
    list = new lazy_row_list(content);
    list->setObjectName(name);
    list->set_spacing(L::LIST_SPACING);
    column->addWidget(list);
    // Takes the spare height, so a short list stays at the top.
    column->addStretch(1);
    return content;
}

// Fills the buy page from top to bottom: categories, search, filters, result line, stale notice,
// then the list or the empty box. The category row stays empty here, because its buttons depend on
// the catalog and are made by the page.
void build_buy(L& layout)
{
    QWidget* page = layout.buy_page;
    layout.categories = row(page, "MarketCategories");
    QWidget* search_row = row(page);
    layout.search = new QLineEdit(search_row);
    layout.search->setObjectName("MarketSearch");
    layout.search->setPlaceholderText(QStringLiteral("输入物品名称"));
    layout.search->setMinimumHeight(L::ROW_HEIGHT);
    layout.search->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(market_style::FIELD));
    set_pixel_size(layout.search, 20);
    // The search field alone has a stretch, so it grows with the page while its two buttons keep
    // their fixed size.
    static_cast<QHBoxLayout*>(search_row->layout())->addWidget(layout.search, 1);
    layout.search_button = button(search_row, "MarketSearchButton", QStringLiteral("搜索"));
    layout.clear_search = button(search_row, "ClearSearchButton", QStringLiteral("清除"));
    layout.sort = new QComboBox(search_row);
    layout.sort->setObjectName("MarketSort");
    layout.sort->setMinimumHeight(L::ROW_HEIGHT);
    layout.sort->setStyleSheet(QStringLiteral("QComboBox { %1 } QComboBox::drop-down { border: none; width: %2px; }")
                                   .arg(market_style::FIELD)
                                   .arg(L::SORT_ARROW_WIDTH));
    set_pixel_size(layout.sort, 20);
    search_row->layout()->addWidget(layout.sort);
    for (QPushButton* each : {layout.search_button, layout.clear_search}) {
        each->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QWidget* filter_row = row(page);
    layout.reset_filters = button(filter_row, "ResetFiltersButton", QStringLiteral("重置筛选"));
    layout.refresh = button(filter_row, "RefreshMarketButton", QStringLiteral("刷新"));
    layout.result_row = row(page);
    layout.result_count = label(layout.result_row, "MarketResultCount", 20, market_style::MUTED);
    layout.result_count->setWordWrap(false);
    // Works only on a widget already in the layout, so it has to follow the creation of the label.
    // The count takes the spare width, ahead of the paging buttons the page makes for this row.
    static_cast<QHBoxLayout*>(layout.result_row->layout())->setStretchFactor(layout.result_count, 1);
    layout.market_stale = label(page, "MarketStale", 20, market_style::WARNING);
    // Hidden until _show_market_empty finds both rows and a read failure.
    layout.market_stale->hide();
    // Kept so that the page can insert the column captions directly above the scroll area.
    layout.buy_column = static_cast<QVBoxLayout*>(page->layout());
    layout.market_scroll = scroll(page, "MarketScroll", list_column("MarketList", layout.market_list));
    layout.market_empty_box = new QWidget(page);
    layout.market_empty_box->setObjectName("MarketEmptyBox");
    auto* empty_column = new QVBoxLayout(layout.market_empty_box);
    empty_column->setContentsMargins(0, 48, 0, 48);
    layout.market_empty = label(layout.market_empty_box, "MarketEmpty", 22, market_style::MUTED);
    layout.market_empty->setAlignment(Qt::AlignCenter);
    // Same stretch as the scroll area; as only one of the two is shown at a time, the box fills
    // the place the list leaves.
    layout.buy_column->addWidget(layout.market_empty_box, 1);
}

void build_shop(L& layout)
{
    QWidget* page = layout.shop_page;
    layout.shop_currencies = row(page, "ShopCurrencies");
    layout.shop_balance = label(page, "ShopBalance", 22, market_style::ACCENT);
    // No parent yet: the scroll call below adopts it. The offer cards later become its direct
    // children, which is how _fit_shop finds them.
    layout.shop_grid = new QWidget;
    layout.shop_grid->setObjectName("ShopGrid");
    layout.shop_grid_layout = new QGridLayout(layout.shop_grid);
    layout.shop_grid_layout->setContentsMargins(0, 0, 0, 0);
    // The same 12 as SHOP_GAP, which enters the column count in _fit_shop; the two belong
    // together.
    layout.shop_grid_layout->setSpacing(12);
    // Keeps a few cards at the top instead of spreading their rows over the whole height.
    layout.shop_grid_layout->setAlignment(Qt::AlignTop);
    layout.shop_scroll = scroll(page, "ShopScroll", layout.shop_grid);
    layout.shop_empty = label(page, "ShopEmpty", 22, market_style::MUTED);
    // The text never changes; the page only shows or hides the label.
    layout.shop_empty->setText(QStringLiteral("该商店暂无商品"));
    layout.shop_empty->setAlignment(Qt::AlignCenter);
}

void build_stall(L& layout)
{
    QWidget* page = layout.stall_page;
    layout.stall_column = static_cast<QVBoxLayout*>(page->layout());
    layout.stall_preview = label(page, "StallPreviewLabel", 20, market_style::MUTED);
    layout.stall_filters = row(page, "StallFilters");
    layout.stall_summary = label(page, "StallSummary", 20);
    layout.stall_scroll = scroll(page, "StallScroll", list_column("StallList", layout.stall_list));
    // Outside the scroll area, so the three actions stay in reach however long the list is.
    QWidget* actions = row(page, "StallActions");
    layout.list_item = button(actions, "ListItemButton", QStringLiteral("上架物品"));
    layout.quick_list = button(actions, "QuickListButton", QStringLiteral("快速上架"));
    layout.trade_records = button(actions, "TradeRecordsButton", QStringLiteral("交易记录"));
}

}  // namespace

// The page must not have a layout yet, since Qt refuses a second one. The struct is returned by
// value, and any copy points to the same widgets, valid as long as the page lives.
market_page_layout market_page_layout::build(QWidget* page)
{
    market_page_layout layout;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(MARGIN, MARGIN, MARGIN, MARGIN);
    column->setSpacing(SPACING);
    QWidget* tabs = row(page, "MarketTabs");
    layout.buy_tab = button(tabs, "BuyTab", QStringLiteral("玩家市场"));
    layout.shop_tab = button(tabs, "ShopTab", QStringLiteral("系统商店"));
    layout.stall_tab = button(tabs, "StallTab", QStringLiteral("我的摊位"));
    layout.buy_page = section(page, "BuyPage");
    layout.shop_page = section(page, "ShopPage");
    layout.stall_page = section(page, "StallPage");
    build_buy(layout);
    build_shop(layout);
    build_stall(layout);
    return layout;
}
