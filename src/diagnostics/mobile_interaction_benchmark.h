#pragma once

#include "diagnostics/interaction_hooks.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class GameExplorationDisplay;
class GameMenuCatalog;
class GameMenuPage;
class GameNoticeDialog;
class GamePlayerState;
class GameSettings;
class GameWorldPresenter;
class QAbstractButton;
class QLabel;
class exploration_sheet;
class stretched_render_view;
class world_frame_feed;

// The interaction benchmark of an `interaction_benchmark` build: in place of the game it opens
// the real menu pages, dialog bodies and the landscape side sheet, filled from the canned
// payload blown up into a stress snapshot, while a crowd of 1 to 300 synthetic actors moves
// and fights behind them. Every step records how long the call and the next two display
// frames took (`VT_UI` lines on standard output, interaction.json in the user data folder).
//
// Nobody signs in and nothing reaches a server: the world stream is never started, the game
// intents and social commands the screens raise are only written down, and leaderboard
// requests are answered here. Its settings tour writes a settings file of its own, so the
// player's settings are never changed by a run.
class mobile_interaction_benchmark : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* PREFIX = "ui";
    static constexpr const char* RECORD_MARKER = "VT_UI";
    static constexpr const char* COMPLETE_MARKER = "VT_UI_COMPLETE";
    static constexpr const char* RESULTS_FILE = "interaction.json";
    static constexpr const char* SETTINGS_FILE = "interaction_settings.cfg";
    static constexpr int FPS_CAP = 60;
    static constexpr int HOST_TOP = 65;
    static constexpr int HOST_BOTTOM = 35;
    static constexpr int ENTRY_FRAMES = 180;
    static constexpr int LANDSCAPE_TIER = 4;
    static constexpr int SCREENSHOT_ACTORS = 100;
    static constexpr double UPDATE_SECONDS = 0.1;
    static const QList<int> TIERS;
    static const QStringList PAGES;
    static const QStringList PANELS;

    explicit mobile_interaction_benchmark(QWidget* parent = nullptr);
    ~mobile_interaction_benchmark() override;

    // The schedule and whether pictures are taken: set from the display at construction; a
    // test changes them before the run starts (on the next turn of the loop).
    QList<int> tiers;
    bool pictures = false;

    GameExplorationDisplay* display = nullptr;
    GameWorldPresenter* world = nullptr;
    std::shared_ptr<GamePlayerState> state;
    std::shared_ptr<GameMenuCatalog> catalog;
    QWidget* host = nullptr;
    GameNoticeDialog* notice = nullptr;
    exploration_sheet* sheet = nullptr;
    QLabel* label = nullptr;
    QJsonArray results;
    QJsonArray intents;
    int actors = 0;
    QList<QPointF> entered;
    double clock = 0.0;
    double elapsed = 0.0;
    qint64 sequence = 0;
    QPointer<GameMenuPage> current_page;
    QJsonObject fixture;
    QList<double> phase_frames;
    double last_frame = 0.0;
    bool measuring = false;

    // Offscreen and minimal platforms have no display: one tier, no pictures, and the
    // application quits at the end.
    static bool headless();
    static QString results_path();
    static QString settings_path();
    // "portrait-<kind>.png" or "landscape-<kind>.png" in the user data folder.
    QString picture_path(const QString& kind) const;
    QString viewport() const;

Q_SIGNALS:
    void run_ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Action = std::function<void()>;

    QCoro::Task<> _run();
    QCoro::Task<> _tier(int index, int count);
    void _build_state();
    void _enter_crowd(int count);
    QCoro::Task<> _wait_entry();
    void _on_frame(double dt);

    QCoro::Task<> _pages();
    QCoro::Task<> _page_steps(const QString& id);
    QCoro::Task<> _character_steps();
    QCoro::Task<> _market_steps();
    QCoro::Task<> _wallet_update(const QString& id);
    QCoro::Task<> _panels();
    QCoro::Task<> _panel_steps(const QString& kind, QWidget* body);
    QCoro::Task<> _settings_steps(QWidget* body);
    QCoro::Task<> _close_panel(const QString& kind, QWidget* body);
    QCoro::Task<> _chat();

    // A measured step is `_begin` (the call itself, timed) and then `co_await _settle()` (two
    // display frames timed, five more unmeasured, the record). They are two calls because
    // GCC 12 destroys some temporaries of a co_await expression twice: no co_await here
    // takes a temporary of a class type.
    void _begin(const QString& caption, const Action& action);
    QCoro::Task<> _settle();
    QCoro::Task<> _press_each(const QString& prefix, const interaction_hooks::Buttons& buttons);
    QCoro::Task<> _buttons(const QString& prefix, const interaction_hooks::Buttons& list);
    QCoro::Task<> _capture(const QString& kind);
    static void _click(QAbstractButton* button);
    void _record(QJsonObject record);
    void _record_tier();
    void _write_results() const;
    void _open_page(const QString& id);
    void _close_page();
    void _open_content(const QString& heading, QWidget* content, const QString& close_text = {});
    void _close_dialog();
    void _capture_intent(const QJsonObject& record);
    void _place();
    static int _node_count();

    stretched_render_view* _canvas = nullptr;
    std::unique_ptr<world_frame_feed> _feed;
    GameSettings* _settings = nullptr;
    QJsonObject _map;
    QString _step;
    double _step_start = 0.0;
    double _step_sync_ms = 0.0;
};
