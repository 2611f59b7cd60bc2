#pragma once

#include "features/cultivation/alchemy_lookup.h"

#include <QString>
#include <QStringList>
#include <array>

// What the player has put on the furnace: the main herb (which decides the recipe), the four
// aux positions, the selected recipe, the card the next herb goes into and the batch, with the
// placement rules. Refusals come back as the toast to show; nothing here talks to the server.
class alchemy_selection {
public:
    static constexpr int SLOT_COUNT = 5;
    static constexpr int AUX_POSITIONS = 4;
    static const QStringList SLOT_NAMES;

    struct Outcome {
        bool ok = false;
        QString tip;
    };

    QString main;
    std::array<QString, AUX_POSITIONS> aux;
    QString selected;
    int target = 0;
    qint64 batch = 1;

    QString aux_slot(int index) const;
    // The ids on the usable positions, in order, repeats kept: the `materials` of a start.
    QStringList materials(const alchemy_lookup& data) const;
    int first_empty(const alchemy_lookup& data) const;
    // The target becomes the first empty usable aux card, or -1.
    void apply_target_rule(const alchemy_lookup& data);

    Outcome brew_recipe(const alchemy_lookup& data, const QString& id);
    void select_recipe(const alchemy_lookup& data, const QString& id);
    Outcome place_main(const alchemy_lookup& data, const QString& id);
    Outcome place_aux(const alchemy_lookup& data, const QString& id, int slot = -1);
    void remove_slot(int index);
    // The tip for an aux card chosen before a main herb (the main card is then the target).
    QString target_slot(int index);
    // Whether the target card takes the herb.
    bool placeable(const alchemy_lookup& data, const QString& id) const;
    // A refresh: the recipe is found again from the main herb when the selected one is gone.
    void resolve(const alchemy_lookup& data);
    // A run seen in a brewing status takes the stage, even one started elsewhere: its recipe,
    // main herb, batch and aux herbs (when the status lists them).
    void adopt(const alchemy_lookup& data, const QJsonObject& status);

private:
    void _choose(const QJsonObject& recipe);
};
