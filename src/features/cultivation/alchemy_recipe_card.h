#pragma once

#include <QFrame>
#include <QJsonObject>
#include <QList>

class GameMenuItemSlot;
class QLabel;
class QPushButton;
class QScrollArea;
class alchemy_recipe_texts;

// The recipe card of the alchemy panel's normal view: the alchemist's header row, the product
// with what the furnace will brew, costs and yields, the herb rows against what is held, and
// below the scrolling body the batch buttons, 开炉 and the start hint. It shows the texts it is
// given; its presses go out as events.
class alchemy_recipe_card : public QFrame {
    Q_OBJECT
public:
    static constexpr int HINT_HEIGHT = 28;
    static constexpr int PRODUCT_SIDE = 72;
    // The recipe's texts ask this much height at most before they scroll.
    static constexpr int MOST_BODY_HEIGHT = 360;

    explicit alchemy_recipe_card(QWidget* parent = nullptr);

    void apply(const alchemy_recipe_texts& texts, const QJsonObject& product);
    QPushButton* start_button() const { return _start; }
    QString hint() const { return _hint_text; }
    // The shown texts, top to bottom, as the panel's display_text reports them.
    QStringList shown_texts() const;

Q_SIGNALS:
    void batch_stepped(int delta);
    void start_pressed();
    void product_pressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _fit_body();
    void _build_body(QWidget* body);
    void _build_actions();
    void _set_needs(const alchemy_recipe_texts& texts);
    void _set_hint(const QString& text, bool ok);
    void _elide_hint();

    QLabel* _header_title = nullptr;
    QLabel* _header_info = nullptr;
    GameMenuItemSlot* _product = nullptr;
    QLabel* _title = nullptr;
    QLabel* _facts = nullptr;
    QLabel* _quality = nullptr;
    QLabel* _yield = nullptr;
    QLabel* _rules = nullptr;
    QWidget* _needs_box = nullptr;
    QWidget* _body = nullptr;
    QScrollArea* _scroll = nullptr;
    QList<QLabel*> _need_labels;
    QLabel* _last = nullptr;
    QPushButton* _minus = nullptr;
    QLabel* _batch = nullptr;
    QPushButton* _plus = nullptr;
    QPushButton* _start = nullptr;
    QLabel* _hint = nullptr;
    QString _hint_text;
    int _hint_kind = -1;
};
