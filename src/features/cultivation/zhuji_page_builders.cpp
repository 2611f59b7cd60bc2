// The builders of the foundation pages: every card, tag, bar, picture and tab they draw.
#include "core/checked_number.h"
#include "core/resource_fs.h"
#include "features/cultivation/realm_panel.h"
#include "features/cultivation/zhuji_page_base.h"
#include "ui/text/elided_label.h"
#include "ui/text/widget_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int BUTTON_HEIGHT = 56;
constexpr int TAB_HEIGHT = 76;
constexpr int TAB_PICTURE = 44;
constexpr int TITLE_PICTURE = 36;
constexpr int BAR_HEIGHT = 12;

// Puts a finished widget into the parent's layout and hands it back, so a builder can return the
// result directly. With no parent, or a parent that has no layout yet, nothing is placed: the
// widget keeps whatever parent its constructor got, and the caller has to position it.
template <typename Widget>
Widget* add_to(QWidget* parent, Widget* made)
{
    if (parent != nullptr && parent->layout() != nullptr) {
        parent->layout()->addWidget(made);
    }
    return made;
}

// Writes the alpha as a fraction with three decimals. GOLD at alpha 0.16 comes out as "rgba(230,
// 198, 126, 0.160)".
QString rgba(QColor colour)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(QString::number(colour.red()), QString::number(colour.green()), QString::number(colour.blue()),
             QString::number(colour.alphaF(), 'f', 3));
}

// Makes a fixed square label holding the picture scaled to fit with its proportions kept, so an
// 88x44 picture at extent 44 is drawn 44x22 in the middle. The callers test for a null pixmap
// first. Ignoring the mouse lets a press on the picture reach the tab button underneath.
QLabel* picture_label(QWidget* parent, const QPixmap& picture, int extent)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(extent, extent);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    label->setPixmap(picture.scaled(extent, extent, Qt::KeepAspectRatio, Qt::FastTransformation));
    return label;
}

}  // namespace

// Works on its own copy, so the caller's colour is untouched. The value runs from 0 to 1 and
// replaces the alpha the colour had rather than multiplying it.
QColor zhuji_page_base::alpha(QColor colour, double value)
{
    colour.setAlphaF(float(value));
    return colour;
}

QLabel* zhuji_page_base::_text(QWidget* parent, const QString& caption, int size, QColor colour)
{
    auto* label = new QLabel(caption, parent);
    // Plain text makes any markup in a caption appear literally instead of being interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    set_pixel_size(label, size);
    // White counts as the default: no style sheet is set, and the label keeps the colour it gets
    // from its surroundings.
    if (colour != QColor(Qt::white)) {
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    }
    return parent != nullptr ? add_to(parent, label) : label;
}

// The counterpart of _text that does not wrap: the whole caption goes to an elided label. White
// again means that no style sheet is set.
QLabel* zhuji_page_base::_single(QWidget* parent, const QString& caption, int size, QColor colour)
{
    auto* label = new elided_label(parent);
    label->set_full_text(caption);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    set_pixel_size(label, size);
    if (colour != QColor(Qt::white)) {
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    }
    return parent != nullptr ? add_to(parent, label) : label;
}

// Returns bare declarations without a selector. Containers wrap them in "#Name { ... }", since a
// sheet without a selector would also reach their child widgets. A fully transparent border colour
// is written as "border: none" instead of an invisible line that would still take up a pixel.
QString zhuji_page_base::_style(QColor fill, QColor border, int radius, int margin)
{
    QString style = QStringLiteral("background-color: %1; border-radius: %2px; padding: %3px;")
                        .arg(rgba(fill), QString::number(radius), QString::number(margin));
    style += border.alpha() > 0 ? QStringLiteral(" border: 1px solid %1;").arg(rgba(border))
                                : QStringLiteral(" border: none;");
    return style;
}

QWidget* zhuji_page_base::_card(QWidget* parent, bool highlight)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName("Card");
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(
        QStringLiteral("#Card { %1 }").arg(_style(QColor(0x1d2321), alpha(QColor(GOLD), highlight ? 0.5 : 0.16), 8)));
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(14, 14, 14, 14);
    auto* inner = new QWidget(panel);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    outer->addWidget(inner);
    add_to(parent, panel);
    return inner;
}

