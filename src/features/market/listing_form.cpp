/*
 * Builds the form that offers an item for sale: a search bar, a paged grid of items, an editor for
 * quantity and price, and the closing buttons. Nothing is built until the form is first shown;
 * refresh() then fills it. The build steps append to one column, so their order in _build() is the
 * order on screen. Afterwards signals drive the form: search and choice redraw the grid, the
 * number fields update the proceeds, and the submit button leads to _confirm(). Requests for
 * details or for going back are only emitted, for the owner to answer.
 */
#include "features/market/listing_form.h"

#include "features/market/market_style.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/kit/quantity_steps.h"
#include "ui/text/widget_font.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int SPACING = 10;
constexpr int FIELD_HEIGHT = 56;
constexpr int INFO_HEIGHT = 112;
constexpr int PREVIEW_SIDE = 88;
constexpr int SMALL_TEXT = 18;
const QString PANEL_STYLE = QStringLiteral(
    "QFrame#ListingEditor { background-color: rgba(26, 30, 28, 225); border: 1px solid #6b5a3a; border-radius: 12px; "
    "}");

// Appends the new row to the host's own layout, so the host must have one before this is called.
QWidget* line(QWidget* host, int spacing = SPACING)
{
    auto* row = new QWidget(host);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    host->layout()->addWidget(row);
    return row;
}

// A count field in the market's look; the caller lays it out.
QSpinBox* number_field(QWidget* host, const QString& name, int maximum)
{
    auto* field = new QSpinBox(host);
    field->setObjectName(name);
    // The lower bound of 1 means neither quantity nor price can be entered as zero or negative.
    field->setRange(1, maximum);
    field->setValue(1);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setMinimumHeight(FIELD_HEIGHT);
    field->setStyleSheet(QStringLiteral("QSpinBox { %1 }").arg(market_style::FIELD));
    set_pixel_size(field, 22);
    return field;
}

}  // namespace

listing_form::listing_form(QWidget* parent) : QWidget(parent)
{
    setObjectName("ListingForm");
}

void listing_form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event comes each time the form appears, and the flag limits building to the first.
    // refresh() follows _build() because the widgets do not exist before it. Later shows do not
    // refresh, so the owner must call refresh() when the data changes.
    if (!_built) {
        _build();
        _built = true;
        refresh();
    }
}

void listing_form::_build()
{
    // Must come first: the build steps below reach this column through layout(), which is null
    // until now.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SPACING);
    _build_toolbar();
    _build_grid();
    _empty = market_style::label(this, QStringLiteral("暂无可上架物品，可切换全部物品查看"), 20, market_style::MUTED);
    _empty->setObjectName("ListingEmpty");
    _empty->setAlignment(Qt::AlignCenter);
    _summary = market_style::label(this, QStringLiteral("选择物品，填写数量与单价"), SMALL_TEXT, market_style::MUTED);
    _summary->setObjectName("ListingSummary");
    _build_editor();
    _build_actions();
}

void listing_form::_build_toolbar()
{
    QWidget* toolbar = line(this);
    _search = new QLineEdit(toolbar);
    _search->setObjectName("ListingSearch");
    _search->setPlaceholderText(QStringLiteral("搜索物品名称"));
    _search->setClearButtonEnabled(true);
    _search->setMinimumHeight(FIELD_HEIGHT);
    _search->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(market_style::FIELD));
    set_pixel_size(_search, 20);
    toolbar->layout()->addWidget(_search);
    _choice = new QComboBox(toolbar);
    _choice->setObjectName("ListingChoice");
    _choice->addItems({QStringLiteral("可上架"), QStringLiteral("全部物品"), QStringLiteral("已上架")});
    _choice->setMinimumSize(160, FIELD_HEIGHT);
    _choice->setStyleSheet(QStringLiteral("QComboBox { %1 }").arg(market_style::FIELD));
    set_pixel_size(_choice, 20);
    toolbar->layout()->addWidget(_choice);
    // A new search or choice changes what the grid holds, and the old page number could lie past
    // its end, so both start again from the first page.
    const auto restart = [this] {
        _page = 0;
        _render_grid();
    };
    connect(_search, &QLineEdit::textChanged, this, restart);
    // Connected only after the entries were added. Adding the first entry to an empty box changes
    // its current index, which would otherwise call _render_grid() before the grid exists.
    connect(_choice, &QComboBox::currentIndexChanged, this, restart);
}

