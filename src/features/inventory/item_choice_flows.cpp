/*
 * Leads the player through two pill dialogs, each a choice page followed by a confirmation page.
 * start_transform() and start_profession() open the first page, a pick replaces it with the
 * confirmation, and Back builds the choice page anew from the current state. The confirm handler
 * closes the dialog and then emits a signal; nothing here changes the player state. All pages
 * share the one dialog from _dialog(), and set_state() has to come before a start, which otherwise
 * does nothing.
 */
#include "features/inventory/item_choice_flows.h"

#include "client/state/game_player_state.h"
#include "client/state/game_skill_loadout.h"
#include "core/checked_number.h"
#include "core/code_points.h"
#include "core/json_helpers.h"
#include "features/inventory/item_card_style.h"
#include "features/inventory/item_choice_dialog.h"
#include "ui/art/game_profession_art.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/ink_panel_style.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

using style = item_card_style;

constexpr QSize ASSUMED_VIEW{720, 1280};
constexpr double CURRENT_OPACITY = 0.5;
constexpr int OPTION_TEXT_SIZE = 20;
constexpr int PICK_WIDTH = 96;

QLabel* page_text(QWidget* page, const QString& text, const QColor& colour = style::DIALOG_TEXT,
                  int size = style::DIALOG_TEXT_SIZE)
{
    return style::label(page, text, size, colour);
}

// An id outside the table, the empty one included, gets the ordinary dialog text colour, so
// placeholders and captions can be drawn for it as well.
QColor school_colour(const QString& id)
{
    for (const auto& [school, colour] : item_choice_flows::SCHOOL_COLORS) {
        if (school == id) {
            return colour;
        }
    }
    return style::DIALOG_TEXT;
}

// Drawn when the art is missing: a robed figure in the school's colour with a glyph of the
// appearance, so the choice still reads.
QPixmap portrait_placeholder(QSize size, const QColor& colour, const QString& glyph)
{
    QPixmap picture(size);
    // A new pixmap has undefined content, so it is filled before anything is painted.
    picture.fill(QColor(0x2c2620));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour.darker(180));
    // Points are fractions of the size, so the figure scales with the box. At 200 x 300 the robe
    // starts at y = 90 and runs down to y = 288.
    QPainterPath robe;
    robe.moveTo(0.5 * w, 0.30 * h);
    robe.cubicTo(0.15 * w, 0.40 * h, 0.12 * w, 0.80 * h, 0.10 * w, 0.96 * h);
    robe.lineTo(0.90 * w, 0.96 * h);
    robe.cubicTo(0.88 * w, 0.80 * h, 0.85 * w, 0.40 * h, 0.5 * w, 0.30 * h);
    painter.drawPath(robe);
    painter.setBrush(colour.darker(140));
    // Both radii come from the width, which keeps the head round in a tall box. At 200 x 300 it is
    // centred on (100, 60) with radius 28 and ends at y = 88, just above the robe.
    painter.drawEllipse(QPointF(0.5 * w, 0.20 * h), 0.14 * w, 0.14 * w);
    painter.setPen(colour);
    QFont font = style::font(static_cast<int>(0.22 * w));
    painter.setFont(font);
    painter.drawText(QRectF(0, 0.55 * h, w, 0.3 * h), Qt::AlignCenter, glyph);
    painter.setPen(QPen(colour, 2));
    painter.setBrush(Qt::NoBrush);
    // A 2 px pen is centred on its line, so the inset of 1 keeps the whole frame inside the
    // picture.
    painter.drawRect(QRectF(1, 1, w - 2, h - 2));
    return picture;
}

QPixmap emblem_placeholder(int side, const QColor& colour, const QString& glyph)
{
    QPixmap picture(side, side);
    // The corners outside the circle stay transparent, so the panel behind shows through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 2));
    painter.setBrush(colour.darker(220));
    painter.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    painter.setFont(style::font(side / 2));
    painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, glyph);
    return picture;
}

}  // namespace

