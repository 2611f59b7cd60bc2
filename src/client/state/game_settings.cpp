/*
 * Holds the player's settings as a key-to-JSON table, keeps it in a local file and pushes sound
 * and display values to the audio buses and the display. Loading and setting both bring a value
 * into its type and range before it enters the table, so the code that applies it can read it
 * without further checks. A change is applied first, then saved, then announced through `changed`.
 * Slider-driven keys delay the save with a timer, and `flush` writes a pending one early on focus
 * loss, on quit and on destruction.
 */
#include "client/state/game_settings.h"

#include "core/config_file.h"
#include "core/log_categories.h"
#include "core/safe_file.h"
#include "core/user_data.h"
#include "platform/game_audio_buses.h"
#include "platform/game_display.h"

#include <QGuiApplication>
#include <QPointer>
#include <algorithm>
#include <cmath>

using setting_conversion::Type;

namespace {

const QString SECTION = "settings";
const QString SAVE_FAILED_TEXT = "设置未能保存到本机，重启后可能恢复原设置";
const QStringList VOLUME_KEYS{"master_volume", "music_volume", "effects_volume"};
const QStringList COLOUR_KEYS{"chat_world_color", "chat_party_color", "chat_system_color"};
// Settings moved by sliders: written once the slider rests, not on every step.
const QStringList DEBOUNCED_KEYS = VOLUME_KEYS + COLOUR_KEYS + QStringList{"chat_font_size", "chat_line_spacing"};
// Older damage meter modes that the "gain" mode replaced.
const QStringList GAIN_MODES{"cultivation", "spirit", "coin", "gear"};

// Becomes null by itself when the installed object is destroyed, so `instance()` then returns null
// instead of a dangling pointer.
QPointer<GameSettings> installed;

}  // namespace

// The one list of known keys: loading, saving and restoring go through it, and `set_value` ignores
// a key that is not in it. Each value here is also the fallback when a stored one cannot be used.
const std::vector<GameSettings::Setting> GameSettings::DEFAULTS{
    {"hud_scale", Type::Whole, 100},
    {"gm_ball", Type::Flag, true},
    {"names", Type::Flag, true},
    {"health_bars", Type::Flag, true},
    {"master_volume", Type::Real, 80.0},
    {"music_volume", Type::Real, 70.0},
    {"effects_volume", Type::Real, 80.0},
    {"background_mute", Type::Flag, true},
    {"shake", Type::Flag, true},
    {"damage_numbers", Type::Flag, true},
    {"remote_effects", Type::Flag, true},
    {"loot_names", Type::Flag, true},
    {"show_dps", Type::Flag, false},
    {"dps_mode", Type::Text, "damage"},
    {"show_fps", Type::Flag, false},
    {"fps", Type::Whole, 60},
    {"vsync", Type::Flag, true},
    {"chat_font_size", Type::Whole, 18},
    {"chat_line_spacing", Type::Whole, 2},
    {"chat_world_color", Type::Text, "#8ac7ff"},
    {"chat_party_color", Type::Text, "#8ed9a0"},
    {"chat_system_color", Type::Text, "#e5c583"},
    {"chat_show_time", Type::Flag, false},
    {"chat_follow", Type::Flag, true},
    {"target_mode", Type::Text, "smart"},
    {"drag_aim", Type::Flag, true},
    {"aim_range", Type::Flag, true},
};
const QStringList GameSettings::DPS_MODES{"damage", "heal", "gain"};
const QStringList GameSettings::TARGET_MODES{"smart", "nearest", "manual"};
const QList<int> GameSettings::HUD_SCALES{90, 100, 110};
const QList<int> GameSettings::FPS_CAPS{30, 60, 120};

GameSettings::GameSettings(QObject* parent) : GameSettings(GameAudioBuses::instance(), GameDisplay::instance(), parent)
{
}

GameSettings::GameSettings(GameAudioBuses& buses, GameDisplay& display, QObject* parent, const QString& file_path)
    : QObject(parent),
      _buses(buses),
      _display(display),
      _path(file_path.isEmpty() ? UserData::path(FILE_NAME) : file_path)
{
    // Loading comes before `apply()` so the stored values take effect, and the buses are added
    // before it because `_apply_bus` skips a bus that does not exist.
    _load();
    _buses.add_bus("Music");
    _buses.add_bus("Effects");
    _save_timer.setObjectName("save_timer");
    _save_timer.setSingleShot(true);
    _save_timer.setInterval(SAVE_DELAY_MS);
    connect(&_save_timer, &QTimer::timeout, this, &GameSettings::save);
    apply();
    _connect_application();
}