void listing_form::_build_grid()
{
    _scroll = new QScrollArea(this);
    _scroll->setObjectName("ListingScroll");
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // Created without a parent because setWidget() below makes the scroll area its owner.
    _grid = new QWidget;
    _grid->setObjectName("ListingGrid");
    _grid->setStyleSheet(QStringLiteral("background: transparent;"));
    _grid_layout = new QGridLayout(_grid);
    _grid_layout->setContentsMargins(0, 0, 0, 0);
    _grid_layout->setSpacing(CELL_GAP);
    _grid_layout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Called after the grid has its layout; Qt may leave the content invisible if the layout is
    // added later.
    _scroll->setWidget(_grid);
    // The grid fits the viewport: the scroll area less its bar, only while the bar shows.
    _scroll->viewport()->installEventFilter(this);
    layout()->addWidget(_scroll);
    // The cast holds because _build() installed a QVBoxLayout. The grid alone gets a stretch
    // factor, so extra height goes to it and not to the toolbar or the editor.
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(_scroll, 1);

    _paging = line(this);
    _paging->setObjectName("ListingPaging");
    _previous = market_style::button(_paging, QStringLiteral("上一页"), FIELD_HEIGHT);
    _page_caption = market_style::label(_paging, QStringLiteral("1 / 1"), 20);
    _page_caption->setObjectName("ListingPageCaption");
    _page_caption->setAlignment(Qt::AlignCenter);
    _next = market_style::button(_paging, QStringLiteral("下一页"), FIELD_HEIGHT);
    connect(_previous, &QPushButton::clicked, this, [this] { _turn_page(-1); });
    connect(_next, &QPushButton::clicked, this, [this] { _turn_page(1); });
}

void listing_form::_build_editor()
{
    auto* panel = new QFrame(this);
    panel->setObjectName("ListingEditor");
    panel->setStyleSheet(PANEL_STYLE);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(SPACING);
    layout()->addWidget(panel);

    // The whole strip of picture, name and hint is one button, so a press on it asks for the
    // item's details.
    _info = new QPushButton(panel);
    _info->setObjectName("ListingInfo");
    _info->setFlat(true);
    _info->setFixedHeight(INFO_HEIGHT);
    _info->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    auto* info_row = new QHBoxLayout(_info);
    info_row->setContentsMargins(0, 0, 0, 0);
    info_row->setSpacing(SPACING);
    _preview = new GameMenuItemSlot(_info);
    _preview->setCheckable(false);
    _preview->set_show_stack_count(false);
    _preview->set_minimum_side(PREVIEW_SIDE);
    _preview->setFixedSize(PREVIEW_SIDE, PREVIEW_SIDE);
    // The slot is a button itself and would swallow the press; this lets it through to the strip
    // around it.
    _preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    info_row->addWidget(_preview);
    _name = market_style::label(_info, QStringLiteral("请选择上方物品"), 26, market_style::ACCENT);
    _name->setObjectName("ListingName");
    info_row->setStretchFactor(_name, 1);
    QLabel* more = market_style::label(_info, QStringLiteral("详情 ›"), 20, market_style::MUTED);
    more->setWordWrap(false);
    connect(_info, &QPushButton::clicked, this, [this] {
        // Looked up at the press, not when the form is built, so the signal carries the entry
        // selected at that moment. With nothing selected the lookup is expected to come back
        // empty, and no signal is sent.
        const QJsonObject entry = _entry(_selected);
        if (!entry.isEmpty()) {
            Q_EMIT details_requested(entry);
        }
    });
    column->addWidget(_info);

    _status = market_style::label(panel, QString(), SMALL_TEXT, market_style::MUTED);
    _status->setObjectName("ListingStatus");
    _warning = market_style::label(panel, QString(), SMALL_TEXT, market_style::WARNING);
    _warning->setObjectName("ListingResetWarning");
    // Hidden from the start, so an empty warning takes no room in the column.
    _warning->hide();
    auto* separator = new QFrame(panel);
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("background-color: #6b5a3a;"));
    column->addWidget(separator);
    _build_quantity_row(panel);
    _build_price_rows(panel);
}

