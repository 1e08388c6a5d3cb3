// The status pictures of the device list.
#pragma once

#include <QPixmap>

namespace mainwindow {

// 32 x 32: a black exclamation mark on a yellow square (module did not answer).
QPixmap noAnswerPicture();
// 32 x 32: a black capital E on a red square (module reports invalid settings).
QPixmap badSettingsPicture();
// 32 x 32: a black padlock on a light blue square (the module's password is needed).
QPixmap passwordPicture();
// 32 x 32: a black capital A on an orange square (the module keeps looking for its server by
// ARP, the letter its discovery reply shows).
QPixmap serverUnreachedPicture();

}  // namespace mainwindow
