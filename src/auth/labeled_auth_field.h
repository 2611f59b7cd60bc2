#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// The outlined frame of a text field on the login card, with its caption set into the top
// edge: the frame is the field's only border, broken where the caption stands.
class labeled_auth_field : public QWidget {
    Q_OBJECT
public:
    static constexpr int TEXT_INSET = 16;
    static constexpr int LABEL_GAP = 6;
    static constexpr int FRAME_HEIGHT = 92;
    static constexpr int LABEL_SIZE = 22;
    static constexpr int TEXT_SIZE = 28;
    static const char* const FIELD_NAMES[3];

    // Takes the field (named after one of FIELD_NAMES) as its child.
    labeled_auth_field(const QString& caption, QLineEdit* field, QWidget* parent = nullptr);

    // The text field child, looked up by its names in order; nullptr when there is none.
    QLineEdit* field() const;
    QLabel* label() const { return _label; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _dress_field(QLineEdit* field);
    void _layout_field();

    QLabel* _label = nullptr;
};
