#pragma once

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QString>

// Draws the placeholder combat ink sheets that stand in for real art: a simple ink figure per
// unit in every stored direction and frame, splash sheets for effects and the revival
// shield. The packaged sheets under resources/assets/combat_ink/ were written with
// write_all(); the sheets test checks that they still fit the manifest.
class CombatInkPlaceholderArt {
public:
    static constexpr int BODY_FRAMES = 8;
    static constexpr int EFFECT_CELL = 128;
    static constexpr int REVIVAL_CELL = 96;

    struct Sheet {
        QString path;  // relative to the resource root
        QImage image;
    };

    // Every sheet a manifest names: walk, attack and cast of each unit (and the body actions
    // its skills play), the skill, buff and common effect sheets and the revival shield.
    static QList<Sheet> sheets(const QJsonObject& manifest);
    // Writes the sheets of root's manifest under root; the paths that could not be written.
    static QStringList write_all(const QString& root);

    CombatInkPlaceholderArt() = delete;
};
