/*
 * Builds the shared look of the forms: fonts, the highlight-coloured and light-blue backgrounds,
 * and labels. It also wires text fields so that gaining the focus selects text, Enter presses a
 * button, and a Help menu reaches the shell. Select-on-focus is an event filter owned by the
 * field. It remembers the caret when the focus leaves and defers its selection until Qt has
 * finished its own focus handling. focusWithTextSelected cooperates with that filter by telling it
 * to select the whole text the next time the focus comes in.
 */
#include "gui/ui/form_style_qt.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QTimer>
#include <utility>

#include "gui/app/shell.h"

namespace zqf {

QFont sansFont(double pointSize, bool bold) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QFont serifFont(double pointSize, bool bold) {
    QFont f(QStringLiteral("Serif"));
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

void useHighlightBackground(QWidget* w) {
    QPalette p = w->palette();
    // The Active group's highlight is used, so the background stays the same colour whether or not
    // the window is active.
    p.setColor(QPalette::Window, p.color(QPalette::Active, QPalette::Highlight));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QGroupBox* makeFrame(QWidget* parent, const QString& objectName, const QString& caption,
                     QRect geometry) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(objectName);
    frame->setGeometry(geometry);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, kLightBlue);
    frame->setPalette(p);
    // Without auto-fill the palette's Window colour would not be painted behind the frame.
    frame->setAutoFillBackground(true);
    return frame;
}

QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& text, QRect geometry,
                  const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setFont(font);
    return label;
}

namespace {
class SelectOnFocus : public QObject {
   public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The cast relies on the filter being installed only by selectOnFocus, which is given a
        // QLineEdit.
        auto* field = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusOut) {
            // With a selection, its start counts as the insertion point, so returning to the field
            // selects from where the earlier selection began.
            m_insertionPoint =
                field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
        } else if (event->type() == QEvent::FocusIn) {
            const bool byMouse = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            // The whole-text request is consumed by this focus-in alone; later focus-ins fall back
            // to the 10-character rule.
            const bool whole = std::exchange(m_selectWholeNext, false);
            // Run after Qt's own focus handling, which would otherwise replace the selection.
            QTimer::singleShot(0, field, [this, field, byMouse, whole] {
                // The focus may have moved on again before the deferred call runs.
                if (!field->hasFocus()) return;
                if (whole) {
                    field->selectAll();
                    return;
                }
                // A click keeps the caret where the mouse put it; Tab or another reason reuses the
                // point saved at the last focus-out.
                const int start = byMouse ? field->cursorPosition() : m_insertionPoint;
                field->setSelection(start, 10);
            });
        }
        // Returning false passes every event on, so the field still handles its own focus changes.
        return false;
    }

    // The next focus-in selects the whole text instead of 10 characters.
    void selectWholeNext() { m_selectWholeNext = true; }

   private:
    int m_insertionPoint = 0;  // where the caret was when the field last lost the focus
    bool m_selectWholeNext = false;
};
}  // namespace

// The filter is a child of the field and is deleted along with it.
void selectOnFocus(QLineEdit* field) { field->installEventFilter(new SelectOnFocus(field)); }

void focusWithTextSelected(QLineEdit* field) {
    // A field that already has the focus gets no focus-in event, so the selection is made right
    // away.
    if (field->hasFocus()) {
        field->selectAll();
        return;
    }
    // Each select-on-focus filter on the field is flagged, so its deferred selection keeps the
    // whole text instead of narrowing it to 10 characters.
    for (QObject* child : field->children())
        if (auto* rule = dynamic_cast<SelectOnFocus*>(child)) rule->selectWholeNext();
    field->setFocus(Qt::OtherFocusReason);
    // This covers the case where the focus is granted at once; when it arrives later, the flagged
    // filter repeats the selection.
    field->selectAll();
}

void pressOnEnter(QLineEdit* field, QAbstractButton* button) {
    // QAbstractButton::click does nothing on a disabled button, which is how Enter is ignored
    // while the button is off.
    QObject::connect(field, &QLineEdit::returnPressed, button, &QAbstractButton::click);
}

void addHelpMenu(QMenuBar* bar, Shell& shell) {
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuhelp"));
    QAction* helpFile = help->addAction(QStringLiteral("&Help File"));
    helpFile->setObjectName(QStringLiteral("mnuhelpfile"));
    helpFile->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    // The shell is captured by reference and must outlive the menu bar, which is the connection's
    // context.
    QObject::connect(helpFile, &QAction::triggered, bar, [&shell] { shell.showHelp(); });
}

}  // namespace zqf
