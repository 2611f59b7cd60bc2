// The base tab of the sect page: locked, the one-time terrain choice, and the open base with its
// summary, building cards and the buildings not yet placed.
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/game_equipment_quality.h"
#include "features/sect/sect_build_mode.h"
#include "features/sect/sect_page.h"
#include "ui/kit/flow_layout.h"
#include "ui/kit/game_icon_library.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/kit/picture_square.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Turns the `base` and `logs` parts of the held detail into widgets inside the section passed in.
// The base's own flags pick which view is drawn, and the helpers below each fill one card, row or
// panel of it. Captions, colours and enabled states are worked out while drawing, and click
// handlers keep copies of the records they were drawn from, so a changed detail shows only after
// another render. The terrain choice is the one piece of page state written here: a click stores
// it and redraws, and the opening button carries it in its payload.
constexpr int MAX_TEMPLATE_COLUMNS = 3;
constexpr int GARDEN_ICON_SIDE = 30;
constexpr int MATERIAL_ICON_SIDE = 36;
constexpr int LOG_TIME_WIDTH = 120;
const QColor LIGHT(0xea, 0xdf, 0xc6);
// The garden's herbs and the upgrade materials stand in as a plain dark block, without a frame.
const QString ICON_STAND_IN = picture_square::colour_stand_in(QColor(0x2a, 0x32, 0x2e));

// Keeps the array's order and drops entries that are not objects, so callers can use the result's
// size and indexes without checking again. An empty array gives an empty list.
QList<QJsonObject> records(const QJsonArray& list)
{
    QList<QJsonObject> found;
    for (const QJsonValue& value : list) {
        if (value.isObject()) {
            found.append(value.toObject());
        }
    }
    return found;
}

}  // namespace

// Needs both tests to pass: an entry leaves the list when its `placed` flag is set, or when the
// base already has a building of that kind even though the flag is not set. Of three entries, one
// flagged and one found standing, only the third is returned, and catalog order is kept.
QList<QJsonObject> sect_page::unbuilt(const QJsonObject& base)
{
    QList<QJsonObject> waiting;
    for (const QJsonObject& entry : records(json::array(base, "catalog"))) {
        const QString kind = json::text(entry, "id");
        if (!json::boolean(entry, "placed") && sect_build_mode::building_of(base, kind).isEmpty()) {
            waiting.append(entry);
        }
    }
    return waiting;
}

void sect_page::_render_base(QWidget* section)
{
    const QJsonValue value = _detail.value("base");
    const QJsonObject base = value.toObject();
    // A `base` that is missing or not an object is treated like a locked one. `toObject()` then
    // gave an empty object, so the message falls back to level 2.
    if (!value.isObject() || !json::boolean(base, "unlocked")) {
        QWidget* card = _card(section);
        _text(QStringLiteral("宗门达到 %1 级后可开启宗门驻地").arg(json::integer(base, "min_level", 2)), 20, MUTED,
              card);
        return;
    }
    // Tested after `unlocked`, because the terrain choice makes sense only for a base that may be
    // opened but is not open yet.
    if (!json::boolean(base, "open")) {
        _base_choice(section, base);
        return;
    }
    _base_summary(section, base);
    _text(QStringLiteral("建筑"), 22, GOLD, section)->setObjectName("BuildingsHeading");
    for (const QJsonObject& building : records(json::array(base, "buildings"))) {
        _building_card(section, building);
    }
    _unbuilt_card(section, base);
}