// Wraps the tag in a row of its own, so that a column layout stretches the row while the tag keeps
// its size in the centre. The returned widget is the label; the row around it is its parent. One
// colour supplies the text, a faint fill and a stronger border.
QLabel* zhuji_page_base::_chip(QWidget* parent, const QString& caption, QColor colour)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption, row);
    label->setObjectName("Chip");
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    set_pixel_size(label, 16);
    label->setStyleSheet(
        QStringLiteral("color: %1; %2").arg(colour.name(), _style(alpha(colour, 0.14), alpha(colour, 0.55), 10, 4)));
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    line->addWidget(label, 0, Qt::AlignCenter);
    add_to(parent, row);
    return label;
}

// Shows the picture, or the glyph when the pixmap is null. The frame has the same fixed size in
// both cases, so a missing picture does not shift the layout.
QWidget* zhuji_page_base::_image(QWidget* parent, const QPixmap& picture, int extent, const QString& glyph)
{
    auto* frame = new QWidget(parent);
    frame->setObjectName("Picture");
    frame->setFixedSize(extent, extent);
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setStyleSheet(QStringLiteral("#Picture { %1 }").arg(_style(QColor(0x141917), alpha(QColor(GOLD), 0.3), 6)));
    auto* box = new QVBoxLayout(frame);
    box->setContentsMargins(4, 4, 4, 4);
    if (!picture.isNull()) {
        // The 8 px are the two 4 px margins: an extent of 64 leaves a picture of 56.
        box->addWidget(picture_label(frame, picture, extent - 8), 0, Qt::AlignCenter);
    } else {
        auto* mark = new QLabel(glyph, frame);
        mark->setObjectName("Glyph");
        mark->setTextFormat(Qt::PlainText);
        mark->setAlignment(Qt::AlignCenter);
        // An extent of 64 gives a glyph of 28 px. Extents of 1 or 2 would round down to 0, which
        // is no valid pixel size, hence the lower limit of 1.
        set_pixel_size(mark, std::max(1, int(extent * 0.45)));
        mark->setStyleSheet(
            QStringLiteral("color: %1; background: transparent; border: none;").arg(QColor(GOLD).name()));
        box->addWidget(mark);
    }
    add_to(parent, frame);
    return frame;
}

