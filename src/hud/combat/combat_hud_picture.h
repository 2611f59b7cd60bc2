#pragma once

#include <QPixmap>
#include <QString>

class GameOutlinedLabel;
class GamePictureView;
class QAbstractButton;

// The combat pictures of the HUD buttons (attack per profession, dodge, potions, the cancel
// zone) under COMBAT_FOLDER, and how a round button wears one: the picture masked to the
// button's circle above its face and a timer text above picture and cooldown shade. Loaded
// pictures are kept for the run; a missing one is looked for again on the next call, so art
// that a resource patch brings is found. Functions only; no instance.
class combat_hud_picture {
public:
    static constexpr const char* COMBAT_FOLDER = "assets/icons/combat/";
    static constexpr const char* ART_NAME = "CombatArt";
    static constexpr const char* TIMER_NAME = "CombatTimer";
    static constexpr int TIMER_SIZE = 26;
    static constexpr int TIMER_OUTLINE = 6;

    // The picture `<id>.png` of the folder, or a null picture (also for an id that is not a
    // plain file name).
    static QPixmap load(const QString& id);
    // Puts the picture on the button (inset on every side) and clears the caption; a null
    // picture takes picture and timer text away and shows `fallback` when it is not empty.
    static void dress(QAbstractButton* button, const QPixmap& picture, int inset, const QString& fallback);
    static GamePictureView* art_of(const QAbstractButton* button);
    static GameOutlinedLabel* timer_of(const QAbstractButton* button);

    combat_hud_picture() = delete;
};
