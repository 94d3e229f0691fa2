#include "gui/ui/dialogs_qt.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>

#include "gui/ui/form_style_qt.h"

namespace zqf {

QtDialogs::QtDialogs(std::function<QWidget*(Picture)> pictureWindow,
                     std::function<QWidget*()> owner)
    : m_pictureWindow(std::move(pictureWindow)), m_owner(std::move(owner)) {}

// The active window, unless that is none or a box going away: then the window the boxes stand
// over, so that a second box of one click is centred where the first was.
QWidget* QtDialogs::parentOfBox() const {
    QWidget* active = QApplication::activeWindow();
    if (active && !isDialogBox(active)) return active;
    QWidget* owner = m_owner ? m_owner() : nullptr;
    return owner ? owner : active;
}

void QtDialogs::message(std::string_view text, std::string_view caption) {
    QMessageBox box(QMessageBox::NoIcon, qs(caption), qs(text), QMessageBox::Ok, parentOfBox());
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}

std::optional<std::string> QtDialogs::input(std::string_view prompt, std::string_view title,
                                            std::string_view defaultAnswer) {
    QInputDialog box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("inputBox"));
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(qs(title));
    // A long run of spaces in a prompt is there to push what follows onto a line of its own,
    // as it does in a box of fixed width whose prompt wraps; here it is that line break.
    box.setLabelText(
        qs(prompt).replace(QRegularExpression(QStringLiteral(" {10,}")), QStringLiteral("\n")));
    // The prompt wraps in a box of fixed width instead of stretching it across the screen.
    if (auto* label = box.findChild<QLabel*>()) {
        label->setWordWrap(true);
        label->setFixedWidth(twips(5400));
    }
    box.setTextValue(qs(defaultAnswer));
    // Its upper-left corner 5000 twips right of and below the screen's upper-left corner.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint(0, 0);
    box.move(origin + QPoint(twips(5000), twips(5000)));
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue().toStdString();
}

SaveChoice QtDialogs::askSave(std::string_view text, std::string_view caption) {
    QMessageBox box(QMessageBox::Question, qs(caption), qs(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parentOfBox());
    box.setObjectName(QStringLiteral("saveBox"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveChoice::Save;
        case QMessageBox::Discard:
            return SaveChoice::Discard;
        default:
            return SaveChoice::Cancel;
    }
}

bool isDialogBox(const QWidget* window) {
    // A file dialog is a box too: coming back from it is no new activation of the screen.
    return qobject_cast<const QMessageBox*>(window) || qobject_cast<const QInputDialog*>(window) ||
           qobject_cast<const QFileDialog*>(window);
}

void QtDialogs::showPicture(Picture picture) {
    if (QWidget* w = m_pictureWindow(picture)) {
        w->show();
        w->raise();
    }
}

void QtDialogs::hidePicture(Picture picture) {
    if (QWidget* w = m_pictureWindow(picture)) w->hide();
}

}  // namespace zqf
