#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The full-client prompt: a black shade at 72 % over the whole display that takes every
// pointer event, and a centred card with the message and the three answers. It only shows;
// `FullClientUpdate` decides what each answer does.
class FullClientPrompt : public QWidget {
    Q_OBJECT
public:
    static constexpr double SHADE_OPACITY = 0.72;
    static constexpr int CARD_RADIUS = 10;
    static constexpr int CARD_MARGIN = 24;
    static constexpr int COLUMN_WIDTH = 400;
    static constexpr int VIEW_SIDE_ROOM = 96;
    static constexpr int SPACING = 16;
    static constexpr int MESSAGE_SIZE = 20;
    static constexpr int BUTTON_HEIGHT = 50;
    static constexpr int BUTTON_TEXT_SIZE = 18;

    explicit FullClientPrompt(QWidget* parent = nullptr);

    void set_message(const QString& message);
    QString message() const;
    QWidget* card() const { return _card; }
    QPushButton* download_button() const { return _download; }
    QPushButton* copy_button() const { return _copy; }
    QPushButton* later_button() const { return _later; }

Q_SIGNALS:
    void download_clicked();
    void copy_clicked();
    void later_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* _add_button(const QString& name, const QString& caption);

    QWidget* _card = nullptr;
    QWidget* _column = nullptr;
    QLabel* _message = nullptr;
    QPushButton* _download = nullptr;
    QPushButton* _copy = nullptr;
    QPushButton* _later = nullptr;
};