GameSettings::~GameSettings()
{
    flush();
}

GameSettings* GameSettings::instance()
{
    return installed.data();
}

void GameSettings::set_instance(GameSettings* settings)
{
    installed = settings;
}

// Answers true when no settings are installed, so sound does not depend on them. It looks at the
// effects volume alone: master volume and background muting do not count.
bool GameSettings::effects_audible()
{
    const GameSettings* settings = instance();
    return !settings || !settings->values().contains("effects_volume") ||
           settings->values().value("effects_volume").toDouble() > 0;
}

void GameSettings::_connect_application()
{
    // Focus tracking needs a GUI application. Under a plain `QCoreApplication` the cast gives null
    // and only the quit hook below is connected.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this, &GameSettings::_on_application_state);
    }
    if (QCoreApplication* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, &GameSettings::flush);
    }
}

void GameSettings::_on_application_state(Qt::ApplicationState state)
{
    // Inactive is the desktop's focus loss; hidden and suspended are the phone's pause.
    set_focused(state == Qt::ApplicationActive);
}

void GameSettings::set_focused(bool focused)
{
    // A phone may end a paused application without `aboutToQuit`, so a slider change still waiting
    // for the timer is written now.
    if (!focused) {
        flush();
    }
    _focused = focused;
    apply();
}

const GameSettings::Setting* GameSettings::_find(const QString& key)
{
    const auto found =
        std::find_if(DEFAULTS.cbegin(), DEFAULTS.cend(), [&](const Setting& setting) { return setting.key == key; });
    return found == DEFAULTS.cend() ? nullptr : &*found;
}

void GameSettings::_load()
{
    // Seeds every key first, because the legacy import below touches only two of them.
    for (const Setting& setting : DEFAULTS) {
        _values[setting.key] = setting.value;
    }
    ConfigFile file;
    if (file.load(_path)) {
        for (const Setting& setting : DEFAULTS) {
            _values[setting.key] = file.value(SECTION, setting.key, setting.value);
        }
    } else {
        // The next save must not write the defaults over a file we merely failed to read.
        SafeFile::set_aside(_path);
        _import_legacy();
    }
    // Runs whichever source was used, so imported values pass the same conversion and limits as
    // stored ones.
    for (const Setting& setting : DEFAULTS) {
        _values[setting.key] = _loaded_value(setting, _values.value(setting.key));
    }
}

// Read only while there is no settings file of our own; what it gives reaches that file
// with the next save.
void GameSettings::_import_legacy()
{
    ConfigFile legacy;
    if (!legacy.load(UserData::path(LEGACY_FILE_NAME))) {
        return;
    }
    _values["shake"] = setting_conversion::to_flag(legacy.value("feedback", "shake"), true);
    // The old on/off switch maps onto a volume: off becomes 0, while on leaves the default of 80.
    if (!setting_conversion::to_flag(legacy.value("feedback", "sound"), true)) {
        _values["effects_volume"] = 0.0;
    }
}

// What a stored value becomes: out-of-range values are clamped or replaced, never refused.
QJsonValue GameSettings::_loaded_value(const Setting& setting, const QJsonValue& raw) const
{
    const QString& key = setting.key;
    const QJsonValue value = setting_conversion::typed(setting.type, raw, setting.value);
    if (VOLUME_KEYS.contains(key)) {
        return std::clamp(value.toDouble(), 0.0, 100.0);
    }
    // Must come before the `_allowed` check, which would reject a stored "coin" and fall back to
    // "damage" instead of "gain".
    if (key == "dps_mode" && GAIN_MODES.contains(value.toString())) {
        return "gain";
    }
    if (!_allowed(key, value)) {
        return setting.value;
    }
    return _chat_value(key, value);
}

// Only keys with a fixed list of choices can be refused; every other key passes and is limited by
// clamping or the colour check.
bool GameSettings::_allowed(const QString& key, const QJsonValue& value)
{
    if (key == "fps") {
        return FPS_CAPS.contains(value.toInt());
    }
    if (key == "hud_scale") {
        return HUD_SCALES.contains(value.toInt());
    }
    if (key == "dps_mode") {
        return DPS_MODES.contains(value.toString());
    }
    if (key == "target_mode") {
        return TARGET_MODES.contains(value.toString());
    }
    return true;
}

