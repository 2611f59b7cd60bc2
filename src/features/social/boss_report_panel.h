#pragma once

#include "core/deadline_timers.h"
#include "core/frame_clock.h"
#include "ui/dialogs/game_dialog_content_protocol.h"

#include <QJsonObject>
#include <QString>
#include <QWidget>
#include <memory>

class GamePlayerState;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The damage and contribution ranking of one boss fight, ten players a page, with each
// player's rewards. The server sends a page on request; while rewards are still being settled
// the panel asks for the same page every 2 s, and it gives up after five unanswered asks.
// Set `state` and `report_id` before it enters the screen.
class boss_report_panel : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    static constexpr const char* TITLE = "首领 · 输出详情";
    static constexpr const char* LOADING = "正在读取输出详情…";
    static constexpr const char* TIMED_OUT = "战报读取超时，请稍后重新打开";
    static constexpr const char* SETTLING = "结算中…";
    static constexpr const char* NOTE =
        "贡献按实际伤害排序；DPS为整场均值。输出前三（伤害占比≥5%）额外获得银两、灵石、修为、丹药和高品质首领装备。"
        "奖励以到账结果为准。";
    static constexpr int ROWS_PER_PAGE = 10;
    static constexpr int MAX_ASKS = 5;
    static constexpr double ASK_INTERVAL_MS = 2000.0;
    static constexpr int MINIMUM_WIDTH = 380;
    static constexpr int ROWS_MINIMUM_HEIGHT = 200;
    static constexpr int FITTED_ROWS_MINIMUM_HEIGHT = 60;
    static constexpr int LANDSCAPE_HEIGHT = 540;

    explicit boss_report_panel(QWidget* parent = nullptr);

    std::shared_ptr<GamePlayerState> state;
    QString report_id;

    std::optional<int> dialog_preferred_height(QSize view) const override;
    void set_dialog_body_height(int height) override;

    // Read by tests and hosts.
    int page() const { return _page; }
    bool pending() const { return _pending; }
    QString summary_text() const;
    QString caption_text() const;
    QPushButton* previous_button() const { return _previous; }
    QPushButton* next_button() const { return _next; }
    // The row widgets in order; each holds labels named Place, Name, Bonus, Marks, Numbers, Rewards.
    QList<QWidget*> rows() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _build();
    QWidget* _build_header();
    QWidget* _build_footer();
    void _beat();
    void _request();
    void _change_page(int step);
    // Five asks went unanswered: no more are sent until a late answer comes.
    bool _timed_out() const;
    void _receive(const QJsonObject& payload);
    void _show_page(const QJsonObject& report);
    void _rebuild_rows(const QJsonObject& report);
    QWidget* _make_row(const QJsonObject& row, int place);
    static bool _any_unsettled(const QJsonObject& report);

    bool _built = false;
    int _page = 0;
    int _pages = 1;
    bool _pending = false;
    int _silent_retries = 0;
    QJsonObject _last_report;
    bool _has_last = false;
    DeadlineTimers _timer;
    QLabel* _summary = nullptr;
    QLabel* _caption = nullptr;
    QPushButton* _previous = nullptr;
    QPushButton* _next = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _rows = nullptr;
    QVBoxLayout* _rows_layout = nullptr;
    QList<QWidget*> _row_widgets;
};
