#pragma once

#include "core/deadline_timers.h"
#include "features/sect/sect_build_mode.h"
#include "ui/pages/game_menu_page.h"

#include <QColor>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <qcoro/qcorotask.h>

class GameNoticeDialog;
class GameSectApi;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class elided_label;
class sect_offer_detail;
class QPushButton;
class QScrollArea;

// The menu page `sect`. It sends no game intents: it reads and changes the sect through the
// client object's three sect calls. A character in no sect sees the outside view, a member the
// inside view with six tabs; with no detail held yet only the status line shows. One detail load,
// one list load and one action run at a time; asks during a load cause exactly one more load.
//
// Detail replies and action replies may cross. An action reply is the newest state, so a detail
// reply to a request sent before the last applied action reply is dropped and loaded once more.
class sect_page : public GameMenuPage {
    Q_OBJECT
public:
    static constexpr const char* PAGE_ID = "sect";
    static constexpr int TAB_INFO = 0;
    static constexpr int TAB_MEMBERS = 1;
    static constexpr int TAB_TASKS = 2;
    static constexpr int TAB_BASE = 3;
    static constexpr int TAB_SHOP = 4;
    static constexpr int TAB_LOGS = 5;
    static constexpr int TAB_COUNT = 6;
    static constexpr int MAX_QUERY_LENGTH = 12;
    // A new sect's name, in characters.
    static constexpr int CREATE_NAME_LEAST = 2;
    static constexpr int CREATE_NAME_MOST = 6;
    static constexpr int MAX_APPLICATIONS = 3;
    static constexpr int MAX_MIN_REALM = 18;
    static constexpr int EMBLEM_COUNT = 9;
    static constexpr int DIALOG_LAYER = 120;
    // The sect's own cards, closer than the menu pages' (these hide the base's values).
    static constexpr int CARD_MARGIN = 14;
    static constexpr int CARD_SPACING = 8;
    static constexpr double SOCIAL_DEBOUNCE_MS = 600.0;
    static constexpr int DEFAULT_UTC_OFFSET_MINUTES = 480;

    static const QStringList TAB_NAMES;
    static const QStringList PAGE_NAMES;
    static const QHash<int, QString> ROLE_NAMES;
    static const QHash<int, QColor> ROLE_COLORS;
    static const QStringList JOIN_MODES;
    static const QHash<QString, QString> PROFESSIONS;
    static const QHash<QString, QString> SUCCESS_TIPS;
    static const QList<int> COIN_STEPS;
    static const QList<int> SPIRIT_STEPS;
    // Minimum pill quality of a delivery and minimum rank of a gear hand-in, by number.
    static const QHash<int, QString> PILL_QUALITIES;
    static const QHash<int, QString> GEAR_RANKS;
    static const QColor GOLD;
    static const QColor MUTED;
    static const QColor WARN;
    static const QColor ONLINE;
    static constexpr const char* BANNER_PATH = "assets/ui/sect/banner.webp";
    static constexpr const char* TOKEN_PATH = "assets/ui/sect/token.png";
    static constexpr const char* EMBLEM_PATH = "assets/ui/sect/emblem_%1.png";
    static constexpr const char* RESIDENCE_PATH = "assets/ui/sect/residence.png";

    // One entry of a member card's actions.
    struct MemberAction {
        QString caption;
        QString kind;
        int role = 0;
        bool operator==(const MemberAction&) const = default;
    };

    // The button of a sect row in the outside view.
    struct RowButton {
        QString caption;
        bool enabled = false;
        QString kind;
    };
    // What founding a sect needs, against what the character has.
    struct CreateRequirements {
        qint64 cost = 0;
        int realm = 0;
        QString realm_name;
        qint64 coins = 0;
        int stage = 0;
    };

    // The amount chosen in the material donation dialog, within 1..limit.
    struct DonationAmount {
        qint64 amount = 1;
        qint64 limit = 1;
        qint64 points = 0;
    };

    explicit sect_page(QWidget* parent = nullptr);
    ~sect_page() override;

    // The client object; the global one is taken on first use while the page is on screen.
    void set_api(GameSectApi* api) { _api = api; }

    const QJsonObject& detail() const { return _detail; }
    const QJsonObject& listing() const { return _listing; }
    QString query() const { return _query; }
    int list_page() const { return _list_page; }
    int tab() const { return _tab; }
    bool loading_detail() const { return _loading_detail; }
    bool loading_list() const { return _loading_list; }
    bool acting() const { return _acting; }

    void configure(std::shared_ptr<GamePlayerState> state) override;
    void activate() override;
    void deactivate() override;

