/*
 * Declares a panel that is built in two stages: the constructor leaves the canvas and the buttons
 * null, and the first show creates them. The host fills in the public data beforehand, then
 * listens to the signals, through which each request leaves the panel. The private state splits
 * into what is displayed (_world_mode, _current_id) and what awaits an answer (_pending_id,
 * _confirmation).
 */
#pragma once

#include "ui/dialogs/game_dialog_content_protocol.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

class GameNoticeDialog;
class QPushButton;
class atlas_canvas;
class atlas_round_button;
class deferred_rebuild;

// The world map dialog: the atlas with its pins, the toggle to the painted world, the close
// button and the confirmation of a transfer. It only asks: the host carries out transfers,
// opens the activities page for the dungeon entrance and closes the panel.
class map_atlas_panel : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    static constexpr const char* DUNGEON_PIN = "qinglan_cavern";
    static constexpr const char* DUNGEON_NAME = "青岚秘窟";
    // Start of a map id that stands for the dungeon itself; _start replaces such an id with
    // DUNGEON_PIN.
    static constexpr const char* DUNGEON_PREFIX = "dungeon:qinglan_cavern:";
    static constexpr int CONFIRM_LAYER = 80;
    static constexpr int MAX_DIALOG_WIDTH = 1060;

    explicit map_atlas_panel(QWidget* parent = nullptr);
    ~map_atlas_panel() override;

    // Set by the host before the panel is first shown.
    QJsonObject map_data;
    // Objects with an "id" and a "name", searched at each choice, so a list replaced later takes
    // effect at the next one.
    QJsonArray available_maps;
    void set_safe_insets(const QMargins& insets);
    const QMargins& safe_insets() const { return _safe_insets; }

    bool world_mode() const { return _world_mode; }
    const QString& current_id() const { return _current_id; }
    const QString& pending_id() const { return _pending_id; }
    // Null until the first show, like the two buttons.
    atlas_canvas* canvas() const { return _canvas; }
    QPushButton* world_toggle() const;
    QPushButton* close_button() const { return _close; }
    GameNoticeDialog* confirmation() const { return _confirmation; }

    std::optional<bool> dialog_frameless() const override { return true; }
    std::optional<int> dialog_preferred_width() const override;
    std::optional<int> dialog_preferred_height(QSize window_size) const override;
    void set_dialog_body_height(int height) override;
    std::optional<bool> dialog_input_blocked() const override;
    void dialog_dismissed() override;

Q_SIGNALS:
    // Emitted only after the player confirms, and not for the dungeon entrance, which emits
    // activities_requested instead.
    void transfer_requested(const QString& map_id);
    void activities_requested();
    void tip_requested(const QString& message);
    void close_requested();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _start();
    void _layout();
    void _refresh();
    void _on_toggle();
    void _on_chosen(const QString& pin_id);
    QString _location_name(const QString& pin_id) const;
    void _open_confirmation(const QString& pin_id, const QString& name);
    void _on_confirm();
    void _close_confirmation();
    bool _confirming() const;
    static int _preferred_width(QSize viewport);

    bool _started = false;
    bool _world_mode = false;
    // Read from map_data once, at the first show; later changes to map_data do not reach it.
    QString _current_id;
    // The pin awaiting confirmation, empty when there is none.
    QString _pending_id;
    QMargins _safe_insets;
    atlas_canvas* _canvas = nullptr;
    atlas_round_button* _toggle = nullptr;
    QPushButton* _close = nullptr;
    // Guarded, so it turns null by itself if the dialog is destroyed elsewhere.
    QPointer<GameNoticeDialog> _confirmation;
    deferred_rebuild* _refresh_later = nullptr;
};
