/*
 * Builds the login and registration form, fills it from the stored preferences and takes a
 * submission through the local checks and the session's answer to the server selection screen. The
 * submit button, Return and the automatic login share _submit_form. `_leaving` is raised while a
 * request runs and holds off a second submission, notices and turns of the card. The flip object
 * knows which face is shown, and _refresh_form derives captions and enabled states from it, so it
 * must run after either changes. Work that finishes later holds the screen through a QPointer,
 * since the screen may be gone by then.
 */
#include "auth/login_screen.h"

#include "auth/consent_check_box.h"
#include "auth/consent_shake.h"
#include "auth/labeled_auth_field.h"
#include "auth/login_notices.h"
#include "client/game_client_session.h"
#include "client/transport/api_result.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "platform/safe_area.h"
#include "ui/art/login_backdrop.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/drawing_transform.h"
#include "ui/kit/focus_ring.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/screens/screen_switch.h"
#include "ui/text/code_point_limit.h"
#include "ui/text/hud_font.h"

#include <QCryptographicHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using SaveError = GameLoginPreferences::SaveError;

const QString INVALID_CREDENTIALS = QStringLiteral("INVALID_CREDENTIALS");
constexpr int TOP_ROW_HEIGHT = 96;
constexpr int TITLE_SPACE = 250;
constexpr int LINK_SIZE = 20;

QVBoxLayout* column(QWidget* widget, int spacing, const QMargins& margins = {})
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

QPushButton* link_button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPixelSize(LINK_SIZE);
    button->setFont(font);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: #f0c96a; background: transparent; border: none;"
                       " padding: 4px 0; } QPushButton:disabled { color: #8c8068; }"));
    return button;
}

QLineEdit* text_field(const QString& name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

void tip(const char* text)
{
    FloatingTips().show_tip(QString::fromUtf8(text));
}

// Treated as possibly null: _enter, _submit_form and _consent_toggled test it before use.
GameClientSession* session()
{
    return GameClientSession::instance();
}

// Counted in characters, not in UTF-16 units.
qsizetype character_count(const QString& text)
{
    // An emoji of two UTF-16 units is one UCS-4 entry, so twelve of them still meet a limit of 12
    // although size() gives 24.
    return text.toUcs4().size();
}

}  // namespace

// The notices are optional: one left unset is skipped in the agreement revision, and its button
// opens nothing.
login_screen::Settings login_screen::Settings::standard()
{
    Settings settings;
    settings.age_notice = login_notices::age();
    settings.terms_notice = login_notices::terms();
    settings.privacy_notice = login_notices::privacy();
    settings.children_notice = login_notices::children();
    return settings;
}

// Hashes the title and body of the consent notices that are set. The order, the separators and the
// texts all enter the hash, so changing any of them makes a stored consent stop matching. The age
// notice is left out: editing it does not ask for consent again.
QString login_screen::agreement_revision(const Settings& settings)
{
    QStringList pieces;
    for (const auto* notice : {&settings.terms_notice, &settings.privacy_notice, &settings.children_notice}) {
        if (notice->has_value()) {
            pieces << (*notice)->title + "\n" + (*notice)->body;
        }
    }
    const QByteArray joined = pieces.join("\n---\n").toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(joined, QCryptographicHash::Sha256).toHex());
}

// A null clock selects the shared one. A clock passed in is only referred to, so it must outlive
// the screen.
login_screen::login_screen(const Settings& settings, QWidget* parent, FrameClock* clock)
    : QWidget(parent), _settings(settings), _clock(clock != nullptr ? *clock : FrameClock::instance())
{
    setObjectName("login_screen");
    _flip = new login_card_flip(_clock, this);
    _flip->set_duration(settings.flip_duration);
    _build();
    // The shake needs the consent line that _build has just made. _enter comes last because it
    // connects the flip and, through _update_safe_area, stops the shake.
    _shake = new consent_shake(_privacy_area, _clock, this);
    _enter();
}

// ---- building ----

