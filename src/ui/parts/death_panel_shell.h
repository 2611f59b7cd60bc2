#pragma once

#include <QJsonObject>
#include <QWidget>

class WorldEntity;

// The death panel as the combat HUD layer sees it: told the own entity, the stream's revival
// record, the server tick and the connected flag on every refresh; it asks for a revival or
// for automatic revival, which the play screen sends without the interaction gate. The layer
// hides it while a trial or an arena round runs. This base shows nothing and stands in until
// the death panel is built.
class death_panel_shell : public QWidget {
    Q_OBJECT
public:
    explicit death_panel_shell(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName("DeathPanel");
        hide();
    }

    virtual void update_status(const WorldEntity& own, const QJsonObject& revival, qint64 server_tick, bool connected)
    {
        Q_UNUSED(own);
        Q_UNUSED(revival);
        Q_UNUSED(server_tick);
        Q_UNUSED(connected);
    }

Q_SIGNALS:
    void revive_requested();
    void automatic_changed(bool enabled);
};
