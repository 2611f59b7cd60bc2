#pragma once

#include "ui/parts/main_game_modes_strip.h"

#include <QJsonObject>
#include <QWidget>

class GameOutlinedLabel;
class QPushButton;

// The one-line strip of a dungeon run on the play screen's combat layer: progress, clock, the
// boss phase with its current mechanic, and a leave button. The play screen feeds it the
// world stream's dungeon status after every world frame; an empty status hides it. The text
// ignores the pointer, yet the strip keeps its own small area: on the combat layer a mask
// that let presses through there would clip the text away too.
class dungeon_hud : public main_game_modes_strip {
    Q_OBJECT
public:
    static constexpr const char* TOWER_ID = "zhenyao_tower";
    static constexpr QPoint START{12, 50};

    explicit dungeon_hud(QWidget* parent = nullptr);

    void update_status(const QJsonObject& status) override;
    // What the strip reads for a status (the strip's text while it is shown).
    static QString text_for(const QJsonObject& status);
    QString text() const;
    QPushButton* leave_button() const { return _leave; }

private:
    GameOutlinedLabel* _text = nullptr;
    QPushButton* _leave = nullptr;
};
