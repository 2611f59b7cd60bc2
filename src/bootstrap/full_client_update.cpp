/*
 * Fetches a release record, checks it strictly and, when it is newer than both the running build
 * and the last dismissed offer, shows it in a prompt. The timer and outside callers enter through
 * the same check, which keeps the accepted record as the candidate that the offer text, the
 * download, the copy and the dismissal all read. No new check starts while a prompt is open.
 * Opening and copying only change the prompt's message; it stays up until it is dismissed.
 */
#include "bootstrap/full_client_update.h"

#include "bootstrap/full_client_prompt.h"
#include "client/transport/one_shot_fetch.h"
#include "core/checked_number.h"
#include "core/client_config.h"
#include "core/code_points.h"
#include "core/json_helpers.h"
#include "core/server_addresses.h"
#include "platform/platform_info.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/loading_overlay_flow.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>

namespace {

const QString DEFAULT_VERSION = QStringLiteral("新版本");
const QString OFFER_WINDOWS =
    QStringLiteral("发现 PC 新版本 %1\n退出游戏后解压覆盖原文件夹\n请保留 userdata，账号与角色数据保留");
const QString OFFER_ANDROID = QStringLiteral("发现新版本 %1\n请下载完整安装包并覆盖安装\n请勿卸载，账号与角色数据保留");
const QString OPENED_WINDOWS = QStringLiteral("已打开下载页\n下载后退出游戏并解压覆盖\n请保留 userdata 文件夹");
const QString OPENED_ANDROID = QStringLiteral("已打开下载页\n下载后点击安装包覆盖安装\n请勿卸载旧版");
const QString OPEN_FAILED = QStringLiteral("无法打开浏览器，请复制下载地址后打开");
const QString COPIED = QStringLiteral("下载地址已复制\n请在浏览器打开并下载覆盖安装");

const int OPEN_REFUSED = 1;
const int OPEN_FAILED_CODE = 2;

// An Android record is the top-level object itself, while the Windows one is nested under
// "windows" and must also name its own platform. Anything else yields an empty object, which
// validated() refuses.
QJsonObject platform_record(const QJsonObject& data, const QString& platform)
{
    if (platform == "Android") {
        return data;
    }
    if (platform == "Windows") {
        const QJsonObject windows = json::object(data, "windows");
        return json::text(windows, "platform") == "Windows" ? windows : QJsonObject();
    }
    return {};
}

// With build 120 running, 120 is refused as not newer, 121 passes and 121.5 fails as not whole.
// The upper bound also keeps the value well inside the range where a double holds whole numbers
// exactly.
bool valid_code(const QJsonValue& code, qint64 current_build)
{
    if (!code.isDouble()) {
        return false;
    }
    const double value = code.toDouble();
    return std::floor(value) == value && value > static_cast<double>(current_build) &&
           value <= static_cast<double>(FullClientUpdate::MAX_CODE);
}

// Upper-case digits fail; the digest is later compared as text inside the package address.
bool valid_sha256(const QString& sha256)
{
    static const QRegularExpression HEX(QStringLiteral("^[0-9a-f]{64}$"));
    return HEX.match(sha256).hasMatch();
}

// Without dots or slashes in the permitted set, the name stays a single path segment of the
// address built from it.
bool valid_base(const QString& base)
{
    static const QRegularExpression BASE(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return BASE.match(base).hasMatch();
}

}  // namespace

FullClientUpdate::FullClientUpdate(QWidget* host, LoadingOverlayFlow* loading, QObject* parent)
    : QObject(parent), _host(host), _loading(loading)
{
    _timer.setInterval(CHECK_INTERVAL_MS);
    // The first tick comes a full interval after construction, so an earlier check needs its own
    // call to check_update().
    connect(&_timer, &QTimer::timeout, this, [this] { check_update(); });
    if (active_build()) {
        _timer.start();
    }
}

FullClientUpdate::~FullClientUpdate()
{
    if (_request) {
        _request->cancel();
    }
    // The prompt is created as a child of the host, not of this object, so it is freed here. If
    // the host went first and took it along, the guarded pointer is already null and the delete
    // does nothing.
    delete _prompt;
}

bool FullClientUpdate::active_build()
{
    return !platform_name().isEmpty();
}

QString FullClientUpdate::platform_name()
{
    if (PlatformInfo::is_android()) {
        return QStringLiteral("Android");
    }
    return PlatformInfo::has_feature("windows_client") ? QStringLiteral("Windows") : QString();
}

qint64 FullClientUpdate::current_build()
{
    bool ok = false;
    const qint64 build = ClientConfig::text("application/config/build", "0").trimmed().toLongLong(&ok);
    // With 0 as the fallback, every positive release code up to the limit counts as newer.
    return ok ? build : 0;
}

QString FullClientUpdate::release_url()
{
    const QString root = server_addresses::release_root();
    return root.isEmpty() ? QString() : root + "/client-updates/latest/client-release.json";
}

QString FullClientUpdate::download_origin()
{
    return server_addresses::download_origin();
}

QJsonObject FullClientUpdate::validated(const QJsonValue& data, qint64 current_build, const QString& platform)
{
    const QJsonObject record = platform_record(data.toObject(), platform);
    if (!data.isObject() || record.isEmpty() || !valid_code(record.value("code"), current_build)) {
        return {};
    }
    const QString sha256 = json::to_text(record.value("sha256"));
    const QString base = json::to_text(record.value("base"));
    if (!valid_sha256(sha256) || !valid_base(base) || download_origin().isEmpty()) {
        return {};
    }
    const QString extension = platform == "Windows" ? ".zip" : ".apk";
    const QString url = json::to_text(record.value("url"));
    // The address is rebuilt from the origin, base, digest and platform extension, and the
    // record's own must equal it exactly. For base "v12" on Windows, the path has to be
    // /client-updates/v12/, then the digest, then .zip; another host, an added query or .apk is
    // refused.
    if (url != download_origin() + "/client-updates/" + base + "/" + sha256 + extension) {
        return {};
    }
    return {{"code", checked_number::whole_of(record.value("code"))},
            {"version", code_points::left(json::to_text(record.value("version"), DEFAULT_VERSION), VERSION_LENGTH)},
            {"url", url}};
}

QCoro::Task<> FullClientUpdate::check_update()
{
    // One request at a time, and none under an open prompt, whose buttons read the candidate that
    // a finished check would replace.
    if (_checking || _prompt) {
        co_return;
    }
    _checking = true;
    const QString url = release_url();
    const std::optional<OneShotFetch::Reply> reply =
        co_await OneShotFetch::get(url, OneShotFetch::options(url, TIMEOUT_MS, BODY_LIMIT), this, &_request);
    if (!reply) {
        co_return;
    }
    _checking = false;
    if (!reply->ok()) {
        co_return;
    }
    bool parsed = false;
    const QJsonObject record = json::parse_object(reply->body, &parsed);
    // A body that does not parse also clears the candidate left by an earlier check.
    _candidate = parsed ? validated(record, current_build(), platform_name()) : QJsonObject();
    // After release 121 is dismissed, 121 stays quiet and 122 is offered. The dismissed code lives
    // only in memory, so a new run starts from 0 again.
    if (_candidate.isEmpty() || json::integer(_candidate, "code") <= _dismissed_code) {
        co_return;
    }
    // No prompt over a running update question, download or screen load: the next timer
    // check offers it again.
    if (_loading && _loading->busy()) {
        co_return;
    }
    show_prompt();
}

QString FullClientUpdate::_offer_text() const
{
    const QString version = json::text(_candidate, "version");
    return (platform_name() == "Windows" ? OFFER_WINDOWS : OFFER_ANDROID).arg(version);
}

void FullClientUpdate::show_prompt()
{
    // Being public, this can be called without a check before it, so it tests for a candidate, an
    // open prompt and a living host itself.
    if (_candidate.isEmpty() || _prompt || !_host) {
        return;
    }
    _prompt = new FullClientPrompt(_host);
    _prompt->set_message(_offer_text());
    connect(_prompt, &FullClientPrompt::download_clicked, this, &FullClientUpdate::_download);
    connect(_prompt, &FullClientPrompt::copy_clicked, this, &FullClientUpdate::_copy);
    connect(_prompt, &FullClientPrompt::later_clicked, this, &FullClientUpdate::dismiss);
    GameOverlayStack::of(_host).add(_prompt, GameMainWindow::FULL_CLIENT_PROMPT_LAYER);
    _prompt->show();
}

void FullClientUpdate::dismiss()
{
    // The maximum keeps the threshold from falling if the candidate is older than one dismissed
    // before.
    _dismissed_code = std::max(_dismissed_code, json::integer(_candidate, "code"));
    if (_prompt) {
        _prompt->hide();
        // This runs inside a signal from the prompt's own button, so deletion waits for the event
        // loop. Hiding removes it from view at once, and clearing the pointer lets checks go on
        // without waiting for the deletion.
        _prompt->deleteLater();
        _prompt = nullptr;
    }
}

void FullClientUpdate::_download()
{
    // The opener can be replaced through set_open_download(); whichever is set, only 0 counts as
    // opened. A failure points the player to the copy button, which is still on the card.
    const bool opened = _open_download(json::text(_candidate, "url")) == 0;
    const bool windows = platform_name() == "Windows";
    _prompt->set_message(opened ? (windows ? OPENED_WINDOWS : OPENED_ANDROID) : OPEN_FAILED);
}

void FullClientUpdate::_copy()
{
    QGuiApplication::clipboard()->setText(json::text(_candidate, "url"));
    _prompt->set_message(COPIED);
}

int FullClientUpdate::_open_in_browser(const QString& url)
{
    // Only a package address of the download host ever reaches the system's browser.
    const QString origin = download_origin();
    // Needed although candidates are validated, because open_download() takes any string. The
    // slash after the origin matters: a longer host name that merely begins with the same text
    // does not match.
    if (origin.isEmpty() || !url.startsWith(origin + "/client-updates/")) {
        return OPEN_REFUSED;
    }
    return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode)) ? 0 : OPEN_FAILED_CODE;
}
