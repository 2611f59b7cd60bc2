#pragma once

#include <QColor>
#include <QFrame>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class QScrollArea;
class QVBoxLayout;

// One paper card of the item card area: the header band with the title lines, a scrolling
// body with the record's sections and, for gear, a footer with wearing facts. What the card
// needs of its owner (the slot line and the count caption, which subclasses of the item card
// may change) comes in already written.
class item_card_sheet : public QFrame {
    Q_OBJECT
public:
    struct Spec {
        QJsonObject record;
        bool worn = false;
        // The worn record to compare against; empty for a card without deltas.
        QJsonObject comparison;
        QJsonArray detail_rows;
        QString slot_name;
        QString count_caption;
    };

    static constexpr int MARGIN = 14;
    static constexpr int LINE_GAP = 8;
    static constexpr double SHOWN_SCORE_CHANGE = 0.05;
    static const QColor HEADER_GOLD;
    static const QColor GAIN_COLOR;
    static const QColor LOSS_COLOR;
    static const QColor EFFECT_COLOR;

    explicit item_card_sheet(const Spec& spec, QWidget* parent = nullptr);

    QScrollArea* scroll() const { return _scroll; }
    // The header band and footer plus the whole scroll content at the current width.
    int measure_height() const;

    static bool is_gear(const QJsonObject& record);
    // " +3" behind the name of enhanced gear; "物品" for a record without a name.
    static QString title_of(const QJsonObject& record);
    // The score line of gear with a score: "评分 88（+4.5）" and its colour.
    static std::pair<QString, QColor> score_line(const QJsonObject& record, const QJsonObject& comparison);
    // "强化+10：全部词条效果 +10%", or empty below level 5 or without affixes.
    static QString affix_bonus_text(const QJsonObject& record);

private:
    QWidget* _build_header(const Spec& spec);
    QWidget* _build_body(const Spec& spec);
    QWidget* _build_footer(const Spec& spec);
    void _add_gear_sections(QWidget* body, const Spec& spec);
    void _add_affixes(QWidget* body, const QJsonObject& record);
    void _add_effect_and_set(QWidget* body, const QJsonObject& record);
    void _add_changes(QWidget* body, const Spec& spec);
    void _add_source(QWidget* body, const QJsonObject& record);

    QWidget* _header = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _body = nullptr;
    QWidget* _footer = nullptr;
};
