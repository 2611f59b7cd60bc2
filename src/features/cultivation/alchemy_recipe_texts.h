#pragma once

#include "features/cultivation/alchemy_lookup.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// Every text of the recipe card, worked out from the alchemy section, the bag and silver, what
// is on the furnace and whether a run is live; the card only shows them. Refusals the card can
// judge itself (locked, a run going, the wrong room, herbs or silver lacking) become the start
// hint, and the start button is enabled only without one.
class alchemy_recipe_texts {
public:
    static const QString RULES_TEXT;
    // Runs start only in the alchemy guild room.
    static constexpr const char* ALCHEMY_ROOM = "qingzhou_alchemy";
    static const QString ROOM_HINT;
    static constexpr qint64 DEFAULT_AUX_BONUS = 5;

    struct Need {
        QString text;
        bool enough = false;
    };

    struct Input {
        alchemy_lookup book;
        QJsonObject recipe;
        QStringList materials;
        int aux_count = 4;
        qint64 batch = 1;
        QJsonObject live;  // the brewing status held, {} for none
        QString map_id;
        bool locked_start = false;  // 开炉 was pressed less than 3 s ago
        bool wide = false;
        QString furnace_line;
    };

    explicit alchemy_recipe_texts(const Input& input);

    QString header_title;
    QString header_info;
    bool loading = false;
    bool has_recipe = false;
    QString title;
    QString facts;
    QString quality;
    QString yield;  // empty: hidden
    QString rules;
    QList<Need> needs;  // the herb rows, then the silver row
    QString last_line;
    bool last_visible = false;
    QString batch_label;
    bool minus_enabled = false;
    bool plus_enabled = false;
    QString start_caption = QStringLiteral("开炉");
    bool start_enabled = false;
    QString hint;
    bool hint_ok = false;

    static int quality_cap(const QJsonObject& section, int aux_count);
    static QString product_label(const QString& quality_name, const QString& product_name);
    // "上次炼丹：…"
    static QString last_text(const QJsonObject& section);

private:
    void _header(bool has_section, const QJsonObject& section);
    void _recipe(const Input& input);
    void _quality(const Input& input);
    void _yield(const Input& input);
    void _rules(const Input& input);
    QString _lacking(const Input& input);
    void _hint(const Input& input, const QString& lacking);
};
