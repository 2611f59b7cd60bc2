/*
 * Draws the status text and leave button of a dungeon run and turns each status object into the
 * words shown. update_status passes the status to the base class first, then either hides the
 * strip or writes the text, refits the strip and raises it. A press on the button is only relayed
 * as exit_requested.
 */
#include "features/dungeons/dungeon_hud.h"

#include "core/json_helpers.h"
#include "ui/pages/game_menu_page.h"
#include "ui/text/game_outlined_label.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int FONT_SIZE = 16;
constexpr int OUTLINE = 4;
const QColor OUTLINE_COLOUR(0x17191c);

}  // namespace

dungeon_hud::dungeon_hud(QWidget* parent) : main_game_modes_strip(parent)
{
    setObjectName("DungeonHud");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    _text = new GameOutlinedLabel(this);
    _text->setObjectName("DungeonHudText");
    _text->set_pixel_size(FONT_SIZE);
    _text->set_colors(Qt::white, OUTLINE_COLOUR, OUTLINE);
    _text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(_text);
    _leave = new QPushButton(QStringLiteral("离开"), this);
    _leave->setObjectName("DungeonLeave");
    _leave->setMinimumSize(54, 32);
    _leave->setFocusPolicy(Qt::NoFocus);
    _leave->setStyleSheet(GameMenuPage::button_style());
    QFont font = _leave->font();
    font.setPixelSize(FONT_SIZE);
    _leave->setFont(font);
    row->addWidget(_leave, 0, Qt::AlignTop);
    connect(_leave, &QPushButton::clicked, this, &dungeon_hud::exit_requested);
    move(START);
    // Stays hidden until the first status that is not empty.
    hide();
}

// With 3 of 10 remaining and 75 seconds this reads "存活 3/10 · 01:15". Minutes are not carried into
// hours, so 3600 seconds read "60:00", and negative seconds count as zero.
QString dungeon_hud::text_for(const QJsonObject& status)
{
    const bool cleared = json::boolean(status, "cleared");
    QString progress = cleared ? QStringLiteral("已通关")
                               : QStringLiteral("存活 %1/%2")
                                     .arg(QString::number(json::integer(status, "remaining")),
                                          QString::number(json::integer(status, "total")));
    // For the tower the total is read as the floor number, at least 1, and it replaces the
    // progress text even when the run is cleared.
    if (json::text(status, "id") == QLatin1String(TOWER_ID)) {
        progress = QStringLiteral("第%1层").arg(std::max<qint64>(1, json::integer(status, "total")));
    }
    const qint64 seconds = std::max<qint64>(0, json::integer(status, "seconds"));
    QString text = QStringLiteral("%1 · %2:%3")
                       .arg(progress, QString::number(seconds / 60).rightJustified(2, QLatin1Char('0')),
                            QString::number(seconds % 60).rightJustified(2, QLatin1Char('0')));
    const qint64 phase = json::integer(status, "phase");
    // The phase and its mechanic, on a second line, appear only in an uncleared run with a phase
    // above zero.
    if (!cleared && phase > 0) {
        text += QStringLiteral(" · 阶段%1\n%2").arg(QString::number(phase), json::text(status, "mechanic"));
    }
    return text;
}

QString dungeon_hud::text() const
{
    return _text->text();
}

void dungeon_hud::update_status(const QJsonObject& status)
{
    main_game_modes_strip::update_status(status);
    if (status.isEmpty()) {
        hide();
        return;
    }
    _text->setText(text_for(status));
    // The strip is placed with move(), so it fits itself to the new text here.
    adjustSize();
    show();
    raise();
}