void listing_form::_build_quantity_row(QWidget* panel)
{
    QWidget* row = line(panel);
    market_style::label(row, QStringLiteral("数量"), 22)->setFixedWidth(72);
    _quantity = number_field(row, "ListingQuantity", MAX_QUANTITY);
    // Puts the field and its step buttons into the row together, which is why the field is not
    // added separately as the price field is. The cast holds because line() gives each row a
    // QHBoxLayout. The buttons are made without a parent and get one when they are laid out.
    const quantity_steps::row steps = quantity_steps::lay_out(
        static_cast<QBoxLayout*>(row->layout()), _quantity,
        [](const QString& caption) { return market_style::button(nullptr, caption, FIELD_HEIGHT); });
    for (QPushButton* step : {steps.less, steps.more}) step->setFixedWidth(64);
    steps.most->setFixedWidth(88);
    _steps = steps.steps;
    // Connected last, after the field has its starting value, so _update_proceeds() is not called
    // while the price field and the proceeds label are still missing.
    connect(_quantity, &QSpinBox::valueChanged, this, &listing_form::_update_proceeds);
}

void listing_form::_build_price_rows(QWidget* panel)
{
    QWidget* row = line(panel);
    market_style::label(row, QStringLiteral("单价"), 22)->setFixedWidth(72);
    // The price is for one piece, from 1 to 1000000.
    _price = number_field(row, "ListingPrice", 1000000);
    row->layout()->addWidget(_price);
    QLabel* unit = market_style::label(row, QStringLiteral("灵石 / 件"), 20, market_style::MUTED);
    unit->setWordWrap(false);
    // Either field changes the result, so price and quantity share one handler.
    connect(_price, &QSpinBox::valueChanged, this, &listing_form::_update_proceeds);

    QWidget* settlement = line(panel);
    QLabel* caption = market_style::label(settlement, QStringLiteral("预计到账"), 22);
    caption->setWordWrap(false);
    // The dash stands until the first proceeds are worked out.
    _proceeds = market_style::label(settlement, QStringLiteral("—"), 28, market_style::ACCENT);
    _proceeds->setObjectName("ListingProceeds");
    _proceeds->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _fee_line = market_style::label(panel, QString(), SMALL_TEXT, market_style::MUTED);
    _fee_line->setObjectName("ListingFee");
    _rules = market_style::label(panel, QString(), SMALL_TEXT, market_style::MUTED);
    _rules->setObjectName("ListingRules");
}

void listing_form::_build_actions()
{
    QWidget* row = line(this);
    QPushButton* back = market_style::button(row, QStringLiteral("返回摊位"));
    back->setObjectName("ListingBack");
    // Passes the click on as a signal of the form, which does not close itself.
    connect(back, &QPushButton::clicked, this, &listing_form::back_requested);
    _submit = market_style::button(row, QStringLiteral("确认上架"));
    _submit->setObjectName("ListingSubmit");
    _submit->setStyleSheet(QStringLiteral(
        "QPushButton { color: #231a0e; background-color: #d4b578; border: 1px solid #e0c58a; border-radius: 10px; }"
        "QPushButton:disabled { color: #5c4a30; background-color: #7d6c4c; }"));
    connect(_submit, &QPushButton::clicked, this, &listing_form::_confirm);
}

bool listing_form::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport also changes size when the scroll bar appears or goes, not only with the
    // window, so the grid is fitted on the viewport's resize and not on the form's.
    if (_scroll != nullptr && watched == _scroll->viewport() && event->type() == QEvent::Resize) {
        _fit_grid();
    }
    // The event is passed on, not consumed, so the viewport still gets its own resize handling.
    return QWidget::eventFilter(watched, event);
}
