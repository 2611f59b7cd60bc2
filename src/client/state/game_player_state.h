#pragma once

#include "client/state/game_skill_loadout.h"
#include "data/game_snapshot.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <memory>

// The client's model of the running character. Built from the character snapshot, fed by
// the action sender (game snapshots, social payloads) and the play screen (world frames),
// and the one channel by which screens ask for network work (the *_requested signals).
// Not part of the object tree: holders share it through std::shared_ptr.
class GamePlayerState : public QObject {
    Q_OBJECT
public:
    static constexpr int MAX_MESSAGES = 60;
    static constexpr int MAX_CHAT_CHARACTERS = 120;
    static constexpr int WORLD_CHAT_COOLDOWN_MS = 3000;
    static constexpr int MAX_OFFER_SECONDS = 30;
    static const QStringList CHAT_CHANNELS;
    enum CombatMode { PEACE = 0, ALL = 1 };

    explicit GamePlayerState(const QJsonObject& character_snapshot = {});
    ~GamePlayerState() override;

    // Identity and character data.
    QString character_id;
    QString character_name;
    QString appearance_id;
    QString realm = QStringLiteral("凡人");
    QJsonObject cultivation;
    qint64 power = 0;
    QJsonObject currencies;
    QJsonObject inventory;
    QJsonObject equipment;
    GameSkillLoadout& skills() const { return *_skills; }
    bool auto_battle = false;
    CombatMode combat_mode = PEACE;

    // Game snapshot and requests.
    GameSnapshot game;
    QJsonObject game_hashes;
    QJsonObject market_filter{{"page", 0}, {"query", ""}, {"category", 0}, {"order", 0}};
    QString enhancement_target_id;
    // Why the game snapshot on show may not be the server's, each empty when it is: the failure
    // of the last read of it (pages that still show older rows say so); and the failure of its
    // market sections, left out because they did not fit.
    QString sync_failure;
    QString market_failure;
    void set_sync_status(const QString& failure, const QString& market);

    // Carried items.
    QJsonObject carried_items;
    bool carried_pending = false;
    qint64 carried_revision = 0;

    // Arena and damage meter.
    QJsonObject arena;
    QJsonObject arena_board;
    QString arena_mode = QStringLiteral("match");
    QJsonObject arena_reports;
    QJsonObject arena_sweep_result;
    QJsonArray dps_rows;
    QString dps_meter = QStringLiteral("damage");

    // Party.
    bool party_recruiting = false;
    QJsonArray party_directory;
    QJsonObject party_invitation;
    bool party_following = false;
    QString party_follow_leader;
    QString party_follow_waiting;
    QJsonObject party_summon;

    QString chat_error;
    // The chat channel last chosen on the play screen (`all`, `world`, `party` or `sect`), empty
    // before the first choice: a shared item goes to the party when it is `party`.
    QString chat_share_channel;
    // A dungeon id the activities page focuses (and then forgets) when it is next activated;
    // a host that wants the page to open on a dungeon sets it first.
    QString activities_focus;

    bool apply_game_snapshot(const GameSnapshot& value, const QJsonObject& hashes = {});
    void set_attributes(const QJsonObject& snapshot);
    void apply_world_attributes(const QJsonObject& snapshot, qint64 rating,
                                const std::optional<QJsonObject>& progression = std::nullopt);
    QJsonObject get_attributes() const { return _attributes; }
    bool set_carried_items(const QJsonObject& data);
    qint64 carried_count(const QString& id) const;
    void set_auto_battle(bool enabled);
    void set_combat_mode(CombatMode mode);

    bool append_chat(const QString& channel, const QString& message);
    int chat_cooldown_seconds(const QString& channel) const;
    void receive_chat(const QJsonObject& data);
    QStringList get_chat_messages(const QString& channel) const;
    QJsonArray get_chat_entries(const QString& channel) const { return _chat_entries.value(channel).toArray(); }
    QJsonObject chat_entry(const QString& id) const;
    void append_system(const QString& message);
    QStringList get_system_messages() const { return _system_messages; }

    void set_sect_brief(const QJsonObject& value);
    QJsonObject current_sect() const;
    bool in_sect() const { return !current_sect().isEmpty(); }

    void set_party_members(const QJsonArray& members, std::optional<bool> recruiting = std::nullopt);
    bool is_party_leader() const;
    void set_party_directory(const QJsonArray& teams);
    void set_party_invitation(const QJsonObject& invite);
    int party_invitation_seconds() const { return _seconds_until(party_invitation); }
    void set_party_follow(const QJsonObject& value);
    void set_party_summon(const QJsonObject& value);
    int party_summon_seconds() const { return _seconds_until(party_summon); }
    bool update_party_member(const QString& member_id, const QJsonObject& changes);
    QJsonArray get_party_members() const { return _party_members; }

Q_SIGNALS:
    // Requests, served by the action sender while it runs.
    void game_requested(const QJsonObject& action);
    void social_requested(const QJsonObject& command);
    void refresh_requested();
    void leaderboard_requested(const QString& category, int page);

    // Changes.
    void game_changed();
    void sync_status_changed();
    void appearance_changed();
    void game_completed();
    // A game intent failed, was refused or could not be sent; request_id is the intent's own
    // (empty for an intent refused before it got one). `final` is false while the sender still
    // holds it: it sends it again by itself, or ahead of the next intent once its re-sends are
    // used up. Pages waiting for the echo of a save stop on a final failure.
    void game_failed(const QString& request_id, const QString& kind, bool final);
    void workshop_result_received(const QJsonObject& result);
    void leaderboard_received(const QJsonObject& result);
    void social_received(const QJsonObject& data);
    void world_announcement_received(const QJsonObject& data);
    void dps_changed();
    void arena_board_changed();
    void arena_reports_changed();
    void arena_changed();
    void attribute_feedback_reset();
    void attribute_delta_received(const QJsonObject& changes);
    void attributes_changed();
    void carried_items_changed();
    void auto_battle_changed(bool enabled);
    void combat_mode_changed(int mode);
    void chat_changed(const QString& channel);
    void system_messages_changed();
    void party_changed();
    void party_directory_changed();
    void sect_changed();

private:
    GameSnapshot _merged_sections(const GameSnapshot& value, const QJsonObject& hashes) const;
    bool _bag_changed(const GameSnapshot& value, const QJsonObject& hashes) const;
    void _record_chat_entry(const QString& channel, const QString& name, const QString& message,
                            const QJsonObject& data);
    void _append_system_line(const QString& message);
    QJsonObject _normalized_member(const QJsonObject& incoming, const QJsonObject& previous) const;
    QJsonObject _with_expiry(const QJsonObject& value) const;
    int _seconds_until(const QJsonObject& value) const;
    static double _now_ms();

    std::unique_ptr<GameSkillLoadout> _skills;
    QJsonObject _attributes;
    bool _world_attributes_ready = false;
    QJsonObject _feedback_attributes;
    qint64 _feedback_power = 0;
    bool _has_feedback_baseline = false;

    QJsonObject _chat_entries;   // channel -> list of entries
    QJsonObject _chat_messages;  // channel -> list of "name：message" lines
    QStringList _system_messages;
    double _world_chat_ready_msec = 0;

    QJsonArray _party_members;
    QJsonObject _sect_brief;
    bool _sect_brief_known = false;
    QJsonValue _sect_brief_game = QJsonValue(QJsonValue::Undefined);
};
