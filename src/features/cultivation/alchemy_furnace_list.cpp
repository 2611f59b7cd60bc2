/*
 * Draws a dimmed layer over the whole panel with a centred card that lists the furnaces.
 * show_furnaces() turns json records into plain rows, set_rows() puts them into widgets that are
 * reused while the number of rows stays the same, and fit() then sizes the layer, the list and the
 * card. Choosing a furnace or closing is only signalled; nothing here changes which one is in use
 * or hides the layer.
 */
#include "features/cultivation/alchemy_furnace_list.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/game_equipment_quality.h"
#include "features/cultivation/alchemy_colours.h"
#include "features/cultivation/alchemy_lookup.h"
#include "features/cultivation/realm_panel.h"
#include "ui/kit/game_icon_library.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/plain_button_style.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

alchemy_furnace_list::alchemy_furnace_list(QWidget* panel) : QWidget(panel)
{
    setObjectName("FurnaceList");
    _card = new QWidget(this);
    _card->setObjectName("FurnaceCardPopup");
    _card->setAttribute(Qt::WA_StyledBackground);
    _card->setStyleSheet(
        QStringLiteral("#FurnaceCardPopup { background-color: #18201d; border: 2px solid #e8c872;"
                       " border-radius: 14px; }"));
    auto* column = new QVBoxLayout(_card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    QLabel* heading = realm_panel::text_label(24, _card, realm_panel::GOLD);
    heading->setText(QStringLiteral("我的丹炉"));
    column->addWidget(heading);
    _note = realm_panel::text_label(16, _card, realm_panel::MUTED);
    _note->setObjectName("FurnaceNote");
    column->addWidget(_note);
    // Made without a parent, as setWidget below hands it to the scroll area, which then owns it.
    _list = new QWidget;
    _list_layout = new QVBoxLayout(_list);
    _list_layout->setContentsMargins(0, 0, 0, 0);
    _list_layout->setSpacing(8);
    _scroll = new QScrollArea(_card);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The selector reaches the viewport and the list inside it, so the card's own colour shows
    // behind the rows.
    _scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    _scroll->setWidget(_list);
    column->addWidget(_scroll);
    auto* close = new QPushButton(QStringLiteral("关闭"), _card);
    close->setObjectName("FurnaceClose");
    close->setFocusPolicy(Qt::NoFocus);
    close->setFixedHeight(56);
    QFont font = close->font();
    font.setPixelSize(20);
    close->setFont(font);
    close->setStyleSheet(plain_button_style::face());
    connect(close, &QPushButton::clicked, this, &alchemy_furnace_list::close_requested);
    column->addWidget(close);
}

alchemy_furnace_list::RowWidgets alchemy_furnace_list::_make_row()
{
    RowWidgets row;
    row.frame = new QWidget(_list);
    row.frame->setObjectName("FurnaceRow");
    row.frame->setAttribute(Qt::WA_StyledBackground);
    row.frame->setStyleSheet(QStringLiteral("#FurnaceRow { background-color: #16302c; border-radius: 10px; }"));
    auto* layout = new QHBoxLayout(row.frame);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(10);
    row.picture = new GamePictureView(row.frame);
    row.picture->setFixedSize(64, 64);
    // The picture owns this effect, and set_rows changes its opacity for each furnace, so every
    // row needs one from the start.
    row.picture->setGraphicsEffect(new QGraphicsOpacityEffect(row.picture));
    layout->addWidget(row.picture, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    row.name = realm_panel::text_label(20, row.frame);
    row.bonus = realm_panel::text_label(16, row.frame, QColor("#8fd6a8"));
    row.description = realm_panel::text_label(15, row.frame, realm_panel::MUTED);
    texts->addWidget(row.name);
    texts->addWidget(row.bonus);
    texts->addWidget(row.description);
    layout->addLayout(texts, 1);
    row.action = new QPushButton(row.frame);
    row.action->setObjectName("FurnaceAction");
    row.action->setFocusPolicy(Qt::NoFocus);
    row.action->setMinimumSize(96, 56);
    QFont font = row.action->font();
    font.setPixelSize(18);
    row.action->setFont(font);
    realm_panel::_style_primary(row.action);
    layout->addWidget(row.action, 0, Qt::AlignVCenter);
    _list_layout->addWidget(row.frame);
    return row;
}

void alchemy_furnace_list::set_rows(const QList<Row>& rows, const QString& note)
{
    // Widgets are rebuilt only when the number of rows changes. A refresh of the same length, such
    // as after a furnace swap, only rewrites their contents.
    if (rows.size() != _rows.size()) {
        for (const RowWidgets& row : std::as_const(_rows)) {
            // The frame is the parent of the row's picture, labels and button, so deleting it
            // frees them all and takes the row out of the layout.
            delete row.frame;
        }
        _rows.clear();
        for (qsizetype index = 0; index < rows.size(); ++index) {
            RowWidgets made = _make_row();
            const int number = static_cast<int>(index);
            // The index is captured, not the id, because a reused row may show another furnace
            // later; the id is read from _rows at the moment of the press.
            connect(made.action, &QPushButton::clicked, this, [this, number] {
                if (number < _rows.size()) {
                    Q_EMIT select_requested(_rows[number].id);
                }
            });
            _rows.append(made);
        }
    }
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const Row& content = rows[index];
        RowWidgets& row = _rows[index];
        row.id = content.id;
        row.picture->set_picture(content.picture);
        // The cast is unchecked and relies on _make_row having installed an opacity effect.
        static_cast<QGraphicsOpacityEffect*>(row.picture->graphicsEffect())->setOpacity(content.opacity);
        row.name->setText(content.name);
        alchemy_colours::set_text_colour(row.name, content.name_colour);
        row.bonus->setText(content.bonus);
        row.description->setText(content.description);
        // Hidden when empty, so that the row does not keep a blank line.
        row.description->setVisible(!content.description.isEmpty());
        row.action->setText(content.action);
        row.action->setEnabled(content.enabled);
    }
    _note->setText(note);
    // Comes last, because the new texts can change the height of the list and with it that of the
    // card.
    fit();
}

void alchemy_furnace_list::show_furnaces(const QList<QJsonObject>& furnaces, bool live)
{
    QList<Row> rows;
    for (const QJsonObject& furnace : furnaces) {
        Row row;
        row.id = json::text(furnace, "id");
        const bool owned = json::boolean(furnace, "owned");
        const bool equipped = json::boolean(furnace, "equipped");
        row.picture = GameIconLibrary::texture(QStringLiteral("items"), row.id);
        // Furnaces not owned are still listed, with a faded picture and the description marked as
        // the way to get them.
        row.opacity = owned ? 1.0 : 0.45;
        row.name = json::text(furnace, "name", row.id) + (equipped ? QStringLiteral("（使用中）") : QString());
        // A record without a quality is coloured as quality 1.
        row.name_colour = GameEquipmentQuality::color_for(checked_number::to_int(json::integer(furnace, "quality", 1)));
        row.bonus = alchemy_lookup::furnace_bonus(furnace);
        const QString description = json::text(furnace, "description");
        row.description = owned ? description : QStringLiteral("获取：") + description;
        row.action = equipped ? QStringLiteral("使用中") : owned ? QStringLiteral("换上") : QStringLiteral("未拥有");
        // Of the owned furnaces, the one in use cannot be chosen again, and while live is set none
        // can, although the button still reads 换上.
        row.enabled = owned && !equipped && !live;
        rows.append(row);
    }
    // An empty list is taken as data that has yet to arrive, not as a player without furnaces.
    set_rows(rows, furnaces.isEmpty() ? QStringLiteral("丹炉数据读取中…")
                                      : QStringLiteral("丹炉道具在背包使用后永久收入这里；炼丹中不能更换。"));
}

int alchemy_furnace_list::card_width() const
{
    const int panel_width = parentWidget() != nullptr ? parentWidget()->width() : width();
    // A panel 400 wide gives a card of 376 and one 1000 wide stops at 560. Below 324 the card
    // stays at 300 and no longer keeps the full margin.
    return std::min(560, std::max(300, panel_width - 24));
}

int alchemy_furnace_list::list_height() const
{
    return _scroll->height();
}

void alchemy_furnace_list::fit()
{
    if (parentWidget() != nullptr) {
        // The layer takes the panel's size first, since the height limit and the centring below
        // are worked out from it.
        setGeometry(parentWidget()->rect());
    }
    _list->adjustSize();
    const int natural = _list_layout->sizeHint().height();
    // In a panel 600 high the list may take 360: a natural 500 is cut to that and scrolls, while a
    // natural 80 is raised to 120. The floor of 160 also keeps the upper bound above the lower
    // one, which std::clamp requires.
    const int most = std::max(160, static_cast<int>(0.6 * height()));
    _scroll->setFixedHeight(std::clamp(natural, 120, most));
    const int card = card_width();
    _card->setFixedWidth(card);
    // The scroll area's height and the card's width are fixed by now, so this gives the final
    // height that the centring needs.
    _card->adjustSize();
    // A card higher than the panel starts at the top edge, keeping its heading in view.
    _card->move((width() - card) / 2, std::max(0, (height() - _card->height()) / 2));
}

QPushButton* alchemy_furnace_list::row_button(int index) const
{
    return index >= 0 && index < _rows.size() ? _rows[index].action : nullptr;
}

QString alchemy_furnace_list::row_text(int index) const
{
    if (index < 0 || index >= _rows.size()) {
        return {};
    }
    const RowWidgets& row = _rows[index];
    // Includes the description even when its label is hidden, so the text always has four parts.
    return QStringList{row.name->text(), row.bonus->text(), row.description->text(), row.action->text()}.join('|');
}

QString alchemy_furnace_list::note() const
{
    return _note->text();
}

void alchemy_furnace_list::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 140));
}

void alchemy_furnace_list::mousePressEvent(QMouseEvent* event)
{
    // An ignored press would travel on to the panel beneath; accepting it keeps the layer modal
    // and brings the matching release here.
    event->accept();
}

void alchemy_furnace_list::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // The card is a direct child, so its geometry is in the same coordinates as the event.
    // Releases on bare parts of the card also arrive here and must not close the list.
    if (!_card->geometry().contains(event->position().toPoint())) {
        Q_EMIT close_requested();
    }
}