// The list order is also the order of the options on the transform page.
const QList<item_tables::Entry> item_choice_flows::APPEARANCE_NAMES{
    {QStringLiteral("male"), QStringLiteral("男修")},
    {QStringLiteral("female"), QStringLiteral("女修")},
};

const QList<std::pair<QString, QColor>> item_choice_flows::SCHOOL_COLORS{
    {QStringLiteral("tiangang"), QColor(0xe0a85c)},
    {QStringLiteral("sword"), QColor(0x7fb6e0)},
    {QStringLiteral("talisman"), QColor(0xe07a70)},
    {QStringLiteral("lingzhu"), QColor(0x72c495)},
};

// As a child of the card this object goes when the card does, so the plain _card pointer holds for
// its lifetime. record_exists must be callable, because _may_continue() runs it without testing
// it.
item_choice_flows::item_choice_flows(QWidget* card, std::function<bool()> record_exists)
    : QObject(card), _card(card), _record_exists(std::move(record_exists))
{
}

int item_choice_flows::portrait_height(QSize view)
{
    // A square view counts as portrait. 1280 x 720 gives 259.2, rounded to 259; 720 x 1280 gives
    // 384, held to 300; a landscape view 400 high gives 144, raised to 150.
    const double share = view.width() > view.height() ? 0.36 : 0.3;
    return std::clamp(static_cast<int>(std::lround(view.height() * share)), 150, 300);
}

QString item_choice_flows::profession_name(const QString& id)
{
    const QString named = GameSkillLoadout::CATALOG().profession_name(id);
    if (!named.isEmpty()) {
        return named;
    }
    const QString caption = item_tables::school_caption(id);
    return caption.isEmpty() ? QStringLiteral("未选择职业") : caption;
}

QString item_choice_flows::appearance_name(const QString& id)
{
    for (const auto& [appearance, name] : APPEARANCE_NAMES) {
        if (appearance == id) {
            return name;
        }
    }
    // An unknown id is shown as it is, so the caption is not left blank.
    return id;
}

QString item_choice_flows::first_sentence(const QString& text)
{
    // "。。甲。乙" splits into two empty pieces, 甲 and 乙, and gives 甲. The piece is returned without
    // its "。" and untrimmed; a text with no "。" comes back whole.
    for (const QString& piece : text.split(QStringLiteral("。"))) {
        if (!piece.trimmed().isEmpty()) {
            return piece;
        }
    }
    return {};
}

QString item_choice_flows::profession_hint(const GamePlayerState& state)
{
    if (state.skills().profession().isEmpty()) {
        return QStringLiteral("尚未选择职业，请先在技能页选择传承。");
    }
    // Tested before the count, so a player who is not in a map is told to enter one rather than
    // that the pill is missing.
    if (state.carried_revision == 0) {
        return QStringLiteral("请在地图中使用：转职需在地图中进行，进入地图后再从背包使用转职丹。");
    }
    if (state.carried_count(QString::fromLatin1(PROFESSION_PILL)) <= 0) {
        return QStringLiteral("背包里没有可用的转职丹。刚购买的请稍候片刻再试。");
    }
    return {};
}

bool item_choice_flows::is_open() const
{
    return !_choice.isNull() && _choice->is_open();
}

void item_choice_flows::close()
{
    if (!_choice.isNull()) {
        _choice->close();
    }
}

bool item_choice_flows::_may_continue() const
{
    // The order matters: the record callback runs only while the dialog is open and a state is
    // set. Handlers that use this check may therefore read _state afterwards without testing it.
    return is_open() && _state && _record_exists();
}

item_choice_dialog* item_choice_flows::_dialog()
{
    if (_choice.isNull()) {
        _choice = new item_choice_dialog(_card);
        // A closed dialog is spent: the next flow makes a new one.
        connect(_choice, &item_choice_dialog::closed, _choice, &QObject::deleteLater);
    }
    // The QPointer turns null when the deferred delete has run, and the next call then builds a
    // new dialog. Within one flow the same dialog is returned for each page.
    return _choice;
}

