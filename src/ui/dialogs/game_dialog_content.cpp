/*
 * Builds plain dialog bodies out of Qt widgets. new_content() makes a widget with a vertical
 * layout, and the add functions append a label or a button below what is already there. They reach
 * the column through content->layout(), so the widget handed to them must already have a layout.
 * Labels and buttons are children of the content and are destroyed with it.
 */
#include "ui/dialogs/game_dialog_content.h"

#include "ui/kit/plain_button_style.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString GameDialogContent::action_style()
{
    return plain_button_style::face() + QStringLiteral("QPushButton:pressed { background-color: #54432e; }") +
           plain_button_style::disabled();
}

QWidget* GameDialogContent::new_content(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(SPACING);
    return content;
}

void GameDialogContent::add_description(QWidget* content, const QString& caption)
{
    auto* label = new QLabel(caption, content);
    label->setObjectName("DialogDescription");
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(DESCRIPTION_SIZE);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #eadfc6;"));
    content->layout()->addWidget(label);
}

QPushButton* GameDialogContent::add_action(QWidget* content, const QString& caption, std::function<void()> action)
{
    auto* button = new QPushButton(caption, content);
    button->setObjectName("DialogAction");
    button->setMinimumHeight(ACTION_HEIGHT);
    QFont font = button->font();
    font.setPixelSize(DESCRIPTION_SIZE);
    button->setFont(font);
    button->setStyleSheet(action_style());
    // The button is the context object too, so the stored action lives no longer than the button.
    // An empty action is skipped, since calling it would throw.
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
    content->layout()->addWidget(button);
    return button;
}
