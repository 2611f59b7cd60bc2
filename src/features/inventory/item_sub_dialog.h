#pragma once

class GameNoticeDialog;
class QWidget;

// A dialog that an item card opens above its own dialog (the quantity and choice dialogs):
// a layer of its own just above the modal dialogs of the card's host, holding a hidden
// GameNoticeDialog. The layer shows only while its dialog is open, so it never takes input
// meant for the card.
class item_sub_dialog {
public:
    static constexpr int LAYER = 520;  // above GameNoticeDialog::DISPLAY_LAYER

    struct Parts {
        QWidget* layer = nullptr;
        GameNoticeDialog* dialog = nullptr;
    };

    // The control whose overlays hold the card's own dialog; the card's window when the card
    // stands in no dialog.
    static QWidget* host_of(QWidget* card);
    static Parts make(QWidget* card);
    // Shows the layer; call before opening content in the dialog.
    static void reveal(QWidget* layer);
    // Closes the dialog (raising its closed event) and frees the layer with it, later, since
    // the close may come from inside one of the dialog's own controls.
    static void release(QWidget* layer, GameNoticeDialog* dialog);

    item_sub_dialog() = delete;
};
