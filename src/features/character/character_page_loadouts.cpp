// The character page's three equipment loadouts: the bar under the portrait, the switch with
// its pending state, and the manager dialog with the rename rules.
#include "client/state/feature_unlocks.h"
#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "features/character/character_page.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/text/code_point_limit.h"
#include "ui/text/elided_label.h"
#include "ui/text/game_outlined_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Draws the loadout bar, sends switches and renames as game actions, and builds the manager
// dialog. _build_loadouts creates the widgets; _update_loadouts repaints them from the "loadouts"
// array of the game state. A click in the bar or the dialog ends in _select_loadout, which marks
// the position as pending, repaints and sends the request. The mark goes away when the state
// reports that position as active or when the time-out reaches _clear_pending. Positions count
// from 0 in code and from 1 on screen.
constexpr int LOADOUT_COUNT = 3;
// Applied to the edit box in the manager dialog; the placeholder there spells out the same 8 and
// has to change with it.
constexpr int NAME_LIMIT = 8;
constexpr int LOADOUT_CAPTION_MAX = 220;

// A record without a name, or the empty record of a position the state doesn't hold, still gets a
// label: position 0 becomes 方案1.
QString loadout_name(const QJsonObject& record, int position)
{
    const QString name = json::text(record, "name");
    return name.isEmpty() ? QStringLiteral("方案%1").arg(position + 1) : name;
}

QString warm_grey(double opacity)
{
    return QStringLiteral("rgba(82, 77, 66, %1)").arg(opacity);
}

QString near_black(double opacity)
{
    return QStringLiteral("rgba(15, 15, 15, %1)").arg(opacity);
}
}  // namespace

// The radius is half of side, which turns a square button into a disc: 60 gives 30px. The strings
// go in through one arg call, so nothing inside them is read as a further placeholder.
QString character_page::loadout_style(bool selected, int side)
{
    const QString ring =
        selected ? QStringLiteral("3px solid white") : QStringLiteral("1px solid rgba(255,255,255,0.35)");
    // A selected button keeps its colour under hover and when disabled; the others darken from
    // 0.55 to 0.65 on hover and to 0.75 when pressed or disabled.
    const QString normal = selected ? warm_grey(0.78) : near_black(0.55);
    const QString hover = selected ? warm_grey(0.78) : near_black(0.65);
    const QString pressed = selected ? warm_grey(0.9) : near_black(0.75);
    const QString disabled = selected ? warm_grey(0.78) : near_black(0.75);
    // Focus comes first so that hover and press still show on a focused button.
    return QStringLiteral(
               "QPushButton { border-radius: %1px; background: %2; border: %3; }"
               "QPushButton:focus { background: transparent; }"
               "QPushButton:hover { background: %4; }"
               "QPushButton:pressed { background: %5; }"
               "QPushButton:disabled { background: %6; }")
        .arg(QString::number(side / 2), normal, ring, hover, pressed, disabled);
}

// Expects column to have a layout already. The stretches at both ends of the row keep bar and
// caption together in the middle. Buttons and numbers are appended in position order, because
// _update_loadouts finds them by that index.
void character_page::_build_loadouts(QWidget* column)
{
    auto* row = new QWidget(column);
    row->setObjectName("LoadoutRow");
    QHBoxLayout* row_line = ink_panel_style::row(row, 12);
    column->layout()->addWidget(row);
    _loadout_bar = new QWidget(row);
    _loadout_bar->setObjectName("LoadoutBar");
    QHBoxLayout* bar_line = ink_panel_style::row(_loadout_bar, 10);
    row_line->addStretch(1);
    row_line->addWidget(_loadout_bar);
    for (int position = 0; position < LOADOUT_COUNT; ++position) {
        auto* button = new QPushButton(_loadout_bar);
        button->setObjectName(QStringLiteral("Loadout%1").arg(position));
        button->setFixedSize(LOADOUT_DOT, LOADOUT_DOT);
        // The number in a dark outline reads on the map art behind the bar.
        auto* number = new GameOutlinedLabel(button);
        number->setObjectName("Caption");
        number->setText(QString::number(position + 1));
        number->set_pixel_size(22);
        number->setAlignment(Qt::AlignCenter);
        // The number is placed by hand and not by a layout, so it takes the button's rect only
        // after setFixedSize has given the button its size.
        number->setGeometry(button->rect());
        number->setAttribute(Qt::WA_TransparentForMouseEvents);
        _loadout_numbers.append(number);
        bar_line->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, position] { _select_loadout(position); });
        _loadout_buttons.append(button);
    }
    auto* manage = new QPushButton(QStringLiteral("✎"), _loadout_bar);
    manage->setObjectName("LoadoutManage");
    const int side = static_cast<int>(LOADOUT_DOT * 0.86);
    manage->setFixedSize(side, side);
    manage->setStyleSheet(loadout_style(false, side) + "QPushButton { color: white; }");
    manage->setToolTip("编辑方案：查看各方案存放的装备、改名");
    bar_line->addWidget(manage);
    connect(manage, &QPushButton::clicked, this, [this] { _open_loadout_manager(); });
    _loadout_caption = new elided_label(row);
    _loadout_caption->setObjectName("LoadoutCaption");
    _loadout_caption->setStyleSheet(QStringLiteral("color: #eadfc6; background: transparent;"));
    QFont caption_font = _loadout_caption->font();
    caption_font.setPixelSize(17);
    _loadout_caption->setFont(caption_font);
    row_line->addWidget(_loadout_caption, 0);
    row_line->addStretch(1);
}

