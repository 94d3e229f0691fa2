// Helpers shared by every form: twips to pixels, the system highlight background, the
// light-blue frames, fonts, and select-on-focus for text fields.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string_view>

class QAbstractButton;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QWidget;

namespace zqf {

class Shell;

// A text of the core (UTF-8) as the screens show it.
inline QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// 1440 twips to the inch at 96 dpi: 15 twips a pixel.
constexpr int twips(int t) { return (t + 7) / 15; }
inline QRect twipsRect(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

inline const QColor kLightBlue{128, 128, 255};

// "MS Sans Serif" maps to the platform's default sans-serif at the given size.
QFont sansFont(double pointSize, bool bold = false);
QFont serifFont(double pointSize, bool bold = false);

// Background of top screens and pin tables: the system highlight colour.
void useHighlightBackground(QWidget* w);
// A light-blue group frame (with or without a caption).
QGroupBox* makeFrame(QWidget* parent, const QString& objectName, const QString& caption,
                     QRect geometry);
QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& text, QRect geometry,
                  const QFont& font = sansFont(8.25));

// When the field receives the focus it selects 10 characters from the insertion point, so an
// untouched entry reached with Tab is selected whole and typing replaces it.
void selectOnFocus(QLineEdit* field);

// Puts the focus in `field` with its whole text selected, so the user sees what to fix. When
// the window is not active yet (a box has just closed), the selection is made as the focus
// comes back.
void focusWithTextSelected(QLineEdit* field);

// Enter in `field` presses `button` (when it is enabled).
void pressOnEnter(QLineEdit* field, QAbstractButton* button);

// The Help menu every top screen ends its bar with: Help File (Ctrl+H) shows the manual.
void addHelpMenu(QMenuBar* bar, Shell& shell);

}  // namespace zqf
