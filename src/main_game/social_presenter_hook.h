#pragma once

#include <QJsonArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class GameNoticeDialog;
class GamePlayerState;

// The social presenter as the play screen sees it: started with the player model, the modal
// dialog, the toast function, the interaction gate and the nearby-players list. While its
// summon or follow popup is open the side sheet takes no input. This base shows nothing and
// stands in until the social presenter is built.
class social_presenter_hook : public QObject {
    Q_OBJECT
public:
    struct Context {
        std::shared_ptr<GamePlayerState> state;
        GameNoticeDialog* dialog = nullptr;
        std::function<void(const QString&)> toast;
        std::function<bool()> gate;
        std::function<QJsonArray()> nearby_players;
    };

    using QObject::QObject;

    virtual void start(const Context& context) { Q_UNUSED(context); }
    virtual bool popup_open() const { return false; }
    // The screen is leaving: drop what is open and listen no more.
    virtual void dispose() {}
};