void login_screen::_build()
{
    column(this, 0)->addWidget(_safe_area = new QWidget(this));
    _safe_area->setObjectName("SafeArea");
    QVBoxLayout* layout = column(_safe_area, 0);
    layout->addWidget(_build_top_row());
    // Room for the title, given up first when the window is short.
    layout->addItem(new QSpacerItem(0, TITLE_SPACE, QSizePolicy::Minimum, QSizePolicy::Preferred));
    layout->addWidget(_build_card(), 0, Qt::AlignHCenter);
    // Shares the column with the card and starts hidden. A hidden widget takes no room in a
    // layout, so _enter and _restore_card swap the two in place.
    _auto_login_status = new QLabel(QStringLiteral("正在自动登录…"), _safe_area);
    _auto_login_status->setObjectName("AutoLoginStatus");
    _auto_login_status->setAlignment(Qt::AlignCenter);
    _auto_login_status->setFixedSize(CARD_WIDTH, 140);
    _auto_login_status->setStyleSheet(QStringLiteral(
        "#AutoLoginStatus { color: #f3e3bd; background-color: rgba(20, 18, 30, 200); border: 2px solid #a8874f;"
        " border-radius: 20px; }"));
    QFont status_font = hud_font::bold();
    status_font.setPixelSize(30);
    _auto_login_status->setFont(status_font);
    _auto_login_status->hide();
    layout->addWidget(_auto_login_status, 0, Qt::AlignHCenter);
    // Takes up the spare height, which keeps the consent line at the bottom.
    layout->addStretch(1);
    layout->addWidget(_build_consent_line(), 0, Qt::AlignHCenter);
}

