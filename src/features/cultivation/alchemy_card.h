#pragma once

#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <QString>

class GamePictureView;
class QLabel;

// One card of the furnace stage: a picture (or a placeholder glyph), an amount badge at the
// top right, a name strip along the bottom and a tab caption below the card, with a look by
// mode. The tab stands beside the card on the stage, so place() positions both.
class alchemy_card : public QPushButton {
    Q_OBJECT
public:
    enum Mode { IDLE = 0, TARGET = 1, DIMMED = 2, INFO = 3, LACKING = 4 };
    static constexpr int CARD_TAB = 24;

    alchemy_card(const QString& tab, const QString& glyph, QWidget* stage);

    // The card's rectangle on the stage; its interior is fitted again only when the side changes.
    void place(const QRect& rect);
    void set_mode(int mode);
    int mode() const { return _mode; }
    // Forgets the look so the next set_mode applies it again.
    void forget_mode() { _mode = -1; }
    void set_picture(const QPixmap& picture);
    bool has_picture() const;
    void set_caption(const QString& caption);
    QString caption() const;
    // Empty text hides the badge.
    void set_badge(const QString& text, const QColor& colour);
    QString badge() const;
    void set_placeholder_visible(bool visible);
    int side() const { return _side; }
    QLabel* tab_label() const { return _tab; }
    void setVisible(bool visible) override;
    // How an animation draws the card: scaled about its centre and faded; (1, 1) is at rest.
    void set_motion(double scale, double opacity);

private:
    void _fit_interior();
    QString _style_for(int mode) const;

    int _mode = -1;
    int _side = 0;
    QString _glyph_text;
    GamePictureView* _picture = nullptr;
    QLabel* _glyph = nullptr;
    QLabel* _badge = nullptr;
    QLabel* _strip = nullptr;
    QLabel* _tab = nullptr;
    void _apply_drawing();

    double _scale = 1.0;
    double _opacity = 1.0;
    QString _badge_text;
    QColor _badge_colour;
};
