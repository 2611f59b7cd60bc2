#pragma once

#include "ui/kit/frame_tween.h"
#include "ui/text/chat_text_view.h"
#include "ui/touch/raw_input_reader.h"

#include <QButtonGroup>
#include <QHash>
#include <QLineEdit>
#include <QPointF>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class FrameClock;
class GameMenuPage;
class QAbstractButton;
class QLabel;

// The side sheet of the landscape HUD: one panel over a dark veil, holding either the chat
// (channel tabs, history, composer) or one menu page. It blocks what lies behind it, reports
// a tap outside its panel or its close button as `closed` (its owner decides whether to
// close), and keeps the chat composer above the on-screen keyboard.
class exploration_sheet : public QWidget, public raw_input_reader {
    Q_OBJECT
public:
    static constexpr int VEIL_ALPHA = 107;  // 42 % of near black
    static constexpr int PANEL_MARGIN = 16;
    static constexpr int PANEL_SPACING = 12;
    static constexpr int EDGE = 12;
    static constexpr int TAP_SLOP = 16;
    static constexpr double SLIDE_SECONDS = 0.2;
    static constexpr int INPUT_LIMIT = 120;
    static constexpr int CHAT_MIN_WIDTH = 560;
    static constexpr int CHAT_MAX_WIDTH = 740;
    static constexpr double CHAT_WIDTH_SHARE = 0.46;
    static constexpr int CHAT_MIN_HEIGHT = 240;
    static constexpr QSize PAGE_MAX{920, 680};
    static constexpr QSize PAGE_ROOM{128, 112};
    static constexpr const char* DEFAULT_CHANNEL = "world";
    static constexpr const char* EMPTY_HISTORY = "暂无消息";
    static constexpr const char* INPUT_PLACEHOLDER = "输入消息";

    explicit exploration_sheet(FrameClock& clock, QWidget* parent = nullptr);

    // Answers true while the sheet must not react to taps outside its panel.
    std::function<bool()> input_blocked;
    // The on-screen keyboard's height in screen pixels (0 without one); the platform's by default.
    void set_keyboard_height_source(std::function<int()> source) { _keyboard_source = std::move(source); }

    void open_chat(const QString& channel, const QString& unsent_text);
    // Shows the formatted lines and marks the channel's tab; only while the chat is shown.
    void update_chat(const QStringList& lines, const QString& channel);
    // Shows a menu page (taken over) in a landscape page holder.
    void open_page(const QString& title, GameMenuPage* page);
    void dismiss();
    // Removes the content without hiding the sheet.
    void _clear();

    // "chat", "page", or empty while closed.
    QString kind() const { return _kind; }
    QWidget* panel() const { return _panel; }
    QLabel* heading() const { return _heading; }
    QAbstractButton* close_button() const;
    QString channel() const { return _channel; }
    chat_text_view* history() const { return _history; }
    QLineEdit* input() const { return _input; }
    QPushButton* send_button() const { return _send; }
    QAbstractButton* channel_tab(const QString& channel) const { return _tabs.value(channel); }
    QWidget* content() const { return _content; }

    bool read_touch(QWindow* window, const QEventPoint& point) override;
    bool read_pointer(QWindow* window, QMouseEvent* event) override;
    void drop_touches() override { _finger = -1; }

Q_SIGNALS:
    void closed();
    void chat_submitted(const QString& message);
    void channel_selected(const QString& channel);
    void chat_link_clicked(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The sheet stops the pointer over its whole area.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void _build_chat(const QString& unsent_text);
    QWidget* _build_tabs();
    void _fit_panel();
    void _fit_chat();
    void _fit_page();
    void _frame(double dt_seconds);
    int _keyboard_units() const;
    bool _live();
    // Where a window point lies in the sheet's coordinates, and whether it is off the panel.
    QPointF _sheet_point(const QPointF& window_point) const;
    bool _outside(const QPointF& sheet_point) const;
    void _outside_release(const QPointF& from, const QPointF& to);
    void _forget_presses();

    FrameClock& _clock;
    std::function<int()> _keyboard_source;
    QString _kind;
    QString _channel = DEFAULT_CHANNEL;
    QWidget* _panel = nullptr;
    QLabel* _heading = nullptr;
    QPushButton* _close = nullptr;
    QPointer<QWidget> _content;
    QPointer<chat_text_view> _history;
    QPointer<QLineEdit> _input;
    QPointer<QPushButton> _send;
    QPointer<QButtonGroup> _tab_group;
    QHash<QString, QAbstractButton*> _tabs;
    bool _mouse_outside = false;
    QPointF _mouse_point;
    int _finger = -1;
    QPointF _finger_point;
    frame_tween _slide{0.0, QEasingCurve::OutCubic};
    int _keyboard_height = 0;
};
