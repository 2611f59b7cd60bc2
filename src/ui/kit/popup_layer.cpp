/*
 * Hands the parent to QWidget and sets up nothing else.
 */
#include "ui/kit/popup_layer.h"

popup_layer::popup_layer(QWidget* parent) : QWidget(parent) {}
