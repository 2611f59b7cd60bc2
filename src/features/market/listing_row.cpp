/*
 * Draws one market offer as a clickable row of picture, name, count and unit price, and makes the
 * matching header line. The row is a single button: its content is built on first show from the
 * offer set by then, and a click anywhere on it sends that offer out for its details. Row and
 * header share the same margins, gap and fixed column widths, which keeps the captions above their
 * values.
 */
#include "features/market/listing_row.h"

#include "core/json_helpers.h"
#include "features/market/market_style.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/text/elided_label.h"
#include "ui/text/widget_font.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// The selectors match the class name, so renaming the class loses the style; the child widgets are
// not touched by it.
const QString ROW_STYLE = QStringLiteral(
    "listing_row { background-color: rgba(30, 34, 32, 210); border: 1px solid #4d4330; border-radius: 10px; }"
    "listing_row:hover, listing_row:pressed { background-color: rgba(62, 58, 46, 230); }");

// Used by both the rows and the header, so a change to margins or gap moves them together.
QHBoxLayout* columns(QWidget* host)
{
    auto* line = new QHBoxLayout(host);
    line->setContentsMargins(listing_row::MARGIN, 0, listing_row::MARGIN, 0);
    line->setSpacing(listing_row::GAP);
    return line;
}

QLabel* column_label(QWidget* host, const QString& caption, int pixel_size, int width, Qt::Alignment alignment,
                     const QColor& colour)
{
    QLabel* label = market_style::label(host, caption, pixel_size, colour);
    // Keeps the text on one line; the fixed width below holds the column in place whatever the
    // text's length.
    label->setWordWrap(false);
    label->setFixedWidth(width);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

}  // namespace

listing_row::listing_row(QWidget* parent) : QPushButton(parent)
{
    setMinimumHeight(MINIMUM_HEIGHT);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    // Makes the button repaint when the pointer enters or leaves, which the :hover rule relies on.
    setAttribute(Qt::WA_Hover);
    setStyleSheet(ROW_STYLE);
    // Reads the offer at the time of the click, not when the row is constructed.
    connect(this, &QPushButton::clicked, this, [this] { Q_EMIT details_requested(offer); });
}

void listing_row::showEvent(QShowEvent* event)
{
    QPushButton::showEvent(event);
    // Building again on a later show would add a second set of widgets. The offer must therefore
    // be set before the first show.
    if (!_built) {
        _built = true;
        _build();
    }
}

void listing_row::_build()
{
    const QJsonObject item = json::object(offer, "item");
    const QString name = json::text(item, "name");
    setToolTip(
        Qt::convertFromPlainText((name.isEmpty() ? QStringLiteral("物品") : name) + QStringLiteral(" · 查看详情")));
    QHBoxLayout* line = columns(this);
    auto* slot = new GameMenuItemSlot(this);
    slot->setCheckable(false);
    slot->set_show_stack_count(false);
    slot->set_minimum_side(SLOT_SIDE);
    slot->setFixedSize(SLOT_SIDE, SLOT_SIDE);
    // The slot is a button of its own and would swallow the click; this lets it reach the row. The
    // title does the same.
    slot->setAttribute(Qt::WA_TransparentForMouseEvents);
    slot->apply_item(item);
    line->addWidget(slot);
    auto* title = new elided_label(this);
    title->setObjectName("ListingName");
    title->setStyleSheet(QStringLiteral("color: #eadfc6; background: transparent;"));
    set_pixel_size(title, 21);
    title->set_full_text(name);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The only stretching column: the name takes the width the fixed ones leave.
    line->addWidget(title, 1);
    const qint64 count = json::integer(offer, "count", 1);
    QLabel* quantity = column_label(this, QString::number(count), 20, COUNT_WIDTH, Qt::AlignHCenter, QColor(0xeadfc6));
    quantity->setObjectName("ListingCount");
    // An offer without a currency is priced in "spirit".
    const QString price = QStringLiteral("%1 %2").arg(
        QString::number(json::integer(offer, "price")),
        market_style::currency_name(json::text(offer, "currency", QStringLiteral("spirit"))));
    QLabel* unit = column_label(this, price, 20, PRICE_WIDTH, Qt::AlignRight, market_style::ACCENT);
    unit->setObjectName("ListingPrice");
}

// Returned without a parent, so the caller has to place it and take ownership.
QWidget* listing_row::header()
{
    auto* header = new QWidget;
    header->setObjectName("ListingHeader");
    header->setMinimumHeight(HEADER_HEIGHT);
    header->setAttribute(Qt::WA_TransparentForMouseEvents);
    QHBoxLayout* line = columns(header);
    QLabel* item = market_style::label(header, QStringLiteral("物品"), 18, market_style::MUTED);
    item->setWordWrap(false);
    // Stretches like the name in a row, which pushes the two fixed columns to the same right edge.
    line->setStretchFactor(item, 1);
    column_label(header, QStringLiteral("数量"), 18, COUNT_WIDTH, Qt::AlignHCenter, market_style::MUTED);
    column_label(header, QStringLiteral("单价"), 18, PRICE_WIDTH, Qt::AlignRight, market_style::MUTED);
    return header;
}
