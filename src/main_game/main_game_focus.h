#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;
class main_game_screen;

// The keyboard focus ring of the portrait layout: every shown control under `Layout` that takes
// the focus, linked in tree order with the last one leading back to the first (Tab and
// Shift+Tab follow the links), and the bottom tabs as a ring of left and right neighbours
// (the arrow keys). It is wired again whenever the shown controls change (a page, a panel
// tab, the party, landscape mode).
class main_game_focus : public QObject {
    Q_OBJECT
public:
    explicit main_game_focus(main_game_screen* screen);

    // Wires the ring again after every edit of `ChatInput`, a switch of a panel page, a page
    // change (the page host shows or hides) and the end of landscape mode (the HUD hides).
    void follow();
    // initial: `WorldTab` takes the focus at the next idle moment (never on a phone).
    void wire(bool initial = false);
    // The ring as last wired, first to last.
    const QList<QWidget*>& ring() const { return _ring; }
    QWidget* next_of(const QWidget* control) const { return _next.value(control); }
    QWidget* previous_of(const QWidget* control) const { return _previous.value(control); }
    QWidget* left_of(const QWidget* control) const { return _left.value(control); }
    QWidget* right_of(const QWidget* control) const { return _right.value(control); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void _collect(QWidget* parent, QList<QWidget*>& found);
    void _link_ring();
    void _link_tabs();

    using Links = QHash<const QWidget*, QPointer<QWidget>>;
    main_game_screen* _screen;
    QList<QWidget*> _ring;
    QList<QPointer<QWidget>> _watched;
    Links _next;
    Links _previous;
    Links _left;
    Links _right;
};
