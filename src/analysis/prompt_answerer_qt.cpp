#include "analysis/prompt_answerer_qt.h"

#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QTimer>

#include "design/design_messages.h"

namespace zqf {

PromptAnswerer::PromptAnswerer(CompensationAnswers answers, QObject* parent)
    : QObject(parent), m_answers(std::move(answers)) {
    qApp->installEventFilter(this);
}

PromptAnswerer::~PromptAnswerer() { qApp->removeEventFilter(this); }

bool PromptAnswerer::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QInputDialog*>(watched);
    if (!box || event->type() != QEvent::Show) return false;
    const std::string prompt = box->labelText().toStdString();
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
    box->setTextValue(QString::fromStdString(answer));
    ++m_answered;
    // Accepted once its own event loop runs, as a user pressing OK would.
    QTimer::singleShot(0, box, &QDialog::accept);
    return false;
}

}  // namespace zqf
