#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class GameDialogContentProtocol;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The modal dialog: a dimming scrim over its host and a centred panel with a title, a
// scrolling body and a close button. It shows a text notice or any control as content; the
// content may size, hit-test, block, keep open or close the dialog through
// GameDialogContentProtocol and its two events. While shown the dialog sees the window's
// input before any control: a tap outside the panel or the back key closes it.
class GameNoticeDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int DISPLAY_LAYER = 500;
    static constexpr int DEFAULT_PREFERRED_WIDTH = 600;
    static constexpr int DEFAULT_MAXIMUM_BODY_HEIGHT = 720;
    static constexpr int WINDOW_MARGIN = 64;
    static constexpr int MINIMUM_BODY_HEIGHT = 96;
    static constexpr int LANDSCAPE_STABLE_HEIGHT = 540;
    static constexpr double PORTRAIT_STABLE_SHARE = 0.75;
    static constexpr int FRAMED_PADDING_X = 28;
    static constexpr int FRAMED_PADDING_Y = 24;
    static constexpr int FRAMED_SPACING = 16;
    static constexpr int MEASURE_WAIT_FRAMES = 2;

    // The dialog covers `host` at `layer` of the host's overlay stack and starts hidden.
    explicit GameNoticeDialog(QWidget* host, int layer = DISPLAY_LAYER);

    int preferred_width() const { return _preferred_width; }
    void set_preferred_width(int width) { _preferred_width = width; }
    int maximum_body_height() const { return _maximum_body_height; }
    void set_maximum_body_height(int height) { _maximum_body_height = height; }

    // The heading and the text are shown as plain text.
    void open_notice(const QString& heading, const QString& text);
    // The dialog takes ownership of the content and releases it when it closes or another
    // content replaces it.
    void open_content(const QString& heading, QWidget* content, const QString& close_text = QString(),
                      bool stable_size = false);
    // A game action finished: close unless the content asks to stay open.
    void complete_game_action();

    // Read by other components: which content is open, and the panel to point at.
    QWidget* custom_content() const { return _custom_content; }
    QWidget* panel() const { return _panel; }
    bool shown() const { return !isHidden(); }
    bool frameless() const { return _frameless; }
    bool awaiting_first_layout() const { return _awaiting_first_layout; }
    int layout_revision() const { return _layout_revision; }

public Q_SLOTS:
    void close_notice();

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _refit();
    void _build();
    QWidget* _build_title_row();
    void _apply_frame(bool frameless);
    void _remember_focus();
    void _release_content(bool dismiss);
    void _connect_content(QWidget* content);
    void _present();
    GameDialogContentProtocol* _protocol() const;

    QCoro::Task<> _fit_to_content();
    bool _fit_current(int revision) const;
    int _stable_target_height() const;
    void _apply_stable_height(int target);
    void _apply_free_height();
    int _frame_height() const;
    int _body_content_height() const;
    void _place_panel(int height);
    void _hand_body_height();
    QCoro::Task<> _reveal_after_layout(int revision);

    bool _handle_input(QObject* receiver, QEvent* event);
    bool _handle_pointer(QEvent* event);
    bool _is_outside(QPointF global_position) const;
    bool _cycle_focus(int step);
    QList<QWidget*> _focus_cycle() const;

    int _preferred_width = DEFAULT_PREFERRED_WIDTH;
    int _maximum_body_height = DEFAULT_MAXIMUM_BODY_HEIGHT;

    QWidget* _scrim = nullptr;
    QWidget* _panel = nullptr;
    QWidget* _padding = nullptr;
    QWidget* _content_column = nullptr;
    QWidget* _title_row = nullptr;
    QLabel* _title = nullptr;
    QWidget* _divider = nullptr;
    QScrollArea* _scroll = nullptr;
    QLabel* _body = nullptr;
    QWidget* _body_content = nullptr;
    QPushButton* _close_button = nullptr;
    QPushButton* _acknowledge_button = nullptr;

    QPointer<QWidget> _custom_content;
    QList<QMetaObject::Connection> _content_connections;
    QPointer<QWidget> _previous_focus;
    bool _stable_size = false;
    bool _frameless = false;
    bool _awaiting_first_layout = false;
    bool _outside_press = false;
    bool _watch_content_hints = false;
    QSize _content_hint;
    int _layout_revision = 0;
    int _panel_width = 0;
};
