#pragma once

#include <QObject>
#include <QString>
#include <memory>

class GameNoticeDialog;
class GamePlayerState;

// The quest dialog's presenter as the play screen sees it: made with the player model and
// the modal dialog; it asks to go to a quest (`go_requested`) or for the guide to resume
// (`guidance_requested`). This base opens nothing and stands in until the quest dialog is built.
class quest_presenter_hook : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start(std::shared_ptr<GamePlayerState> state, GameNoticeDialog* dialog)
    {
        Q_UNUSED(state);
        Q_UNUSED(dialog);
    }
    // Shows the quest dialog.
    virtual void open() {}

Q_SIGNALS:
    void go_requested(const QString& quest_id);
    void guidance_requested();
};