    // Sends one sect action with a request id; answers whether it succeeded.
    QCoro::Task<bool> act(QJsonObject payload);
    void reload();
    // The list search: the text trimmed and cut to MAX_QUERY_LENGTH, from the first page.
    void search(const QString& text);
    void select_tab(int index);
    void select_tab_named(const QString& caption) override;
    void collect_garden() override;
    // -1 for the previous list page, +1 for the next.
    void turn_page(int step);
    void open_create();
    void open_notice_editor();
    void open_settings();
    void open_member(const QJsonObject& member);
    // The shop and commissions tabs.
    void open_offer(const QJsonObject& offer);
    QCoro::Task<void> _exchange_offer(QString offer_id, qint64 amount, sect_offer_detail* card);
    // The bag's equipment a gear commission accepts, lowest rank first.
    QList<QJsonObject> eligible_gear(const QJsonObject& commission) const;
    void open_gear_picker(const QJsonObject& commission);
    // The status caption of a shop tile: why it cannot be exchanged, else "兑换".
    static QString offer_caption(const QJsonObject& offer, qint64 contribution);
    static QString task_progress_line(const QJsonObject& commission);
    // The base tab: going to the base map, the build-mode editor and the material donations.
    void enter_base();
    void open_build_mode();
    void close_build_mode();
    bool build_mode_open() const;
    sect_build_mode* build_mode() const { return _build_mode; }
    void open_build_donate(const QJsonObject& building, const QJsonObject& material);
    // The editor's placing operation: sends `build_place` and shows the outcome in the editor.
    QCoro::Task<bool> _place_building(QString kind, int x, int y);
    QString chosen_template() const { return _chosen_template; }
    // Catalog entries not placed and without a standing building of their kind.
    static QList<QJsonObject> unbuilt(const QJsonObject& base);
    // How much of a material can be given: the smaller of the bag's count and what is missing.
    static qint64 donation_limit(const QJsonObject& material);
    static qint64 clamp_donation(qint64 amount, qint64 limit);
    CreateRequirements create_requirements() const;
    RowButton sect_row_button(const QJsonObject& row) const;
    QString applications_caption() const;
    bool in_sect() const;
    int my_role() const;
    qint64 cooldown_seconds() const;

    // The page's own dialog. _open_dialog answers the fresh column the caller fills before the
    // frame ends.
    QWidget* _open_dialog(const QString& title);
    void close_dialog();
    bool dialog_open() const;
    QPushButton* _dialog_action_button(QWidget* body, const QString& caption);
    void confirm(const QString& title, const QString& message, const QJsonObject& payload,
                 const QString& confirm_text = QStringLiteral("确认"));
    GameNoticeDialog* dialog() const;

    static bool can_review(int role);
    static bool can_kick(int actor, int target);
    static bool can_set_role(int actor, int target, int role);
    static bool can_edit(int role);
    static bool can_manage(int role);
    static QList<MemberAction> member_actions(int actor, int target);
    static QString role_name(int role);
    static QColor role_color(int role);
    // "" for 0 or less, else "MM-dd hh:mm" in the given offset from UTC.
    static QString format_time(qint64 unix_seconds, int offset_minutes);
    static QString format_time(qint64 unix_seconds);
    static QString cooldown_text(qint64 seconds);
    static QString donate_rule_text(const QJsonObject& rules);
    // The percentage the sect adds: the bonus of its level's entry, else the level itself.
    static int sect_bonus(const QJsonObject& rules, int level);
    // By role (highest first), then online first, then total contribution (highest first).
    static QList<QJsonObject> sorted_members(const QJsonArray& members);
    static QString member_action_message(const MemberAction& action, const QString& name);
    static int join_mode(const QJsonObject& sect);
    static QString min_realm_caption(const QJsonObject& sect);
    // "不限" for 0, the realm's name below 37, else "第 %d 重".
    static QString realm_stage_name(int stage);
    static int system_utc_offset_minutes();
    // The picture of a resource path, loaded once for every page; a null pixmap when absent.
    static QPixmap texture(const QString& path);
    static QPixmap emblem_texture(int index);

    // Builders shared by the sect views: sizes follow the compact (landscape) flag.
    QPushButton* _button(const QString& caption, QWidget* parent = nullptr) const;
    QLabel* _text(const QString& caption, int size, const QColor& colour, QWidget* parent = nullptr) const;
    elided_label* _line(const QString& caption, int size, const QColor& colour, QWidget* parent = nullptr) const;
    void _style_button(QPushButton* button) const;
    // A short one-line text that keeps its whole width (captions beside controls).
    QLabel* _word(const QString& caption, int size, const QColor& colour, QWidget* parent = nullptr) const;
    void _style_field(QWidget* field) const;
    QWidget* _card(QWidget* parent) const;
    QLabel* _emblem(int index, int side) const;
    QLabel* _banner(QWidget* parent, int height, const QString& caption) const;
    bool compact() const { return _compact; }

