/*
 * Builds the column of widgets, restores the draft kept in GameClientSession and then handles the
 * two ways out, creating a character and going back. The prism and the name field report to
 * _select_appearance and _remember_draft, which write the choice and the typed name to the
 * session. Pressing create leads through _check_input, an awaited session call and an awaited
 * scene load, with _set_busy locking the controls meanwhile. _leaving and the notice dialog meet
 * in _refusing, the gate in front of selecting, creating and going back. A failed step unlocks the
 * controls; a successful one leaves them locked, because the screen is on its way out.
 */
#include "character_creation/character_creation_screen.h"

#include "character_creation/creation_backdrop.h"
#include "client/game_client_session.h"
#include "client/transport/api_result.h"
#include "core/frame_clock.h"
#include "platform/platform_info.h"
#include "platform/safe_area.h"
#include "server_selection/server_selection_screen.h"
#include "ui/art/game_character_prism.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/focus_ring.h"
#include "ui/kit/ink_creation_button.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/screens/screen_switch.h"
#include "ui/text/code_point_limit.h"
#include "ui/text/hud_font.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Both captions are UTF-8 bytes, so they go through QString::fromUtf8 before they reach the
// button. _create_character swaps them around the request.
const char* const character_creation_screen::CREATE_CAPTION = "创建角色";
const char* const character_creation_screen::CREATING_CAPTION = "正在创建…";

namespace {

const QString BACK_STYLE = QStringLiteral(
    "QPushButton { color: #e8dcc0; background: rgba(20, 22, 26, 170); border: 1px solid rgba(255, 226, 160, 120);"
    " border-radius: 28px; padding: 0 26px; font-size: 26px; }"
    "QPushButton:disabled { color: rgba(232, 220, 192, 90); border-color: rgba(255, 226, 160, 50); }");
// The read-only colour is what the player sees while a creation runs, since _set_busy makes the
// field read-only instead of disabling it.
const QString NAME_STYLE = QStringLiteral(
    "QLineEdit { color: #f4e9cf; background: rgba(12, 14, 18, 200); border: 2px solid rgba(255, 226, 160, 150);"
    " border-radius: 14px; padding: 0 22px; font-size: 32px; selection-background-color: #8a6d3b; }"
    "QLineEdit:focus { border-color: rgba(255, 230, 164, 235); }"
    "QLineEdit:read-only { color: rgba(244, 233, 207, 140); }");

// The label has no parent yet; the layout it is added to gives it one. Plain text is forced so
// that Qt does not detect markup in the string, and callers that want left alignment set it
// afterwards.
QLabel* text_label(const QString& text, int pixel_size, const QColor& colour, bool bold)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont font = bold ? hud_font::bold() : label->font();
    font.setPixelSize(pixel_size);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void toast(const QString& text)
{
    FloatingTips().show_tip(text);
}

// A failed road always tells the player to try again.
QString retry_text(const QString& message)
{
    // For example, a message ending in "请稍后重试" already ends in "重试" and passes unchanged, while
    // "角色已切换" becomes "角色已切换，请重试".
    if (message.isEmpty()) {
        return QStringLiteral("创建角色失败，请重试");
    }
    return message.endsWith(QStringLiteral("重试")) ? message : message + QStringLiteral("，请重试");
}

}  // namespace

character_creation_screen::Settings character_creation_screen::Settings::standard()
{
    return Settings{GameCharacterAppearance::standard()};
}

character_creation_screen::Navigation character_creation_screen::Navigation::standard()
{
    // The same loader behind the overlay that server selection uses.
    return Navigation{server_selection_screen::global_loader(), screen_switch::to};
}

// _build has to run before _enter, which fills the widgets it makes. The clock is held by
// reference, so one passed in must outlive the screen; with none given the shared FrameClock is
// used.
character_creation_screen::character_creation_screen(const Settings& settings, Navigation navigation, QWidget* parent,
                                                     FrameClock* clock)
    : QWidget(parent),
      _settings(settings),
      _navigation(std::move(navigation)),
      _clock(clock ? *clock : FrameClock::instance())
{
    _build();
    _enter();
}