// Clamps chat sizes, so a font size of 12 becomes 14 and 40 becomes 26. A colour that does not
// convert yields the default, not the colour currently set.
QJsonValue GameSettings::_chat_value(const QString& key, const QJsonValue& value)
{
    if (key == "chat_font_size") {
        return std::clamp(value.toInt(), 14, 26);
    }
    if (key == "chat_line_spacing") {
        return std::clamp(value.toInt(), 0, 8);
    }
    if (COLOUR_KEYS.contains(key)) {
        const QString colour = setting_conversion::colour(value.toString());
        return colour.isEmpty() ? _find(key)->value : QJsonValue(colour);
    }
    return value;
}

// Stricter than loading about fixed choices: a stored fps of 45 loads as 60, but setting 45 here
// leaves the current value alone.
void GameSettings::set_value(const QString& key, const QJsonValue& value)
{
    const Setting* setting = _find(key);
    if (!setting) {
        return;
    }
    QJsonValue typed = setting_conversion::typed(setting->type, value, setting->value);
    if (VOLUME_KEYS.contains(key)) {
        typed = std::clamp(typed.toDouble(), 0.0, 100.0);
    }
    if (!_allowed(key, typed)) {
        return;
    }
    typed = _chat_value(key, typed);
    // Compared after clamping, so asking for font size 30 when it is already 26 causes no save and
    // no signal.
    if (typed == _values.value(key)) {
        return;
    }
    _values[key] = typed;
    apply();
    if (DEBOUNCED_KEYS.contains(key)) {
        // Restarts a running timer, so a drag leads to one write, `SAVE_DELAY_MS` after its last
        // step.
        _save_timer.start();
    } else {
        // `save()` writes the whole table, including any slider value still waiting, so the
        // pending write is no longer needed.
        _save_timer.stop();
        save();
    }
    // Set before the signal so that slots can see which keys changed.
    _last_changed = QStringList{key};
    Q_EMIT changed();
}

// Unknown keys and keys already at their default are skipped, and a repeated key counts once.
// However many remain, there is one apply, one save and one signal.
void GameSettings::restore(const QStringList& keys)
{
    QStringList restored;
    for (const QString& key : keys) {
        const Setting* setting = _find(key);
        if (setting && !restored.contains(key) && _values.value(key) != setting->value) {
            _values[key] = setting->value;
            restored.append(key);
        }
    }
    if (restored.isEmpty()) {
        return;
    }
    apply();
    _save_timer.stop();
    save();
    _last_changed = restored;
    Q_EMIT changed();
}

// Does nothing unless a delayed save is pending, so its several callers may overlap without extra
// writes.
void GameSettings::flush()
{
    if (_save_timer.isActive()) {
        _save_timer.stop();
        save();
    }
}

bool GameSettings::save()
{
    ConfigFile file;
    for (const Setting& setting : DEFAULTS) {
        file.set_value(SECTION, setting.key, _values.value(setting.key));
    }
    if (file.save(_path)) {
        _save_failure_reported = false;
        return true;
    }
    qCWarning(vt_config) << "settings could not be written to" << _path;
    // Each failure is logged, but the signal goes out once until a save succeeds again, so a
    // series of failed saves does not repeat the message.
    if (!_save_failure_reported) {
        _save_failure_reported = true;
        Q_EMIT save_failed(SAVE_FAILED_TEXT);
    }
    return false;
}

// Runs after every change and focus switch. Bus levels are set each time, while the frame cap and
// vsync reach the display only when they differ from what was last applied.
void GameSettings::apply()
{
    const bool background = _values.value("background_mute").toBool() && !_focused;
    _apply_bus(GameAudioBuses::MASTER, "master_volume", background);
    _apply_bus("Music", "music_volume", false);
    _apply_bus("Effects", "effects_volume", false);

    const int fps = _values.value("fps").toInt();
    if (_applied_fps != fps) {
        _applied_fps = fps;
        _display.set_fps_cap(fps);
    }
    const bool vsync = _values.value("vsync").toBool();
    // Without a real window `_applied_vsync` is left as it was, so a later call tries again.
    if (_applied_vsync != vsync && _display.is_real_window()) {
        _applied_vsync = vsync;
        _display.set_vsync(vsync);
    }
}

void GameSettings::_apply_bus(const QString& name, const QString& key, bool force_mute)
{
    GameAudioBus* bus = _buses.bus(name);
    if (!bus) {
        return;
    }
    const double setting = _values.value(key).toDouble();
    // The logarithm of 0 is minus infinity, so the fraction is floored at 0.0001, which is -80 dB.
    // A setting of 80 gives 0.8, about -1.9 dB; at 0 the mute below does the silencing.
    const double fraction = std::max(setting / 100.0, 0.0001);
    bus->set_volume_db(20.0 * std::log10(fraction));
    bus->set_muted(setting <= 0.0 || force_mute);
}
