/*
 * Lets the player browse the catalog's professions and request one of them. setup() builds the
 * card once, and show_index() then fills it from the catalog record it keeps in _shown, which the
 * helpers and both dialogs read as well. Choosing takes two steps: open_confirmation() raises a
 * secondary dialog, and confirm() acts only while such a dialog is up, passing the id to the model
 * and asking the host to close. Until that dialog is gone, the tabs and the two openers do
 * nothing. Sizes follow the window the chooser sits in, which is known for certain only once it is
 * shown.
 */
#include "ui/art/profession_preview.h"

#include "client/state/game_skill_loadout.h"
#include "core/checked_number.h"
#include "core/code_points.h"
#include "core/json_helpers.h"
#include "data/game_attribute_rules.h"
#include "ui/art/game_profession_art.h"
#include "ui/art/profession_portrait.h"
#include "ui/dialogs/game_dialog_content.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/flow_layout.h"
#include "ui/kit/game_icon_library.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/popup_style.h"
#include "ui/text/card_font.h"
#include "ui/text/elided_label.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <cmath>

namespace {

const QString INK = QStringLiteral("#202221");
const QString MUTED = QStringLiteral("#6f7072");
// The view assumed while the chooser is not yet inside a window. It is taller than wide, so a card
// built then stacks its body from top to bottom and gives the portrait int(1280 * 0.3) = 384 of
// height.
const QSize MEASURE_VIEW(720, 1280);

QString hex(const QColor& color)
{
    return color.name(QColor::HexRgb);
}

// Writes the style sheet form, with alpha as a share from 0 to 1 in the fewest digits that read
// back as the same double: 0.85 stays "0.85".
QString rgba(const QColor& color, double alpha)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(QString::number(color.red()), QString::number(color.green()), QString::number(color.blue()),
             QString::number(alpha, 'g', QLocale::FloatingPointShortest));
}

// The id stands in for a name the record lacks, and every kind other than "passive" is labelled as
// active.
QString skill_caption(const QJsonObject& skill, const QString& id)
{
    const QString name = json::text(skill, "name", id);
    const QString kind = json::text(skill, "kind") == "passive" ? QStringLiteral("被动") : QStringLiteral("主动");
    return QStringLiteral("%1 · %2\n%3").arg(name, kind, json::text(skill, "description"));
}

}  // namespace

// Keyed by profession id. An id that is not listed gets ACCENT through school_color(), so a new
// profession works before it has a colour here.
const QHash<QString, QColor> profession_preview::SCHOOL_COLORS{
    {"tiangang", QColor(0xc9, 0x8a, 0x3a)},
    {"sword", QColor(0x4f, 0x8f, 0xc0)},
    {"talisman", QColor(0xb0, 0x46, 0x3e)},
    {"lingzhu", QColor(0x3f, 0x9a, 0x6a)},
};

// Order of preference as well as of display: chip_stats() walks this list and stops at MAX_CHIPS,
// so moving an entry forward can push another out of the card, and a stat that is not listed gets
// no chip.
const QStringList profession_preview::STAT_ORDER{
    "health",      "defense",       "spell_defense", "block_rate",         "damage_reduction", "control_resist",
    "attack",      "spell_power",   "crit_rate",     "attack_speed_bonus", "life_steal",       "evasion",
    "boss_damage", "healing_bonus", "mana",          "mana_regen",         "attack_range",
};

const QColor profession_preview::ACCENT(0x8a, 0x65, 0x26);

profession_preview::profession_preview(QWidget* parent) : QWidget(parent) {}

// The secondary dialog belongs to the host's overlay and goes with it; dialog_dismissed
// closes it when only the content goes.
profession_preview::~profession_preview() = default;

// Returns null when there is nothing to choose: no loadout, a profession already taken, or an
// empty catalog. Otherwise the chooser has no parent yet, so the caller has to place it. The
// fields are assigned before setup(), which reads the model, the starting profession and the
// appearance while it builds and fills the card.
profession_preview* profession_preview::for_skill_status(GameSkillLoadout* loadout, const QString& appearance)
{
    if (loadout == nullptr || !loadout->profession().isEmpty()) return nullptr;
    const QJsonArray professions = loadout->catalog().professions();
    if (professions.isEmpty()) return nullptr;
    auto* chooser = new profession_preview;
    chooser->model = loadout;
    chooser->profession = professions.first().toObject();
    chooser->appearance_id = appearance;
    chooser->setup();
    return chooser;
}

