/*
 * Shows another player's profile, either from a record set beforehand or fetched by id. On the
 * first show it mounts the page at once or puts up a status line and starts a load at the end of
 * the frame. The load is a coroutine that fetches the record, warms the portrait and then swaps
 * the status line for a read-only character page. The widget can be dismissed, hidden or destroyed
 * during any wait, so each step checks this before it goes on.
 */
#include "features/social/public_profile.h"

#include "client/game_profile_api.h"
#include "client/state/game_player_state.h"
#include "client/transport/api_result.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/resource_fs.h"
#include "data/game_menu_catalog.h"
#include "features/character/character_page.h"
#include "features/social/portrait_warmup.h"
#include "ui/art/game_profession_art.h"
#include "ui/dialogs/game_dialog_content.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/text/widget_font.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

public_profile::public_profile(QWidget* parent) : QWidget(parent)
{
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
}

public_profile::~public_profile() = default;

std::optional<int> public_profile::dialog_preferred_height(QSize view) const
{
    return static_cast<int>(HEIGHT_SHARE * view.height());
}

void public_profile::set_dialog_body_height(int height)
{
    setMinimumHeight(std::max(0, height));
}

std::optional<bool> public_profile::dialog_input_blocked() const
{
    // While a detail notice is open on top, the surrounding dialog's input is reported as blocked.
    return _detail && _detail->shown();
}

void public_profile::dialog_dismissed()
{
    // Not reset in this code: a load under way stops at its next check and load_profile refuses to
    // start another.
    _cancelled = true;
    if (_detail) {
        _detail->close_notice();
    }
}

QString public_profile::status_text() const
{
    return _status ? _status->text() : QString();
}

QString public_profile::portrait_path(const QJsonObject& record)
{
    const QString profession = json::text(json::object(record, "skills"), "profession");
    return GameProfessionArt::portrait_path(profession, json::text(record, "appearance_id"));
}

void public_profile::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events repeat when the widget is hidden and shown again, but the content is set up only
    // once.
    if (_entered) {
        return;
    }
    _entered = true;
    if (!profile.isEmpty()) {
        _mount_profile();
        return;
    }
    _build_status();
    // The deferred call may run after the widget is destroyed; the guarded pointer then reads
    // null.
    QPointer<public_profile> self(this);
    FrameClock::instance().defer_to_frame_end([self] {
        if (self) self->load_profile();
    });
}

void public_profile::_build_status()
{
    _status = new QLabel(QString::fromUtf8(LOADING));
    _status->setObjectName("ProfileStatus");
    _status->setTextFormat(Qt::PlainText);
    _status->setWordWrap(true);
    _status->setAlignment(Qt::AlignCenter);
    _status->setStyleSheet("background: transparent; color: #eadfc6;");
    set_pixel_size(_status, 22);
    _retry = new QPushButton(QString::fromUtf8(RETRY));
    _retry->setObjectName("ProfileRetry");
    _retry->setStyleSheet(GameDialogContent::action_style());
    _retry->setFixedHeight(52);
    _retry->hide();
    connect(_retry, &QPushButton::clicked, this, &public_profile::load_profile);
    _column->addStretch(1);
    _column->addWidget(_status);
    _column->addWidget(_retry);
    _column->addStretch(1);
}

bool public_profile::_gone() const
{
    return _cancelled || !isVisible();
}

void public_profile::load_profile()
{
    // Without a status line the profile is mounted already (or not on screen yet).
    if (_cancelled || _loading || session == nullptr || _status == nullptr) {
        return;
    }
    _load_profile();
}

QCoro::Task<void> public_profile::_load_profile()
{
    // Keeps load_profile from starting a second load during the request.
    _loading = true;
    _retry->hide();
    _status->setText(QString::fromUtf8(LOADING));
    QPointer<public_profile> self(this);
    co_await FrameClock::instance().wait_frames(1);
    // `self` must be tested first, because _gone() reads members. The same holds after every wait.
    if (!self || _gone()) {
        if (self) _loading = false;
        co_return;
    }
    const QJsonObject result = co_await session->public_profile(target_id);
    if (!self) {
        co_return;
    }
    _loading = false;
    if (_gone()) {
        co_return;
    }
    if (!ApiResult::ok(result)) {
        const QString message = ApiResult::message(result);
        // The message that came with the result wins; FAILED only fills in for an empty one.
        _show_failure(message.isEmpty() ? QString::fromUtf8(FAILED) : message);
        co_return;
    }
    const QJsonObject record = ApiResult::data(result).toObject();
    // A successful answer without data counts as a player who cannot be shown, and retry stays
    // possible.
    if (record.isEmpty()) {
        _show_failure(QString::fromUtf8(GONE));
        co_return;
    }
    if (!co_await _warm_portrait(record) || !self) {
        co_return;
    }
    // The null pointers left behind mark the profile as mounted, so load_profile does nothing from
    // here on.
    delete std::exchange(_status, nullptr);
    delete std::exchange(_retry, nullptr);
    // Deleting the widgets leaves the two stretches in the layout, which would take space from the
    // page.
    while (QLayoutItem* item = _column->takeAt(0)) {
        delete item;
    }
    profile = record;
    _mount_profile();
}

void public_profile::_show_failure(const QString& text)
{
    _status->setText(text);
    _retry->show();
}

// Reads the portrait off the main thread so the page finds it cached; false when the content
// went away meanwhile. The resumed coroutine checks its own guard before touching members.
QCoro::Task<bool> public_profile::_warm_portrait(QJsonObject record)
{
    const QString path = portrait_path(record);
    if (GameProfessionArt::has_cached(path) || !ResourceFs::instance().exists(path)) {
        co_return !_cancelled;
    }
    QPointer<public_profile> self(this);
    const std::shared_ptr<portrait_warmup> warmup = portrait_warmup::start(path);
    while (!warmup->done()) {
        co_await FrameClock::instance().wait_frames(1);
        if (!self || _gone()) {
            co_return false;
        }
    }
    const QImage image = warmup->image();
    // The portrait may have been cached by someone else during the wait. A failed read stores
    // nothing, and the page is mounted all the same.
    if (!image.isNull() && !GameProfessionArt::has_cached(path)) {
        GameProfessionArt::store(path, QPixmap::fromImage(image));
    }
    co_return !_cancelled;
}

void public_profile::_mount_profile()
{
    // The page draws from a player model, so the record gets one of its own, apart from the local
    // player's.
    _mirror = std::make_shared<GamePlayerState>(profile);
    _mirror->game = GameSnapshot::from_json({{"title", json::text(profile, "title")}});
    _page = new character_page;
    _page->read_only = true;
    _page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _column->addWidget(_page, 1);
    _page->set_catalog(GameMenuCatalog::shared().live_copy(_mirror->inventory, _mirror->equipment));
    // Both signals are connected before configure and activate, so a request raised during those
    // calls is not lost.
    connect(_page, &GameMenuPage::content_requested, this,
            [this](const QString& title, QWidget* content, const QString& close_text) {
                _detail_dialog()->open_content(title, content, close_text, true);
            });
    connect(_page, &GameMenuPage::notice_requested, this,
            [this](const QString& title, const QString& body) { _detail_dialog()->open_notice(title, body); });
    _page->configure(_mirror);
    _page->activate();
}

GameNoticeDialog* public_profile::_detail_dialog()
{
    // Created on first use, as a child of this widget, and used again for later notices.
    if (!_detail) {
        _detail = new GameNoticeDialog(this, DETAIL_LAYER);
    }
    return _detail;
}
