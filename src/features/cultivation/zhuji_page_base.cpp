/*
 * Runs the shared cycle of the foundation pages: take a projection of the state, compare it with
 * the last one drawn, and rebuild the body when it differs. An intent sent through _request()
 * marks the page pending, which blocks further intents until the projection changes, the game
 * reports completion or the countdown ends. Call setup() before enter(), because the state signals
 * are connected only once.
 */
#include "features/cultivation/zhuji_page_base.h"

#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "data/bound_items.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int SPACING = 12;
constexpr int SCROLL_BAR_ROOM = 8;
constexpr int NARROW_DIALOG_WIDTH = 660;
constexpr int WIDE_DIALOG_WIDTH = 820;

}  // namespace

zhuji_page_base::zhuji_page_base(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Connected for the page's whole life; _tick() returns at once unless a request is pending and
    // the page is not paused.
    connect(&FrameClock::instance(), &FrameClock::frame, this, &zhuji_page_base::_tick);
}

zhuji_page_base::~zhuji_page_base() = default;

void zhuji_page_base::setup(std::shared_ptr<GamePlayerState> player)
{
    state = std::move(player);
}

void zhuji_page_base::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    enter();
}

void zhuji_page_base::enter()
{
    // Both the host and showEvent() call this, so the body doubles as the mark that the page is
    // built.
    if (_body != nullptr) {
        return;
    }
    auto* column = new QVBoxLayout(this);
    // Room on the right for the menu page's thin scroll bar.
    column->setContentsMargins(0, 0, SCROLL_BAR_ROOM, 0);
    column->setSpacing(SPACING);
    _body = new QWidget(this);
    _body->setObjectName("Body");
    auto* inner = new QVBoxLayout(_body);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(SPACING);
    column->addWidget(_body);
    column->addStretch(1);
    // The page keeps listening while its menu page is hidden, so it is current when shown.
    if (state) {
        connect(state.get(), &GamePlayerState::game_changed, this, &zhuji_page_base::_sync);
        connect(state.get(), &GamePlayerState::game_completed, this, &zhuji_page_base::_release_pending);
    }
    _sync();
}

void zhuji_page_base::_sync()
{
    const QJsonValue projection = _projection();
    // _rendered forces the first drawing even if the first projection happens to equal the initial
    // snapshot.
    if (_rendered && projection == _snapshot) {
        return;
    }
    _snapshot = projection;
    _rendered = true;
    // A changed projection also ends the wait. The flag is cleared before the rebuild so that the
    // controls are drawn as released.
    _pending = false;
    _pending_left = 0.0;
    _rebuild();
}

void zhuji_page_base::_rebuild()
{
    if (_body == nullptr) {
        return;
    }
    // The press that asked for the rebuild may still be running inside one of these controls,
    // so they leave the tree now and are freed once control is back in the event loop.
    for (QWidget* old : _body->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    _render();
}

void zhuji_page_base::_rebuild_later()
{
    // The page may be destroyed before the frame ends, so the deferred call holds a guarded
    // pointer instead of a bare one.
    QPointer<zhuji_page_base> self(this);
    FrameClock::instance().defer_to_frame_end([self] {
        if (self) {
            self->_rebuild();
        }
    });
}

// Rebuilds without comparing projections, since a request can end with the state unchanged while
// the controls still show the wait.
void zhuji_page_base::_release_pending()
{
    if (!_pending) {
        return;
    }
    _pending = false;
    _pending_left = 0.0;
    _rebuild();
}

void zhuji_page_base::_request(const QJsonObject& intent)
{
    if (_pending || !state) {
        return;
    }
    // Set before the signal goes out, because a directly connected receiver may answer during the
    // emit and clear the flag. The test afterwards then skips a rebuild that is no longer needed.
    _pending = true;
    _pending_left = PENDING_SECONDS;
    Q_EMIT state->game_requested(intent);
    if (_pending) {
        _rebuild_later();
    }
}

void zhuji_page_base::_tick(double dt_seconds)
{
    if (!_pending || _paused) {
        return;
    }
    // Frees the controls if no answer arrives. Time spent paused does not count.
    _pending_left -= dt_seconds;
    if (_pending_left <= 0.0) {
        _release_pending();
    }
}

QJsonObject zhuji_page_base::_zhuji() const
{
    return state ? state->game.value("zhuji").toObject() : QJsonObject();
}

int zhuji_page_base::_stage() const
{
    if (!state) {
        return 0;
    }
    const QJsonValue section = state->game.value("cultivation");
    // The game snapshot's stage takes precedence; the player's own cultivation copy serves only
    // when the snapshot has none.
    if (section.isObject() && section.toObject().contains("stage")) {
        return checked_number::to_int(json::integer(section.toObject(), "stage"));
    }
    return checked_number::to_int(json::integer(state->cultivation, "stage"));
}

bool zhuji_page_base::unlocked_in(const QJsonObject& zhuji, int stage)
{
    // An explicit flag wins in both directions: false keeps the page locked even at a high stage.
    // The stage decides only when the flag is absent.
    if (zhuji.contains("unlocked")) {
        return zhuji.value("unlocked").toBool();
    }
    return stage >= FOUNDATION_STAGE;
}

bool zhuji_page_base::_unlocked() const
{
    return unlocked_in(_zhuji(), _stage());
}

qint64 zhuji_page_base::bag_count(const QJsonValue& items, const QString& id)
{
    return bound_items::bag_count(items.toArray(), id);
}

qint64 zhuji_page_base::_bag_count(const QString& id) const
{
    return state ? bag_count(state->game.value("items"), id) : 0;
}

std::optional<int> zhuji_page_base::dialog_preferred_width() const
{
    const QWidget* view = window();
    // While hidden the page assumes a 720x1280 portrait view, which gives 660. A square window
    // also counts as narrow.
    const QSize size = isVisible() && view != nullptr ? view->size() : QSize(720, 1280);
    return size.width() > size.height() ? WIDE_DIALOG_WIDTH : NARROW_DIALOG_WIDTH;
}