QJsonArray character_page::_loadout_records() const
{
    return state() ? state()->game.array("loadouts") : QJsonArray{};
}

void character_page::_update_loadouts()
{
    if (_loadout_bar == nullptr) {
        return;
    }
    const QJsonValue section = state() ? state()->game.value("loadouts") : QJsonValue();
    const QJsonArray records = section.toArray();
    const bool shown = section.isArray() && !records.isEmpty();
    _loadout_bar->setVisible(shown);
    _loadout_caption->setVisible(shown);
    int active = -1;
    for (const QJsonValue& entry : records) {
        if (json::boolean(entry.toObject(), "active")) {
            // Taken from the record's own index field, while the records below are read by array
            // position, so the two must agree. If several records are active, the last one counts.
            active = checked_number::to_int(checked_number::whole_of(entry.toObject().value("index"), -1));
        }
    }
    if (_loadout_pending >= 0 && _loadout_pending == active) {
        _loadout_pending = -1;
    }
    // A pending target is lit ahead of the state. With 0 active and 2 pending, button 2 is lit and
    // the caption says 切换中…; once the state reports 2, pending falls back to -1 and 2 stays lit as
    // the active one.
    const int lit = _loadout_pending >= 0 ? _loadout_pending : active;
    for (int position = 0; position < LOADOUT_COUNT; ++position) {
        // Reading past the end of a QJsonArray gives an undefined value and so an empty object:
        // with two records the third button shows 方案3 · 空.
        const QJsonObject record = records.at(position).toObject();
        const qint64 pieces = checked_number::whole_of(record.value("pieces"));
        const bool stocked = pieces > 0 || position == active;
        const QColor ink = position == lit ? QColor(Qt::white)
                           : stocked       ? QColor(219, 219, 214)
                                           : QColor(153, 153, 148);
        _loadout_buttons[position]->setStyleSheet(loadout_style(position == lit));
        _loadout_numbers[position]->set_colors(ink, QColor(20, 18, 14), 2);
        const QString content = pieces > 0
                                    ? QString::asprintf("%lld件 · 评分 %.1f", pieces, json::number(record, "score"))
                                    : QStringLiteral("空");
        const QString hint = position == active ? QStringLiteral("当前穿戴")
                             : pieces > 0 ? QStringLiteral("点击切换：身上装备收回当前方案，换上这套")
                                          : QStringLiteral("点击切换：脱下全部装备，收回当前方案存放");
        // Names can be typed by the player and a tooltip may take its text as rich text, so markup
        // characters are escaped.
        _loadout_buttons[position]->setToolTip(
            (loadout_name(record, position) + " · " + content + QChar(0x3000) + hint).toHtmlEscaped());
    }
    QString caption;
    if (lit >= 0 && lit < records.size()) {
        const QJsonObject record = records.at(lit).toObject();
        const qint64 pieces = checked_number::whole_of(record.value("pieces"));
        caption = json::text(record, "name") + (lit == _loadout_pending ? QStringLiteral(" · 切换中…")
                                                : pieces > 0            ? QStringLiteral(" · %1件").arg(pieces)
                                                                        : QStringLiteral(" · 空"));
    }
    _loadout_caption->set_full_text(caption);
    // Room for the whole caption when the row has it; a long name is cut with an ellipsis.
    _loadout_caption->setMinimumWidth(
        std::min(_loadout_caption->fontMetrics().horizontalAdvance(caption) + 2, LOADOUT_CAPTION_MAX));
}

