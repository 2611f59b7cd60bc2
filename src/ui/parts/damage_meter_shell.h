#pragma once

#include <QWidget>
#include <memory>

class GamePlayerState;

// The damage meter in the team page as the play screen sees it, made with the player model.
// This base is an empty row and stands in until the meter is built.
class damage_meter_shell : public QWidget {
    Q_OBJECT
public:
    explicit damage_meter_shell(QWidget* parent = nullptr) : QWidget(parent) { setObjectName("DamageMeter"); }

    virtual void set_state(std::shared_ptr<GamePlayerState> state) { Q_UNUSED(state); }
};
