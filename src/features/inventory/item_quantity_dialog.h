#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class GameNoticeDialog;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

// The quantity sub-dialog of item cards ("批量使用"): how many of a stack one request
// takes, from 1 to a limit, with a button for just one and a confirm button that names the
// chosen number. The card keeps the parts and decides what the buttons send.
class item_quantity_dialog {
public:
    static constexpr int WIDTH = 440;
    static constexpr int CONTENT_GAP = 14;

    struct Parts {
        QWidget* layer = nullptr;
        GameNoticeDialog* dialog = nullptr;
        QSpinBox* quantity = nullptr;
        QPushButton* confirm = nullptr;
        QPushButton* single = nullptr;
    };

    // Opens above the card's dialog: the prompt, the field starting at the limit, "仅%s1个"
    // and the confirm button. The card connects the dialog's closed event itself.
    static Parts open(QWidget* card, const QString& verb, const QString& prompt, qint64 limit,
                      std::function<void()> on_single, std::function<void()> on_confirm);
    // "持有 7 个回春丹，是否批量使用？"
    static QString prompt_text(qint64 count, const QString& name, const QString& verb);
    // "使用7个"
    static QString confirm_caption(const QString& verb, qint64 quantity);
    // The field's range and the confirm button follow a new limit.
    static void refresh(QSpinBox* quantity, QPushButton* confirm, const QString& verb, qint64 limit);

    item_quantity_dialog() = delete;
};
