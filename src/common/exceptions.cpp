/*
 * Keeps the message also as UTF-8, so what() returns bytes that live as long as the exception.
 */
#include "common/exceptions.h"

EPn1099Exception::EPn1099Exception(QString message)
    : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}

QString ErrorDisplayText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}