QString character_creation_screen::name_problem(const QString& trimmed_name)
{
    // Letters (Chinese characters among them) and numbers of every script, nothing else.
    static const QRegularExpression pattern(QStringLiteral("^[\\p{L}\\p{N}]+$"));
    // The tests run in order and the first failure gives the text, so an empty name gets its own
    // message and not the one about length.
    if (trimmed_name.isEmpty()) {
        return QStringLiteral("请输入角色姓名");
    }
    // Characters are code points: an emoji or a rare Chinese character outside the basic plane
    // is one character, not two UTF-16 units.
    const qsizetype length = trimmed_name.toUcs4().size();
    // With limits of 2 and 12, "张" is refused here and "张三" goes on. Two emoji also go on, counted
    // as two characters, and are stopped by the pattern below.
    if (length < MIN_NAME_LENGTH || length > MAX_NAME_LENGTH) {
        return QStringLiteral("角色姓名需要2～12个字");
    }
    // The pattern has no class for spaces, punctuation or combining marks, so "张 三" fails although
    // its length is 3, and so does an accented letter typed as a base letter plus a separate mark.
    if (!pattern.match(trimmed_name).hasMatch()) {
        return QStringLiteral("姓名只能包含汉字、字母或数字");
    }
    return {};
}

// ---- building ----

void character_creation_screen::_build()
{
    _safe_area = new QWidget(this);
    _safe_area->setObjectName("SafeArea");
    auto* column = new QVBoxLayout(_safe_area);
    column->setSpacing(18);
    column->addWidget(_build_top_row());
    column->addWidget(text_label(QStringLiteral("凝形入世"), 56, QColor(246, 226, 180), true));
    column->addWidget(text_label(QStringLiteral("择一副道身，再为它取一个名字"), 24, QColor(200, 192, 172), false));
    // The prism and the button are made without a parent and taken over by _safe_area when its
    // layout receives them. Both get the screen's clock, so a clock passed to the constructor
    // drives them too.
    _prism = new GameCharacterPrism(nullptr, &_clock);
    _prism->setObjectName("CharacterPrism");
    _prism->setMinimumHeight(420);
    // The stretch of 1 gives the prism the height left over by the other rows, which have no
    // stretch of their own.
    column->addWidget(_prism, 1);
    column->addWidget(_build_name_block());
    _create = new ink_creation_button(nullptr, &_clock);
    _create->setObjectName("CreateCharacterButton");
    _create->setFixedHeight(150);
    column->addWidget(_create);
    auto* outer = new QVBoxLayout(this);
    // The outer layout adds no margin, because _update_margins puts the whole margin on the layout
    // inside _safe_area.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_safe_area);
    // The dialog is a child of the screen but in no layout, and being created last it stacks above
    // _safe_area.
    _dialog = new GameNoticeDialog(this);
    _dialog->setObjectName("NoticeDialog");
}

QWidget* character_creation_screen::_build_top_row()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    _back = new QPushButton(QStringLiteral("‹ 返回选服"));
    _back->setObjectName("BackButton");
    _back->setStyleSheet(BACK_STYLE);
    _back->setFixedHeight(56);
    _back->setCursor(Qt::PointingHandCursor);
    layout->addWidget(_back);
    layout->addStretch(1);
    return row;
}

QWidget* character_creation_screen::_build_name_block()
{
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(36, 0, 36, 0);
    layout->setSpacing(10);
    QLabel* caption = text_label(QStringLiteral("角色姓名"), 26, QColor(232, 214, 170), true);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(caption);
    _name = new QLineEdit;
    _name->setObjectName("NameInput");
    _name->setPlaceholderText(QStringLiteral("2～12个汉字、字母或数字"));
    code_point_limit::apply(_name, NAME_FIELD_LIMIT);
    _name->setStyleSheet(NAME_STYLE);
    _name->setFixedHeight(84);
    layout->addWidget(_name);
    QLabel* hint = text_label(QStringLiteral("道号一经确定，便随你踏遍诸天"), 22, QColor(170, 162, 146), false);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(hint);
    return block;
}

