#pragma once

#include "features/inventory/item_detail_view.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;

// The item card made into a trading card: a system shop offer (`shop`), another player's
// listing (`buy`) or one of the player's own listings (`cancel`). It adds the trade rows
// above the item's details, offers the one action of its kind, and for purchases opens a
// quantity dialog that weighs stock against balance. While open it follows the snapshot by
// the offer's id, so stock, balance and price stay the server's current values.
class purchase_detail : public item_detail_view {
    Q_OBJECT
public:
    static constexpr int DIALOG_WIDTH = 460;
    static constexpr qint64 MAX_STOCK = 999;

    explicit purchase_detail(QWidget* parent = nullptr);

    // Set with state and catalog before the card enters the screen.
    QJsonObject offer;
    QString purchase_kind = QStringLiteral("shop");

    // Derived afresh on every use.
    QString currency() const;
    qint64 balance() const;
    qint64 bundle() const;
    qint64 stock() const;
    qint64 affordable() const;

    void _open_purchase();
    void _batch_confirm_pressed();
    QPushButton* most_button() const { return _most; }
    QLabel* total_line() const { return _total; }
    QLabel* hint_line() const { return _hint; }

protected:
    void _start() override;
    void _sync() override;
    QJsonArray _actions_state() const override;
    void _build_actions() override;
    QString _count_caption(const QJsonObject& record) const override;

private:
    bool _is_shop() const { return purchase_kind == QLatin1String("shop"); }
    void _prepare();
    QJsonArray _trade_rows() const;
    QWidget* _purchase_content();
    void _update_totals();
    void _send_intent(qint64 quantity);

    QString _offer_id;
    QPointer<QPushButton> _most;
    QPointer<QLabel> _total;
    QPointer<QLabel> _hint;
};
