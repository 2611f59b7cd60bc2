#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

class QPainter;

// The simple ink bodies of the placeholder sheets, one look per kind of unit, so that people,
// beasts, birds, serpents and spirits read apart at a glance and every species keeps a shape
// or colour of its own: robed people (players and townsfolk), armoured guards and puppets,
// a horned lord, apes, four-legged beasts (antlers, tusks, brush tail, ears, a rat's tail, a
// lizard's length), toads, rock golems, scorpions, birds, bats, a serpent and a floating core.
class CombatInkPlaceholderBodies {
public:
    struct Pose {
        QPointF foot;
        double height = 0;  // drawn body height in pixels
        QPointF face;       // facing direction in map units (y downward)
        QString action;     // walk, attack, cast or a skill's body action
        int frame = 0;
        QColor tint;
        bool female = false;
    };

    // Draws the body of unit id in the pose.
    static void draw(QPainter& painter, const QString& unit, const Pose& pose);
    // The colour of a unit: its school for people, its species for the rest; stable across runs.
    static QColor tint_of(const QString& id);

    CombatInkPlaceholderBodies() = delete;
};