void character_creation_screen::_enter()
{
    GameClientSession* session = GameClientSession::instance();
    // The name must be restored before _select_appearance is called below: that call saves the
    // draft from the field, and an empty field would overwrite the saved name.
    _name->setText(session ? session->character_draft_name : QString());
    const auto male = GameCharacterAppearance::find(_settings.appearances, GameCharacterAppearance::MALE);
    const auto female = GameCharacterAppearance::find(_settings.appearances, GameCharacterAppearance::FEMALE);
    _prism->set_portraits(male ? male->portrait : QImage(), female ? female->portrait : QImage());
    _prism->set_animation_frames(male ? male->portrait_frames : GameFrameSet(),
                                 female ? female->portrait_frames : GameFrameSet());
    const QString draft = session ? session->character_draft_appearance : QString();
    // Male is the default if offered, otherwise female. If neither is in the settings,
    // _select_appearance finds no record, _selected stays empty and _check_input later asks for an
    // appearance.
    QString initial = male ? GameCharacterAppearance::MALE : GameCharacterAppearance::FEMALE;
    // A draft may name an appearance that these settings do not offer; it is then passed over for
    // the default.
    if (!draft.isEmpty() && GameCharacterAppearance::find(_settings.appearances, draft)) {
        initial = draft;
    }
    _select_appearance(initial);
    // Connected only after the restored values are in place, so filling the field does not fire
    // the draft handler halfway through.
    _connect_handlers();
    _update_margins();
    if (!PlatformInfo::is_mobile()) {
        QPointer<QPushButton> back(_back);
        // Focus waits for the end of the frame, and the guarded pointer covers a screen destroyed
        // before then. Mobile platforms get no initial focus.
        _clock.defer_to_frame_end([back] {
            if (back) {
                back->setFocus(Qt::OtherFocusReason);
            }
        });
    }
}

void character_creation_screen::_connect_handlers()
{
    connect(_back, &QPushButton::clicked, this, &character_creation_screen::_go_back);
    connect(_prism, &GameCharacterPrism::appearance_selected, this, &character_creation_screen::_select_appearance);
    connect(_name, &QLineEdit::textChanged, this, &character_creation_screen::_remember_draft);
    // Return and the button share one coroutine, so its guard at the top covers both. The returned
    // task is dropped and the coroutine runs on without it.
    connect(_name, &QLineEdit::returnPressed, this, [this] { _create_character(); });
    connect(_create, &QPushButton::clicked, this, [this] { _create_character(); });
}

// ---- the appearance and the draft ----

void character_creation_screen::_select_appearance(const QString& appearance_id)
{
    // Covers a prism signal that arrives during a creation, when changing the choice would leave
    // the draft different from the character being requested.
    if (_refusing()) {
        return;
    }
    const auto record = GameCharacterAppearance::find(_settings.appearances, appearance_id);
    if (!record) {
        return;
    }
    // The first selection comes from _enter, with _selected still empty, and is shown without
    // animation; later ones are animated.
    const bool animated = _selected.has_value();
    _selected = record;
    _prism->set_selected(appearance_id, animated);
    _remember_draft();
}

void character_creation_screen::_remember_draft()
{
    GameClientSession* session = GameClientSession::instance();
    // Name and appearance are saved together, so nothing is stored until an appearance is
    // selected. The name is stored as typed, untrimmed.
    if (_selected && session) {
        session->remember_character_draft(_selected->appearance_id, _name->text());
    }
}

// ---- creating ----

QString character_creation_screen::_check_input(const QString& trimmed_name) const
{
    // Login and server come first, then the appearance, then the name. An empty answer therefore
    // also promises _create_character that the session exists and _selected is set, both of which
    // it dereferences without testing.
    GameClientSession* session = GameClientSession::instance();
    if (!session || !session->has_account() || session->selected_server_id().isEmpty()) {
        return QStringLiteral("请先登录并选择服务器");
    }
    if (!_selected) {
        return QStringLiteral("请选择角色外观");
    }
    return name_problem(trimmed_name);
}

