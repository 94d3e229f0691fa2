#include "analysis/prompt_answerer_qt.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "design/design_messages.h"

namespace zqf {

PromptAnswerer::PromptAnswerer(CompensationAnswers answers, QObject* parent)
    : QObject(parent), m_answers(std::move(answers)) {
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
    const std::string prompt = label->text().toStdString();
    const auto next = [](const std::vector<std::string>& list, std::size_t& asked) {
        return asked < list.size() ? list[asked++] : std::string("0");
    };
    std::string answer;
    if (prompt.starts_with(kFoPromptStart))
        answer = next(m_answers.fo, m_fo);
    else if (prompt.starts_with(kQPromptStart))
        answer = next(m_answers.q, m_q);
    else
        return false;
    field->setText(QString::fromStdString(answer));
    ++m_answered;
    // Accepted once its own event loop runs, as a user pressing OK would.
    QTimer::singleShot(0, box, &QDialog::accept);
    return false;
}

}  // namespace zqf
