#pragma once

#include <QJsonObject>
#include <QPushButton>

// One row of the market's listing tables (the buy list and the stall): the item's picture
// and name, the quantity and the unit price, as one button. The header above a table uses
// the same margins and column widths, so its captions stand over the rows' columns.
class listing_row : public QPushButton {
    Q_OBJECT
public:
    static constexpr int MINIMUM_HEIGHT = 88;
    static constexpr int HEADER_HEIGHT = 40;
    static constexpr int SLOT_SIDE = 68;
    static constexpr int COUNT_WIDTH = 64;
    static constexpr int PRICE_WIDTH = 124;
    static constexpr int GAP = 10;
    static constexpr int MARGIN = 12;

    explicit listing_row(QWidget* parent = nullptr);

    // A market listing or shop offer; set before the row enters the screen.
    QJsonObject offer;

    // The column captions 物品, 数量, 单价.
    static QWidget* header();

Q_SIGNALS:
    void details_requested(const QJsonObject& offer);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _build();

    bool _built = false;
};
