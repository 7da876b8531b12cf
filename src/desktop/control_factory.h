#pragma once

#include "lesson/window/layout.h"

class QWidget;

namespace lesson {

// Makes one widget of the layout: its kind, name, place, text, colours, font
// and initial value. The caller gives the container to put it in.
class ControlFactory {
public:
    static QWidget *create(const ControlEntry &entry, QWidget *container);
};

} // namespace lesson
