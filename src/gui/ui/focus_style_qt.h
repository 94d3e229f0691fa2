// The platform style with a focus indicator that shows on every control: the highlight colour
// the platform style uses for it is also the screens' background, so its own marks vanish.
#pragma once

namespace zqf {

// Makes the application's style draw the focus as black: a dotted rectangle inside buttons and
// around the captions of options and check boxes and the current item of a list, and a solid
// frame around a text field or list that has the focus. Idempotent.
void useVisibleFocus();

}  // namespace zqf