QColor profession_preview::school_color(const QString& profession_id)
{
    return SCHOOL_COLORS.value(profession_id, ACCENT);
}

// Splits after the first sentence: "A。B。C。" gives "A" for the role and "B。C。" for the summary.
// Skipping empty parts drops the piece behind the closing stop, so that stop is put back on the
// rest by hand. A single sentence leaves the second half empty, and show_index() then hides the
// summary label.
QPair<QString, QString> profession_preview::split_description(const QString& description)
{
    const QStringList pieces = description.split(QStringLiteral("。"), Qt::SkipEmptyParts);
    if (pieces.isEmpty()) return {};
    const QStringList rest = pieces.mid(1);
    return {pieces.first(), rest.isEmpty() ? QString() : rest.join(QStringLiteral("。")) + QStringLiteral("。")};
}

QString profession_preview::stat_value_text(double value, bool percent)
{
    // The tolerance absorbs rounding noise, so 14.999999999999998 reads "+15" and not "+15.0". A
    // real fraction keeps one decimal: 2.5 with percent set gives "+2.5%".
    const bool whole = std::abs(value - std::round(value)) < 1e-9;
    const QString number = whole ? QString::number(checked_number::rounded(value)) : QString::number(value, 'f', 1);
    return QStringLiteral("+") + number + (percent ? QStringLiteral("%") : QString());
}

QStringList profession_preview::chip_stats(const QJsonObject& stats)
{
    QStringList chosen;
    for (const QString& id : STAT_ORDER) {
        if (chosen.size() == MAX_CHIPS) break;
        // Having the key is what counts, not its value: a stat stored as 0 still takes one of the
        // places.
        if (stats.contains(id)) chosen.append(id);
    }
    return chosen;
}

// The index counts from zero, the text from one: index 1 of 4 gives "2 / 4" followed by ○ ● ○ ○.
QString profession_preview::position_text(int index, int count)
{
    QStringList marks;
    for (int place = 0; place < count; ++place)
        marks.append(place == index ? QStringLiteral("●") : QStringLiteral("○"));
    return QStringLiteral("%1 / %2    %3").arg(QString::number(index + 1), QString::number(count), marks.join(' '));
}

// Zero without a model, which makes show_index() return before it reaches for the catalog.
int profession_preview::count() const
{
    return model != nullptr ? int(model->catalog().professions().size()) : 0;
}

// The widget tree is the only record of the chips, so no separate list has to be kept in step when
// _fill_chips() rebuilds them.
QList<QWidget*> profession_preview::chips() const
{
    return _chip_box != nullptr ? _chip_box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)
                                : QList<QWidget*>();
}

// Direct children only: the frame and labels inside a cell are deleted along with it, so listing
// them too would make _fill_starters() delete them twice.
QList<QWidget*> profession_preview::starter_cells() const
{
    return _starter_box != nullptr ? _starter_box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)
                                   : QList<QWidget*>();
}

// Runs once, after the model, the starting profession and the appearance are set. The head, stage
// and column have to exist before the show_index() call at the end, which writes to their widgets
// without checking them.
void profession_preview::setup()
{
    _built_landscape = _landscape();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(popup_style::GLOW_SIZE, popup_style::GLOW_SIZE, popup_style::GLOW_SIZE,
                              popup_style::GLOW_SIZE);
    _card = new QFrame(this);
    _card->setObjectName("ProfessionCard");
    _card->setStyleSheet("#ProfessionCard { background: #e1e2e7; border-radius: 10px; }");
    popup_style::apply(_card);
    outer->addWidget(_card);
    auto* column = new QVBoxLayout(_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_build_head());
    auto* body = new QWidget(_card);
    _body = new QBoxLayout(_built_landscape ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, body);
    _body->setContentsMargins(20, 16, 20, 8);
    _body->setSpacing(16);
    _body->addWidget(_build_stage(), 1);
    _body->addWidget(_build_column(), 1);
    column->addWidget(body, 1);
    column->addWidget(_build_footer());
    _size_portrait();
    // Opens on the record whose id matches the starting profession. Without a match the first one
    // is shown; should two records share the id, the later one wins, as the loop runs on.
    const QJsonArray professions = model != nullptr ? model->catalog().professions() : QJsonArray();
    int start = 0;
    for (int place = 0; place < professions.size(); ++place)
        if (json::text(professions.at(place).toObject(), "id") == json::text(profession, "id")) start = place;
    show_index(start);
}

