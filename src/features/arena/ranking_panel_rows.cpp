/*
 * Builds one board row as a frame with place, avatar, texts and buttons, and the content that asks
 * before a challenge is sent. _row decides once whether an entry is the player's own and hands
 * that answer to _row_texts and _add_row_buttons, so colours, captions and buttons agree. The rows
 * read _character_id, _own_power and _locked, so these must be set before _row runs. Presses leave
 * as social_requested signals on the state: a sweep goes out at once, while a challenge first
 * passes through challenge_confirmation and its start button.
 */
#include "features/arena/ranking_panel.h"

#include "client/state/game_player_state.h"
#include "core/code_points.h"
#include "core/json_helpers.h"
#include "ui/art/game_profession_art.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/text/elided_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// The board rows and the confirmation before a challenge.

using INK = ink_panel_style;

namespace {

constexpr int PLACE_WIDTH = 56;
constexpr int ROW_BUTTON_WIDTH = 96;
constexpr int ROW_BUTTON_HEIGHT = 48;
// Indexed by rank - 1, so the three entries must match the podium range tested in _row.
const QColor PODIUM[] = {QColor(0xf2cf6b), QColor(0xd9dde6), QColor(0xd79a62)};
const QChar IDEOGRAPHIC_SPACE(0x3000);

// Without the profession's art the row shows a drawn disc with the entry's first character.
QPixmap avatar_of(const QJsonObject& entry, int side)
{
    // The art is returned at its own size; side shapes the drawn disc alone.
    const QPixmap art = GameProfessionArt::entity_avatar(entry);
    if (!art.isNull()) {
        return art;
    }
    QPixmap drawn(side, side);
    // A new pixmap holds undefined pixels, so the corners outside the disc must be cleared first.
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xa8874f), 2));
    painter.setBrush(QColor(0x3b3024));
    // The pen is 2 wide and centred on the outline, hence the inset of 1: at side 48 the ellipse
    // spans 1 to 47 and its stroke reaches 0 to 48 without being cut.
    painter.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    QFont font = painter.font();
    font.setPixelSize(side / 2);
    painter.setFont(font);
    painter.setPen(QColor(0xf3e3bd));
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, code_points::left(json::text(entry, "name"), 1));
    return drawn;
}

// The own row is settled first, so it reads 我 even if its entry carries the bot flag.
QString kind_of(const QJsonObject& entry, bool own)
{
    if (own) {
        return QStringLiteral("我");
    }
    return json::boolean(entry, "bot") ? QStringLiteral("人机") : QStringLiteral("玩家防守");
}

// The order of the tests matters: an entry that may be challenged reads 挑战 even when it is also
// busy or the own one. Without that flag the own row shows a dash, and for the others busy picks
// between the two refusals.
QString challenge_caption(const QJsonObject& entry, bool own)
{
    if (json::boolean(entry, "challenge")) {
        return QStringLiteral("挑战");
    }
    if (own) {
        return QStringLiteral("—");
    }
    return json::boolean(entry, "busy") ? QStringLiteral("对战中") : QStringLiteral("不可挑战");
}

}  // namespace

QWidget* ranking_panel::_row(const QJsonObject& entry)
{
    const QString id = json::to_text(entry.value("id"));
    // While the own id is unknown no row counts as own; without the first test an entry with an
    // empty id would match it.
    const bool own = !_character_id.isEmpty() && id == _character_id;
    auto* row = new QFrame;
    // The name must be set before the style sheet, because INK::box is given the row's object
    // name.
    row->setObjectName(own ? QStringLiteral("SelfRow") : QStringLiteral("RankRow"));
    row->setStyleSheet(own ? INK::box(row->objectName(), QColor(242, 207, 107, 38), QColor(0xf2cf6b), 2, 10)
                           : INK::box(row->objectName(), QColor(255, 255, 255, 10)));
    row->setProperty("row_id", id);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(10, 8, 10, 8);
    line->setSpacing(10);
    const qint64 rank = json::integer(entry, "rank");
    // Guards the index into PODIUM: rank 3 reads PODIUM[2], while rank 0 or 4 takes the plain
    // colour and the smaller size.
    const bool podium = rank >= 1 && rank <= 3;
    QLabel* place = INK::label(QString::number(rank), podium ? 30 : 22, podium ? PODIUM[rank - 1] : INK::TEXT, true);
    place->setObjectName("Place");
    place->setFixedWidth(PLACE_WIDTH);
    line->addWidget(place);
    GamePictureView* avatar = GameProfessionArt::image(avatar_of(entry, AVATAR_SIDE), QSize(AVATAR_SIDE, AVATAR_SIDE));
    avatar->setObjectName("Avatar");
    avatar->setFixedSize(AVATAR_SIDE, AVATAR_SIDE);
    line->addWidget(avatar);
    // The texts take the spare width, so the fixed-width parts line up from row to row.
    line->addWidget(_row_texts(entry, own, row), 1);
    _add_row_buttons(entry, own, row);
    if (own) {
        // Held in a QPointer, which turns null when the row is deleted, so self_row() does not
        // dangle after a rebuild.
        _self_row = row;
    }
    return row;
}

