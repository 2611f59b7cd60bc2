/*
 * Sets up the result content widget and gives it a fixed object name.
 */
#include "features/treasure/treasure_result_view.h"

treasure_result_view::treasure_result_view(QWidget* parent) : QWidget(parent)
{
    setObjectName("TreasureResult");
}
