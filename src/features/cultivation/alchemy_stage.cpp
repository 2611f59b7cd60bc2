/*
 * Builds the pictures and cards once, then places them from a computed geometry on each size
 * change. A card keeps the index it was created with: herb cards from 0, then PRODUCT_CARD and
 * FURNACE_CARD, and a click emits card_pressed with it. Each finished layout stores its geometry
 * and emits laid_out.
 */
#include "features/cultivation/alchemy_stage.h"

#include "features/cultivation/alchemy_card.h"
#include "features/cultivation/alchemy_stage_art.h"
#include "ui/kit/game_picture_view.h"

#include <QResizeEvent>
#include <cmath>

namespace {

// Rounds to the nearest pixel, where a plain int cast would cut 10.7 down to 10.
QRect whole(const QRectF& rect)
{
    return {static_cast<int>(std::round(rect.x())), static_cast<int>(std::round(rect.y())),
            static_cast<int>(std::round(rect.width())), static_cast<int>(std::round(rect.height()))};
}

}  // namespace

alchemy_stage::alchemy_stage(QWidget* parent) : QWidget(parent)
{
    setObjectName("FurnaceStage");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#FurnaceStage { background-color: #10201d; border-radius: 12px; }"));
    // Creation order is stacking order, since later sibling widgets lie on top: the flame sits
    // between altar and furnace, and the pill, created last, is above the cards.
    _altar = _add_picture("altar.png");
    _flame = _add_picture("flame.png");
    _flame->hide();
    _furnace = _add_picture("furnace.png");
    _furnace->setObjectName("FurnacePicture");
    const QStringList names{"MainCard", "AuxCard1", "AuxCard2", "AuxCard3", "AuxCard4", "ProductCard", "FurnaceCard"};
    for (int index = 0; index < names.size(); ++index) {
        const bool herb = index < SLOT_COUNT;
        const QString tab = index == 0 ? "主药" : herb ? "辅药" : index == PRODUCT_CARD ? "成品" : "丹炉";
        const QString glyph = herb ? "+" : index == PRODUCT_CARD ? "?" : QString();
        auto* card = new alchemy_card(tab, glyph, this);
        card->setObjectName(names[index]);
        connect(card, &QPushButton::clicked, this, [this, index] { Q_EMIT card_pressed(index); });
        _cards.append(card);
    }
    _cards[FURNACE_CARD]->set_mode(alchemy_card::INFO);
    _cards[FURNACE_CARD]->set_placeholder_visible(false);
    _cards[FURNACE_CARD]->set_picture(alchemy_stage_art::furnace_icon());
    _pill = _add_picture("pill.png");
    _pill->hide();
}

GamePictureView* alchemy_stage::_add_picture(const QString& name)
{
    auto* view = new GamePictureView(this);
    view->set_picture(alchemy_stage_art::picture(name));
    return view;
}

alchemy_card* alchemy_stage::card(int index) const
{
    return index >= 0 && index < _cards.size() ? _cards[index] : nullptr;
}

void alchemy_stage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->size() != event->oldSize()) {
        layout_stage();
    }
}

void alchemy_stage::layout_stage(bool leave_herb_cards)
{
    // Below the minimum the previous placement and geometry stay, and laid_out isn't emitted.
    if (width() < MINIMUM_SIDE || height() < MINIMUM_SIDE) {
        return;
    }
    const alchemy_stage_geometry geometry = alchemy_stage_geometry::compute(QSizeF(size()));
    _altar->setGeometry(whole(geometry.altar));
    _flame->setGeometry(whole(geometry.flame));
    _furnace->setGeometry(whole(geometry.furnace));
    // Either flag is enough to leave the herb cards alone; the product and furnace cards are still
    // placed, so an animation can run on through a resize.
    if (!leave_herb_cards && !_hold_herb_cards) {
        for (int index = 0; index < SLOT_COUNT; ++index) {
            _cards[index]->place(whole(geometry.herb_cards[index]));
        }
    }
    _cards[PRODUCT_CARD]->place(whole(geometry.product));
    _cards[FURNACE_CARD]->place(whole(geometry.info));
    _pill->setGeometry(whole(geometry.pill));
    // Set before the signal so that a slot reading geometry() gets the new layout.
    _geometry = geometry;
    Q_EMIT laid_out();
}
