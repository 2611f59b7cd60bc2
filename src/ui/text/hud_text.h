#pragma once

#include "ui/text/game_outlined_label.h"

// A text of the landscape HUD: the HUD font at a given size and colour with a dark outline,
// letting pointer events through. An eliding text is cut with an ellipsis to its width and
// asks for no width of its own; it measures no more of a text than its width can show, so a
// name or title of any length from the server costs what a short one does.
class hud_text : public GameOutlinedLabel {
    Q_OBJECT
public:
    static constexpr int OUTLINE = 4;
    // No letter a name or title takes is narrower than an em divided by this.
    static constexpr int LETTERS_PER_EM = 5;
    static QColor outline_color();
    // The most code points a width of `room` can show at that pixel size, even of the
    // narrowest letters; an eliding text measures and lays out only these.
    static qsizetype shown_code_points(int room, int pixel_size);

    hud_text(int pixel_size, const QColor& color, bool elide, QWidget* parent = nullptr);

    void set_full_text(const QString& text);
    // An eliding text may first draw smaller, down to `pixel_size`, so a message a little too
    // long for its place still shows whole.
    void set_smallest_pixel_size(int pixel_size);
    QString full_text() const { return _full; }
    bool elided() const { return text() != _full; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _show_fitting();

    QString _full;
    bool _elide;
    int _pixel_size;
    int _smallest_pixel_size;
};
