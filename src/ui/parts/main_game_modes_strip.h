#pragma once

#include <QJsonObject>
#include <QString>
#include <QWidget>

// The dungeon or arena strip as the play screen sees it: it lives in the combat HUD layer,
// is handed the stream's record every frame and raises what the player asks; the play screen
// decides what is sent. This base shows nothing and stands in until the strips are built.
class main_game_modes_strip : public QWidget {
    Q_OBJECT
public:
    explicit main_game_modes_strip(QWidget* parent = nullptr) : QWidget(parent) { hide(); }

    virtual void update_status(const QJsonObject& status) { _status = status; }
    const QJsonObject& status() const { return _status; }

Q_SIGNALS:
    // The dungeon strip's leave button.
    void exit_requested();
    // The arena strip's button: `arena_ready`, `arena_cancel` or `arena_exit`.
    void action_requested(const QString& action);

private:
    QJsonObject _status;
};
