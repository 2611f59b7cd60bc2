#pragma once

#include "ui/parts/death_panel_shell.h"

#include <QJsonObject>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

// The box over the battle view while the own character is dead: the countdown to the revive in
// town or to the automatic revive on the spot, the revive-on-the-spot button captioned with its
// price, and the "自动" box for automatic revival. It only reports the player's choices; the
// play screen sends the commands. It catches presses, so nothing under it reacts to them.
class death_panel : public death_panel_shell {
    Q_OBJECT
public:
    static constexpr int WIDTH = 340;
    static constexpr double SECONDS_PER_TICK = 0.05;

    explicit death_panel(QWidget* parent = nullptr);
    // How the play screen makes it: hidden, over the battle frame it is given.
    static std::function<death_panel*(QWidget* battle_frame)> factory();

    // entity: the own world entity; revival: the stream's latest `revival` record.
    void update_status(const QJsonObject& entity, const QJsonObject& revival, qint64 server_tick, bool connected);
    void update_status(const WorldEntity& own, const QJsonObject& revival, qint64 server_tick, bool connected) override;
    static QString revive_caption(const QJsonObject& revival);
    static QString countdown_text(const QJsonObject& entity, const QJsonObject& revival, qint64 server_tick,
                                  bool connected);
    // Whole seconds until a tick, rounded up, never below 0.
    static qint64 seconds_until(qint64 tick, qint64 server_tick);

    QLabel* countdown() const { return _countdown; }
    QPushButton* revive_button() const { return _revive; }
    QCheckBox* automatic_box() const { return _automatic; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void _fit();

    QLabel* _countdown;
    QPushButton* _revive;
    QCheckBox* _automatic;
};