QSize item_choice_flows::_view() const
{
    // While the card is not visible the assumed 720 x 1280 view is used, which gives portraits 300
    // high.
    return _card->isVisible() ? _card->window()->size() : ASSUMED_VIEW;
}

// The row checks nothing itself, so each handler has to test whether its flow may still go on. The
// fixed object names are the same on both confirmation pages.
QWidget* item_choice_flows::_actions_row(QWidget* page, const QString& confirm_caption, std::function<void()> back,
                                         std::function<void()> confirm)
{
    QWidget* row = ink_panel_style::row_in(page, item_choice_dialog::CONTENT_GAP);
    row->setObjectName("Actions");
    style::dialog_button(row, QStringLiteral("返回"), std::move(back))->setObjectName("Back");
    style::dialog_button(row, confirm_caption, std::move(confirm))->setObjectName("Confirm");
    return row;
}

// The transform pill.

void item_choice_flows::start_transform()
{
    if (!_state) {
        return;
    }
    _dialog();
    _show_appearances();
}

// Needs a state, since its appearance_id decides which option is shown as the current one.
void item_choice_flows::_show_appearances()
{
    QWidget* page = item_choice_dialog::new_page();
    page_text(page, QStringLiteral("选择新的形象。职业、境界、技能与装备都不受影响。"));
    QWidget* options = ink_panel_style::row_in(page, item_choice_dialog::CONTENT_GAP);
    options->setObjectName("Options");
    const int height = portrait_height(_view());
    for (const auto& entry : APPEARANCE_NAMES) {
        options->layout()->addWidget(_appearance_option(entry.first, _state->appearance_id, height));
    }
    _dialog()->open(QStringLiteral("使用变形丹"), page, TRANSFORM_WIDTH);
}

QWidget* item_choice_flows::_appearance_option(const QString& appearance, const QString& current, int height)
{
    auto* option = new QWidget;
    option->setObjectName(QStringLiteral("Option_") + appearance);
    QVBoxLayout* column = ink_panel_style::column(option, 8);
    // The box is two wide to three high: a height of 300 gives 200 x 300, and 259 gives 173 x 259.
    const QSize box(static_cast<int>(std::lround(height * 2.0 / 3.0)), height);
    const QString profession = _state->skills().profession();
    // Missing art comes back as a null pixmap and is replaced by the drawn figure at the same box
    // size, so the layout is the same either way.
    QPixmap picture = GameProfessionArt::portrait(profession, appearance);
    if (picture.isNull()) {
        picture =
            portrait_placeholder(box, school_colour(profession), code_points::left(appearance_name(appearance), 1));
    }
    GamePictureView* portrait = GameProfessionArt::image(picture, box);
    portrait->setObjectName("Portrait");
    portrait->setFixedSize(box);
    column->addWidget(portrait, 0, Qt::AlignHCenter);
    const bool is_current = appearance == current;
    if (is_current) {
        // The effect sits on the portrait alone, so the button below keeps its full strength. The
        // widget takes ownership of the effect.
        auto* faded = new QGraphicsOpacityEffect(portrait);
        faded->setOpacity(CURRENT_OPACITY);
        portrait->setGraphicsEffect(faded);
    }
    const QString name = appearance_name(appearance);
    QPushButton* pick = style::dialog_button(option, is_current ? QStringLiteral("%1（当前）").arg(name) : name,
                                             [this, appearance] { _pick_appearance(appearance); });
    pick->setObjectName("Pick");
    // The current appearance cannot be pressed, and _pick_appearance() tests it again because the
    // state may change while the page is up.
    pick->setEnabled(!is_current);
    style::set_hover(pick, is_current ? QStringLiteral("已是该形象") : QStringLiteral("变为") + name);
    return option;
}

