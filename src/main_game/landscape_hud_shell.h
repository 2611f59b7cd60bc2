#pragma once

#include <QPushButton>
#include <QWidget>

// The landscape HUD as the play screen sees it: it lives in `BattleFrame`, hidden in portrait
// mode, and offers the auto-battle button (the flight toggle's anchor) and the skill cluster
// the toggle joins. This base is the empty stand-in until the exploration HUD is built: one
// auto-battle button and no other control.
class landscape_hud_shell : public QWidget {
    Q_OBJECT
public:
    explicit landscape_hud_shell(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName("ExplorationControls");
        _idle = new QPushButton(QStringLiteral("挂机"), this);
        _idle->setObjectName("ExplorationIdleButton");
        _idle->setGeometry(0, 0, 96, 96);
    }

    virtual QWidget* idle_button() const { return _idle; }
    virtual QWidget* skill_cluster() const { return const_cast<landscape_hud_shell*>(this); }

private:
    QPushButton* _idle = nullptr;
};
