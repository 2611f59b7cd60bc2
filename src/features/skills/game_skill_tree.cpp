/*
 * Lays out a profession's skills as cells on a grid and paints the links between them behind the
 * cells. setup() creates the cells, but their places depend on the width, so placing is deferred
 * to the end of the frame and repeated on each resize. Links are computed from the placed cells
 * and cached for painting, so they are rebuilt after every placement and every refresh of the
 * states.
 */
#include "features/skills/game_skill_tree.h"

#include "client/state/game_skill_loadout.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "features/skills/game_skill_icon.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

const QColor GameSkillTree::BASE_COLOR{0xea, 0xdf, 0xc6};
const QColor GameSkillTree::LEARNABLE_COLOR{0x8f, 0xd6, 0xa8};

namespace {

double row_of(const QJsonObject& skill)
{
    return json::number(skill, "row", 0.0);
}

double column_of(const QJsonObject& skill)
{
    // A skill without a column goes to the middle: with six columns numbered 0 to 5 that is 2.5.
    return json::number(skill, "column", GameSkillTree::MIDDLE_COLUMN);
}

QColor faded(double opacity)
{
    QColor color = GameSkillTree::BASE_COLOR;
    color.setAlphaF(float(opacity));
    return color;
}

}  // namespace

GameSkillTree::GameSkillTree(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GameSkillTree::setup(GameSkillLoadout* model)
{
    _model = model;
    int min_height = 0;
    // Needs a non-null model, and adds to _skills and _cells without clearing them, so it is meant
    // for one call per tree.
    for (const QJsonValue& entry : model->catalog().profession_skills(model->profession())) {
        const QJsonObject skill = entry.toObject();
        if (!GameSkillLoadout::listed(skill)) continue;
        const QString id = json::text(skill, "id");
        auto* cell = new GameSkillIcon(this);
        cell->setup(model, id);
        connect(cell, &GameSkillIcon::selected, this, &GameSkillTree::skill_selected);
        _skills.append(skill);
        _cells.insert(id, cell);
        // Row 2 asks for 2 * 174 + 140 = 488. Its cell starts at 356 and ends at 482, so the
        // lowest row keeps 6 pixels below it.
        min_height = std::max(min_height, int(row_of(skill) * ROW_STEP) + BOTTOM_ROOM);
    }
    setMinimumHeight(min_height);
    QPointer<GameSkillTree> self(this);
    FrameClock::instance().defer_to_frame_end([self] {
        if (self != nullptr) self->_place_cells();
    });
}

QList<GameSkillIcon*> GameSkillTree::cells() const
{
    QList<GameSkillIcon*> out;
    // Goes through _skills because the hash has no fixed order; this way the cells come out in
    // catalog order.
    for (const QJsonValue& skill : _skills) out.append(_cells.value(json::text(skill.toObject(), "id")));
    return out;
}

QPoint GameSkillTree::cell_position(double row, double column, int width)
{
    // Centres the cell in its column: at width 720, column 2.5 gives 3 * 720 / 6 - 52 = 308, and
    // row 1 gives y = 174 + 8 = 182.
    const double x = (column + 0.5) * width / COLUMNS - CELL_WIDTH / 2.0;
    // In a narrow tree x can fall below 0, where floor still rounds left while a plain cast would
    // round towards 0.
    return {int(std::floor(x)), int(row * ROW_STEP) + TOP};
}

void GameSkillTree::refresh_states()
{
    for (GameSkillIcon* cell : std::as_const(_cells)) cell->refresh_state();
    // Link colours depend on the same levels as the cells, so they have to be worked out again as
    // well.
    _build_links();
}

void GameSkillTree::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _place_cells();
}

void GameSkillTree::_place_cells()
{
    for (const QJsonValue& entry : std::as_const(_skills)) {
        const QJsonObject skill = entry.toObject();
        GameSkillIcon* cell = _cells.value(json::text(skill, "id"));
        cell->setGeometry(
            QRect(cell_position(row_of(skill), column_of(skill), width()), QSize(CELL_WIDTH, CELL_HEIGHT)));
    }
    // Must follow the loop, because the links read the geometry just given to the cells.
    _build_links();
}

void GameSkillTree::_build_links()
{
    _links.clear();
    for (const QJsonValue& entry : std::as_const(_skills)) {
        const QJsonObject skill = entry.toObject();
        for (const QJsonValue& needed : json::array(skill, "requires")) {
            // A prerequisite that has no cell in this tree gets no link, which also keeps _link()
            // from looking up a missing cell.
            if (_cells.contains(needed.toString())) _links.append(_link(needed.toString(), json::text(skill, "id")));
        }
    }
    update();
}

GameSkillTree::link GameSkillTree::_link(const QString& prerequisite, const QString& skill) const
{
    const QRect from = _cells.value(prerequisite)->geometry();
    const QRect to = _cells.value(skill)->geometry();
    const QPointF start(from.x() + from.width() / 2.0, from.y() + CELL_HEIGHT);
    const QPointF end(to.x() + to.width() / 2.0, to.y());
    // The elbow turns halfway between the cells: from row 0 to row 1 it leaves at y = 134, crosses
    // at 158 and arrives at 182.
    const double middle = (start.y() + end.y()) / 2.0;
    link out{prerequisite, skill, {}, {}, 2};
    out.path.moveTo(start);
    out.path.lineTo(start.x(), middle);
    out.path.lineTo(end.x(), middle);
    out.path.lineTo(end);
    const bool learned = _model != nullptr && _model->level(skill) > 0;
    const bool prerequisite_learned = _model != nullptr && _model->level(prerequisite) > 0;
    // The skill's own state is tested first, so a learned skill keeps its strong link whatever its
    // prerequisite says.
    if (learned) {
        out.color = faded(0.75);
        out.width = 3;
    } else if (prerequisite_learned) {
        // _model is not null here, since prerequisite_learned can only be true with a model.
        out.color = _model->can_learn(skill) ? LEARNABLE_COLOR : faded(0.40);
    } else {
        out.color = faded(0.18);
    }
    return out;
}

void GameSkillTree::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const link& line : std::as_const(_links)) {
        QPen pen(line.color, line.width);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawPath(line.path);
    }
}
