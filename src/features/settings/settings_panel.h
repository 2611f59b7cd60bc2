#pragma once

#include "ui/dialogs/game_dialog_content_protocol.h"

#include <QColorDialog>

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class GamePlayerState;
class GameSettings;
class LoadingOverlayFlow;
class PatchClient;

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class automation_settings;
class chat_text_view;

// The body of the play screen's "设置" dialog: six pages behind a side bar of tabs. Five edit
// the local settings store at once, one key per control, and follow the store when it changes
// elsewhere; the combat page also holds the auto-battle page and the last page is the loot
// page, both server-held. It also hosts the resource update panel and raises the ways back to
// server selection or login, the map reconnect and six shortcuts for the opener to act on.
// It talks to no server itself.
class settings_panel : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    enum Page { BASIC, SOUND, COMBAT, ADVANCED, CHAT, LOOT, PAGE_COUNT };
    static const QStringList TAB_CAPTIONS;
    // For each page, the keys its reset button puts back.
    static const QList<QStringList> KEYS;
    static const QStringList NAVIGATION_PAGES;
    static constexpr double PORTRAIT_HEIGHT_SHARE = 0.68;
    static constexpr int LANDSCAPE_MAX_HEIGHT = 500;
    static constexpr int LANDSCAPE_MARGIN = 64;
    static constexpr int PREFERRED_WIDTH = 660;
    static constexpr int TAB_WIDTH = 132;

    struct Setup {
        GameSettings* settings = nullptr;
        std::shared_ptr<GamePlayerState> state;
        QString account_caption;
        // Decided once: an account made administrator later sees the switch next time.
        bool admin = false;
        PatchClient* patch_client = nullptr;
        LoadingOverlayFlow* loading = nullptr;
    };

    explicit settings_panel(Setup setup, QWidget* parent = nullptr);
    // What the opener calls: the administrator right from the client object, the update
    // services from the application's global objects.
    static settings_panel* make(GameSettings* settings, std::shared_ptr<GamePlayerState> state,
                                const QString& account_caption);
    // "账号：%s\n服务器：%s", with "—" for a missing part.
    static QString account_caption_for(const QString& account, const QString& server);
    static double preferred_height(QSizeF view);

    // Shows page `index` and marks its tab pressed.
    void _select(int index);
    int selected() const { return _selected; }
    const QList<QPushButton*>& tabs() const { return _tabs; }
    // Settings key to the switch, slider or colour button that edits it.
    const QMap<QString, QWidget*>& controls() const { return _controls; }
    QWidget* page(int index) const { return _pages.value(index); }
    QPushButton* choice_button(const QString& key, const QString& value) const;
    QLabel* slider_label(const QString& key) const { return _slider_labels.value(key).label; }
    QPushButton* reset_button(int index) const { return _resets.value(index); }
    automation_settings* combat_automation() const { return _combat; }
    automation_settings* loot_automation() const { return _loot; }
    chat_text_view* preview() const { return _preview; }
    QColorDialog* colour_dialog() const { return _colour_dialog; }
    QScrollArea* page_area() const { return _area; }

    std::optional<int> dialog_preferred_width() const override { return PREFERRED_WIDTH; }
    std::optional<int> dialog_preferred_height(QSize view) const override;
    void set_dialog_body_height(int height) override;
    std::optional<bool> dialog_keep_open_after_action() const override { return true; }
    void dialog_dismissed() override;

Q_SIGNALS:
    void return_server();
    void return_login();
    void reconnect();
    void navigation_requested(const QString& page);

private:
    struct SliderLabel {
        QLabel* label = nullptr;
        QString caption;
        QString suffix;
    };

    QWidget* _build_basic();
    QWidget* _build_sound();
    QWidget* _build_combat();
    QWidget* _build_advanced();
    QWidget* _build_chat();
    QWidget* _build_loot();
    QWidget* _new_page(QVBoxLayout** column);
    void _end_page(QVBoxLayout* column, int index, const QString& caption);

    void _add_switch(QVBoxLayout* column, const QString& key, const QString& caption);
    void _add_slider(QVBoxLayout* column, const QString& key, const QString& caption, int low, int high,
                     const QString& suffix);
    void _add_choices(QVBoxLayout* column, const QString& key, const QList<QPair<QString, QString>>& choices);
    void _add_colour(QVBoxLayout* column, const QString& key, const QString& caption);
    void _pick_colour(const QString& key);
    void _write(const QString& key, const QJsonValue& value);
    void _reset(int index);
    void _sync_controls();
    void _rewrite_slider_label(const QString& key, int value);
    void _rebuild_preview();

    Setup _setup;
    QPointer<GameSettings> _settings;
    QList<QPushButton*> _tabs;
    QList<QWidget*> _pages;
    QMap<int, QPushButton*> _resets;
    int _selected = -1;
    QScrollArea* _area = nullptr;
    QMap<QString, QWidget*> _controls;
    // Exclusive rows: settings key to (value as text to button).
    QMap<QString, QMap<QString, QPushButton*>> _choices;
    QMap<QString, SliderLabel> _slider_labels;
    chat_text_view* _preview = nullptr;
    automation_settings* _combat = nullptr;
    automation_settings* _loot = nullptr;
    QPointer<QColorDialog> _colour_dialog;
};
