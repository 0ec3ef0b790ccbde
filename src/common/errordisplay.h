#pragma once

#include <exception>
#include <utility>

// The top-level error display: an exception that ends a command is shown in a message box with
// the application title and the error icon, with a full stop appended where the message's last
// character sorts after "."; a silent abort (EAbort) shows nothing. The program goes on.
namespace pn {

void ShowException(const std::exception& error);

// Runs a command and shows whatever it raises. Returns false when it raised.
template <typename F> bool RunGuarded(F&& command) {
    try {
        std::forward<F>(command)();
        return true;
    } catch (const std::exception& error) {
        ShowException(error);
    }
    return false;
}

} // namespace pn
