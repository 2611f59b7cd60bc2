#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <functional>
#include <optional>

class QWidget;

// What the dialog does for a content's own events: `close` closes it, `refit` fits it to the
// content again. `dialog` is the receiver every connection is made to.
struct GameDialogHooks {
    QObject* dialog = nullptr;
    std::function<void()> close;
    std::function<void()> refit;
};

// What a dialog's content may tell the dialog that shows it. Every answer is optional: the
// defaults say "absent", and the dialog then behaves as for plain content. The dialog finds
// this interface on its content with dynamic_cast.
class GameDialogContentProtocol {
public:
    virtual ~GameDialogContentProtocol() = default;

    // A content that asks its dialog to close or to refit (its own `dialog_close_requested`
    // and `dialog_layout_changed` events) connects them to the hooks here and answers the
    // connections, which the dialog drops with the content. The default raises neither.
    virtual QList<QMetaObject::Connection> dialog_connect(const GameDialogHooks& hooks)
    {
        Q_UNUSED(hooks);
        return {};
    }

    // true: no frame and no background; the panel stays invisible and swallows taps until
    // its first layout is done.
    virtual std::optional<bool> dialog_frameless() const { return std::nullopt; }
    // Replaces the dialog's preferred width (still at most the window width less 64).
    virtual std::optional<int> dialog_preferred_width() const { return std::nullopt; }
    // Stable layout only: replaces the default target height for this window size.
    virtual std::optional<int> dialog_preferred_height(QSize window_size) const
    {
        Q_UNUSED(window_size);
        return std::nullopt;
    }
    // Stable layout only: the height the content needs; the panel takes at most this.
    virtual std::optional<int> dialog_measure_height() const { return std::nullopt; }
    // Stable layout only, when no measured height is given: the content's own height, to which
    // the dialog adds its frame. Its presence also refits the dialog whenever the content's
    // size hints change.
    virtual std::optional<double> dialog_content_height() const { return std::nullopt; }
    // Stable layout only: the scrolling body's current height, so the content can fill it.
    virtual void set_dialog_body_height(int height) { Q_UNUSED(height); }
    // Replaces the panel rectangle as the inside test of the tap-outside close. The point is
    // in the coordinates of the dialog's window.
    virtual std::optional<bool> dialog_contains_point(QPoint window_point) const
    {
        Q_UNUSED(window_point);
        return std::nullopt;
    }
    // true while the content has a sub-dialog of its own: the dialog then ignores all input.
    virtual std::optional<bool> dialog_input_blocked() const { return std::nullopt; }
    // true keeps the dialog open when a game action completes (the mailbox, the settings).
    virtual std::optional<bool> dialog_keep_open_after_action() const { return std::nullopt; }
    // The dialog closed: close sub-dialogs and stop pending work.
    virtual void dialog_dismissed() {}
    // The control the tutorial guide should point at instead of the panel.
    virtual QWidget* guide_focus_target() const { return nullptr; }
};
