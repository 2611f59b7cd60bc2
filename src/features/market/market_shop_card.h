#pragma once

#include <QJsonObject>
#include <QPushButton>

class GameMenuItemSlot;

// One offer of a system shop as a card: the goods of one purchase unit, the name, the price
// in the shop's currency and today's limit. The whole card is one button; offers sold out for
// today are dimmed.
class market_shop_card : public QPushButton {
    Q_OBJECT
public:
    static constexpr int MINIMUM_HEIGHT = 234;
    static constexpr int SLOT_SIDE = 112;
    static constexpr double SOLD_OUT_BRIGHTNESS = 0.65;

    explicit market_shop_card(const QJsonObject& offer, QWidget* parent = nullptr);

    const QJsonObject& offer() const { return _offer; }
    // "不限购", "今日剩余 2" or "今日售罄".
    static QString limit_caption(const QJsonObject& offer);
    static bool sold_out(const QJsonObject& offer);

Q_SIGNALS:
    void details_requested(const QJsonObject& offer);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QJsonObject _offer;
    GameMenuItemSlot* _slot = nullptr;
    bool _filled = false;
};
