/*
 * Sets the single process-wide name that QCoreApplication::applicationName() returns from then on.
 */
#include "platform/ApplicationName.h"

#include <QCoreApplication>

void NameApplication() { QCoreApplication::setApplicationName(QStringLiteral("Vorn")); }
