// The result view of a dig: the part of the treasure HUD that turns a `treasure_result`
// into dialog content.
#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "core/resource_fs.h"
#include "data/game_equipment_quality.h"
#include "data/game_icon_paths.h"
#include "features/treasure/treasure_hud.h"
#include "features/treasure/treasure_hud_row.h"
#include "features/treasure/treasure_result_view.h"
#include "ui/art/game_profession_art.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/item_icon.h"
#include "ui/text/game_outlined_label.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Text colours here are plain RGB values with no alpha byte. QColor built from a QRgb ignores
// alpha, so they still come out opaque.
constexpr QRgb LIGHT = 0xece4cf;
constexpr int CHEST_HEIGHT = 180;
constexpr int ITEM_SIDE = 40;

// Server-supplied names pass through here, so the label is set to plain text and markup characters
// in them show as typed. The colour goes in through the style sheet and the size through the font;
// wrapping is on unless the caller turns it off.
QLabel* text_line(const QString& text, int size, QRgb color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QColor(color).name()));
    QFont font = label->font();
    font.setPixelSize(size);
    label->setFont(font);
    return label;
}

// An empty path means no picture: "guardian" and unknown outcomes get one, and build_result_view
// then starts directly with the headline. "large" and "secret" share the open chest.
QString chest_path(const QString& outcome)
{
    if (outcome == QLatin1String("small")) {
        return QStringLiteral("assets/ui/treasure/chest_small.png");
    }
    if (outcome == QLatin1String("large") || outcome == QLatin1String("secret")) {
        return QStringLiteral("assets/ui/treasure/chest_open.png");
    }
    return {};
}

// Returns an outlined 30 px label for "secret" and a plain 24 px one otherwise. Both carry the
// object name "Headline", so a lookup by name works for either type as long as it asks for a
// QWidget.
QWidget* headline_label(const QString& outcome, QWidget* parent)
{
    const QString text = treasure_hud::headline(outcome);
    if (outcome == QLatin1String("secret")) {
        auto* label = new GameOutlinedLabel(parent);
        label->setText(text);
        label->set_pixel_size(30);
        label->set_colors(QColor(treasure_hud_row::GOLD), QColor(treasure_hud_row::OUTLINE), 3);
        label->setAlignment(Qt::AlignCenter);
        label->setObjectName("Headline");
        return label;
    }
    QLabel* label =
        text_line(text, 24, outcome == QLatin1String("guardian") ? treasure_hud_row::ORANGE : LIGHT, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setObjectName("Headline");
    return label;
}

QWidget* item_line(const QJsonObject& record, QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName("ItemLine");
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    GamePictureView* picture = GameProfessionArt::image(item_icon::texture_for(record), QSize(ITEM_SIDE, ITEM_SIDE));
    picture->setParent(line);
    picture->setFixedSize(ITEM_SIDE, ITEM_SIDE);
    row->addWidget(picture);
    const QString id = json::to_text(record.value("id"));
    // The record's own name wins; otherwise the name is looked up by id, with the generic word as
    // the last resort.
    const QString name = json::text(record, "name", GameIconPaths::name("items", id, QStringLiteral("物品")));
    // The presence of "rank" decides, not its value: a record with rank 0 is still coloured by
    // quality, while one without the key takes the light text colour.
    const QRgb color =
        record.contains("rank")
            ? GameEquipmentQuality::color_for(checked_number::to_int(json::integer(record, "rank"))).rgb()
            : LIGHT;
    // Both values go into one arg call, which fills the placeholders in a single pass. With two
    // chained calls, a name containing "%2" would have the count written into it. A record without
    // a count shows as "× 1".
    QLabel* caption = text_line(QStringLiteral("%1 × %2").arg(name, QString::number(json::integer(record, "count", 1))),
                                20, color, line);
    // Undoes the wrapping that text_line turns on, keeping name and count on one line beside the
    // icon.
    caption->setWordWrap(false);
    row->addWidget(caption, 1);
    return line;
}

}  // namespace

// Outcomes other than "secret" share the general title, so an unknown one still gets a usable
// dialog title.
QString treasure_hud::result_title(const QJsonObject& result)
{
    return json::text(result, "outcome") == QLatin1String("secret") ? QStringLiteral("上古秘藏")
                                                                    : QStringLiteral("宝图寻宝");
}