QWidget* login_screen::_build_top_row()
{
    auto* row = new QWidget(_safe_area);
    row->setFixedHeight(TOP_ROW_HEIGHT);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    _age_rating = new QPushButton(QStringLiteral("12+\n适龄提示"), row);
    _age_rating->setObjectName("AgeRating");
    _age_rating->setFixedSize(84, 84);
    _age_rating->setStyleSheet(QStringLiteral(
        "#AgeRating { color: #e9f6de; background-color: rgba(40, 110, 58, 210); border: 3px solid #9ad48a;"
        " border-radius: 10px; font-size: 17px; font-weight: 700; }"));
    layout->addWidget(_age_rating, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch(1);
    return row;
}

QWidget* login_screen::_build_card()
{
    _card_pivot = new QWidget(_safe_area);
    _card_pivot->setObjectName("CardPivot");
    // Fixed keeps the holder at its size hint, so its height follows the content of the card. The
    // turn is drawn on this holder, and _sync_flip_transform scales against its height.
    _card_pivot->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    column(_card_pivot, 0)->addWidget(_card = new QWidget(_card_pivot));
    _card->setObjectName("Card");
    _card->setAttribute(Qt::WA_StyledBackground);
    _card->setFixedWidth(CARD_WIDTH);
    _card->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _card->setStyleSheet(
        QStringLiteral("#Card { background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba(44, 36, 30, 238),"
                       " stop:1 rgba(24, 20, 26, 242)); border: 2px solid #b8935a; border-radius: 24px; }"));
    QVBoxLayout* layout = column(_card, COLUMN_SPACING, QMargins(44, 34, 44, 28));

    _face_title = new QLabel(_card);
    _face_title->setObjectName("FaceTitle");
    _face_title->setAlignment(Qt::AlignCenter);
    QFont title_font = hud_font::bold();
    title_font.setPixelSize(34);
    title_font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    _face_title->setFont(title_font);
    _face_title->setStyleSheet(QStringLiteral("color: #f1d28c;"));
    layout->addWidget(_face_title);

    // The fields are made without a parent because the frames below adopt them. Their names must
    // be among labeled_auth_field::FIELD_NAMES, by which the frame finds its field.
    _account = text_field("AccountInput", nullptr);
    _password = text_field("PasswordInput", nullptr);
    _password->setEchoMode(QLineEdit::Password);
    _confirm = text_field("ConfirmInput", nullptr);
    _confirm->setEchoMode(QLineEdit::Password);
    code_point_limit::apply(_account, ACCOUNT_LIMIT);
    code_point_limit::apply(_password, PASSWORD_LIMIT);
    code_point_limit::apply(_confirm, PASSWORD_LIMIT);
    layout->addWidget(new labeled_auth_field(QStringLiteral("账号"), _account, _card));
    layout->addWidget(new labeled_auth_field(QStringLiteral("密码"), _password, _card));
    _confirm_field = new labeled_auth_field(QStringLiteral("确认密码"), _confirm, _card);
    _confirm_field->setObjectName("ConfirmField");
    layout->addWidget(_confirm_field);

    _submit = new QPushButton(_card);
    _submit->setObjectName("SubmitButton");
    _submit->setMinimumHeight(84);
    QFont submit_font = hud_font::bold();
    submit_font.setPixelSize(32);
    submit_font.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    _submit->setFont(submit_font);
    _submit->setStyleSheet(QStringLiteral(
        "#SubmitButton { color: #2a1a08; border: 2px solid #fbe2a0; border-radius: 16px;"
        " background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f6d88a, stop:1 #c99238); }"
        "#SubmitButton:disabled { color: #6d6250; border-color: #6d6250;"
        " background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #8f8468, stop:1 #5f574a); }"));
    layout->addWidget(_submit);

    _switch = link_button("SwitchButton", QString(), _card);
    QFont switch_font = _switch->font();
    switch_font.setPixelSize(26);
    _switch->setFont(switch_font);
    _switch->setMinimumHeight(48);
    layout->addWidget(_switch, 0, Qt::AlignHCenter);
    _card_pivot->installEventFilter(this);
    return _card_pivot;
}

QWidget* login_screen::_build_consent_line()
{
    _privacy_area = new QWidget(_safe_area);
    _privacy_area->setObjectName("PrivacyArea");
    auto* layout = new QHBoxLayout(_privacy_area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    _privacy_check = new consent_check_box(QStringLiteral("我已阅读并同意"), _privacy_area);
    _privacy_check->setObjectName("PrivacyCheck");
    QFont font = _privacy_check->font();
    font.setPixelSize(LINK_SIZE);
    _privacy_check->setFont(font);
    layout->addWidget(_privacy_check);
    layout->addWidget(_terms_link = link_button("TermsLink", QStringLiteral("《用户协议》"), _privacy_area));
    layout->addWidget(_privacy_link = link_button("PrivacyLink", QStringLiteral("《隐私政策》"), _privacy_area));
    layout->addWidget(_children_link =
                          link_button("ChildrenPrivacyLink", QStringLiteral("《儿童隐私保护指引》"), _privacy_area));
    return _privacy_area;
}

// ---- entering ----

void login_screen::_enter()
{
    _revision = agreement_revision(_settings);
    GameClientSession* client = session();
    {
        // Restoring a stored tick is not a choice by the player, so toggled stays silent. The box
        // is ticked only if the stored consent covers the present revision of the texts.
        const QSignalBlocker quiet(_privacy_check);
        _privacy_check->setChecked(client != nullptr && client->login_preferences.accepts(_revision));
    }
    // Stored credentials are filled in only when they were saved for the API address in use, so
    // the password of one server is not offered to another.
    if (client != nullptr && client->login_preferences.api_scope == GameClientSession::api_base_url()) {
        _account->setText(client->login_preferences.username);
        _password->setText(client->login_preferences.password);
    }
    _connect_handlers();
    _update_safe_area();
    _refresh_form();
    // Without an automatic login the form stays as it is, ready for the player.
    if (client == nullptr || !client->take_startup_login(_revision)) {
        return;
    }
    _card_pivot->hide();
    _privacy_area->hide();
    _auto_login_status->show();
    // Makes _submit_form resume the session instead of sending the password, and lets _check_form
    // accept an empty password field.
    _refresh_token_login = !client->login_preferences.refresh_token.isEmpty();
    QPointer<login_screen> self(this);
    // The submission starts after the constructor has returned, and only if the screen still
    // exists when the frame ends.
    _clock.defer_to_frame_end([self] {
        if (self) {
            self->_submit_form();
        }
    });
}

void login_screen::_connect_handlers()
{
    connect(_switch, &QPushButton::clicked, this, &login_screen::_switch_form);
    // The lambda drops the task that _submit_form returns; a QCoro task runs on to its end without
    // being awaited.
    connect(_submit, &QPushButton::clicked, this, [this] { _submit_form(); });
    connect(_age_rating, &QPushButton::clicked, this, [this] { _open_notice(_settings.age_notice); });
    connect(_terms_link, &QPushButton::clicked, this, [this] { _open_notice(_settings.terms_notice); });
    connect(_privacy_link, &QPushButton::clicked, this, [this] { _open_notice(_settings.privacy_notice); });
    connect(_children_link, &QPushButton::clicked, this, [this] { _open_notice(_settings.children_notice); });
    connect(_privacy_check, &QCheckBox::toggled, this, &login_screen::_consent_toggled);
    connect(_account, &QLineEdit::returnPressed, _account, [this] { _account->clearFocus(); });
    connect(_password, &QLineEdit::returnPressed, this, [this] {
        // On the registration face the confirmation is still to be filled in, so Return only
        // leaves the field; on the login face it submits.
        if (_flip->shown() == FormMode::REGISTER) {
            _password->clearFocus();
        } else {
            _submit_form();
        }
    });
    connect(_confirm, &QLineEdit::returnPressed, this, [this] { _submit_form(); });
    // The flip already reports flipping() here, so the refresh disables the submit button, and the
    // fields stay locked until _turn_finished.
    connect(_flip, &login_card_flip::turn_started, this, [this] {
        _lock_form(true);
        _refresh_form();
    });
    connect(_flip, &login_card_flip::face_changed, this, &login_screen::_face_changed);
    connect(_flip, &login_card_flip::progress_changed, this, &login_screen::_sync_flip_transform);
    connect(_flip, &login_card_flip::turn_finished, this, &login_screen::_turn_finished);
    // Filtering the whole application lets _filter_switch_press take a mouse press before the
    // widget under it does.
    qApp->installEventFilter(this);
}

// ---- submitting ----

QCoro::Task<> login_screen::_submit_form()
{
    GameClientSession* client = session();
    // A second press during a request ends here: the coroutine runs straight on to its first
    // await, and _set_busy has raised `_leaving` by then.
    if (_flip->flipping() || _notice_open() || _leaving || client == nullptr) {
        co_return;
    }
    _drop_focus();
    if (!_check_form()) {
        // An automatic login that fails the checks falls back to the form. With the flag left up,
        // an empty password would go on passing _check_form.
        _refresh_token_login = false;
        _restore_card();
        co_return;
    }
    // Face, account and password are copied before the wait, so the code after it works with what
    // was sent. The account is trimmed; spaces in the password count.
    const bool registering = _flip->shown() == FormMode::REGISTER;
    const QString account = _account->text().trimmed();
    const QString password = _password->text();
    _set_busy(true);
    QPointer<login_screen> self(this);
    QPointer<GameClientSession> guard(client);
    // Each await on its own statement: the compiler mishandles temporaries of awaits inside a
    // conditional expression.
    QJsonObject result;
    if (_refresh_token_login) {
        result = co_await client->resume_login();
    } else {
        result = co_await client->authenticate(account, password, registering);
    }
    // Either object may be destroyed during the wait, so no member is touched before this test.
    if (!self || !guard) {
        co_return;
    }
    // The token serves one attempt; the next submission uses the typed password.
    _refresh_token_login = false;
    if (!ApiResult::ok(result)) {
        _set_busy(false);
        _restore_card();
        // Only refused credentials end the automatic login here. After any other failure the
        // stored choice is left as it was.
        if (ApiResult::code(result) == INVALID_CREDENTIALS) {
            client->login_preferences.stop_automatic_login();
        }
        _refresh_form();
        FloatingTips().show_tip(ApiResult::message(result));
    } else if (registering) {
        _registered(result, password);
    } else {
        _logged_in(client, password);
    }
}

bool login_screen::_check_form()
{
    // The checks run in order and the first that fails shows its tip and ends the submission, so
    // the player sees one reason at a time. Consent comes first, for the automatic login too.
    if (!_privacy_check->isChecked()) {
        _shake_privacy();
        _privacy_check->setFocus(Qt::OtherFocusReason);
        tip("请先阅读并同意用户协议和隐私政策");
        return false;
    }
    const QString account = _account->text().trimmed();
    const QString password = _password->text();
    if (account.isEmpty()) {
        tip("请输入账号");
        return false;
    }
    if (password.isEmpty() && !_refresh_token_login) {
        tip("请输入密码");
        return false;
    }
    // The rules on form and length below apply to new accounts only; a login needs just a
    // non-empty account and, without a token, a password.
    if (_flip->shown() == FormMode::LOGIN) {
        return true;
    }
    // Matches the whole name: \"a_1\" passes with three characters, \"ab\" is too short and
    // \"li-4\" fails on its hyphen.
    static const QRegularExpression account_pattern(QStringLiteral("^[A-Za-z0-9_]{3,12}$"));
    if (!account_pattern.match(account).hasMatch()) {
        tip("账号需为3～12位字母、数字或下划线");
        return false;
    }
    if (character_count(password) < 6 || character_count(password) > 12) {
        tip("密码需为6～12个字符");
        return false;
    }
    if (password != _confirm->text()) {
        tip("两次输入的密码不一致");
        return false;
    }
    return true;
}

void login_screen::_set_busy(bool busy)
{
    // The flag and the caption are set before _refresh_form, which reads both. After a successful
    // login they stay set while the screens change, so the form cannot be sent again.
    _leaving = busy;
    _busy_caption = !busy                                  ? QString()
                    : _flip->shown() == FormMode::REGISTER ? QStringLiteral("注册中…")
                                                           : QStringLiteral("登录中…");
    _lock_form(busy);
    _switch->setEnabled(!busy);
    _privacy_check->setEnabled(!busy);
    _refresh_form();
}

// Locked fields neither take text nor the focus; a field that has the focus gives it up.
void login_screen::_lock_form(bool locked)
{
    for (QLineEdit* field : {_account, _password, _confirm}) {
        if (locked && field->hasFocus()) {
            field->clearFocus();
        }
        // Read-only rather than disabled: labeled_auth_field gives a read-only field the same look
        // as an editable one, so locking does not change the picture.
        field->setReadOnly(locked);
        field->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    }
}

void login_screen::_restore_card()
{
    _card_pivot->show();
    _privacy_area->show();
    _auto_login_status->hide();
}

void login_screen::_registered(const QJsonObject& result, const QString& password)
{
    // The account name is taken from the reply, not from the text that was typed.
    const QString name = json::text(ApiResult::data(result).toObject(), "username");
    _account->setText(name);
    _password->setText(password);
    const SaveError saved =
        session()->login_preferences.remember_login(name, password, GameClientSession::api_base_url(), false);
    // Must come before _switch_form, which returns at once while `_leaving` is set.
    _set_busy(false);
    _confirm->clear();
    _switch_form();
    tip("注册成功，请点击登录");
    // A failed save does not undo the registration: the account is in the form either way, and
    // only the tip differs.
    if (saved != SaveError::none) {
        tip("账号已填入，本机未能保存登录记忆");
    }
}

void login_screen::_logged_in(GameClientSession* client, const QString& password)
{
    const SaveError saved =
        client->login_preferences.remember_login(client->account_name(), password, GameClientSession::api_base_url());
    if (saved != SaveError::none) {
        tip("登录成功，本机未能保存登录记忆");
    }
    QPointer<login_screen> self(this);
    // The switch may destroy this screen. Success and a destroyed screen both return here, before
    // any member is used again.
    if (screen_switch::to(GameClientSession::SERVER_SELECTION_SCENE) || !self) {
        return;
    }
    // The session is logged in but its next screen did not open. Logging out brings it back in
    // line with the login form, which is then unlocked for another try.
    client->logout();
    _set_busy(false);
    _restore_card();
    tip("无法打开选服界面，请重试");
    _refresh_form();
}

// ---- the form ----

void login_screen::_refresh_form()
{
    const bool registering = _flip->shown() == FormMode::REGISTER;
    _face_title->setText(registering ? QStringLiteral("注册账号") : QStringLiteral("账号登录"));
    _account->setPlaceholderText(registering ? QStringLiteral("3～12位字母、数字或下划线")
                                             : QStringLiteral("请输入账号"));
    _password->setPlaceholderText(registering ? QStringLiteral("6～12个字符") : QStringLiteral("请输入密码"));
    _confirm->setPlaceholderText(QStringLiteral("再次输入密码"));
    const QString caption = registering ? QStringLiteral("注册") : QStringLiteral("登录");
    // While a request runs its caption replaces that of the face, whatever calls this method.
    _submit->setText(_busy_caption.isEmpty() ? caption : _busy_caption);
    // Follows the target, not the shown face: as soon as a turn to registration begins, the button
    // offers the way back, although the title changes only at the half.
    _switch->setText(_flip->target() == FormMode::REGISTER ? QStringLiteral("去登录") : QStringLiteral("去注册"));
    // A hidden field drops out of the card's layout, so this line also changes the height of the
    // card.
    _confirm_field->setVisible(registering);
    _submit->setEnabled(!_flip->flipping() && !_leaving);
}

void login_screen::_drop_focus()
{
    for (QLineEdit* field : {_account, _password, _confirm}) {
        if (field->hasFocus()) {
            field->clearFocus();
        }
    }
}

// The screen's own focus cycle: the fields, the buttons of the card, then the consent line
// and the age badge, back to the account. Hidden and disabled controls are skipped.
bool login_screen::focusNextPrevChild(bool next)
{
    const QList<QWidget*> order{_account,       _password,   _confirm,      _submit,        _switch,
                                _privacy_check, _terms_link, _privacy_link, _children_link, _age_rating};
    // With a notice open, or when the ring finds nowhere to move, Qt's own focus order applies.
    if (_notice_open() || !focus_ring::move(this, order, next)) {
        return QWidget::focusNextPrevChild(next);
    }
    return true;
}

// ---- the turn of the card ----

void login_screen::_switch_form()
{
    if (_notice_open() || _leaving) {
        return;
    }
    // Taken only at rest, in the screen's coordinates. A turn reversed midway keeps the first
    // rectangle, since the button is then drawn away from its place.
    if (!_flip->flipping()) {
        _switch_idle_rect = QRect(_switch->mapTo(this, QPoint(0, 0)), _switch->size());
    }
    _flip->toggle();
}

// The captions and the confirmation field switch while the card stands edge-on; the layout is
// settled at once so the transform of this frame measures the new face.
void login_screen::_face_changed()
{
    _refresh_form();
    // From the inside out: each outer layout takes its size from the hint of the one within.
    for (QWidget* holder : {_card, _card_pivot, _safe_area}) {
        holder->layout()->activate();
    }
}

void login_screen::_turn_finished()
{
    // flipping() is already false here, so this resets the transform and the card is drawn plainly
    // again.
    _sync_flip_transform();
    _lock_form(_leaving);
    _refresh_form();
}

void login_screen::_sync_flip_transform()
{
    drawing_transform* effect = drawing_transform::on(_card_pivot);
    if (effect == nullptr) {
        return;
    }
    if (!_flip->flipping()) {
        effect->set_transform(QTransform());
        return;
    }
    const double progress = _flip->progress();
    // The registration face is taller by the confirmation field and one gap of the column.
    const double extra = _confirm_field->minimumHeight() + _card->layout()->spacing();
    // Past the half the layout already holds the extra row, so it is taken off again and the drawn
    // height runs on without a jump. With a login height of 500 and an extra of 100, the half
    // draws 550 on both sides: a scale of 1.1 on the login layout, about 0.92 on the registration
    // layout.
    const double login_height =
        _card->minimumSizeHint().height() - (_flip->shown() == FormMode::REGISTER ? extra : 0.0);
    const double drawn_height = login_height + extra * login_card_flip::smooth(progress);
    // The lower bound of 1 avoids a division by zero while the holder has no height.
    const double scale_y = drawn_height / std::max(_card_pivot->height(), 1);
    const double scale_x = login_card_flip::horizontal_scale(progress);
    const QPointF centre = QRectF(_card_pivot->rect()).center();
    QTransform transform;
    // The calls act on a point in reverse order: the centre moves to the origin, the scale
    // applies, and the centre moves back. The card so turns about its middle.
    transform.translate(centre.x(), centre.y());
    transform.scale(scale_x, scale_y);
    transform.translate(-centre.x(), -centre.y());
    effect->set_transform(transform);
}

// While the card turns the switch button is drawn scaled with it: a press is judged by where
// the button stood when the turn began, before any control sees it.
bool login_screen::_filter_switch_press(QEvent* event)
{
    // The cast holds because eventFilter passes on only mouse presses and releases.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || _notice_open()) {
        return false;
    }
    // The event may be aimed at any child, so its global position is mapped into the screen, where
    // the stored rectangle lies.
    const bool inside = _switch_idle_rect.contains(mapFromGlobal(mouse->globalPosition().toPoint()));
    if (event->type() == QEvent::MouseButtonPress) {
        // At rest the press goes on to the button, which handles its own click. During a turn a
        // press inside the rectangle is taken here.
        _switch_press_pending = _flip->flipping() && inside;
        return _switch_press_pending;
    }
    if (!_switch_press_pending) {
        return false;
    }
    // The release of a taken press is consumed even outside the rectangle, so no control sees half
    // a click. Inside, it turns the card, whether or not the first turn has ended meanwhile.
    _switch_press_pending = false;
    if (inside) {
        _switch_form();
    }
    return true;
}

bool login_screen::eventFilter(QObject* watched, QEvent* event)
{
    // The holder's events arrive through its own filter and through the application's. The flag
    // folds these, and repeated resizes within a frame, into one update at the frame's end.
    if (watched == _card_pivot && event->type() == QEvent::Resize && !_sync_queued) {
        _sync_queued = true;
        QPointer<login_screen> self(this);
        _clock.defer_to_frame_end([self] {
            if (self) {
                self->_sync_queued = false;
                self->_sync_flip_transform();
            }
        });
    }
    const bool pointer = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The application filter also sees other windows and their widgets; only events for this
    // screen or its descendants are judged.
    if (pointer && widget != nullptr && (widget == this || isAncestorOf(widget))) {
        return _filter_switch_press(event);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- consent, notices, margins ----

void login_screen::_consent_toggled(bool ticked)
{
    GameClientSession* client = session();
    // Unticking is stored as well. A failed save only shows a tip: _check_form reads the box
    // itself, so the tick still counts while this screen lives.
    if (client == nullptr || client->login_preferences.set_consent(_revision, ticked) != SaveError::none) {
        tip("协议选择未能保存到本机");
    }
    if (ticked) {
        _shake->stop();
    }
    _refresh_form();
}

void login_screen::_shake_privacy()
{
    _shake->start();
}

void login_screen::_open_notice(const std::optional<GameNoticeContent>& notice)
{
    if (_leaving || !notice) {
        return;
    }
    // With a notice open the filter ignores releases, so a press still pending would be completed
    // by some later release and turn the card.
    _switch_press_pending = false;
    _shake->stop();
    // Made at the first notice and reused for later ones; as a child of the screen it is destroyed
    // with it.
    if (_dialog == nullptr) {
        _dialog = new GameNoticeDialog(this);
        _dialog->setObjectName("NoticeDialog");
    }
    _dialog->open_notice(notice->title, notice->body);
}

bool login_screen::_notice_open() const
{
    return _dialog != nullptr && _dialog->shown();
}

void login_screen::_update_safe_area()
{
    // Brings the consent line back to rest before the new margins move it.
    _shake->stop();
    const QMargins base(BASE_MARGIN, BASE_MARGIN, BASE_MARGIN, BASE_BOTTOM_MARGIN);
    const QWindow* window = scaled_widget_host::window_handle_of(this);
    _safe_area->layout()->setContentsMargins(safe_area::margins_of(QSizeF(size()), window, base));
}

void login_screen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _update_safe_area();
}

void login_screen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // During the automatic login the card is hidden, so the backdrop is given the top of the
    // status panel instead.
    const QWidget* anchor = _card_pivot->isVisible() ? _card_pivot : static_cast<QWidget*>(_auto_login_status);
    login_backdrop::paint(painter, rect(), anchor->mapTo(this, QPoint(0, 0)).y());
}
