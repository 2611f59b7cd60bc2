#pragma once

#include "client/services/oversized_parts.h"
#include "core/deadline_timers.h"
#include "core/recent_ids.h"
#include "data/game_snapshot.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

class FrameClock;
class GamePlayerState;
class GameSettings;
class GameWorldStream;
struct WorldFrame;
class GameplaySession;
struct GameRequestResult;

// The action sender: does the network work the player model only asks for. It posts game
// intents one at a time, each with a request_id, keeps an action whose outcome is not
// confirmed and sends it again (same id) before anything new, refreshes the game snapshot
// every 10 s and soon after world messages that announce changes, serves leaderboard pages,
// passes social commands to the world stream behind the feature gate, spreads social
// payloads into the model and keeps the damage meter subscription in step with the settings.
//
// It opens no UI. The play screen connects tip_requested to the toast queue (show_tip),
// reward_requested to its reward toast queue (show_immediate) and
// input_focus_release_requested to dropping the keyboard focus of a text field.
// Its timers run on the frames of the given FrameClock against MonotonicClock.
//
// One file per duty: the run (gameplay_service.cpp), game intents and re-sends (_intents),
// periodic reads (_reads), leaderboard pages (_leaderboard), social traffic (_social) and the
// damage meter (_meter).
class gameplay_service : public QObject {
    Q_OBJECT
public:
    static constexpr int MAX_AUTO_RETRIES = 3;
    static constexpr double RETRY_DELAY_MS = 3000.0;
    static constexpr double REFRESH_EVERY_MS = 10000.0;
    static constexpr double CHANGE_REFRESH_DELAY_MS = 300.0;
    static constexpr double LOOT_REFRESH_DELAY_MS = 400.0;
    static constexpr double ARENA_BOARD_DELAY_MS = 1100.0;
    static constexpr int MAX_SEEN_RECEIPTS = 256;
    static constexpr int REWARD_TOAST_LINES = 4;
    // A receipt may list thousands of items; the system list shows this many and counts the rest.
    static constexpr int REWARD_SYSTEM_LINES = 30;
    static const QHash<QString, QString> ACTION_FEATURES;
    static const QHash<QString, QString> SOCIAL_FEATURES;
    static const QSet<QString> ATTRIBUTE_FEEDBACK_KINDS;
    static const QSet<QString> TIMED_KINDS;
    static const QString BUSY_TIP;
    static const QString CONFIRMING_TIP;
    static const QString UNRECOVERED_TIP;
    static const QString RECEIPTS_LEFT_OUT_TIP;
    static constexpr const char* TOO_LARGE_CODE = "RESPONSE_TOO_LARGE";

    // clock: the frames the timers run on; FrameClock::instance() when none is given.
    explicit gameplay_service(QObject* parent = nullptr, FrameClock* clock = nullptr);
    // Leaving the tree stops the run.
    ~gameplay_service() override;

    // The client object and the stream must outlive the run or be destroyed as QObjects.
    void start(std::shared_ptr<GamePlayerState> state, GameplaySession* session, GameWorldStream* stream);
    void stop();

    void act(const QJsonObject& intent);
    void refresh();
    void request_leaderboard(const QString& category, int page);
    void receive_social(const QJsonObject& data);
    void apply(const GameSnapshot& value, const QJsonObject& hashes = {});
    void tip(const QString& message);
    static QString automation_saved_message(const QJsonObject& values);
    // A reply over the body limit: sending the same request again gets the same answer.
    static bool too_large(const GameRequestResult& result);

    bool active() const { return _active; }
    bool busy() const { return _busy; }
    bool refreshing() const { return _refreshing; }
    QJsonObject pending() const { return _pending; }
    int retry_count() const { return _retry_count; }
    DeadlineTimers& timers() { return _timers; }

Q_SIGNALS:
    void tip_requested(const QString& message);
    void reward_requested(const QString& message);
    // A game intent is on its way: a text field holding the keyboard focus gives it up.
    void input_focus_release_requested();

private:
    bool _current(quint64 generation) const;
    bool _feature_locked(const QString& feature, QString* unlock_tip) const;
    void _road(const QJsonObject& intent);
    QCoro::Task<void> _send(QJsonObject action);
    void _succeeded(const GameRequestResult& result, const QJsonObject& filter, double started_ms, double replied_ms);
    void _show_success_tips(const QJsonObject& completed, const GameSnapshot& data, qint64 bag_before,
                            qint64 warehouse_before);
    void _failed(const GameRequestResult& result, double started_ms, double replied_ms);
    void _refused(const QJsonObject& intent);
    void _retry(quint64 generation, quint64 serial, const QString& request_id);
    void _log_action_timing(const QString& kind, bool ok, double started_ms, double replied_ms) const;
    QCoro::Task<void> _read();
    // The game request of an intent or a read (epoch: the read's), made again with less while
    // its reply does not fit; what had to be left out stays out for a while (oversized_parts).
    QCoro::Task<GameRequestResult> _fitting_request(QJsonObject action, QJsonObject filter, oversized_parts::Ask first,
                                                    quint64 epoch);
    void _settle_parts(const oversized_parts::Ask& first, const oversized_parts::Ask& last,
                       const GameRequestResult& result, const QJsonObject& filter);
    void _report_sync(const GameRequestResult& result, const QJsonObject& filter);
    void _refresh_soon();
    void _refresh_later(double delay_ms, bool* scheduled);
    bool _wants_market() const;
    void _arm_periodic(quint64 generation);
    void _periodic_refresh();
    void _refresh_arena_board();
    QCoro::Task<void> _leaderboard(QString category, int page);
    void _send_social(const QJsonObject& command);
    void _spread_meter(const QJsonObject& data);
    void _spread_arena(const QJsonObject& data);
    void _spread_changes(const QJsonObject& data);
    void _spread_receipts(const QJsonObject& data);
    void _spread_messages(const QJsonObject& data);
    void _spread_party(const QJsonObject& data);
    void _receive_loot(const QJsonObject& loot);
    void _receive_acquisition(const QJsonObject& acquisition);
    void _show_acquired(const QJsonArray& items, const QString& prefix, bool toast);
    void _sync_dps();
    void _statistics_frame(const WorldFrame& frame);
    void _connect_run();

    std::shared_ptr<GamePlayerState> _state;
    GameplaySession* _session = nullptr;
    QPointer<QObject> _session_object;  // the client object as a QObject, to see it go
    QPointer<GameWorldStream> _stream;
    QList<QMetaObject::Connection> _connections;
    DeadlineTimers _timers;
    bool _busy = false;
    bool _refreshing = false;
    QJsonObject _pending;
    int _retry_count = 0;
    quint64 _retry_serial = 0;  // only the latest armed re-send may fire
    quint64 _generation = 0;
    QString _context;
    bool _active = false;
    quint64 _snapshot_epoch = 0;
    quint64 _leaderboard_epoch = 0;
    bool _refresh_pending = false;
    bool _market_refresh_pending = false;
    bool _loot_refresh_pending = false;
    oversized_parts _oversized;
    QString _too_large_message;   // why the market is missing while it is held out
    QString _told_sync_failure;   // the lasting read failure the player was told of
    bool _receipts_told = false;  // that replies go without the receipts
    RecentIds _loot_seen{MAX_SEEN_RECEIPTS};
    RecentIds _acquisition_seen{MAX_SEEN_RECEIPTS};
    QString _dps_requested;
};