void profession_preview::show_index(int index)
{
    const int total = count();
    if (total == 0) return;
    // In C++ the remainder keeps the sign of the dividend, so the total is added before a second
    // remainder. Of 4 professions, index -1 gives -1, then 3, the last one; index 4 gives 0, the
    // first.
    _index = ((index % total) + total) % total;
    // Set ahead of everything below: _style_tabs(), _fill_chips() and _fill_starters() take their
    // record from _shown and not from a parameter.
    _shown = model->catalog().professions().at(_index).toObject();
    const QString id = json::text(_shown, "id");
    const QColor colour = school_color(id);
    _name->setText(json::text(_shown, "name"));
    _name->setStyleSheet("color: " + hex(colour.darker(133)) + ";");
    const QPixmap emblem = GameProfessionArt::emblem(id);
    _emblem->set_picture(emblem.isNull() ? _drawn_emblem(colour, json::text(_shown, "name")) : emblem);
    const auto [role, summary] = split_description(json::text(_shown, "description"));
    _role->setText(role);
    _summary->setText(summary);
    _summary->setVisible(!summary.isEmpty());
    _energy->setText(QStringLiteral("职业能量 · ") + json::text(_shown, "resource"));
    _position->setText(position_text(_index, total));
    _portrait->set_profession(id, appearance_id);
    _style_tabs();
    _fill_chips();
    _fill_starters();
    // Comes last, once the texts, chips and cells are in place, because each of them can change
    // the height the card needs.
    Q_EMIT dialog_layout_changed();
}

void profession_preview::open_introduction()
{
    // Refused while a secondary dialog is up, and also before show_index() has put a record into
    // _shown, as happens with an empty catalog.
    if (_blocked() || _shown.isEmpty()) return;
    GameNoticeDialog* dialog = _open_secondary();
    QWidget* content = GameDialogContent::new_content();
    GameDialogContent::add_description(content, json::text(_shown, "description"));
    GameDialogContent::add_description(content, QStringLiteral("职业能量：") + json::text(_shown, "resource"));
    GameDialogContent::add_description(content, QStringLiteral("初始技能"));
    for (const QJsonValue& entry : json::array(_shown, "starter")) {
        const QString id = entry.toString();
        const QJsonObject skill = model->catalog().find_skill(id);
        QWidget* row = GameIconLibrary::description_row("skills", id, skill_caption(skill, id));
        // The row's caption is ink for light cards; the dialog's panel is dark.
        for (QLabel* label : row->findChildren<QLabel*>()) label->setStyleSheet("color: #f1ece0;");
        content->layout()->addWidget(row);
    }
    dialog->open_content(json::text(_shown, "name") + QStringLiteral(" · 职业介绍"), content);
}

void profession_preview::open_confirmation()
{
    if (_blocked() || _shown.isEmpty()) return;
    GameNoticeDialog* dialog = _open_secondary();
    const QString name = json::text(_shown, "name");
    QWidget* content = GameDialogContent::new_content();
    GameDialogContent::add_description(content, QStringLiteral("确定选择「%1」传承？").arg(name));
    GameDialogContent::add_description(
        content, QStringLiteral("确认后获得初始主动与被动技能，并自动装配。当前版本暂不可更换职业。"));
    GameDialogContent::add_action(content, QStringLiteral("确认选择") + name, [this] { confirm(); });
    dialog->open_content(QStringLiteral("确认传承"), content);
}

// The guard is the reverse of the other ones: a choice counts only while a secondary dialog is
// shown. Closing that dialog first clears _secondary, so a second click that still gets through
// finds nothing open and the request is not sent twice.
void profession_preview::confirm()
{
    if (!_blocked()) return;
    _close_secondary();
    if (model != nullptr) model->request_profession(json::text(_shown, "id"));
    Q_EMIT dialog_close_requested();
}

// Wider in landscape, where the portrait stands beside the column and not above it.
std::optional<int> profession_preview::dialog_preferred_width() const
{
    return _landscape() ? 960 : 640;
}

