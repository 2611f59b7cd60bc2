#pragma once

#include "client/state/setting_conversion.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <optional>
#include <vector>

class GameAudioBuses;
class GameDisplay;

// The player's local preferences, kept in game_settings.cfg in the user data folder.
// Other parts read values() directly and follow changed(); the settings dialog writes
// through set_value() and restore(). Slider-moved settings are written 0.3 s after the
// last move; everything pending is written when the application pauses, loses the focus,
// is asked to close or go back, or ends.
class GameSettings : public QObject {
    Q_OBJECT
public:
    struct Setting {
        QString key;
        setting_conversion::Type type;
        QJsonValue value;
    };
    static const std::vector<Setting> DEFAULTS;
    static const QStringList DPS_MODES;
    static const QStringList TARGET_MODES;
    static const QList<int> HUD_SCALES;
    static const QList<int> FPS_CAPS;
    static constexpr int SAVE_DELAY_MS = 300;
    static constexpr const char* FILE_NAME = "game_settings.cfg";
    static constexpr const char* LEGACY_FILE_NAME = "combat_feedback.cfg";

    // Loads from the user data folder and applies volumes, frame cap and vertical sync.
    explicit GameSettings(QObject* parent = nullptr);
    // With a file path the store keeps its values there instead of the player's own file.
    GameSettings(GameAudioBuses& buses, GameDisplay& display, QObject* parent = nullptr, const QString& file_path = {});
    ~GameSettings() override;

    // The store of the running application; nullptr until the application installs it.
    static GameSettings* instance();
    static void set_instance(GameSettings* settings);
    // Whether combat effect sounds play: unless the installed store sets their volume to zero.
    static bool effects_audible();

    const QJsonObject& values() const { return _values; }
    QString path() const { return _path; }
    const QStringList& last_changed() const { return _last_changed; }
    bool save_pending() const { return _save_timer.isActive(); }

    // Virtual so that a test can watch every write a screen makes.
    virtual void set_value(const QString& key, const QJsonValue& value);
    void restore(const QStringList& keys);
    // Writes a debounced change now. Also the hook for pause, close and back requests.
    void flush();
    bool save();
    void apply();
    // Focus in and out; losing it writes what is pending and may mute the master bus.
    void set_focused(bool focused);

Q_SIGNALS:
    void changed();
    void save_failed(const QString& message);

private:
    void _load();
    void _import_legacy();
    QJsonValue _loaded_value(const Setting& setting, const QJsonValue& raw) const;
    static bool _allowed(const QString& key, const QJsonValue& value);
    static QJsonValue _chat_value(const QString& key, const QJsonValue& value);
    static const Setting* _find(const QString& key);
    void _apply_bus(const QString& name, const QString& key, bool force_mute);
    void _on_application_state(Qt::ApplicationState state);
    void _connect_application();

    GameAudioBuses& _buses;
    GameDisplay& _display;
    QString _path;
    QJsonObject _values;
    QStringList _last_changed;
    QTimer _save_timer{this};
    bool _focused = true;
    std::optional<int> _applied_fps;
    std::optional<bool> _applied_vsync;
    bool _save_failure_reported = false;
};