void item_choice_flows::_pick_appearance(const QString& appearance)
{
    // _may_continue() comes first because it also proves that _state is set before the comparison
    // reads it. A refused pick leaves the page as it is.
    if (!_may_continue() || appearance == _state->appearance_id) {
        return;
    }
    QWidget* page = item_choice_dialog::new_page();
    const QString name = appearance_name(appearance);
    page_text(page, QStringLiteral("确认使用1颗变形丹将形象变为%1？").arg(name));
    page_text(page, QStringLiteral("立绘、头像与地图中的形象随之更换；职业、境界、技能与装备都不受影响。"),
              style::DIALOG_MUTED);
    _actions_row(
        page, QStringLiteral("确认变形"),
        [this] {
            if (is_open()) {
                _show_appearances();
            }
        },
        [this, appearance] {
            if (!_may_continue()) {
                return;
            }
            // Closing comes before the signal, so receivers already see is_open() as false and a
            // second press would fail the check above.
            close();
            Q_EMIT appearance_confirmed(appearance);
        });
    _dialog()->open(QStringLiteral("确认变形"), page, TRANSFORM_CONFIRM_WIDTH);
}

// The profession-change pill.

void item_choice_flows::start_profession()
{
    if (!_state) {
        return;
    }
    const QString hint = profession_hint(*_state);
    // An empty hint means that the pill can be used. Otherwise the hint takes the place of the
    // choice page, and no signal can follow from it.
    if (hint.isEmpty()) {
        _dialog();
        _show_professions();
        return;
    }
    QWidget* page = item_choice_dialog::new_page();
    page_text(page, hint)->setObjectName("Hint");
    _dialog()->open(QStringLiteral("使用转职丹"), page, HINT_WIDTH);
}

void item_choice_flows::_show_professions()
{
    const GameSkillLoadout& skills = _state->skills();
    const QString current = skills.profession();
    // The refund and the points are read each time the page is built, so coming Back shows current
    // figures. With 12 points and a refund of 30 the line ends in 42.
    const qint64 refund = skills.profession_switch_refund();
    const qint64 points = json::integer(skills.progress(), "points");
    QWidget* page = item_choice_dialog::new_page();
    page_text(page, QStringLiteral("当前职业：%1。选择要改修的职业：").arg(profession_name(current)));
    page_text(page,
              QStringLiteral("预计返还技能点 %1 点（当前 %2 点，转职后约 %3 点）")
                  .arg(QString::number(refund), QString::number(points),
                       QString::number(checked_number::add(points, refund))),
              style::DIALOG_GOLD)
        ->setObjectName("RefundEstimate");
    auto* options = new QWidget(page);
    options->setObjectName("Options");
    QVBoxLayout* list = ink_panel_style::column(options, 10);
    for (const QJsonValue& entry : GameSkillLoadout::CATALOG().professions()) {
        const QJsonObject record = entry.toObject();
        // The current profession is left out, so the player can pick only a real change.
        if (json::text(record, "id") != current) {
            list->addWidget(_profession_option(record));
        }
    }
    page->layout()->addWidget(options);
    _dialog()->open(QStringLiteral("使用转职丹"), page, PROFESSION_WIDTH);
}