// Nine tenths of the view, capped at MAX_HEIGHT: a view 1000 high gives 900, or the cap if that is
// less.
std::optional<int> profession_preview::dialog_preferred_height(QSize view) const
{
    return std::min(MAX_HEIGHT, int(view.height() * 0.9));
}

// Only the card counts. The margin setup() leaves around it for the glow is part of this widget
// but is treated as outside. The point comes in window coordinates and is mapped to the card's
// own, since rect() starts at 0, 0.
std::optional<bool> profession_preview::dialog_contains_point(QPoint window_point) const
{
    if (_card == nullptr) return false;
    return _card->rect().contains(_card->mapFrom(_card->window(), window_point));
}

void profession_preview::dialog_dismissed()
{
    _close_secondary();
}

// Null when no secondary dialog is open, as casting a null pointer gives null again.
GameNoticeDialog* profession_preview::secondary() const
{
    return qobject_cast<GameNoticeDialog*>(_secondary.data());
}

QWidget* profession_preview::guide_focus_target() const
{
    // _blocked() is true only if secondary() is not null, so the panel can be asked for without
    // another check.
    return _blocked() ? secondary()->panel() : nullptr;
}

void profession_preview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window can change between two shows, for instance when the chooser is placed in a dialog
    // after setup(). The filter moves along, so resizes of a window it has left no longer reach
    // it.
    if (_watched_window != window()) {
        if (_watched_window != nullptr) _watched_window->removeEventFilter(this);
        _watched_window = window();
        _watched_window->installEventFilter(this);
    }
    // The orientation is the view's once the chooser is really on screen.
    _built_landscape = _landscape();
    // Turns the existing layout in place. setup() may have picked the direction from MEASURE_VIEW,
    // before the real window was known.
    if (_body != nullptr) _body->setDirection(_built_landscape ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _size_portrait();
}

void profession_preview::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The secondary dialog may hang from an ancestor and not from the chooser, so hiding the
    // chooser would not take it off the screen.
    if (_secondary != nullptr) _secondary->hide();
}

bool profession_preview::eventFilter(QObject* watched, QEvent* event)
{
    // A resize adjusts only the portrait; the direction of the body is settled in showEvent(). The
    // event is passed on to the base class, so the window still handles its own resize.
    if (watched == _watched_window && event->type() == QEvent::Resize) _size_portrait();
    return QWidget::eventFilter(watched, event);
}

// A secondary dialog that exists but is not shown does not block.
bool profession_preview::_blocked() const
{
    GameNoticeDialog* dialog = secondary();
    return dialog != nullptr && dialog->shown();
}

QSize profession_preview::_view_size() const
{
    // A widget without a parent is its own window. Its size then says nothing about the screen,
    // and using it would make the chooser measure itself.
    return window() == this ? MEASURE_VIEW : window()->size();
}

bool profession_preview::_landscape() const
{
    const QSize view = _view_size();
    // A square view counts as portrait.
    return view.width() > view.height();
}

QFont profession_preview::_font(int size) const
{
    return card_font::of(size);
}

QLabel* profession_preview::_label(const QString& text, int size, const QString& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Left to itself, QLabel guesses whether a text is rich text, so a catalog text with angle
    // brackets could be read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(_font(size));
    label->setStyleSheet("color: " + color + "; background: transparent;");
    return label;
}

QFrame* profession_preview::_rule(QWidget* parent)
{
    auto* rule = new QFrame(parent);
    rule->setFixedHeight(1);
    rule->setStyleSheet("background: rgba(32,34,33,0.18);");
    return rule;
}

