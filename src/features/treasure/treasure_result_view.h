#pragma once

#include "ui/dialogs/game_dialog_content_protocol.h"

#include <QWidget>

// The dialog content of a dig's outcome (made by treasure_hud::build_result_view): chest,
// headline, the guardian's warning, what was dug up and, for a guardian, "前往挑战".
// It asks its dialog to close after the challenge teleport was sent.
class treasure_result_view : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    explicit treasure_result_view(QWidget* parent = nullptr);

    QList<QMetaObject::Connection> dialog_connect(const GameDialogHooks& hooks) override
    {
        return {connect(this, &treasure_result_view::dialog_close_requested, hooks.dialog, hooks.close)};
    }

Q_SIGNALS:
    void dialog_close_requested();
};
