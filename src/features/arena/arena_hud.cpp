/*
 * Turns each arena status into one line of outlined text and the state of two buttons. The
 * constructor builds everything once and leaves the strip hidden; update_status then stores the
 * phase, hides the strip outside a running match, or refreshes text and buttons and shows it. The
 * stored phase is shared: it picks the leave button's caption, and a later press reads it again to
 * choose the action to request. Presses only emit action_requested, so the strip itself changes
 * when the next status arrives.
 */
#include "features/arena/arena_hud.h"

#include "core/code_points.h"
#include "core/json_helpers.h"
#include "data/arena_phase.h"
#include "ui/pages/game_menu_page.h"
#include "ui/text/game_outlined_label.h"
#include "ui/text/hud_font.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int TEXT_SIZE = 20;
constexpr int OUTLINE = 5;
constexpr int BUTTON_SIZE = 18;
const QColor OUTLINE_COLOUR(0x17191c);

QString two_digits(qint64 value)
{
    // Pads to at least two digits without cutting longer numbers: 5 gives "05" and 125 gives
    // "125".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

arena_hud::arena_hud(QWidget* parent) : main_game_modes_strip(parent)
{
    setObjectName("ArenaHud");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    _text = new GameOutlinedLabel(this);
    _text->setObjectName("ArenaHudText");
    _text->setFont(hud_font::bold());
    _text->set_pixel_size(TEXT_SIZE);
    _text->set_colors(Qt::white, OUTLINE_COLOUR, OUTLINE);
    _text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(_text);
    _ready = _button(QStringLiteral("准备"), "ArenaReady");
    _leave = _button(QStringLiteral("认输"), "ArenaLeave");
    connect(_ready, &QPushButton::clicked, this, [this] { Q_EMIT action_requested(QStringLiteral("arena_ready")); });
    connect(_leave, &QPushButton::clicked, this, &arena_hud::_leave_pressed);
    move(START);
    hide();
}

// Adds each button to the strip's layout as it is made, so the order of the calls is the order on
// screen, and the layout must exist before the first call.
QPushButton* arena_hud::_button(const QString& caption, const char* name)
{
    auto* made = new QPushButton(caption, this);
    made->setObjectName(name);
    made->setMinimumSize(72, 44);
    made->setFocusPolicy(Qt::NoFocus);
    made->setStyleSheet(GameMenuPage::button_style());
    QFont font = hud_font::bold();
    font.setPixelSize(BUTTON_SIZE);
    made->setFont(font);
    layout()->addWidget(made);
    return made;
}

void arena_hud::_leave_pressed()
{
    // The three captions of this button lead to two actions: cancelling applies in the queue,
    // while giving up a fight and returning after it both send arena_exit.
    Q_EMIT action_requested(_phase == QLatin1String(arena_phase::QUEUED) ? QStringLiteral("arena_cancel")
                                                                         : QStringLiteral("arena_exit"));
}

QString arena_hud::text_for(const QJsonObject& status)
{
    const QString phase = arena_phase::of(status);
    // A negative clock is shown as 0, which also keeps the minute and second split below free of
    // minus signs.
    const qint64 seconds = std::max<qint64>(0, json::integer(status, "seconds"));
    const QString opponent = code_points::left(code_points::one_line(json::text(status, "opponent")), NAME_LENGTH);
    if (phase == QLatin1String("queued")) {
        return QStringLiteral("论道匹配 · %1秒").arg(seconds);
    }
    if (phase == QLatin1String("ready")) {
        // Both values go into one arg call, which fills the places in a single pass; with chained
        // calls, a "%2" inside an opponent's name would itself be replaced.
        return QStringLiteral("对手 %1 · 确认 %2秒").arg(opponent, QString::number(seconds));
    }
    if (phase == QLatin1String(arena_phase::COUNTDOWN)) {
        return QStringLiteral("对手 %1 · %2 秒后开战").arg(opponent, QString::number(seconds));
    }
    if (phase == QLatin1String(arena_phase::FIGHTING)) {
        // Minutes are not folded into hours: 125 seconds read "02:05" and 3725 read "62:05".
        QString text =
            QStringLiteral("对战 %1 · 剩余 %2:%3").arg(opponent, two_digits(seconds / 60), two_digits(seconds % 60));
        const qint64 dampening = json::integer(status, "dampening");
        // The healing note appears for 1 to 99 only; at 0 or at 100 and above the line ends with
        // the clock.
        if (dampening > 0 && dampening < 100) {
            text += QStringLiteral(" · 治疗%1%").arg(dampening);
        }
        return text;
    }
    if (phase == QLatin1String("settling")) {
        return QStringLiteral("正在结算排名与积分…（10秒后可先返回）");
    }
    // Every phase not matched above ends here; among the running phases that is the finished one,
    // with its result text and the seconds until the return.
    return QStringLiteral("%1 · %2秒后返回竞技").arg(json::text(status, "result"), QString::number(seconds));
}

QString arena_hud::text() const
{
    return _text->text();
}

void arena_hud::update_status(const QJsonObject& status)
{
    main_game_modes_strip::update_status(status);
    _phase = arena_phase::of(status);
    // The phase is stored before this return, so phase() also reports one that hides the strip,
    // while the labels keep their last words.
    if (!arena_phase::running(_phase)) {
        hide();
        return;
    }
    _text->setText(text_for(status));
    const bool ready_phase = _phase == QLatin1String(arena_phase::READY);
    _ready->setVisible(ready_phase && json::text(status, "mode") != QLatin1String(arena_phase::CHALLENGE_MODE));
    const bool ready = json::boolean(status, "ready");
    // Pressing the button does not disable it; that waits until a status comes back with `ready`
    // set.
    _ready->setEnabled(!ready);
    _ready->setText(ready ? QStringLiteral("已准备") : QStringLiteral("准备"));
    const bool returning =
        _phase == QLatin1String(arena_phase::FINISHED) || _phase == QLatin1String(arena_phase::SETTLING);
    _leave->setText(_phase == QLatin1String(arena_phase::QUEUED)
                        ? QStringLiteral("取消")
                        : (returning ? QStringLiteral("返回") : QStringLiteral("认输")));
    _leave->setEnabled(true);
    // Captions and the visible buttons differ by phase, so the strip is fitted to its contents
    // again before it is shown.
    adjustSize();
    show();
    raise();
}