QWidget* profession_preview::_build_head()
{
    auto* head = new QFrame(_card);
    head->setObjectName("ProfessionHead");
    head->setStyleSheet(
        "#ProfessionHead { background: #2b2f33; border-top-left-radius: 10px; "
        "border-top-right-radius: 10px; }");
    auto* column = new QVBoxLayout(head);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    QLabel* title = _label(QString::fromUtf8(TITLE), 26, "#f1ece0", head);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    const QJsonArray professions = model != nullptr ? model->catalog().professions() : QJsonArray();
    // One tab per catalog entry, in catalog order: a tab's place in _tabs is the profession's
    // index, which both the click handler and _style_tabs() rely on.
    for (int place = 0; place < professions.size(); ++place) {
        const QJsonObject record = professions.at(place).toObject();
        auto* tab = new QPushButton(json::text(record, "name"), head);
        const QPixmap emblem = GameProfessionArt::emblem(json::text(record, "id"));
        if (!emblem.isNull()) {
            tab->setIcon(emblem);
            tab->setIconSize(QSize(30, 30));
        }
        tab->setFont(_font(20));
        tab->setFixedHeight(52);
        tab->setFocusPolicy(Qt::NoFocus);
        // The place is captured by value, as the loop variable is long gone when a click arrives.
        connect(tab, &QPushButton::clicked, this, [this, place] {
            if (!_blocked()) show_index(place);
        });
        row->addWidget(tab, 1);
        _tabs.append(tab);
    }
    column->addLayout(row);
    return head;
}

QWidget* profession_preview::_build_stage()
{
    auto* stage = new QWidget(_card);
    auto* row = new QHBoxLayout(stage);
    row->setContentsMargins(0, 0, 0, 0);
    // Each call appends to the row at once, so the portrait has to be added between the two calls
    // to stand between the arrows.
    const auto arrow = [this, stage, row](const QString& text, void (profession_preview::*step)()) {
        auto* button = new QPushButton(text, stage);
        button->setFont(_font(30));
        button->setFixedSize(44, 88);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(
            "QPushButton { color: #202221; background: rgba(43,47,51,0.08); border: none; "
            "border-radius: 8px; } QPushButton:pressed { background: rgba(43,47,51,0.18); }");
        // clicked carries a bool, which Qt drops for a slot that takes no arguments.
        connect(button, &QPushButton::clicked, this, step);
        row->addWidget(button, 0, Qt::AlignVCenter);
    };
    arrow(QStringLiteral("‹"), &profession_preview::show_previous);
    _portrait = new profession_portrait(stage);
    // The only item with a stretch, so it gets all the width that the two fixed arrows leave.
    row->addWidget(_portrait, 1);
    arrow(QStringLiteral("›"), &profession_preview::show_next);
    return stage;
}

// The labels that depend on the profession are created empty, and the chip and starter boxes get
// only their layouts. show_index() fills them on every change, so this structure is never rebuilt.
QWidget* profession_preview::_build_column()
{
    auto* info = new QWidget(_card);
    auto* column = new QVBoxLayout(info);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(12);
    _emblem = new GamePictureView(info);
    _emblem->setFixedSize(48, 48);
    heading->addWidget(_emblem);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    _name = _label(QString(), 30, INK, info);
    _role = _label(QString(), 18, INK, info);
    _role->setWordWrap(true);
    names->addWidget(_name);
    names->addWidget(_role);
    heading->addLayout(names, 1);
    _energy = _label(QString(), 17, hex(ACCENT), info);
    heading->addWidget(_energy, 0, Qt::AlignTop);
    column->addLayout(heading);
    _summary = _label(QString(), 18, MUTED, info);
    _summary->setWordWrap(true);
    column->addWidget(_summary);
    column->addWidget(_rule(info));
    column->addWidget(_label(QStringLiteral("属性特长"), 19, INK, info));
    _chip_box = new QWidget(info);
    _chip_flow = new flow_layout(_chip_box, 8);
    column->addWidget(_chip_box);
    column->addWidget(_rule(info));
    column->addWidget(_label(QStringLiteral("初始技能（选择后自动学会并装配）"), 19, INK, info));
    _starter_box = new QWidget(info);
    auto* starters = new QHBoxLayout(_starter_box);
    starters->setContentsMargins(0, 0, 0, 0);
    starters->setSpacing(8);
    column->addWidget(_starter_box);
    // Takes up the spare height, which keeps the position line at the bottom however few chips or
    // lines of summary there are.
    column->addStretch(1);
    _position = _label(QString(), 17, MUTED, info);
    _position->setAlignment(Qt::AlignCenter);
    column->addWidget(_position);
    return info;
}

