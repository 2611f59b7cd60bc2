// The shop tab of the sect page: offers paid in contribution, each opening the offer card.
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/game_equipment_quality.h"
#include "features/sect/sect_offer_detail.h"
#include "features/sect/sect_page.h"
#include "ui/kit/game_icon_library.h"
#include "ui/kit/item_icon.h"
#include "ui/kit/picture_square.h"
#include "ui/text/widget_font.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The token's side also sets the size of its fallback glyph, which is drawn at half of it, 20
// pixels here.
constexpr int TOKEN_SIDE = 40;
constexpr int ICON_SIDE = 56;
constexpr int GRID_COLUMNS = 3;
constexpr int GRID_GAP = 8;
// This counts twice in a tile's height: split into the top and bottom margins, which the layout's
// size hint includes, then added once more to that hint. Content 200 high gives a hint of 220 and
// a tile of 240.
constexpr int TILE_EXTRA_HEIGHT = 20;
constexpr int TILE_SPACING = 4;

const QString TILE_STYLE = QStringLiteral(
    "QPushButton#OfferTile { background-color: #1d2321; border: 1px solid rgba(230, 198, 126, 60); border-radius: 8px; "
    "}"
    "QPushButton#OfferTile:hover, QPushButton#OfferTile:pressed { border-color: rgba(230, 198, 126, 200); }");

}  // namespace

// An empty blocker means the offer can be exchanged now; otherwise the blocker's own words become
// the caption. _offer_tile compares the result with the same literal to choose the open look, so
// the wording must change in both places together or open offers would be drawn as blocked.
QString sect_page::offer_caption(const QJsonObject& offer, qint64 contribution)
{
    const QString blocker = sect_offer_detail::blocker(offer, contribution);
    return blocker.isEmpty() ? QStringLiteral("兑换") : blocker;
}

// Appends a head row and a grid to the section's existing layout, so the section must come with
// one. The balance is read once and passed to each tile, which keeps the figure in the head and
// the tiles' blockers in agreement.
void sect_page::_render_shop(QWidget* section)
{
    const qint64 contribution = json::integer(json::object(_detail, "me"), "contribution");
    auto* head = new QWidget(section);
    head->setObjectName("ShopHead");
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    // Without its art the token bears its glyph on the stand-in.
    const QPixmap token_art = texture(TOKEN_PATH);
    QLabel* token = picture_square::make(token_art, TOKEN_SIDE,
                                         picture_square::framed_stand_in() + QStringLiteral(" color: %1;").arg(GOLD.name()));
    if (token_art.isNull()) {
        token->setText(QStringLiteral("贡"));
        set_pixel_size(token, TOKEN_SIDE / 2);
    }
    row->addWidget(token);
    row->addWidget(_text(QStringLiteral("我的贡献：%1").arg(contribution), 22, GOLD, head), 1);
    row->addWidget(_word(QStringLiteral("每周限购"), 17, MUTED, head));
    section->layout()->addWidget(head);

    auto* grid = new QWidget(section);
    grid->setObjectName("ShopGrid");
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(GRID_GAP);
    int index = 0;
    // The running index fills the grid row by row: with three columns, index 4 lands in row 1,
    // column 1. An empty shop leaves the grid without tiles but still adds it.
    for (const QJsonValue& value : json::array(_detail, "shop")) {
        layout->addWidget(_offer_tile(value.toObject(), contribution), index / GRID_COLUMNS, index % GRID_COLUMNS,
                          Qt::AlignTop);
        ++index;
    }
    // Equal stretch on all three columns keeps the tile width the same when the last row, or the
    // whole shop, holds fewer than three offers.
    for (int column = 0; column < GRID_COLUMNS; ++column) {
        layout->setColumnStretch(column, 1);
    }
    section->layout()->addWidget(grid);
}

