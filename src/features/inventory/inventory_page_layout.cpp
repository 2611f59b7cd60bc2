/*
 * Creates the fixed controls shared by bag and warehouse and stacks them in one column on the
 * page. Small helpers each add a section and store its widgets in the layout struct, which build()
 * returns for the page to fill and connect. The order of the helper calls is the order on screen
 * from top to bottom. Captions start out worded for the bag, and the page changes them in
 * warehouse mode.
 */
#include "features/inventory/inventory_page_layout.h"

#include "features/inventory/inventory_filter_panel.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/pages/game_menu_page.h"
#include "ui/text/widget_font.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Selecting by object name keeps the background on the page itself, so child widgets do not
// inherit the rule; build() must set exactly this name.
const QString PAGE_STYLE = QStringLiteral("#InventoryPage { background-color: #1b211e; }");
const QString SEARCH_STYLE = QStringLiteral(
    "QLineEdit { color: #f3e3bd; background-color: #2c2620; border: 1px solid #8a6f43; border-radius: 8px;"
    " padding: 0 12px; }");
const QString BAR_STYLE = QStringLiteral(
    "QProgressBar { background-color: #2c2620; border: 1px solid #6b5a3a; border-radius: 6px; }"
    "QProgressBar::chunk { background-color: #a8874f; border-radius: 5px; }");
constexpr int BAR_HEIGHT = 14;
constexpr int TEXT_SIZE = 20;

// The row gets its parent when it joins the column. Callers cast the layout that
// ink_panel_style::row() installs to a box layout without a check, so it has to remain one.
QWidget* row_in(QBoxLayout* column, const QString& name = {})
{
    auto* row = new QWidget;
    row->setObjectName(name);
    ink_panel_style::row(row, inventory_page_layout::SPACING);
    column->addWidget(row);
    return row;
}

