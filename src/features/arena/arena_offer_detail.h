#pragma once

#include "features/inventory/item_detail_view.h"

#include <QJsonObject>

// The detail card of one arena shop offer, paid in arena points: the offer's item with its
// price, the points held and, for titles, whether it is owned, and one exchange button. While
// open it follows the game snapshot by the offer's id, so an offer that leaves the shop shows
// the card's removed state. The server decides every exchange.
class arena_offer_detail : public item_detail_view {
    Q_OBJECT
public:
    explicit arena_offer_detail(QWidget* parent = nullptr);

    // Set by the shop panel before the card enters the screen.
    QJsonObject offer;

    bool owned() const;
    bool enough_points() const;
    void _exchange();

protected:
    void _start() override;
    void _sync() override;
    QJsonArray _actions_state() const override;
    void _build_actions() override;
    QString _count_caption(const QJsonObject& record) const override;

private:
    void _prepare_offer();
    qint64 _points() const;

    QString _offer_id;
};
