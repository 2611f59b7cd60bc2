#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QAbstractScrollArea;

// A column for lists that can hold thousands of rows (members, rankings, mail, listings,
// achievements): only the rows in view, and a view's height above and below it, exist as
// widgets; the others are made as they scroll in and let go as they scroll out, so opening a
// long list costs a screenful of rows and its memory does not grow with the list. The column
// asks its layout for the height of every row, so the scroll bar and the rows' places are
// those of the whole list. Rows may differ in height: a row not made yet counts as high as the
// first row made until it is measured. It follows every scroll area above it, also one that
// scrolls other content with it. The rows are its direct children, from the top.
class lazy_row_list : public QWidget {
    Q_OBJECT
public:
    using Make = std::function<QWidget*(int index, QWidget* parent)>;
    using Key = std::function<QString(int index)>;
    using Update = std::function<void(QWidget* row, int index)>;

    explicit lazy_row_list(QWidget* parent = nullptr);

    // Replaces every row by count rows that make builds when they come into reach.
    void set_rows(int count, Make make);
    // As set_rows, but a row made before whose key is listed again is kept, given to update
    // and moved to its new place instead of being made again.
    void set_keyed_rows(int count, Make make, Key key, Update update);
    void set_spacing(int spacing);
    // Shown in place of the rows while there are none; the column owns it and lets it go at
    // the next set_rows.
    void set_empty_widget(QWidget* widget);
    // At most rows new rows, and no more than budget_us of making, in one fill; 0: no limit.
    void set_build_limit(int rows, int budget_us);

    int count() const { return _count; }
    // The rows made, from the top.
    QList<QWidget*> rows() const;
    // Rows in reach that the build limit left for the next fill.
    int pending() const { return _pending; }
    // Makes the rows in reach of the view and lets go of the others; called by the column
    // itself on every move, resize and scroll, and each frame by an owner with a build limit.
    void fill();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Reach {
        int first = 0;
        int last = -1;
    };
    // What one fill has made so far, against the build limit.
    struct Budget {
        QElapsedTimer elapsed;
        int built = 0;
    };

    void _reset(int count, Make make);
    void _follow_scroll_areas();
    void _note_placed();
    QRect _visible_rect() const;
    Reach _reach() const;
    int _index_at(int y) const;
    int _total() const;
    void _retop();
    bool _make_rows(const Reach& reach, Budget& budget);
    QWidget* _take_spare(int index);
    int _measure(QWidget* row) const;
    void _remeasure(QObject* watched);
    void _place(int index, QWidget* row) const;
    void _place_all() const;
    void _release(QWidget* row);
    void _release_far(const Reach& reach);

    int _count = 0;
    int _spacing = 0;
    int _estimate = 0;
    int _min_width = 0;
    int _empty_height = 0;
    int _laid_width = -1;
    int _limit_rows = 0;
    int _limit_us = 0;
    int _pending = 0;
    bool _filling = false;
    bool _placed = false;
    Make _make;
    Key _key;
    Update _update;
    std::vector<int> _heights;
    std::vector<bool> _measured;
    std::vector<int> _tops;
    std::map<int, QWidget*> _made;
    QHash<QString, QWidget*> _spares;
    QPointer<QWidget> _empty;
    QList<QPointer<QAbstractScrollArea>> _areas;
};
