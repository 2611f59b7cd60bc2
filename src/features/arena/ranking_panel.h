#pragma once

#include "features/arena/arena_panel.h"

#include <QColor>
#include <QJsonObject>
#include <QPointer>
#include <optional>

class QScrollArea;
class QVBoxLayout;

// The ranking-challenge board of the arena hub: a tool row (top, around the own place,
// refresh, buy a challenge), the rules hint, one page of board rows with sweep and challenge
// buttons, a paging row, and the confirmation before a challenge. The server keeps the board
// and decides who may be fought; the panel draws the board it reads at build time and sends
// requests. A queued or running match locks every sweep and challenge.
class ranking_panel : public arena_panel {
    Q_OBJECT
public:
    static constexpr int AVATAR_SIDE = 48;
    static const QColor STRONG;  // green
    static const QColor EVEN;    // gold
    static const QColor WEAK;    // red

    struct Verdict {
        QString text;
        QColor colour;
    };

    explicit ranking_panel(QWidget* parent = nullptr);

    QScrollArea* rank_scroll() const { return _rank_scroll; }
    QWidget* pagination() const { return _pagination; }
    QWidget* self_row() const { return _self_row; }
    bool locked() const { return _locked; }

    // The board's own power when above 0, else the power of the own row, else 0.
    static qint64 own_power(const QJsonObject& board, const QString& character_id);
    // The verdict of own power against an entry's; none unless both are above 0.
    static std::optional<Verdict> compare(qint64 own, qint64 other);
    // The confirmation content of a challenge against that row; raised by its button.
    QWidget* challenge_confirmation(const QJsonObject& row);

protected:
    void _build() override;

private:
    void _add_tools(QWidget* row);
    void _add_buy(QWidget* row);
    void _add_paging();
    QWidget* _row(const QJsonObject& entry);
    QWidget* _row_texts(const QJsonObject& entry, bool own, QWidget* row);
    void _add_row_buttons(const QJsonObject& entry, bool own, QWidget* row);
    void _scroll_to_self_later();
    void _ask_board(qint64 slot);

    QJsonObject _board;
    QString _character_id;
    qint64 _own_power = 0;
    bool _locked = false;
    QVBoxLayout* _column = nullptr;
    QScrollArea* _rank_scroll = nullptr;
    QWidget* _pagination = nullptr;
    QPointer<QWidget> _self_row;
};