QWidget* ranking_panel::_row_texts(const QJsonObject& entry, bool own, QWidget* row)
{
    auto* texts = new QWidget(row);
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel* name = INK::one_line(json::text(entry, "name"), 21, INK::GOLD);
    name->setObjectName("Name");
    column->addWidget(name);
    const qint64 power = json::integer(entry, "power");
    // The own row is not compared with itself. For others compare gives nothing unless both powers
    // are above 0: own 1200 against 0 leaves the line muted.
    const std::optional<Verdict> verdict = own ? std::nullopt : compare(_own_power, power);
    QLabel* kind = INK::one_line(QStringLiteral("%1 · 战力 %2").arg(kind_of(entry, own), QString::number(power)), 16,
                                 verdict ? verdict->colour : INK::MUTED);
    kind->setObjectName("KindPower");
    column->addWidget(kind);
    return texts;
}

void ranking_panel::_add_row_buttons(const QJsonObject& entry, bool own, QWidget* row)
{
    const QString target = json::to_text(entry.value("id"));
    if (json::boolean(entry, "sweep")) {
        QPushButton* sweep = button(QStringLiteral("扫荡"), row, ROW_BUTTON_HEIGHT, 18);
        sweep->setObjectName("Sweep");
        sweep->setFixedWidth(ROW_BUTTON_WIDTH);
        sweep->setEnabled(!_locked);
        sweep->setToolTip(QStringLiteral("战力明显占优，直接按胜利结算（消耗1次挑战）"));
        // The id is captured by value, since the entry reference need not be valid when the button
        // is pressed.
        connect(sweep, &QPushButton::clicked, this, [this, target] {
            if (state) {
                Q_EMIT state->social_requested(QJsonObject{{"type", "arena_sweep"}, {"target_id", target}});
            }
        });
    }
    // The entry's flag decides caption and primary style, while _locked merely disables: during a
    // match an open entry still reads 挑战 but cannot be pressed.
    const bool open = json::boolean(entry, "challenge");
    QPushButton* challenge = button(challenge_caption(entry, own), row, ROW_BUTTON_HEIGHT, 18);
    challenge->setObjectName("Challenge");
    challenge->setFixedWidth(ROW_BUTTON_WIDTH);
    challenge->setEnabled(open && !_locked);
    if (open) {
        INK::primary(challenge);
    }
    // Captures a copy of the whole entry, so the confirmation shows the name, rank and power the
    // row was built from.
    connect(challenge, &QPushButton::clicked, this, [this, entry] { challenge_confirmation(entry); });
}

// The content is created without a parent and nothing here deletes it; it is handed out through
// content_requested and also returned.
QWidget* ranking_panel::challenge_confirmation(const QJsonObject& row)
{
    const qint64 own_rank = json::integer(_board, "rank");
    const qint64 rank = json::integer(row, "rank");
    // With own rank 12, a target at 8 promises the swap and one at 15 only points. An own rank of
    // 0 or less gets the swap text against any target.
    const QString outcome = own_rank <= 0 || rank < own_rank ? QStringLiteral("获胜与对方交换名次")
                                                             : QStringLiteral("对手排名低于你，获胜只得积分、名次不变");
    auto* content = new QWidget;
    content->setObjectName("ChallengeConfirmation");
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // One arg call with all three values replaces them in a single pass, so a name that contains
    // %1 stays as it is.
    QLabel* question = INK::label(QStringLiteral("挑战第%1名「%2」？\n消耗1次今日挑战机会，%3。")
                                      .arg(QString::number(rank), json::text(row, "name"), outcome),
                                  22, INK::TEXT);
    question->setObjectName("ChallengeText");
    column->addWidget(question);
    const qint64 power = json::integer(row, "power");
    // With either power unknown the comparison line is left out and the question stands alone.
    if (const std::optional<Verdict> verdict = compare(_own_power, power)) {
        const QStringList pieces{QStringLiteral("我的战力 %1").arg(_own_power),
                                 QStringLiteral("对手战力 %1").arg(power), QStringLiteral("·"), verdict->text};
        QLabel* comparison = INK::label(pieces.join(IDEOGRAPHIC_SPACE), 19, verdict->colour);
        comparison->setObjectName("PowerComparison");
        column->addWidget(comparison);
    }
    column->addWidget(INK::label(
        QStringLiteral("开战60秒后治疗与护盾效果逐步降低（最低30%）。开战前主动认输也会消耗本次机会；掉线不消耗。"), 16,
        INK::MUTED));
    QPushButton* start = button(QStringLiteral("开始挑战"), content, 60, 22);
    start->setObjectName("StartChallenge");
    INK::primary(start);
    const QString target = json::to_text(row.value("id"));
    // The confirmation stays open, and may outlive a panel rebuilt beneath it: the play
    // screen closes it when the match begins.
    const std::weak_ptr<GamePlayerState> model = state;
    // Bound to content and not to the panel, and the lambda does not touch this, so a press still
    // works once the panel is gone. The weak pointer does not prolong the state's life; if the
    // state is gone the press does nothing.
    connect(start, &QPushButton::clicked, content, [model, target] {
        if (const std::shared_ptr<GamePlayerState> held = model.lock()) {
            Q_EMIT held->social_requested(QJsonObject{{"type", "arena_challenge"}, {"target_id", target}});
        }
    });
    Q_EMIT content_requested(QStringLiteral("排名挑战"), content, QStringLiteral("取消"));
    return content;
}
