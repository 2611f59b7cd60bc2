/*
 * Builds the quantity dialog on a layer from item_sub_dialog and hands its controls back to the
 * card in Parts. The spin box holds the chosen number; its valueChanged signal rewrites the
 * confirm caption, and refresh applies a new limit to the same controls later. The callbacks take
 * no number, so a caller that needs it reads it from Parts::quantity.
 */
#include "features/inventory/item_quantity_dialog.h"

#include "features/inventory/item_card_style.h"
#include "features/inventory/item_sub_dialog.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/ink_panel_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int FIELD_HEIGHT = 64;
constexpr int DIALOG_FONT_SIZE = item_card_style::DIALOG_TEXT_SIZE;
// The field is a 32-bit control; limits stop far below that anyway (999 a request).
constexpr qint64 FIELD_MOST = 1000000;

}  // namespace

QString item_quantity_dialog::prompt_text(qint64 count, const QString& name, const QString& verb)
{
    // The arg overload with several texts replaces all markers in one pass, so a "%3" inside an
    // item name stays as it is.
    return QStringLiteral("持有 %1 个%2，是否批量%3？").arg(QString::number(count), name, verb);
}

QString item_quantity_dialog::confirm_caption(const QString& verb, qint64 quantity)
{
    return QStringLiteral("%1%2个").arg(verb, QString::number(quantity));
}

item_quantity_dialog::Parts item_quantity_dialog::open(QWidget* card, const QString& verb, const QString& prompt,
                                                       qint64 limit, std::function<void()> on_single,
                                                       std::function<void()> on_confirm)
{
    const item_sub_dialog::Parts sub = item_sub_dialog::make(card);
    Parts parts{sub.layer, sub.dialog};
    auto* content = new QWidget;
    content->setObjectName("QuantityContent");
    QVBoxLayout* column = ink_panel_style::column(content, CONTENT_GAP);
    QLabel* text = item_card_style::label(content, prompt, DIALOG_FONT_SIZE, item_card_style::DIALOG_TEXT);
    text->setObjectName("QuantityPrompt");

    parts.quantity = new QSpinBox(content);
    parts.quantity->setObjectName("QuantityField");
    parts.quantity->setMinimumHeight(FIELD_HEIGHT);
    parts.quantity->setFont(item_card_style::font(DIALOG_FONT_SIZE));
    parts.quantity->setStyleSheet(QStringLiteral(
        "QSpinBox { color: #f1eadc; background-color: #2c2620; border: 1px solid #a8874f; border-radius: 8px;"
        " padding: 0 12px; }"));
    // The range must come before the value: a new QSpinBox goes up to 99 only, and a starting
    // value of 500 would be cut to that.
    parts.quantity->setRange(1, item_card_style::field_value(limit, FIELD_MOST));
    parts.quantity->setValue(item_card_style::field_value(limit, FIELD_MOST));
    column->addWidget(parts.quantity);

    auto* row = new QWidget(content);
    row->setObjectName("QuantityActions");
    ink_panel_style::row(row, CONTENT_GAP);
    parts.single = item_card_style::dialog_button(row, QStringLiteral("仅%1个").arg(verb + '1'), std::move(on_single));
    parts.single->setObjectName("QuantitySingle");
    // The caption is read back from the field, so it names the number the field accepted.
    parts.confirm =
        item_card_style::dialog_button(row, confirm_caption(verb, parts.quantity->value()), std::move(on_confirm));
    parts.confirm->setObjectName("QuantityConfirm");
    column->addWidget(row);

    QPushButton* confirm = parts.confirm;
    // The button is the connection's context object, so the lambda, which holds a bare pointer to
    // it, is dropped when the button is destroyed.
    QObject::connect(parts.quantity, &QSpinBox::valueChanged, confirm,
                     [confirm, verb](int value) { confirm->setText(confirm_caption(verb, value)); });

    parts.dialog->set_preferred_width(WIDTH);
    // A child of a hidden widget can't become visible, and make leaves the layer hidden.
    item_sub_dialog::reveal(parts.layer);
    parts.dialog->open_content(QStringLiteral("批量") + verb, content);
    return parts;
}

void item_quantity_dialog::refresh(QSpinBox* quantity, QPushButton* confirm, const QString& verb, qint64 limit)
{
    if (quantity == nullptr || confirm == nullptr) {
        return;
    }
    // The maximum stays at least 1 even for a limit of 0, where the button is disabled instead.
    // Lowering it pulls the value down: 7 chosen with a new limit of 3 becomes 3, while a higher
    // limit leaves the 7 alone.
    quantity->setMaximum(item_card_style::field_value(std::max<qint64>(1, limit), FIELD_MOST));
    confirm->setEnabled(limit > 0);
    confirm->setText(confirm_caption(verb, quantity->value()));
}