QWidget* item_choice_flows::_profession_option(const QJsonObject& record)
{
    const QString id = json::text(record, "id");
    auto* option = new QFrame;
    option->setObjectName(QStringLiteral("Option_") + id);
    option->setAttribute(Qt::WA_StyledBackground);
    // QLabel derives from QFrame, so a bare QFrame rule would also put a border round each label
    // inside. The property limits the rule to this frame, and it is set before the sheet because
    // Qt does not match the rule again when a property changes later.
    option->setProperty("profession_card", true);
    option->setStyleSheet(
        QStringLiteral("QFrame[profession_card=\"true\"] { border: 1px solid #5c4a30; border-radius: 8px; }"));
    auto* row = new QHBoxLayout(option);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    QPixmap badge = GameProfessionArt::emblem(id);
    if (badge.isNull()) {
        // The glyph is the first character of the name, or of the id when the record has no name.
        badge =
            emblem_placeholder(EMBLEM_SIDE, school_colour(id), code_points::left(json::text(record, "name", id), 1));
    }
    GamePictureView* emblem = GameProfessionArt::image(badge, QSize(EMBLEM_SIDE, EMBLEM_SIDE));
    emblem->setObjectName("Emblem");
    emblem->setFixedSize(EMBLEM_SIDE, EMBLEM_SIDE);
    row->addWidget(emblem, 0, Qt::AlignTop);

    auto* texts = new QWidget(option);
    ink_panel_style::column(texts, 4);
    // Both values go into one arg() call, which fills the markers in a single pass, so a name that
    // holds "%2" is shown as written.
    style::label(texts, QStringLiteral("%1 · %2").arg(json::text(record, "name", id), json::text(record, "resource")),
                 style::DIALOG_TEXT_SIZE, school_colour(id));
    style::label(texts, first_sentence(json::text(record, "description")), OPTION_TEXT_SIZE, style::DIALOG_TEXT);
    QStringList starters;
    for (const QJsonValue& skill : json::array(record, "starter")) {
        const QString skill_id = json::to_text(skill);
        // The record lists skill ids, which the catalog turns into names; a skill without a name
        // there shows its id.
        starters.append(json::text(GameSkillLoadout::CATALOG().find_skill(skill_id), "name", skill_id));
    }
    style::label(texts, QStringLiteral("初始技能：") + starters.join(QStringLiteral("、")), OPTION_TEXT_SIZE,
                 style::DIALOG_MUTED);
    // Only the texts get a stretch, so they take the spare width while the emblem and the button
    // keep their own.
    row->addWidget(texts, 1);
    QPushButton* pick = style::dialog_button(option, QStringLiteral("选择"), [this, id] { _pick_profession(id); });
    pick->setObjectName("Pick");
    pick->setMinimumWidth(PICK_WIDTH);
    row->addWidget(pick, 0, Qt::AlignVCenter);
    return option;
}

void item_choice_flows::_pick_profession(const QString& profession)
{
    // The profession is compared with the state at the time of the press, as it may have changed
    // since the options were listed.
    if (!_may_continue() || profession == _state->skills().profession()) {
        return;
    }
    const QString chosen = profession_name(profession);
    const QString current = profession_name(_state->skills().profession());
    QWidget* page = item_choice_dialog::new_page();
    page_text(page, QStringLiteral("确认使用1颗转职丹改修「%1」？").arg(chosen));
    // The refund is asked for again here, so this figure belongs to the moment of the pick and may
    // differ from the estimate on the page before.
    for (const QString& rule : {QStringLiteral("· 原职业（%1）技能全部重置，所花技能点如数返还（预计 %2 点）")
                                    .arg(current, QString::number(_state->skills().profession_switch_refund())),
                                QStringLiteral("· %1初始技能自动学会并装配").arg(chosen),
                                QStringLiteral("· 公共技能、秘籍、修习、境界与装备保留"),
                                QStringLiteral("· 原职业专属武器自动卸下，放回背包"),
                                QStringLiteral("· 需脱离战斗；竞技、副本、渡劫、炼丹、挖宝中不能转职")}) {
        page_text(page, rule, style::DIALOG_MUTED, OPTION_TEXT_SIZE);
    }
    _actions_row(
        page, QStringLiteral("确认转职"),
        [this] {
            // _show_professions() reads _state straight away, so Back goes on only when the full
            // check passes.
            if (_may_continue()) {
                _show_professions();
            }
        },
        [this, profession] {
            // The record or the state can go while the player reads the rules. A failed check then
            // sends nothing and leaves the page open.
            if (!_may_continue()) {
                return;
            }
            close();
            Q_EMIT profession_confirmed(profession);
        });
    _dialog()->open(QStringLiteral("确认转职"), page, PROFESSION_CONFIRM_WIDTH);
}
