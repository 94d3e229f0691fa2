#include "gui/analysis/prompt_answerer_qt.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace zqf {

PromptAnswerer::PromptAnswerer(CompensationAnswers answers, QObject* parent)
    : PromptAnswerer([prompts = CompensationPrompts(std::move(answers))](
                         const std::string& prompt) mutable { return prompts.answer(prompt); },
                     parent) {}

PromptAnswerer::PromptAnswerer(Answer answer, QObject* parent)
    : QObject(parent), m_answer(std::move(answer)) {
    qApp->installEventFilter(this);
}

PromptAnswerer::~PromptAnswerer() { qApp->removeEventFilter(this); }

bool PromptAnswerer::eventFilter(QObject* watched, QEvent* event) {
    // The input box of the dialogs seam, known by its name; it is answered, never made, here.
    auto* box = qobject_cast<QDialog*>(watched);
    if (!box || event->type() != QEvent::Show || box->objectName() != QStringLiteral("inputBox"))
        return false;
    auto* label = box->findChild<QLabel*>();
    auto* field = box->findChild<QLineEdit*>();
    if (!label || !field) return false;
    const std::optional<std::string> answer = m_answer(label->text().toStdString());
    if (!answer) return false;
    field->setText(QString::fromStdString(*answer));
    ++m_answered;
    // Accepted once its own event loop runs, as a user pressing OK would.
    QTimer::singleShot(0, box, &QDialog::accept);
    return false;
}

}  // namespace zqf