QWidget* profession_preview::_build_footer()
{
    auto* footer = new QFrame(_card);
    footer->setObjectName("ProfessionFooter");
    footer->setStyleSheet(
        "#ProfessionFooter { background: #c9cacf; border-bottom-left-radius: 10px; "
        "border-bottom-right-radius: 10px; }");
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(20, 12, 20, 12);
    row->setSpacing(16);
    const auto button = [this, footer, row](const QString& text, const QString& style) {
        auto* made = new QPushButton(text, footer);
        made->setFont(_font(22));
        made->setFixedHeight(60);
        made->setStyleSheet(style);
        row->addWidget(made, 1);
        return made;
    };
    _intro_button = button(QStringLiteral("了解职业"),
                           "QPushButton { color: #202221; background: #f4f2ec; border: 1px solid #9a9b9e; "
                           "border-radius: 8px; } QPushButton:pressed { background: #e4e1d8; }");
    _choose_button = button(QStringLiteral("选择传承"),
                            "QPushButton { color: #f1ece0; background: #2b2f33; border: none; border-radius: 8px; } "
                            "QPushButton:pressed { background: #3b4045; }");
    // Connected without a guard of their own, unlike the tabs: both openers check _blocked()
    // themselves.
    connect(_intro_button, &QPushButton::clicked, this, &profession_preview::open_introduction);
    connect(_choose_button, &QPushButton::clicked, this, &profession_preview::open_confirmation);
    return footer;
}

void profession_preview::_style_tabs()
{
    const QColor colour = school_color(json::text(_shown, "id"));
    // Restyles the whole row and not just the two tabs that changed, so the earlier selection need
    // not be remembered. _index and _shown must already describe the same profession.
    for (int place = 0; place < _tabs.size(); ++place) {
        const bool current = place == _index;
        _tabs.at(place)->setStyleSheet(
            current ? "QPushButton { color: white; background: " + rgba(colour, 0.85) +
                          "; border: 2px solid rgba(255,255,255,0.7); border-radius: 6px; }"
                    : QStringLiteral("QPushButton { color: #a3a39e; background: rgba(255,255,255,0.06); border: none; "
                                     "border-radius: 6px; } QPushButton:hover, QPushButton:pressed "
                                     "{ background: rgba(255,255,255,0.12); }"));
    }
}

void profession_preview::_fill_chips()
{
    // Deleted at once and not later: a widget leaves its layout as it is destroyed, so the old
    // chips are out of the flow before new ones are added. The list is a copy, so the deletions do
    // not disturb the walk over it.
    qDeleteAll(chips());
    const GameAttributeRules& rules = GameAttributeRules::shared();
    const QJsonObject stats = json::object(_shown, "stats");
    for (const QString& id : chip_stats(stats)) {
        const QJsonObject definition = rules.definition(id);
        // The unit comes from the attribute's definition and not from the profession's stats: a
        // stored 5 reads "+5%" for a percent attribute and "+5" for any other.
        const bool percent = json::text(definition, "unit") == "percent";
        const QString text =
            json::text(definition, "label", id) + ' ' + stat_value_text(json::number(stats, id), percent);
        QLabel* chip = _label(text, 16, INK, _chip_box);
        // The chip's text holds only label and value, so the id is attached for code that has to
        // tell the chips apart.
        chip->setProperty("stat", id);
        chip->setStyleSheet(
            "color: #202221; background: rgba(138,101,38,0.14); border-radius: 12px; "
            "padding: 4px 10px;");
        _chip_flow->addWidget(chip);
    }
}

void profession_preview::_fill_starters()
{
    qDeleteAll(starter_cells());
    // Cells of equal width, whatever their names.
    auto* row = static_cast<QBoxLayout*>(_starter_box->layout());
    for (const QJsonValue& entry : json::array(_shown, "starter")) row->addWidget(_starter_cell(entry.toString()), 1);
}

