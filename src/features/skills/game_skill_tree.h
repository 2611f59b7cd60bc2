#pragma once

#include <QColor>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

class GameSkillIcon;
class GameSkillLoadout;

// The skill tree of one profession: a cell for each listed skill of the profession, placed by
// the catalog's row and column (six columns across the width), with elbow links from each
// prerequisite to the skill that needs it, coloured by what is learned and learnable now.
class GameSkillTree : public QWidget {
    Q_OBJECT
public:
    static constexpr int COLUMNS = 6;
    static constexpr int ROW_STEP = 174;
    static constexpr int TOP = 8;
    static constexpr int BOTTOM_ROOM = 140;
    static constexpr int CELL_WIDTH = 104;
    static constexpr int CELL_HEIGHT = 126;
    static constexpr double MIDDLE_COLUMN = 2.5;
    // The kit's label text colour, which links are drawn in.
    static const QColor BASE_COLOR;
    static const QColor LEARNABLE_COLOR;

    struct link {
        QString from;
        QString to;
        QPainterPath path;
        QColor color;
        int width = 2;
    };

    explicit GameSkillTree(QWidget* parent = nullptr);

    void setup(GameSkillLoadout* model);
    void refresh_states();

    GameSkillIcon* cell(const QString& skill_id) const { return _cells.value(skill_id); }
    QList<GameSkillIcon*> cells() const;
    const QList<link>& links() const { return _links; }
    // The top left corner of a cell at that place in a tree of that width.
    static QPoint cell_position(double row, double column, int width);

Q_SIGNALS:
    void skill_selected(const QString& skill_id);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _place_cells();
    void _build_links();
    link _link(const QString& prerequisite, const QString& skill) const;

    QPointer<GameSkillLoadout> _model;
    QJsonArray _skills;
    QHash<QString, GameSkillIcon*> _cells;
    QList<link> _links;
};
