#pragma once

#include "features/arena/arena_panel.h"

#include <QJsonObject>

class GamePlayerState;
class QGridLayout;
class QScrollArea;

// The arena shop of the arena hub: the points held and a grid of offer cards paid in arena
// points. A card opens the offer card in the play screen's modal dialog. The grid takes as
// many columns as its width allows, two to four.
class arena_shop_panel : public arena_panel {
    Q_OBJECT
public:
    static constexpr int COLUMN_WIDTH = 214;  // a card and the gap after it
    static constexpr int GRID_GAP = 10;
    static constexpr int FIRST_COLUMNS = 3;

    explicit arena_shop_panel(QWidget* parent = nullptr);

    // The arena points held, read the same way by the shop and the offer card: the game
    // snapshot's `arena_points`, else the held board's `points`, else 0.
    static qint64 points_held(const GamePlayerState& state);
    // The item an offer exchanges for; the offer's own fields when it has no item record.
    static QJsonObject offer_item(const QJsonObject& offer);
    // Columns for a scroll area that wide: floor((width + gap) ÷ 214), kept to 2..4.
    static int columns_for(int width);
    int columns() const { return _columns; }

    void open_offer(const QJsonObject& offer);

protected:
    void _build() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* _card(const QJsonObject& offer);
    QString _status(const QJsonObject& offer, const QJsonObject& item, bool owned, qint64 price) const;
    void _relayout(int columns);

    qint64 _points = 0;
    int _columns = FIRST_COLUMNS;
    QScrollArea* _scroll = nullptr;
    QWidget* _grid_owner = nullptr;
    QGridLayout* _grid = nullptr;
};
