#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <utility>

class FrameClock;
class GamePlayerState;
class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class lazy_row_list;

// The ranking panel of the leaderboards page: six sidebar groups, tabs for a group with
// several categories, the rule and status lines, one page of rows, the own standing and a
// footer with paging, "我的名次" and "刷新". Pages come through the player model
// (leaderboard_requested / leaderboard_received); replies of another category are dropped.
// While shown and idle it asks again every REFRESH_MS. A request whose reply never comes
// (the action sender drops replies after a character change) is given up when the player
// model's character changes or after BUSY_TIMEOUT_MS, so "刷新" and the periodic read work
// again.
class leaderboard_panel : public QWidget {
    Q_OBJECT
public:
    static constexpr double REFRESH_MS = 30000.0;
    // Longer than the client's request time-out, so a slow answer is still taken.
    static constexpr double BUSY_TIMEOUT_MS = 15000.0;
    static const QString DEFAULT_CATEGORY;

    // clock: the frame heartbeat of the timers; the global one when none is given.
    explicit leaderboard_panel(QWidget* parent = nullptr, FrameClock* clock = nullptr);
    ~leaderboard_panel() override;

    // Set before the panel enters the screen; a different model gives up a running request.
    void set_state(std::shared_ptr<GamePlayerState> player);
    const std::shared_ptr<GamePlayerState>& state() const { return _state; }

    QString category = DEFAULT_CATEGORY;
    QString group;
    int page = 0;
    QJsonObject _board;
    QJsonArray _categories;
    bool _busy = false;
    bool _compact = false;

    // Asks for a page of the current category; -1 is the page holding the own place.
    void _request(int wanted);
    void _select_group(const QString& caption);
    void _select_category(const QString& id);
    void _receive(const QJsonObject& result);

    // Controls, for the page's tests.
    QPushButton* previous_button() const { return _previous; }
    QPushButton* next_button() const { return _next; }
    QPushButton* mine_button() const { return _mine; }
    QPushButton* refresh_button() const { return _refresh; }
    QScrollArea* rows_area() const { return _scroll; }
    QList<QPushButton*> group_buttons() const { return _groups; }
    QList<QPushButton*> category_tabs() const { return _tabs; }
    QString page_caption() const;
    QString rule_text() const;
    QString status_text() const;
    QString own_text() const;
    // How often the rows were rebuilt.
    int row_fills() const { return _fills; }
    // The column of rows; only the rows in view are made.
    lazy_row_list* row_list() const { return _list; }

Q_SIGNALS:
    // A tapped row of another player; a tap on the own row or a computer-held one is told.
    void profile_requested(const QString& character_id);
    void tip_requested(const QString& message);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _build();
    void _build_sidebar(QBoxLayout* body);
    void _build_content(QBoxLayout* body);
    void _build_footer(QVBoxLayout* column);
    QPushButton* _button(const QString& caption, QWidget* parent, bool group_button = false) const;
    QLabel* _label(int size, QWidget* parent, bool wrap) const;
    void _connect();
    void _disconnect();
    void _draw_tabs();
    void _fill_rows();
    void _choose(const QJsonObject& row, bool own);
    void _clear_rows();
    void _update_paging();
    void _on_frame();
    void _give_up(const QString& message);
    QString _rule_of(const QString& id, const QString& missing) const;

    FrameClock& _clock;
    std::shared_ptr<GamePlayerState> _state;
    bool _built = false;
    double _next_refresh_ms = 0.0;
    double _busy_until_ms = 0.0;
    QString _busy_character;
    int _fills = 0;
    QList<QPushButton*> _groups;
    QList<QPushButton*> _tabs;
    // The category id and caption of each tab, in order.
    QList<std::pair<QString, QString>> _tab_captions;
    QWidget* _tab_row = nullptr;
    QLabel* _rule = nullptr;
    QLabel* _status = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _rows = nullptr;
    lazy_row_list* _list = nullptr;
    QLabel* _own = nullptr;
    QPushButton* _previous = nullptr;
    QLabel* _page_caption = nullptr;
    QPushButton* _next = nullptr;
    QPushButton* _mine = nullptr;
    QPushButton* _refresh = nullptr;
    QList<QMetaObject::Connection> _connections;
};