// Draws the introduction for everybody, then the terrain grid and the opening button only when the
// base's `can_open` flag is set. With the flag set but no templates listed, only the introduction
// remains.
void sect_page::_base_choice(QWidget* section, const QJsonObject& base)
{
    QWidget* card = _card(section);
    _text(QStringLiteral("宗门驻地"), 22, GOLD, card);
    _text(QStringLiteral("开启后全宗成员可前往驻地；宗主与副宗主在建筑模式里摆放建筑，成员捐献材料升级建筑。"), 18,
          MUTED, card);
    if (!json::boolean(base, "can_open")) {
        _text(QStringLiteral("宗主可在此开启宗门驻地"), 20, LIGHT, card);
        return;
    }
    const QList<QJsonObject> templates = records(json::array(base, "templates"));
    if (templates.isEmpty()) {
        return;
    }
    // Looks up the remembered terrain by id. On the first visit, or when that id is no longer
    // offered, nothing matches and the first template is taken.
    const auto chosen = std::find_if(templates.begin(), templates.end(), [this](const QJsonObject& entry) {
        return json::text(entry, "id") == _chosen_template;
    });
    const QJsonObject picked = chosen == templates.end() ? templates.first() : *chosen;
    // Written back before the panels are built, since `_template_panel` compares its id with this
    // member to decide which one is highlighted. It also makes the default pick the one the
    // payload below sends.
    _chosen_template = json::text(picked, "id");
    _text(QStringLiteral("选择驻地地形（开启后不可更换）"), 19, MUTED, section);
    auto* grid = new QWidget(section);
    grid->setObjectName("TemplateGrid");
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // At least 1, because an empty list has returned above, so the division and remainder below
    // are defined. Five templates give 3 columns, and index 4 lands in row 1, column 1; two
    // templates give 2 columns that share the full width.
    const int columns = std::min<int>(MAX_TEMPLATE_COLUMNS, int(templates.size()));
    for (int index = 0; index < templates.size(); ++index) {
        layout->addWidget(_template_panel(templates[index]), index / columns, index % columns, Qt::AlignTop);
    }
    // Equal stretch keeps the columns the same width whatever the length of their texts asks for.
    for (int column = 0; column < columns; ++column) {
        layout->setColumnStretch(column, 1);
    }
    section->layout()->addWidget(grid);
    const QString name = json::name_or(picked, json::text(picked, "id"));
    QPushButton* open = _button(QStringLiteral("开启驻地（%1）").arg(name), section);
    open->setObjectName("BaseOpenButton");
    // Name and payload are fixed together when the button is built, so the terrain named in the
    // question is the one sent. Choosing another terrain has to redraw the button for this to stay
    // true.
    const QJsonObject payload{{"kind", "base_open"}, {"item_id", _chosen_template}};
    connect(open, &QPushButton::clicked, this, [this, name, payload] {
        confirm(QStringLiteral("开启宗门驻地"),
                QStringLiteral("选择「%1」作为宗门驻地，开启后不可更换地形。").arg(name), payload,
                QStringLiteral("开启"));
    });
}