// Bar and dialog both come here, so the checks sit here and not at the buttons. Their order
// decides the answer: choosing the worn loadout gives a tip even during a switch, another switch
// during a pending one is dropped silently, and the feature lock is looked at last.
void character_page::_select_loadout(int position)
{
    const QJsonArray records = _loadout_records();
    if (position < 0 || position >= records.size()) {
        return;
    }
    const QJsonObject record = records.at(position).toObject();
    if (json::boolean(record, "active")) {
        _show_tip(QStringLiteral("当前穿戴的就是「%1」").arg(loadout_name(record, position)));
        return;
    }
    if (_loadout_pending >= 0) {
        return;
    }
    const QJsonObject game = state()->game.to_json();
    if (feature_unlocks::locked(game, feature_unlocks::LOADOUT)) {
        _show_tip(feature_unlocks::tip(game, feature_unlocks::LOADOUT));
        return;
    }
    // The mark is set and painted before the request leaves, so the target lights up at once and
    // an update that answers the request finds a mark to settle.
    _loadout_pending = position;
    _update_loadouts();
    _game_action("loadout_apply", QString::number(position));
    // Ends the wait if the state doesn't report the position as active in time; until then
    // _select_loadout refuses any other switch.
    _pending_timer.after(LOADOUT_PENDING_MS, [this, position] { _clear_pending(position); });
}

// If 1 was reached and 2 is now pending, the late time-out for 1 finds 2 here and leaves it alone.
void character_page::_clear_pending(int position)
{
    // Only the switch that armed this time-out may end it.
    if (_loadout_pending == position) {
        _loadout_pending = -1;
        _update_loadouts();
    }
}

// Trims first, so a name of blanks counts as empty and is refused with a tip. Length isn't looked
// at here; the dialog's edit box limits it.
void character_page::_rename_loadout(int position, const QString& text)
{
    const QString name = text.trimmed();
    if (name.isEmpty()) {
        _show_tip("请输入方案名称");
        return;
    }
    _game_action("loadout_rename", QString::number(position), 1, 0, {{"name", name}});
}

// The cards are a snapshot of the records at the moment of opening. The manager widget has no
// parent; it goes out with content_requested, whose receiver has to take it over.
void character_page::_open_loadout_manager()
{
    auto* manager = new QWidget;
    manager->setObjectName("LoadoutManager");
    new QVBoxLayout(manager);
    _make_label(
        "当前方案就是身上的装备，穿脱都会自动记住。切换时身上的装备收回当前方案存放，不占背包；"
        "存放中的装备不能分解、上架或入库，切回去即可使用。",
        18, manager);
    const QJsonArray records = _loadout_records();
    for (int position = 0; position < LOADOUT_COUNT; ++position) {
        const QJsonObject record = records.at(position).toObject();
        const bool active = json::boolean(record, "active");
        const qint64 pieces = checked_number::whole_of(record.value("pieces"));
        QWidget* card = _make_card(manager);
        QLabel* heading =
            _make_label(loadout_name(record, position) + (active ? "（当前）" : "") + QChar(0x3000) +
                            (pieces > 0 ? QString::asprintf("%lld件 · 评分 %.1f", pieces, json::number(record, "score"))
                                        : QStringLiteral("空方案")),
                        21, card);
        if (active) {
            heading->setStyleSheet("color: white; background: transparent;");
        }
        QStringList pieces_text;
        for (const QJsonValue& entry : record.value("items").toArray()) {
            const qint64 upgrade = checked_number::whole_of(entry.toObject().value("upgrade"));
            pieces_text.append(json::text(entry.toObject(), "name") +
                               (upgrade > 0 ? QStringLiteral("+%1").arg(upgrade) : QString()));
        }
        if (!pieces_text.isEmpty()) {
            _make_label(pieces_text.join("、"), 17, card);
        }
        QPushButton* apply = _make_button(active       ? "当前穿戴"
                                          : pieces > 0 ? "切换到此方案"
                                                       : "切换（脱下全部）",
                                          QSize(0, 50), card);
        apply->setObjectName(QStringLiteral("Apply%1").arg(position));
        apply->setEnabled(!active);
        connect(apply, &QPushButton::clicked, this, [this, position] { _select_loadout(position); });
        auto* rename = new QWidget(card);
        auto* line = new QHBoxLayout(rename);
        line->setContentsMargins(0, 0, 0, 0);
        card->layout()->addWidget(rename);
        auto* box = new QLineEdit(rename);
        box->setObjectName(QStringLiteral("Name%1").arg(position));
        code_point_limit::apply(box, NAME_LIMIT);
        box->setPlaceholderText("新名称（最多8字）");
        line->addWidget(box, 1);
        QPushButton* confirm = _make_button("改名", QSize(100, 48), rename);
        confirm->setObjectName(QStringLiteral("Rename%1").arg(position));
        // A bare pointer to box is enough, because box and the confirm button are children of the
        // same rename widget. The text is read at the click, not when the card is built.
        connect(confirm, &QPushButton::clicked, this,
                [this, position, box] { _rename_loadout(position, box->text()); });
    }
    Q_EMIT content_requested("装备方案", manager, "关闭");
}