    // Controls for the hosts and tests; null before the page is built.
    QLabel* status_label() const { return _status; }
    QPushButton* status_retry() const { return _status_retry; }
    QWidget* outside_view() const { return _outside; }
    QWidget* inside_view() const { return _inside; }
    QAbstractButton* tab_button(int index) const;
    QWidget* tab_section(int index) const;

protected:
    QStringList snapshot_fields() const override;
    // Follows the wallet: the donation buttons and the create form.
    void _refresh_context() override { _update_wallet_controls(); }
    void showEvent(QShowEvent* event) override;

private:
    void _build();
    void _build_header(QWidget* column);
    void _build_status(QWidget* column);
    void _build_inside(QWidget* column);
    void _render();
    void _render_outside();
    void _render_inside();
    void _build_tab(int index, QWidget* section);
    void _build_outside();
    int _list_pages() const;
    void _update_paging();
    void _sect_row(const QJsonObject& row);
    // Sends a form's action; the form closes on success and stays open with its input on failure.
    QCoro::Task<void> _send_form(QJsonObject payload);
    void _update_create();
    void _forget_form();
    void _update_clock();
    void _schedule_tick();
    void _tick();
    void _render_info(QWidget* section);
    void _render_daily(QWidget* section, const QJsonObject& me, const QJsonObject& rules);
    void _render_leave(QWidget* section, const QJsonObject& sect, int role);
    void _update_wallet_controls();
    void _render_members(QWidget* section);
    void _render_applications(QWidget* section);
    QPushButton* _member_row(const QJsonObject& member, const QString& own_id, QWidget* parent);
    QWidget* _application_row(const QJsonObject& applicant, QWidget* parent);
    void _render_shop(QWidget* section);
    QWidget* _offer_tile(const QJsonObject& offer, qint64 contribution);
    void _render_tasks(QWidget* section);
    void _task_card(QWidget* section, const QJsonObject& commission);
    QPushButton* _task_button(const QJsonObject& commission, QWidget* parent);
    void _gear_row(QWidget* body, const QJsonObject& commission, const QJsonObject& piece);
    void _render_base(QWidget* section);
    void _base_choice(QWidget* section, const QJsonObject& base);
    QWidget* _template_panel(const QJsonObject& entry);
    void _base_summary(QWidget* section, const QJsonObject& base);
    void _garden_line(QWidget* card, const QList<QJsonObject>& herbs);
    void _building_card(QWidget* section, const QJsonObject& building);
    void _material_row(QWidget* card, const QJsonObject& building, const QJsonObject& material, bool capped);
    void _unbuilt_card(QWidget* section, const QJsonObject& base);
    void _render_logs(QWidget* section);
    void _donation_stepper(QWidget* body, std::shared_ptr<DonationAmount> amount);
    QCoro::Task<void> _send_donation(QJsonObject payload, QPointer<QPushButton> button, QPointer<QWidget> body);
    bool _base_buildable() const;
    void _follow_build_mode();
    void _set_status(const QString& message, bool failure);
    GameSectApi* _client();
    bool _on_screen() const;

    QCoro::Task<void> _fetch_detail();
    QCoro::Task<void> _fetch_list();
    void _apply_detail(const QJsonObject& view);
    QJsonObject _sect_brief() const;
    QJsonObject _request_body(const QJsonObject& payload);
    void _on_social(const QJsonObject& payload);

    GameSectApi* _api = nullptr;
    QJsonObject _detail;
    QJsonObject _listing;
    QString _query;
    int _list_page = 0;
    int _tab = TAB_INFO;
    bool _loading_detail = false;
    bool _loading_list = false;
    bool _acting = false;
    bool _detail_again = false;
    bool _list_again = false;
    bool _refetch_scheduled = false;
    QJsonObject _failed_payload;
    QString _failed_request_id;
    QString _pending_tab;
    bool _pending_garden = false;
    bool _compact = false;
    bool _built = false;
    // Counts applied action replies; a detail asked for under an older count is out of date.
    quint64 _action_generation = 0;

    QMetaObject::Connection _social_connection;
    DeadlineTimers _timers;
    QLabel* _status = nullptr;
    QPushButton* _status_retry = nullptr;
    QWidget* _outside = nullptr;
    QWidget* _inside = nullptr;
    QScrollArea* _tab_scroll = nullptr;
    QButtonGroup* _tab_group = nullptr;
    QList<QWidget*> _sections;
    QLabel* _cooldown_line = nullptr;
    QLabel* _applications_line = nullptr;
    QLineEdit* _search_field = nullptr;
    QPushButton* _create_button = nullptr;
    QPushButton* _previous_button = nullptr;
    QPushButton* _next_button = nullptr;
    elided_label* _page_label = nullptr;
    QScrollArea* _list_scroll = nullptr;
    QWidget* _list_rows = nullptr;
    int _create_emblem = 0;
    QPointer<QLineEdit> _create_name;
    QPointer<QLabel> _create_cost;
    QPointer<QPushButton> _create_submit;
    bool _clock_running = false;
    quint64 _clock_serial = 0;
    QList<QPointer<QPushButton>> _donation_buttons;
    QPointer<GameNoticeDialog> _dialog;
    // The terrain picked in the base choice, kept across rebuilds while the page lives.
    QString _chosen_template;
    QPointer<sect_build_mode> _build_mode;
    QPointer<QWidget> _dialog_body;
};
