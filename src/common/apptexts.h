#pragma once

#include <QString>

// Fixed texts and sizes shared by every layer of the program.
namespace pn {

inline const QString kAppTitle = QStringLiteral("Pelliton 1099 2021");
inline const QString kVersionText = QStringLiteral("2021.01");
inline const QString kPayeeExtension = QStringLiteral(".PE21");
inline const QString kPayerExtension = QStringLiteral(".PR21");
inline const QString kPriorPayeeExtension = QStringLiteral(".PE20");
inline const QString kPriorPayerExtension = QStringLiteral(".PR20");

inline constexpr int kPayerRecSize = 448;
inline constexpr int kPayeeRecSize = 1528;
inline constexpr int kPriorPayeeRecSize = 1520;
inline constexpr int kMaxPayees = 10000;

} // namespace pn