// The tile and its labels are made without a parent; adding them to a layout that is set on a
// widget gives them one. The tile itself is never disabled, so a locked or unaffordable offer can
// still be opened to read its details.
QWidget* sect_page::_offer_tile(const QJsonObject& offer, qint64 contribution)
{
    const QJsonObject item = sect_offer_detail::offer_item(offer);
    const QString name = json::text(item, "name", json::text(offer, "name"));
    auto* tile = new QPushButton;
    tile->setObjectName("OfferTile");
    tile->setFocusPolicy(Qt::NoFocus);
    tile->setStyleSheet(TILE_STYLE);
    tile->setToolTip(name + QStringLiteral(" · 查看详情"));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(8, TILE_EXTRA_HEIGHT / 2, 8, TILE_EXTRA_HEIGHT / 2);
    column->setSpacing(TILE_SPACING);
    // The offer's own item_id comes before the id inside the item, so the picture lookup also
    // works for an item object that carries no id.
    const QString icon_id = json::text(offer, "item_id", json::text(item, "id"));
    // Without its picture the item is drawn by its kind, as every item grid draws it.
    column->addWidget(picture_square::make(item_icon::texture_for(
                                               item, GameIconLibrary::texture(QStringLiteral("items"), icon_id)),
                                           ICON_SIDE),
                      0, Qt::AlignHCenter);
    const QColor quality = GameEquipmentQuality::color_for(checked_number::to_int(json::integer(item, "rank", 2)));
    // Name and count go through a single arg call, which replaces both places in one pass. Chained
    // calls would let a "%2" inside a name be taken for a placeholder.
    QList<QLabel*> lines{
        _text(QStringLiteral("%1 ×%2").arg(name, QString::number(json::integer(item, "count", 1))), 18, quality)};
    const qint64 price = json::integer(offer, "price");
    // An original price counts as a discount when it is above the current one: 100 against 80
    // shows both prices and the discount line, while 80 against 80 shows the plain price.
    const bool discounted = offer.contains("original") && json::integer(offer, "original") > price;
    lines.append(discounted ? _text(QStringLiteral("%1 贡献（原价 %2）")
                                        .arg(QString::number(price), QString::number(json::integer(offer, "original"))),
                                    16, GOLD)
                            : _text(QStringLiteral("%1 贡献").arg(price), 18, GOLD));
    if (discounted) {
        lines.append(_text(QStringLiteral("藏经阁折扣"), 15, ONLINE));
    }
    // The last line has two uses: a locked offer names the level that opens it, and an unlocked
    // one shows how much of the weekly limit is used.
    const bool locked = json::boolean(offer, "locked");
    lines.append(locked ? _text(QStringLiteral("宗门 %1 级解锁").arg(json::integer(offer, "level", 1)), 16, WARN)
                        : _text(QStringLiteral("本周 %1/%2")
                                    .arg(QString::number(json::integer(offer, "bought")),
                                         QString::number(json::integer(offer, "limit"))),
                                16, MUTED));
    for (QLabel* line : lines) {
        line->setAlignment(Qt::AlignHCenter);
        column->addWidget(line);
    }
    const QString caption = offer_caption(offer, contribution);
    // Drawn like a button but only a caption: the whole tile takes the press.
    const bool open = caption == QStringLiteral("兑换");
    const QColor ink = open ? QColor(0xf3, 0xe3, 0xbd) : QColor(0x8c, 0x82, 0x72);
    QLabel* status = _word(caption, 20, ink);
    status->setObjectName("OfferStatus");
    status->setAlignment(Qt::AlignCenter);
    status->setFixedHeight(_compact ? 46 : 56);
    status->setEnabled(open);
    status->setStyleSheet(
        QStringLiteral("color: %1; background-color: #3b3024; border: 1px solid %2; border-radius: 10px;")
            .arg(ink.name(), open ? QStringLiteral("#a8874f") : QStringLiteral("#5c4a30")));
    column->addWidget(status);
    // A push button takes its size hint from its text and icon and not from a layout inside it, so
    // the height has to be set from the layout once the last line has been added.
    tile->setFixedHeight(column->sizeHint().height() + TILE_EXTRA_HEIGHT);
    // The offer is captured by value because the reference passed in need not live until the
    // click.
    connect(tile, &QPushButton::clicked, this, [this, offer] { open_offer(offer); });
    return tile;
}

// Fills the card completely before the signal hands it over, so a receiver that shows it at once
// finds the offer, balance and action in place. The balance is read again from _detail, since it
// may have changed after the tile was drawn.
void sect_page::open_offer(const QJsonObject& offer)
{
    auto* card = new sect_offer_detail;
    card->offer = offer;  // QJsonObject copies are independent values
    card->contribution = json::integer(json::object(_detail, "me"), "contribution");
    // The card can outlive this page, so its action holds a guarded pointer. If the page is gone
    // by the time of the exchange, the card is still told that it failed and is not left waiting.
    QPointer<sect_page> self(this);
    card->exchange_action = [self](const QString& offer_id, qint64 amount, sect_offer_detail* target) {
        if (self) {
            self->_exchange_offer(offer_id, amount, target);
        } else {
            target->exchange_finished(false);
        }
    };
    Q_EMIT content_requested(QStringLiteral("商品详情"), card, QString());
}

// The id and amount are taken by value because a coroutine's reference parameters could dangle
// once it suspends. The card may be closed during the wait, hence the guarded pointer; after the
// wait only locals are touched, not the page.
QCoro::Task<void> sect_page::_exchange_offer(QString offer_id, qint64 amount, sect_offer_detail* card)
{
    QPointer<sect_offer_detail> target(card);
    // The offer's id travels under the key item_id, next to the kind that marks a shop purchase.
    QJsonObject payload{{"kind", "shop_buy"}, {"item_id", offer_id}, {"amount", amount}};
    const bool ok = co_await act(std::move(payload));
    if (target) {
        target->exchange_finished(ok);
    }
}