// Relies on `_chosen_template` being settled first. The panel is made without a parent; adding it
// to the caller's grid layout gives it one.
QWidget* sect_page::_template_panel(const QJsonObject& entry)
{
    const QString id = json::text(entry, "id");
    const bool picked = id == _chosen_template;
    auto* panel = new QFrame;
    panel->setObjectName("TemplatePanel");
    // The selector includes the object name because QLabel is itself a QFrame: a plain `QFrame`
    // rule would draw the border around the labels inside as well.
    panel->setStyleSheet(picked
                             ? QStringLiteral("QFrame#TemplatePanel { background-color: #2c3430; border: 2px solid %1;"
                                              " border-radius: 8px; }")
                                   .arg(GOLD.name())
                             : QStringLiteral("QFrame#TemplatePanel { background-color: #1d2321; border: 1px solid "
                                              "rgba(230, 198, 126, 50); border-radius: 8px; }"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);
    auto* thumbnail = new QLabel(panel);
    thumbnail->setObjectName("TemplateThumbnail");
    thumbnail->setFixedHeight(_compact ? 96 : 120);
    // Together with the ignored horizontal policy this keeps the picture's own width out of the
    // layout, so a wide ground picture cannot push its column wider than the others.
    thumbnail->setMinimumWidth(1);
    thumbnail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    const QPixmap ground = sect_build_mode::ground_texture(id);
    // The ground colour is set in either case and is what shows when there is no picture for this
    // terrain.
    thumbnail->setStyleSheet(
        QStringLiteral("background-color: %1; border-radius: 6px;").arg(sect_build_mode::ground_color(id).name()));
    if (!ground.isNull()) {
        thumbnail->setScaledContents(true);
        thumbnail->setPixmap(ground);
    }
    column->addWidget(thumbnail);
    _text(json::name_or(entry, json::text(entry, "id")), 20, GOLD, panel);
    _text(json::text(entry, "description"), 16, MUTED, panel);
    QPushButton* choose = _button(picked ? QStringLiteral("已选择") : QStringLiteral("选择"), panel);
    choose->setObjectName("TemplateChoose");
    choose->setEnabled(!picked);
    // Nothing is sent here. The redraw moves the highlight and gives the opening button its new
    // caption and payload, which are set only while building.
    connect(choose, &QPushButton::clicked, this, [this, id] {
        _chosen_template = id;
        _render_inside();
    });
    return panel;
}

void sect_page::_base_summary(QWidget* section, const QJsonObject& base)
{
    QWidget* card = _card(section);
    QWidget* head = ink_panel_style::row_in(card, 12);
    const QPixmap residence = texture(RESIDENCE_PATH);
    // Without the picture no empty square is left, and the text lines take the whole row.
    if (!residence.isNull()) {
        head->layout()->addWidget(picture_square::make(residence, _compact ? 64 : 76));
    }
    QWidget* lines = ink_panel_style::column_in(head, 4);
    _line(QStringLiteral("宗门驻地 · %1").arg(json::text(base, "template_name")), 22, GOLD, lines);
    _line(QStringLiteral("聚灵阵加成 +%1% 打怪修为").arg(json::integer(base, "juling")), 18, ONLINE, lines);
    _line(QStringLiteral("藏经阁折扣 %1%").arg(json::integer(base, "discount")), 18, ONLINE, lines);
    QWidget* buttons = ink_panel_style::row_in(card, 8);
    QPushButton* enter = _button(QStringLiteral("前往驻地"), buttons);
    enter->setObjectName("EnterBaseButton");
    connect(enter, &QPushButton::clicked, this, &sect_page::enter_base);
    // The editor button follows the flag in the base's data; no role is checked here.
    if (json::boolean(base, "can_build")) {
        QPushButton* build = _button(QStringLiteral("建筑模式"), buttons);
        build->setObjectName("BuildModeButton");
        connect(build, &QPushButton::clicked, this, &sect_page::open_build_mode);
    }
    // The flag alone decides the collect button. The herb line needs the flag and at least one
    // listed herb, so a ready garden with an empty list shows the button without the line.
    const bool garden = json::boolean(base, "garden_ready");
    if (garden) {
        QPushButton* collect = _button(QStringLiteral("采摘灵药"), buttons);
        collect->setObjectName("GardenButton");
        connect(collect, &QPushButton::clicked, this, &sect_page::collect_garden);
    }
    const QList<QJsonObject> herbs = records(json::array(base, "garden_items"));
    if (garden && !herbs.isEmpty()) {
        _garden_line(card, herbs);
    }
}

// The flow layout wraps the herbs onto further rows when the card is narrow. Each herb adds a
// picture and a caption coloured by its rank, with rank 2 and count 1 used as fallbacks.
void sect_page::_garden_line(QWidget* card, const QList<QJsonObject>& herbs)
{
    auto* line = new QWidget(card);
    line->setObjectName("GardenLine");
    auto* flow = new flow_layout(line, 6);
    flow->addWidget(_word(QStringLiteral("今日灵药圃可采："), 17, MUTED));
    for (const QJsonObject& herb : herbs) {
        flow->addWidget(picture_square::make(GameIconLibrary::texture(QStringLiteral("items"), json::text(herb, "id")),
                                             GARDEN_ICON_SIDE, ICON_STAND_IN));
        const QColor quality = GameEquipmentQuality::color_for(checked_number::to_int(json::integer(herb, "rank", 2)));
        flow->addWidget(_word(
            QStringLiteral("%1×%2").arg(json::text(herb, "name"), QString::number(json::integer(herb, "count", 1))), 17,
            quality));
    }
    card->layout()->addWidget(line);
}

void sect_page::_building_card(QWidget* section, const QJsonObject& building)
{
    const QString kind = json::text(building, "kind");
    QWidget* card = _card(section);
    QWidget* head = ink_panel_style::row_in(card, 12);
    QLabel* picture = picture_square::make(sect_build_mode::building_texture(kind), _compact ? 56 : 68,
                                           picture_square::colour_stand_in(sect_build_mode::kind_color(kind)), head);
    picture->setObjectName("BuildingPicture");
    head->layout()->addWidget(picture);
    QWidget* lines = ink_panel_style::column_in(head, 4);
    const qint64 level = json::integer(building, "level", 1);
    // Falls back to the current level, so a building at level 3 without a `max_level` reads
    // "Lv.3/3" and counts as being at the top below.
    const qint64 top = json::integer(building, "max_level", level);
    // All the values go into one `arg` call, which fills the places in a single pass. A name that
    // happens to contain "%2" is therefore left as it is, which chained calls would not guarantee.
    _line(QStringLiteral("%1 Lv.%2/%3")
              .arg(json::name_or(building, json::text(building, "kind")), QString::number(level), QString::number(top)),
          22, GOLD, lines);
    const QString effect = json::text(building, "effect");
    if (!effect.isEmpty()) {
        _text(effect, 18, LIGHT, lines);
    }
    const QString next_effect = json::text(building, "next_effect");
    // A text for the next level wins over the level numbers. The full-level caption needs both an
    // empty text and a level at the top; a building below the top without a text gets neither
    // line.
    if (!next_effect.isEmpty()) {
        _text(QStringLiteral("下一级：") + next_effect, 17, MUTED, lines);
    } else if (level >= top) {
        _text(QStringLiteral("已满级"), 17, MUTED, lines);
    }
    // A reason does two things: it is shown as a warning, and it is passed on as `capped`, which
    // disables donating for every material of this building while the rows stay visible.
    const QString cap_reason = json::text(building, "cap_reason");
    if (!cap_reason.isEmpty()) {
        _text(cap_reason, 17, WARN, card);
    }
    const QList<QJsonObject> materials = records(json::array(building, "next"));
    if (materials.isEmpty()) {
        return;
    }
    _text(QStringLiteral("升级材料（全部捐齐后自动升级）"), 17, MUTED, card);
    for (const QJsonObject& material : materials) {
        _material_row(card, building, material, !cap_reason.isEmpty());
    }
}

void sect_page::_material_row(QWidget* card, const QJsonObject& building, const QJsonObject& material, bool capped)
{
    QWidget* row = ink_panel_style::row_in(card, 8);
    row->setObjectName("MaterialRow");
    row->layout()->addWidget(
        picture_square::make(GameIconLibrary::texture(QStringLiteral("items"), json::text(material, "id")),
                             MATERIAL_ICON_SIDE, ICON_STAND_IN, row));
    QWidget* lines = ink_panel_style::column_in(row, 4);
    const qint64 need = json::integer(material, "need");
    const qint64 have = json::integer(material, "have");
    const qint64 mine = json::integer(material, "mine");
    // The line turns to the `ONLINE` colour once the material is complete; `have` equal to `need`
    // already counts.
    _line(QStringLiteral("%1 %2/%3（背包 %4）")
              .arg(json::name_or(material, json::text(material, "id")), QString::number(have), QString::number(need),
                   QString::number(mine)),
          18, have >= need ? ONLINE : QColor(Qt::white), lines);
    _line(QStringLiteral("每份贡献 +%1").arg(json::integer(material, "points")), 15, MUTED, lines);
    QPushButton* give = _button(QStringLiteral("捐献"), row);
    give->setObjectName("MaterialDonate");
    give->setFixedWidth(_compact ? 100 : 110);
    // Needs something in the bag, something still missing and no cap. With 7 of 10 given and 5 in
    // the bag the button works; at 10 of 10, or with an empty bag, it is disabled.
    give->setEnabled(mine > 0 && have < need && !capped);
    // Building and material are captured as copies, because the references belong to the caller's
    // loop and are gone by the time of a click.
    connect(give, &QPushButton::clicked, this, [this, building, material] { open_build_donate(building, material); });
}

void sect_page::_unbuilt_card(QWidget* section, const QJsonObject& base)
{
    const QList<QJsonObject> waiting = unbuilt(base);
    // Returns before the card is made, so no heading stands over an empty list.
    if (waiting.isEmpty()) {
        return;
    }
    QWidget* card = _card(section);
    _text(QStringLiteral("待建建筑"), 22, GOLD, card);
    for (const QJsonObject& entry : waiting) {
        // One flag picks both the status text and the colour, so the two cannot disagree. The
        // level from `unlock` is named only for entries still locked.
        const bool open = json::boolean(entry, "unlocked");
        const QString status = open ? QStringLiteral("可建造（宗主/副宗主在建筑模式摆放）")
                                    : QStringLiteral("需大殿 %1 级").arg(json::integer(entry, "unlock"));
        QLabel* line =
            _text(QStringLiteral("%1（%2×%3）：%4")
                      .arg(json::name_or(entry, json::text(entry, "id")), QString::number(json::integer(entry, "w", 1)),
                           QString::number(json::integer(entry, "h", 1)), status),
                  19, open ? ONLINE : WARN, card);
        line->setObjectName("UnbuiltEntry");
        const QString description = json::text(entry, "description");
        // The description is preferred and the effect fills in for it; when both are empty the
        // entry keeps just its status line.
        const QString about = description.isEmpty() ? json::text(entry, "effect") : description;
        if (!about.isEmpty()) {
            _text(about, 16, MUTED, card);
        }
    }
}

// Reads `logs` from the top of the detail, not from `base`, so the entries do not depend on the
// base being open. They are shown in the order received.
void sect_page::_render_logs(QWidget* section)
{
    const QList<QJsonObject> lines = records(json::array(_detail, "logs"));
    if (lines.isEmpty()) {
        _text(QStringLiteral("暂无动态"), 20, MUTED, section);
        return;
    }
    for (const QJsonObject& entry : lines) {
        QWidget* row = ink_panel_style::row_in(section, 10);
        row->setObjectName("LogRow");
        // A time of 0 or less formats to an empty text; the minimum width below still holds the
        // column, so that entry's text lines up with the others.
        QLabel* time = _word(format_time(json::integer(entry, "time")), 17, MUTED, row);
        // The time keeps its own width, in a column at least 120 wide; the text wraps beside it.
        time->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        time->setMinimumWidth(LOG_TIME_WIDTH);
        time->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The cast is there for the stretch argument, which `QLayout::addWidget` does not take,
        // and it requires `row_in` to have made a horizontal box layout. Stretch 1 gives the text
        // the width left over by the time.
        static_cast<QHBoxLayout*>(row->layout())->addWidget(_text(json::text(entry, "text"), 19, LIGHT), 1);
    }
}
