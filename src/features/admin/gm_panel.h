#pragma once

#include "client/state/game_player_state.h"
#include "features/admin/gm_action_draft.h"
#include "features/admin/gm_review.h"
#include "ui/dialogs/game_dialog_content_protocol.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class GameAdminApi;

class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QVBoxLayout;
class gm_item_picker;

// The "GM 管理" dialog content: finds a character of the current server, shows its overview
// and performs administrator actions after a two-step review. Every action goes to the target
// whose overview is loaded, under that overview's exact name, so a partial name typed for the
// lookup never decides who receives it. The server decides and audits everything.
class gm_panel : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    enum Tab { GRANT, DEDUCT, MAIL, BROADCAST, HISTORY };
    static constexpr int LOG_LIMIT = 8;
    static constexpr int PREFERRED_WIDTH = 700;
    static constexpr int MAX_HEIGHT = 1100;
    static constexpr double HEIGHT_SHARE = 0.86;
    static constexpr int TITLE_LIMIT = 20;
    static constexpr int BANNER_LIMIT = 80;
    static constexpr int NOTE_LIMIT = 40;
    static constexpr int START_AMOUNT = 100;
    static constexpr int CANDIDATE_COLUMNS = 3;
    static constexpr const char* GOOD_COLOUR = "#8ed9a0";
    static constexpr const char* WARN_COLOUR = "#eb9b8e";
    static constexpr const char* AMBER_COLOUR = "#f0c879";
    static constexpr const char* GREY_COLOUR = "#9a978f";

    explicit gm_panel(QWidget* parent = nullptr);

    // Set by the opener before the panel enters the screen.
    void set_session(GameAdminApi* session) { _session = session; }
    void set_state(GamePlayerState* state) { _state = state; }

    std::optional<int> dialog_preferred_width() const override { return PREFERRED_WIDTH; }
    std::optional<int> dialog_preferred_height(QSize window_size) const override;
    std::optional<double> dialog_content_height() const override;
    std::optional<bool> dialog_keep_open_after_action() const override { return true; }
    void dialog_dismissed() override { _gone = true; }
    QList<QMetaObject::Connection> dialog_connect(const GameDialogHooks& hooks) override
    {
        return {connect(this, &gm_panel::dialog_close_requested, hooks.dialog, hooks.close)};
    }

    void choose_tab(int tab);
    void choose_grant_kind(int index);
    void choose_deduct_kind(int index);
    // The kind of the current tab and chips; empty on the history tab.
    QString current_kind() const;
    gm_action_draft draft() const;
    const gm_review& review() const { return _review; }
    bool overview_loaded() const { return _overview_loaded; }

    QLineEdit* target_input() const { return _target_input; }
    QPushButton* lookup_button() const { return _lookup; }
    QPushButton* self_button() const { return _self; }
    QList<QPushButton*> candidates() const;
    QLabel* info_line() const { return _info; }
    QList<QPushButton*> tab_chips() const { return _tabs; }
    gm_item_picker* grant_picker() const { return _grant_picker; }
    gm_item_picker* deduct_picker() const { return _deduct_picker; }
    gm_item_picker* attachment_picker() const { return _attach_picker; }
    QLineEdit* mail_title() const { return _mail_title; }
    QPlainTextEdit* mail_text() const { return _mail_text; }
    QCheckBox* attachment_switch() const { return _attach; }
    QLineEdit* banner_input() const { return _banner; }
    QLabel* banner_counter() const { return _counter; }
    QWidget* amount_row() const { return _amount_row; }
    QSpinBox* amount_box() const { return _amount; }
    QList<QPushButton*> quick_buttons() const { return _quick; }
    QLineEdit* note_input() const { return _note; }
    QFrame* review_panel() const { return _review_panel; }
    QLabel* status_text() const { return _status; }
    QPushButton* submit_button() const { return _submit; }
    QStringList log_lines() const;
    QStringList history_lines() const;
    QPushButton* history_refresh() const { return _history_refresh; }

Q_SIGNALS:
    void dialog_close_requested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Building.
    QWidget* _build_target_card();
    QWidget* _build_tab_row();
    QWidget* _build_grant_page();
    QWidget* _build_deduct_page();
    QWidget* _build_mail_page();
    QWidget* _build_broadcast_page();
    QWidget* _build_history_page();
    QWidget* _build_amount_row();
    QList<QPushButton*> _chip_row(QWidget* page, const QStringList& captions, std::function<void(int)> choose);

    // Target.
    void _lookup_target();
    QCoro::Task<void> _run_lookup(QString text, int serial);
    void _choose_target(const QString& name);
    QCoro::Task<void> _read_overview(QString name, int serial);
    void _target_typed();
    void _clear_candidates();
    void _set_info(const QString& text, const char* colour);
    void _forget_overview();

    // Review and send.
    void _edited();
    void _update_amount_row();
    void _update_submit();
    void _submit_pressed();
    void _show_review(const gm_action_draft& action);
    QCoro::Task<void> _send();
    void _finish_send(const gm_action_draft& sent, const QJsonObject& result);
    void _add_log(const QString& line, bool ok);

    // Catalog and history.
    QCoro::Task<void> _read_catalog();
    QCoro::Task<void> _read_history();
    void _set_history(const QList<std::pair<QString, const char*>>& lines);

    // A refusal for want of rights ends the GM tools: the server no longer sees an administrator.
    bool _refused_rights(const QJsonObject& result);
    bool _replies_dropped() const { return _gone; }
    QString _own_name() const;

    GameAdminApi* _session = nullptr;
    QPointer<GamePlayerState> _state;
    gm_review _review;
    // The request in flight or up for retry, and what it was built from: a retry re-sends it
    // byte for byte, whatever was typed while it was in flight.
    QJsonObject _sent_request;
    gm_action_draft _sent_draft;
    QJsonObject _overview;
    bool _overview_loaded = false;
    bool _setting_target = false;
    bool _gone = false;
    bool _catalog_requested = false;
    int _lookup_serial = 0;
    int _tab = GRANT;
    int _grant_kind = 0;
    int _deduct_kind = 0;

    QLineEdit* _target_input = nullptr;
    QPushButton* _lookup = nullptr;
    QPushButton* _self = nullptr;
    QWidget* _candidate_box = nullptr;
    QGridLayout* _candidate_layout = nullptr;
    QLabel* _info = nullptr;
    QList<QPushButton*> _tabs;
    QStackedWidget* _pages = nullptr;
    QList<QPushButton*> _grant_chips;
    QList<QPushButton*> _deduct_chips;
    gm_item_picker* _grant_picker = nullptr;
    gm_item_picker* _deduct_picker = nullptr;
    gm_item_picker* _attach_picker = nullptr;
    QLineEdit* _mail_title = nullptr;
    QPlainTextEdit* _mail_text = nullptr;
    QCheckBox* _attach = nullptr;
    QLineEdit* _banner = nullptr;
    QLabel* _counter = nullptr;
    QVBoxLayout* _history_layout = nullptr;
    QPushButton* _history_refresh = nullptr;
    QWidget* _amount_row = nullptr;
    QSpinBox* _amount = nullptr;
    QList<QPushButton*> _quick;
    QLineEdit* _note = nullptr;
    QFrame* _review_panel = nullptr;
    QLabel* _status = nullptr;
    QPushButton* _submit = nullptr;
    QVBoxLayout* _log_layout = nullptr;
};
