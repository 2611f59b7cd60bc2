#pragma once

#include "auth/login_card_flip.h"
#include "ui/dialogs/game_notice_content.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class FrameClock;
class GameClientSession;
class GameNoticeDialog;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class consent_shake;
class labeled_auth_field;

// The login and registration screen: one card with a login face and a registration face that
// turns over like a playing card, the consent line under it, the fixed notices, and on the
// first visit of a run the automatic login with the saved login. Logging in leads on to server
// selection; registering turns the card back to the login face with the new account filled in.
// It talks to the server only through the client object.
class login_screen : public QWidget {
    Q_OBJECT
public:
    static constexpr int ACCOUNT_LIMIT = 32;
    static constexpr int PASSWORD_LIMIT = 72;
    static constexpr int BASE_MARGIN = 24;
    static constexpr int BASE_BOTTOM_MARGIN = 8;
    static constexpr int CARD_WIDTH = 600;
    static constexpr int COLUMN_SPACING = 22;

    // What the screen's layout sets.
    struct Settings {
        double flip_duration = login_card_flip::DEFAULT_DURATION;
        std::optional<GameNoticeContent> age_notice;
        std::optional<GameNoticeContent> terms_notice;
        std::optional<GameNoticeContent> privacy_notice;
        std::optional<GameNoticeContent> children_notice;

        // The screen as the client ships it, with its four notices.
        static Settings standard();
    };

    explicit login_screen(const Settings& settings = Settings::standard(), QWidget* parent = nullptr,
                          FrameClock* clock = nullptr);

    // The version of the consent texts: SHA-256 over the user agreement, the privacy policy and
    // the children's notice; the age notice takes no part.
    static QString agreement_revision(const Settings& settings);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void _build();
    QWidget* _build_card();
    QWidget* _build_consent_line();
    QWidget* _build_top_row();
    void _enter();
    void _connect_handlers();

    QCoro::Task<> _submit_form();
    bool _check_form();
    void _set_busy(bool busy);
    void _lock_form(bool locked);
    void _restore_card();
    void _registered(const QJsonObject& result, const QString& password);
    void _logged_in(GameClientSession* session, const QString& password);
    void _refresh_form();
    void _order_focus();

    void _switch_form();
    void _face_changed();
    void _turn_finished();
    void _sync_flip_transform();
    bool _filter_switch_press(QEvent* event);

    void _consent_toggled(bool ticked);
    void _shake_privacy();
    void _open_notice(const std::optional<GameNoticeContent>& notice);
    bool _notice_open() const;
    void _update_safe_area();
    void _drop_focus();

    Settings _settings;
    FrameClock& _clock;
    login_card_flip* _flip = nullptr;
    consent_shake* _shake = nullptr;
    QString _revision;
    bool _leaving = false;
    bool _refresh_token_login = false;
    QString _busy_caption;
    QRect _switch_idle_rect;
    bool _switch_press_pending = false;
    bool _sync_queued = false;

    QWidget* _safe_area = nullptr;
    QWidget* _card_pivot = nullptr;
    QWidget* _card = nullptr;
    QLabel* _face_title = nullptr;
    QLineEdit* _account = nullptr;
    QLineEdit* _password = nullptr;
    labeled_auth_field* _confirm_field = nullptr;
    QLineEdit* _confirm = nullptr;
    QPushButton* _submit = nullptr;
    QPushButton* _switch = nullptr;
    QWidget* _privacy_area = nullptr;
    QCheckBox* _privacy_check = nullptr;
    QPushButton* _terms_link = nullptr;
    QPushButton* _privacy_link = nullptr;
    QPushButton* _children_link = nullptr;
    QPushButton* _age_rating = nullptr;
    QLabel* _auto_login_status = nullptr;
    // Made when the first notice opens: building it lays out fonts the screen itself never uses.
    GameNoticeDialog* _dialog = nullptr;
};
