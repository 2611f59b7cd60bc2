#pragma once

#include "features/inventory/item_detail_view.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;

// The detail card of one sect shop offer, paid in sect contribution: the item card of the
// offered item with the offer's rows and one exchange button that asks for a quantity. It
// sends nothing itself; it hands the exchange to the operation its opener gave it and is told
// the outcome. It keeps the offer and contribution of the moment it opened and follows no
// later change.
class sect_offer_detail : public item_detail_view {
    Q_OBJECT
public:
    static constexpr int DIALOG_WIDTH = 460;
    static constexpr qint64 NO_LIMIT_LEFT = 999;
    using ExchangeAction = std::function<void(const QString& offer_id, qint64 amount, sect_offer_detail* card)>;

    explicit sect_offer_detail(QWidget* parent = nullptr);

    // Set by the opener before the card enters the screen.
    QJsonObject offer;
    qint64 contribution = 0;
    ExchangeAction exchange_action;

    // The item one bundle gives; shared with the shop tab's offer tiles.
    static QJsonObject offer_item(const QJsonObject& offer);
    // Why an offer cannot be exchanged with that contribution; empty when it can.
    static QString blocker(const QJsonObject& offer, qint64 contribution);

    // Derived afresh on every use.
    qint64 _price() const;
    qint64 _bundle() const;
    qint64 _left() const;
    qint64 _affordable() const;
    QString _blocker() const { return blocker(offer, contribution); }
    bool busy() const { return _exchange_busy; }

    void _open_exchange();
    void _confirm_exchange();
    // Called by the opener once the exchange's outcome is known, only while the card exists.
    void exchange_finished(bool ok);
    QLabel* total_line() const { return _exchange_total; }

protected:
    void _start() override;
    void _sync() override {}  // the card does not follow the bag
    QJsonArray _actions_state() const override;
    void _build_actions() override;
    QString _count_caption(const QJsonObject& record) const override;

private:
    void _prepare_offer();
    QWidget* _exchange_content();
    void _update_total();

    bool _exchange_busy = false;
    QPointer<QLabel> _exchange_total;
};