QWidget* profession_preview::_starter_cell(const QString& skill_id)
{
    const QJsonObject skill = model->catalog().find_skill(skill_id);
    auto* cell = new QWidget(_starter_box);
    // Ignored keeps the cell's own width hints out of the sum, so the equal stretch from
    // _fill_starters() alone decides: three cells in a row 316 wide get 100 each beside two gaps
    // of 8. Otherwise a wide cell could claim more than its share.
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cell->setProperty("skill_id", skill_id);
    cell->setToolTip(skill_caption(skill, skill_id));
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* frame = new QFrame(cell);
    frame->setObjectName("StarterFrame");
    frame->setFixedSize(56, 56);
    frame->setStyleSheet("#StarterFrame { background: #2b2f33; border-radius: 6px; }");
    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(4, 4, 4, 4);
    const QPixmap icon = GameIconLibrary::texture("skills", skill_id);
    if (icon.isNull()) {
        // Without a picture the frame carries the skill's first character.
        QLabel* mark = _label(code_points::left(json::text(skill, "name", skill_id), 1), 24, "#f1ece0", frame);
        mark->setAlignment(Qt::AlignCenter);
        inside->addWidget(mark);
    } else {
        auto* picture = new GamePictureView(frame);
        picture->set_picture(icon);
        inside->addWidget(picture);
    }
    column->addWidget(frame, 0, Qt::AlignHCenter);
    auto* name = new elided_label(cell);
    name->setObjectName("StarterName");
    name->setFont(_font(15));
    name->setStyleSheet("color: " + INK + "; background: transparent;");
    name->setAlignment(Qt::AlignHCenter);
    // The label may cut a long name to the width of the cell; the full text is handed over so that
    // it can be fitted again when that width changes.
    name->set_full_text(json::text(skill, "name", skill_id));
    name->setToolTip(QString());  // the cell's tooltip tells the whole skill
    column->addWidget(name);
    return cell;
}

// The school's seal when its emblem picture is missing: a disc in its colour with the name's
// first character.
QPixmap profession_preview::_drawn_emblem(const QColor& colour, const QString& name) const
{
    QPixmap seal(96, 96);
    // A new pixmap starts with undefined pixels; without this the corners around the disc could
    // show them.
    seal.fill(Qt::transparent);
    QPainter painter(&seal);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(140), 4));
    painter.setBrush(colour);
    // The outline is 4 wide and centred on the edge of the circle, so it reaches 2 beyond it and
    // ends 2 short of the pixmap's border, where it would be cut.
    painter.drawEllipse(QRectF(4, 4, 88, 88));
    painter.setPen(Qt::white);
    painter.setFont(_font(48));
    painter.drawText(seal.rect(), Qt::AlignCenter, code_points::left(name, 1));
    return seal;
}

void profession_preview::_size_portrait()
{
    // There is no portrait to size if the chooser is shown before setup().
    if (_portrait == nullptr) return;
    const QSize view = _view_size();
    const bool wide = view.width() > view.height();
    // Half the view's height in landscape, three tenths in portrait, held between 180 and 460. A
    // 1280 x 720 view gives 360, and a minimum width of 237.6 rounded up to 238; a 720 x 1280 view
    // gives 384 and no minimum width.
    const int height = std::clamp(int(view.height() * (wide ? 0.5 : 0.3)), 180, 460);
    _portrait->setFixedHeight(height);
    // The 0 matters: without it a minimum set in landscape would remain after a turn to portrait
    // and could push the column wider than its view.
    _portrait->setMinimumWidth(wide ? int(std::ceil(height * 0.66)) : 0);
}

GameNoticeDialog* profession_preview::_open_secondary()
{
    // Any earlier dialog goes first, so _secondary is the only one the chooser has to keep track
    // of.
    _close_secondary();
    // Inside the host dialog, so it stacks above the card and leaves with the dialog.
    QWidget* host = window();
    // The nearest dialog around the chooser becomes the host; without one it is the window itself.
    for (QWidget* ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget())
        if (auto* dialog = qobject_cast<GameNoticeDialog*>(ancestor)) {
            host = dialog;
            break;
        }
    auto* dialog = new GameNoticeDialog(host, SECONDARY_LAYER);
    // A dialog that closes by itself also cleans up after itself, and the deferred deletion lets
    // the code that is emitting closed() finish first.
    connect(dialog, &GameNoticeDialog::closed, dialog, &QObject::deleteLater);
    _secondary = dialog;
    return dialog;
}

void profession_preview::_close_secondary()
{
    GameNoticeDialog* dialog = secondary();
    // Cleared before the dialog is told to close, so a call that comes back here during the
    // closing finds none and returns.
    _secondary = nullptr;
    if (dialog == nullptr) return;
    dialog->close_notice();
    // Qt deletes an object once however often this is called, so it may follow the one tied to
    // closed(). Deferring it also keeps the confirm button alive until the click that led here
    // through confirm() has returned.
    dialog->deleteLater();
}