QPushButton* zhuji_page_base::_button(QWidget* parent, const QString& caption, bool enabled) const
{
    auto* button = new QPushButton(caption, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumHeight(BUTTON_HEIGHT);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    set_pixel_size(button, 20);
    realm_panel::_style_primary(button);
    // The lock is read once, as the button is made, so a body rebuilt during a pending request
    // gets disabled buttons even where the caller passes true. This is why the builder is not
    // static like the others.
    button->setEnabled(enabled && !_pending);
    return parent != nullptr ? add_to(parent, button) : button;
}

QWidget* zhuji_page_base::_bar(QWidget* parent, double value, double maximum, QColor colour)
{
    auto* bar = new QProgressBar(parent);
    // Keeps the division below from dividing by zero and gives the clamp a valid upper bound. A
    // maximum under 1 therefore counts as 1.
    const double top = std::max(1.0, maximum);
    // The bar counts in millionths of its maximum so large or fractional values still move it.
    bar->setRange(0, 1000000);
    // A value of 30 with a maximum of 120 sets 250000, a quarter of the range. Values outside 0 to
    // the maximum draw an empty or a full bar.
    bar->setValue(checked_number::whole<int>(std::clamp(value, 0.0, top) / top * 1000000.0));
    // The progress bar itself holds only the scaled number, so the clamped value and maximum are
    // kept as properties for whoever needs the real amounts.
    bar->setProperty("bar_value", std::clamp(value, 0.0, top));
    bar->setProperty("bar_maximum", top);
    bar->setTextVisible(false);
    bar->setFixedHeight(BAR_HEIGHT);
    bar->setStyleSheet(
        QStringLiteral("QProgressBar { %1 } QProgressBar::chunk { background-color: %2; border-radius: 4px; }")
            .arg(_style(alpha(Qt::black, 0.45), alpha(QColor(GOLD), 0.2), 4), colour.name()));
    add_to(parent, bar);
    return bar;
}

// Gives a null pixmap when no such picture exists, which the other builders accept: tabs and
// section titles leave the picture out, and _image falls back to its glyph. The id goes into the
// file name unchanged.
QPixmap zhuji_page_base::depth_icon(const QString& id)
{
    const QString path = QStringLiteral("assets/ui/zhuji/depth_%1.png").arg(id);
    if (!ResourceFs::instance().exists(path)) {
        return {};
    }
    return QPixmap::fromImage(ResourceFs::instance().read_image(path));
}

QPushButton* zhuji_page_base::_tab_button(QWidget* parent, const QString& id, const QString& caption,
                                          const QPixmap& picture, bool selected, std::function<void()> action)
{
    auto* tab = new QPushButton(parent);
    tab->setObjectName("Tab_" + id);
    tab->setCheckable(true);
    tab->setChecked(selected);
    tab->setFocusPolicy(Qt::NoFocus);
    tab->setFixedHeight(TAB_HEIGHT);
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tab->setStyleSheet(tab_style());
    // The button has no text or icon of its own; picture and caption are child labels stacked by
    // this layout.
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    if (!picture.isNull()) {
        column->addWidget(picture_label(tab, picture, TAB_PICTURE), 0, Qt::AlignCenter);
    }
    // Built without a parent on purpose: given the tab, _single would already add the label to the
    // column, and it would then be added twice.
    QLabel* label = _single(nullptr, caption, 17, QColor(selected ? GOLD : MUTED));
    label->setParent(tab);
    label->setObjectName("Caption");
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    // A click flips a checkable button, so the handler first puts the look back to what was
    // selected at building; moving the selection is left to the action, which also runs for the
    // tab already selected. The tab is not touched after the action, as a rebuild there may remove
    // it. The action must be callable, because it is invoked without a test.
    connect(tab, &QPushButton::clicked, tab, [tab, selected, action = std::move(action)] {
        tab->setChecked(selected);
        action();
    });
    add_to(parent, tab);
    return tab;
}

// The three rules have equal weight, so the last one that matches wins: with the checked rule at
// the end, a selected tab keeps its look while the pointer is over it.
QString zhuji_page_base::tab_style()
{
    const QColor gold(GOLD);
    return QStringLiteral("QPushButton { %1 } QPushButton:hover { %2 } QPushButton:checked { %3 }")
        .arg(_style(QColor(0x181d1b), alpha(gold, 0.18), 8), _style(QColor(0x202725), alpha(gold, 0.35), 8),
             _style(alpha(gold, 0.16), alpha(gold, 0.85), 8));
}

QWidget* zhuji_page_base::_section_title(QWidget* parent, const QString& caption, const QPixmap& picture)
{
    auto* row = new QWidget(parent);
    row->setObjectName("SectionTitle");
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    if (!picture.isNull()) {
        line->addWidget(picture_label(row, picture, TITLE_PICTURE));
    }
    QLabel* label = _single(nullptr, caption, 22, QColor(GOLD));
    label->setParent(row);
    label->setObjectName("Title");
    // The stretch gives the title all the width the picture leaves. The label was made without a
    // parent so that it could be added here with that stretch.
    line->addWidget(label, 1);
    add_to(parent, row);
    return row;
}

QWidget* zhuji_page_base::_locked_notice(QWidget* parent, const QString& text)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName("LockedNotice");
    panel->setAttribute(Qt::WA_StyledBackground);
    const QColor warn(WARN);
    panel->setStyleSheet(QStringLiteral("#LockedNotice { %1 }").arg(_style(alpha(warn, 0.1), alpha(warn, 0.5), 6)));
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(10, 10, 10, 10);
    // The panel's layout has to exist by now, because _text places its label only into a layout it
    // finds on the parent.
    _text(panel, text, 19, warn)->setObjectName("LockedText");
    add_to(parent, panel);
    return panel;
}

// Makes a plain container for nesting: other builders given it as their parent line up along its
// direction. It is placed by the same rule as in add_to.
QWidget* zhuji_page_base::_box(QWidget* parent, QBoxLayout::Direction direction, int spacing)
{
    auto* made = new QWidget(parent);
    auto* box = new QBoxLayout(direction, made);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    if (parent != nullptr && parent->layout() != nullptr) {
        parent->layout()->addWidget(made);
    }
    return made;
}
