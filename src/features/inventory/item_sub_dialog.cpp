/*
 * Gives a card's second dialog its own hidden layer, placed in the overlay stack of the widget
 * that holds the first dialog. The dialog is a child of the layer, so deleting the layer deletes
 * both.
 */
#include "features/inventory/item_sub_dialog.h"

#include "ui/dialogs/game_notice_dialog.h"
#include "ui/dialogs/game_overlay_stack.h"

#include <QWidget>

static_assert(item_sub_dialog::LAYER > GameNoticeDialog::DISPLAY_LAYER);

// The search starts at the card's parent and takes the nearest dialog that itself has a parent; a
// parentless dialog is passed over. The card must not be null.
QWidget* item_sub_dialog::host_of(QWidget* card)
{
    for (QWidget* widget = card->parentWidget(); widget != nullptr; widget = widget->parentWidget()) {
        if (qobject_cast<GameNoticeDialog*>(widget) != nullptr && widget->parentWidget() != nullptr) {
            return widget->parentWidget();
        }
    }
    return card->window();
}

item_sub_dialog::Parts item_sub_dialog::make(QWidget* card)
{
    QWidget* host = host_of(card);
    auto* layer = new QWidget(host);
    layer->setObjectName("ItemSubDialogLayer");
    layer->hide();
    GameOverlayStack::of(host).add(layer, LAYER);
    auto* dialog = new GameNoticeDialog(layer);
    return {layer, dialog};
}

void item_sub_dialog::reveal(QWidget* layer)
{
    if (layer != nullptr) {
        layer->show();
    }
}

void item_sub_dialog::release(QWidget* layer, GameNoticeDialog* dialog)
{
    if (dialog != nullptr) {
        dialog->close_notice();
    }
    if (layer != nullptr) {
        layer->hide();
        layer->deleteLater();
    }
}
