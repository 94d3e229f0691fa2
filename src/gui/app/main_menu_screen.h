// The main menu "ZQF317/ZQF318/ZQF319": part selection and the three actions.
#pragma once

#include <optional>

#include "gui/ui/work_screen.h"
#include "state/part_profiles.h"

class QRadioButton;

namespace zqf {

// Its widgets live on the canvas inherited from WorkScreen, and activated overrides that base's
// hook.
class MainMenuScreen : public WorkScreen {
    Q_OBJECT
   public:
    explicit MainMenuScreen(Shell& shell);

   protected:
    void activated() override;

   private:
    void addMenus();
    void addPartOption(Part part, int leftTwips);
    void addActionButton(const QString& objectName, const QString& caption, int topTwips,
                         Screen target);
    std::optional<Part> selectedPart() const;

    // One option per part, indexed by the Part value; the slots stay null until the constructor's
    // addPartOption calls fill them.
    QRadioButton* m_options[3] = {};
};

}  // namespace zqf