// An outcome that matches none of the four falls through to a neutral line, so the view never has
// an empty headline.
QString treasure_hud::headline(const QString& outcome)
{
    if (outcome == QLatin1String("small")) {
        return QStringLiteral("挖出了一个小宝箱");
    }
    if (outcome == QLatin1String("large")) {
        return QStringLiteral("挖出了一个大宝箱");
    }
    if (outcome == QLatin1String("secret")) {
        return QStringLiteral("上古秘藏");
    }
    if (outcome == QLatin1String("guardian")) {
        return QStringLiteral("惊动了宝藏守卫！");
    }
    return QStringLiteral("宝图揭晓");
}

// Builds the content top down: chest, headline, guardian notice, items, challenge button. The view
// is created without a parent, so the caller must take ownership; the widgets added here are its
// children and go with it.
QWidget* treasure_hud::build_result_view(const QJsonObject& result)
{
    auto* view = new treasure_result_view;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const QString outcome = json::text(result, "outcome");
    const bool guardian = outcome == QLatin1String("guardian");
    const QString chest = chest_path(outcome);
    if (!chest.isEmpty()) {
        const QImage image = ResourceFs::instance().read_image(chest);
        // An image that cannot be read is left out without a placeholder, and the rest of the view
        // is built as usual.
        if (!image.isNull()) {
            GamePictureView* picture = GameProfessionArt::image(QPixmap::fromImage(image), QSize(0, CHEST_HEIGHT));
            picture->setParent(view);
            // Only the height is fixed; the width is left to the column.
            picture->setFixedHeight(CHEST_HEIGHT);
            picture->setObjectName("Chest");
            column->addWidget(picture);
        }
    }
    column->addWidget(headline_label(outcome, view));
    if (guardian) {
        column->addWidget(text_line(
            QStringLiteral("宝藏守卫已在藏宝点现身，10分钟内未被击败将遁走。首刀、最后一击与输出前三可得宝藏奖励。"),
            19, treasure_hud_row::MUTED, view));
    }
    const QJsonArray items = json::array(result, "items");
    // With no items the whole block is left out, heading included, so no empty "Items" widget
    // appears.
    if (!items.isEmpty()) {
        auto* list = new QWidget(view);
        list->setObjectName("Items");
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->addWidget(text_line(guardian ? QStringLiteral("挖宝所得") : QStringLiteral("获得"), 19,
                                  treasure_hud_row::MUTED, list));
        for (const QJsonValue& value : items) {
            // Entries that are not JSON objects are passed over, and the remaining items are still
            // listed.
            if (value.isObject()) {
                rows->addWidget(item_line(value.toObject(), list));
            }
        }
        column->addWidget(list);
    }
    const QString boss = json::text(result, "boss_id");
    // Both conditions are needed: the button sends the boss id as its target, and a boss id that
    // comes with another outcome is ignored.
    if (guardian && !boss.isEmpty()) {
        auto* challenge = new QPushButton(QStringLiteral("前往挑战"), view);
        challenge->setObjectName("Challenge");
        challenge->setFocusPolicy(Qt::NoFocus);
        challenge->setMinimumHeight(56);
        challenge->setStyleSheet(
            QStringLiteral("QPushButton { color: #f3e3bd; background-color: #5a2e1c; border: 1px solid #ff9f5a; "
                           "border-radius: 10px; }"));
        QFont font = challenge->font();
        font.setPixelSize(22);
        challenge->setFont(font);
        column->addWidget(challenge);
        const QString map_id = json::text(result, "map_id");
        // The view may outlive the HUD in the dialog, so it holds the player model itself.
        const std::shared_ptr<GamePlayerState> player = _state;
        // The view is the connection's context, so the connection ends when the view is destroyed
        // and the captured raw pointer is not used after that. The ids are captured by value
        // because the payload is only borrowed for this call.
        connect(challenge, &QPushButton::clicked, view, [player, view, map_id, boss] {
            // Without a player model nothing is requested, but the dialog is still asked to close.
            // With one, the teleport request goes out before the close request.
            if (player) {
                Q_EMIT player->social_requested({{"type", "boss_teleport"}, {"map_id", map_id}, {"target_id", boss}});
            }
            Q_EMIT view->dialog_close_requested();
        });
    }
    return view;
}
