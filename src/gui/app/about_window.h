// The two modal About boxes.
#pragma once

class QWidget;

namespace zqf {

void showAboutProgram(QWidget* parent);  // Aboutzqf
void showAboutPort(QWidget* parent);     // Aboutdll2

}  // namespace zqf
