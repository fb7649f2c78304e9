#pragma once

#include <QString>

// The program's name as its window and its boxes show it.
inline QString ApplicationTitle() { return QStringLiteral("ЛОФ Машина"); }
