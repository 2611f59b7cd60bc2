/*
 * Shows what listing an enhanced item costs and gives back, and reports the seller's answer by
 * signal. The widget starts empty and builds its labels and buttons on first show, from the item
 * and price set by then. Confirming emits confirmed() and then the close request; cancelling emits
 * only the close request. refund_text() and material_name() need no instance, and the listing form
 * uses the former for its own warning.
 */
#include "features/market/listing_reset_confirm.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "features/market/market_style.h"
#include "ui/kit/page_controls.h"
#include "ui/kit/plain_button_style.h"

#include <QHBoxLayout>
#include <QHash>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// The order in which refund_text() names these materials; other ids follow after them.
const QStringList listing_reset_confirm::MATERIAL_ORDER{"dust", "xuan_crystal", "earth_marrow", "heaven_stone"};

namespace {

const QHash<QString, QString> MATERIAL_NAMES{
    {"dust", "灵砂"}, {"xuan_crystal", "玄晶"}, {"earth_marrow", "地髓"}, {"heaven_stone", "天元石"}};

// The bronze button with the caption in its own colour (the confirmation in the warning's), no
// glow, and greyed only in its caption when disabled; it keeps the keyboard focus a dialog's
// buttons take.
QPushButton* dialog_button(QWidget* host, const QString& caption, const QString& colour)
{
    return page_controls::button(host, caption,
                                 {.sheet = plain_button_style::sheet(
                                      {.caption = colour, .padding = QStringLiteral("0 12px"), .disabled_border = {}}),
                                  .height = 64,
                                  .fixed_height = false,
                                  .pixel_size = 22,
                                  .takes_focus = true,
                                  .joins_layout = true});
}

}  // namespace

// An id without a known name is shown as it is, so a new material still appears in the text.
QString listing_reset_confirm::material_name(const QString& id)
{
    return MATERIAL_NAMES.value(id, id);
}

listing_reset_confirm::listing_reset_confirm(QWidget* parent) : QWidget(parent)
{
    setObjectName("ListingResetConfirm");
}

// Known materials come first in their fixed order, the rest sorted by id, and amounts of zero or
// less are dropped: dust 0, zinc 2 and earth_marrow 1 give "地髓×1、zinc×2".
QString listing_reset_confirm::refund_text(const QJsonValue& refund)
{
    // A missing or non-object value becomes an empty object and ends as "无".
    const QJsonObject amounts = refund.toObject();
    QStringList ids;
    for (const QString& id : MATERIAL_ORDER) {
        if (amounts.contains(id)) {
            ids << id;
        }
    }
    QStringList others;
    for (const QString& id : amounts.keys()) {
        if (!MATERIAL_ORDER.contains(id)) {
            others << id;
        }
    }
    std::sort(others.begin(), others.end());
    ids << others;
    QStringList parts;
    for (const QString& id : std::as_const(ids)) {
        const qint64 amount = checked_number::whole_of(amounts.value(id));
        if (amount > 0) {
            parts << QStringLiteral("%1×%2").arg(material_name(id), QString::number(amount));
        }
    }
    return parts.isEmpty() ? QStringLiteral("无") : parts.join(QStringLiteral("、"));
}

void listing_reset_confirm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events repeat, so the confirm button doubles as the sign that the content is built. An
    // item or price changed after that no longer reaches the labels.
    if (_confirm.isNull()) {
        _build();
    }
}

void listing_reset_confirm::_build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    const QString refund = refund_text(item.value("listing_refund"));
    market_style::label(this,
                        QStringLiteral("%1 +%2").arg(json::text(item, "name", QStringLiteral("装备")),
                                                     QString::number(json::integer(item, "upgrade"))),
                        26, market_style::ACCENT);
    market_style::label(
        this,
        QStringLiteral("上架后该装备将重置为+0（恢复基础属性，祝福值清零），无法恢复；返还60%强化材料：%1"
                       "（背包满时通过邮件发放）")
            .arg(refund),
        20, market_style::WARNING);
    // The quantity is fixed at 1, and the form's reset_listing_requested signal carries none.
    market_style::label(this, QStringLiteral("单价 %1 灵石 · 数量 1").arg(price), 20);
    auto* actions = new QWidget(this);
    // Must be in place before the buttons are made, as dialog_button() has them join their host's
    // layout.
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    QPushButton* cancel = dialog_button(actions, QStringLiteral("取消"), QStringLiteral("#f3e3bd"));
    connect(cancel, &QPushButton::clicked, this, &listing_reset_confirm::dialog_close_requested);
    _confirm = dialog_button(actions, QStringLiteral("确认重置并上架"), market_style::WARNING.name());
    _confirm->setObjectName("ConfirmResetButton");
    connect(_confirm, &QPushButton::clicked, this, [this] {
        // Disabled first: the dialog closes only after the signal, and a second tap must not list twice.
        _confirm->setEnabled(false);
        // Goes out before the close request, so the form re-checks the item and sends its own
        // signal while the dialog is still open.
        Q_EMIT confirmed();
        Q_EMIT dialog_close_requested();
    });
    column->addWidget(actions);
}
