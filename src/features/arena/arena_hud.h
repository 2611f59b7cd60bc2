#pragma once

#include "ui/parts/main_game_modes_strip.h"

#include <QJsonObject>
#include <QString>
#include <QWidget>

class GameOutlinedLabel;
class QPushButton;

// The strip of the character's arena match on the play screen's combat layer: the phase,
// the opponent and the clock, a ready button while both sides must confirm, and a leave
// button. The play screen feeds it the world stream's arena status after every world frame;
// it shows only while a match runs. The text ignores the pointer, yet the strip keeps its own
// small area: on the combat layer a mask that let presses through there would clip the text.
class arena_hud : public main_game_modes_strip {
    Q_OBJECT
public:
    static constexpr QPoint START{12, 50};
    static constexpr int NAME_LENGTH = 8;

    explicit arena_hud(QWidget* parent = nullptr);

    void update_status(const QJsonObject& status) override;
    // What the strip reads in a running phase.
    static QString text_for(const QJsonObject& status);
    QString text() const;
    const QString& phase() const { return _phase; }
    QPushButton* ready_button() const { return _ready; }
    QPushButton* leave_button() const { return _leave; }

private:
    QPushButton* _button(const QString& caption, const char* name);
    void _leave_pressed();

    QString _phase;
    GameOutlinedLabel* _text = nullptr;
    QPushButton* _ready = nullptr;
    QPushButton* _leave = nullptr;
};
