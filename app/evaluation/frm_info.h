#pragma once
// frmInfo: the small borderless window that explains one quick-scan row in
// six lines while the pointer is over the row's distribution box. A click on
// it hides it.
#include <QString>

#include "platform/forms/picturebox.h"
#include "platform/forms/registry.h"

class FrmInfo : public platform::Form {
    Q_OBJECT
public:
    FrmInfo();

    platform::PictureBox picInfo{this};  // background picture and the lines

    static constexpr int kWidthTwips = 3930;
    static constexpr int kHeightTwips = 2205;

    // Clears the window and prints the lines of a row (1..7; 0 leaves it
    // empty); lines starting with "ITEM" are left out, the others keep
    // their places.
    void ShowRowLines(int row);

protected:
    void Form_Load() override;
};

PLATFORM_FORM(FrmInfo, frmInfo)