QCoro::Task<> character_creation_screen::_create_character()
{
    if (_refusing() || !_create->isEnabled()) {
        co_return;
    }
    _name->clearFocus();
    const QString name = _name->text().trimmed();
    const QString problem = _check_input(name);
    if (!problem.isEmpty()) {
        toast(problem);
        co_return;
    }
    // If trimming changed the text, this fires textChanged and the draft takes over the trimmed
    // name as well.
    _name->setText(name);
    _set_busy(true);
    _create->setText(QString::fromUtf8(CREATING_CAPTION));
    // The screen can be destroyed during either wait. The guarded pointer is tested after each one
    // before a member is touched.
    QPointer<character_creation_screen> self(this);
    QString appearance = _selected->appearance_id;
    QString character_name = name;
    const QJsonObject result = co_await GameClientSession::instance()->create_character(appearance, character_name);
    if (!self) {
        co_return;
    }
    _create->setText(QString::fromUtf8(CREATE_CAPTION));
    if (!ApiResult::ok(result)) {
        _set_busy(false);
        // A login the server ended has been announced already, and the login screen follows.
        const GameClientSession* session = GameClientSession::instance();
        // has_account is false here when the session was ended during the call, for example by a
        // 401 reply. A toast would then only repeat the announcement.
        if (session != nullptr && session->has_account()) {
            toast(retry_text(ApiResult::message(result)));
        }
        co_return;
    }
    QString path = GameClientSession::MAIN_GAME_SCENE;
    // The controls stay locked through the load. If it fails, the player can press create again:
    // the session still remembers the same input and repeats its request id.
    const bool shown = co_await _navigation.load_scene(path);
    if (self && !shown) {
        self->_set_busy(false);
        toast(QStringLiteral("无法打开主游戏界面，请重试"));
    }
}

void character_creation_screen::_set_busy(bool busy)
{
    // The flag blocks what disabling the two buttons does not reach: the prism, the cancel key and
    // Return in the name field.
    _leaving = busy;
    _back->setEnabled(!busy);
    _create->setEnabled(!busy);
    _name->setReadOnly(busy);
}

// ---- going back ----

void character_creation_screen::_go_back()
{
    if (_refusing()) {
        return;
    }
    _remember_draft();
    // Set before the switch, so another back press while it runs is refused by _refusing. Only a
    // failed switch clears it again.
    _leaving = true;
    _back->setEnabled(false);
    _create->setEnabled(false);
    if (!_navigation.switch_to(GameClientSession::SERVER_SELECTION_SCENE)) {
        _leaving = false;
        _back->setEnabled(true);
        _create->setEnabled(true);
        toast(QStringLiteral("返回选服失败，请重试"));
    }
}

bool character_creation_screen::_refusing() const
{
    return _leaving || _dialog->shown();
}

void character_creation_screen::keyPressEvent(QKeyEvent* event)
{
    const bool cancel = event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back;
    if (!cancel || _dialog->shown()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Accepted even when _go_back then refuses, so that a cancel pressed during a creation does
    // not travel on to a parent widget.
    event->accept();
    _go_back();
}

// ---- layout ----

void character_creation_screen::_update_margins()
{
    // Each side is the base margin plus its inset: with a base of 24, an inset of 59 at the top
    // gives 83, and a side without one stays at 24.
    const QMarginsF insets = safe_area::insets_of(QSizeF(size()), scaled_widget_host::window_handle_of(this));
    _safe_area->layout()->setContentsMargins(qRound(BASE_MARGIN + insets.left()), qRound(BASE_MARGIN + insets.top()),
                                             qRound(BASE_MARGIN + insets.right()),
                                             qRound(BASE_MARGIN + insets.bottom()));
}

void character_creation_screen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The insets are computed from the widget's size, so they are worked out again after each
    // resize.
    _update_margins();
}

void character_creation_screen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    creation_backdrop::paint(painter, rect());
}

// The ring: back, prism, name, create, and round again; disabled controls are skipped.
bool character_creation_screen::focusNextPrevChild(bool next)
{
    const QList<QWidget*> ring{_back, _prism, _name, _create};
    // While the dialog is up, Tab follows Qt's own order and not the ring, whose controls lie
    // beneath it. The same fallback serves when the ring cannot move.
    if (_dialog->shown() || !focus_ring::move(this, ring, next)) {
        return QWidget::focusNextPrevChild(next);
    }
    return true;
}
