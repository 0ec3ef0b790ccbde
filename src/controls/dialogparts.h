#pragma once

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

// Small pieces shared by the program's dialogs.
namespace pn {

// A push button with its object name (the name tests and handlers find it by).
QPushButton* MakeButton(const char* name, const QString& caption, bool autoDefault = true);
// The buttons right-aligned in one row.
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons);
// From now on, in every window of the program, Enter on a focused push button clicks that button
// and nothing else (Qt would hand Enter on a button that is not auto-default to the window's
// default button, or drop it). Called once at start-up; calling it again changes nothing.
void InstallButtonEnterKey();

} // namespace pn
