#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// The large picture of a profession beside the chooser's information column. It fits one
// picture uniformly into its rectangle with nearest sampling, so pixel art stays crisp, and
// never takes the pointer. Without a picture it draws nothing.
class profession_portrait : public QWidget {
    Q_OBJECT
public:
    explicit profession_portrait(QWidget* parent = nullptr);

    // An explicit picture wins over the profession's portrait.
    void set_portrait(const QPixmap& picture);
    void set_profession(const QString& profession_id, const QString& appearance_id = QStringLiteral("male"));
    const QString& profession_id() const { return _profession_id; }
    // The picture drawn now: the explicit one, else the profession's; null when neither.
    QPixmap picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap _portrait;
    QString _profession_id;
    QString _appearance_id = QStringLiteral("male");
};