// Without a focus policy, a press on such a button does not take the keyboard focus from the
// search box.
QPushButton* named_button(GameMenuPage* page, const QString& caption, const QString& name, QWidget* row)
{
    QPushButton* button = page->_make_button(caption, QSize(0, inventory_page_layout::ACTION_HEIGHT), row);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void build_toolbar(inventory_page_layout& layout)
{
    layout.toolbar = row_in(layout.column, "InventoryToolbar");
    layout.search = new QLineEdit(layout.toolbar);
    layout.search->setObjectName("InventorySearch");
    layout.search->setPlaceholderText(QStringLiteral("搜索背包物品"));
    layout.search->setMinimumHeight(inventory_page_layout::TOOLBAR_HEIGHT);
    layout.search->setStyleSheet(SEARCH_STYLE);
    set_pixel_size(layout.search, TEXT_SIZE);
    layout.toolbar->layout()->addWidget(layout.search);
    // The stretch can only be set once the box is in the layout; it then takes the width left over
    // by its neighbours. The page later inserts its filter button right after it.
    static_cast<QHBoxLayout*>(layout.toolbar->layout())->setStretchFactor(layout.search, 1);
    layout.order = new QComboBox(layout.toolbar);
    layout.order->setObjectName("InventoryOrder");
    inventory_filter_panel::dress_list(layout.order);
    layout.toolbar->layout()->addWidget(layout.order);
}

void build_capacity(inventory_page_layout& layout, GameMenuPage* page)
{
    QWidget* row = row_in(layout.column, "InventoryCapacityRow");
    layout.capacity = page->_single_line(QString(), TEXT_SIZE, row);
    layout.capacity->setObjectName("BagCapacity");
    // A label that lets mouse events through shows no tooltip, and _show_capacity() puts one here.
    layout.capacity->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    layout.usage = new QProgressBar(row);
    layout.usage->setObjectName("BagUsage");
    // The label beside the bar already gives the numbers.
    layout.usage->setTextVisible(false);
    layout.usage->setFixedHeight(BAR_HEIGHT);
    layout.usage->setStyleSheet(BAR_STYLE);
    row->layout()->addWidget(layout.usage);
    static_cast<QHBoxLayout*>(row->layout())->setStretchFactor(layout.usage, 1);
}

// The empty text sits above the scroll area rather than inside it, so it can appear together with
// the free slots of an empty store.
void build_grid(inventory_page_layout& layout, GameMenuPage* page)
{
    layout.empty = page->_make_label(QString(), TEXT_SIZE);
    layout.empty->setObjectName("InventoryEmpty");
    layout.empty->setAlignment(Qt::AlignCenter);
    layout.empty->hide();
    layout.column->addWidget(layout.empty);
    layout.scroll = new QScrollArea;
    layout.scroll->setObjectName("InventoryScroll");
    layout.scroll->setFrameShape(QFrame::NoFrame);
    // Lets the padding widget follow the viewport's width, within which the fixed-width grid is
    // centred.
    layout.scroll->setWidgetResizable(true);
    layout.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that came and went would change the width available to the grid; with both off, the
    // page can fit its slots to the scroll area's full width.
    layout.scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout.scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    layout.padding = new QWidget;
    layout.padding->setObjectName("Padding");
    auto* padding = new QVBoxLayout(layout.padding);
    const int margin = inventory_page_layout::PADDING;
    padding->setContentsMargins(margin, margin, margin, margin);
    layout.grid = new QWidget(layout.padding);
    layout.grid->setObjectName("ItemGrid");
    layout.grid_layout = new QGridLayout(layout.grid);
    layout.grid_layout->setContentsMargins(0, 0, 0, 0);
    layout.grid_layout->setSpacing(inventory_page_layout::GRID_GAP);
    // The grid keeps the width that _fit_grid() gives it, with spare pixels split between left and
    // right, and a short page stays at the top.
    padding->addWidget(layout.grid, 0, Qt::AlignHCenter | Qt::AlignTop);
    padding->addStretch(1);
    // The padding widget already has its layout here, as QScrollArea expects of a widget it is
    // given.
    layout.scroll->setWidget(layout.padding);
    layout.scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget(), which turns automatic background filling on and would cover the
    // page's colour.
    layout.padding->setAutoFillBackground(false);
    // The only stretch in the column: the grid area takes the spare height and gives it up again
    // when the filter panel opens.
    layout.column->addWidget(layout.scroll, 1);
}

void build_paging(inventory_page_layout& layout, GameMenuPage* page)
{
    QWidget* row = row_in(layout.column, "InventoryPaging");
    layout.previous = named_button(page, QStringLiteral("上一页"), "PreviousPageButton", row);
    layout.page_number = page->_single_line(QString(), TEXT_SIZE, row);
    layout.page_number->setObjectName("PageNumber");
    layout.page_number->setAlignment(Qt::AlignCenter);
    layout.next = named_button(page, QStringLiteral("下一页"), "NextPageButton", row);
}

}  // namespace

// The struct holds plain pointers, so copying it copies no widget; the page owns them through Qt's
// parent chain, and the pointers are valid as long as it lives.
inventory_page_layout inventory_page_layout::build(GameMenuPage* page)
{
    inventory_page_layout layout;
    page->setObjectName("InventoryPage");
    // A plain QWidget subclass paints a style sheet background only with this attribute.
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(PAGE_STYLE);
    layout.column = new QVBoxLayout(page);
    layout.column->setContentsMargins(MARGIN, MARGIN, MARGIN, MARGIN);
    layout.column->setSpacing(SPACING);
    layout.categories = row_in(layout.column, "InventoryCategories");
    // The row is still empty here, and the page adds the tabs later; the minimum height holds
    // their place.
    layout.categories->setMinimumHeight(CATEGORY_HEIGHT);
    build_toolbar(layout);
    build_capacity(layout, page);
    build_grid(layout, page);
    build_paging(layout, page);
    // The page inserts its own buttons into this row by position, so a change in the order here
    // also moves those.
    layout.actions = row_in(layout.column, "InventoryActions");
    layout.sort = named_button(page, QStringLiteral("整理"), "SortBagButton", layout.actions);
    layout.storage = named_button(page, QStringLiteral("仓库"), "StorageButton", layout.actions);
    layout.recycle = named_button(page, QStringLiteral("回收"), "RecycleButton", layout.actions);
    return layout;
}
