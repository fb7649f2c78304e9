#include "UnitAbout.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "SansFont.h"
#include "WindowPlacement.h"

namespace {

constexpr QSize kClientSize{298, 213};

// Places a label at its laid-out spot, widening it when the substitute font needs more room
// than the laid-out width, so no text is cut.
void PlaceLabel(QLabel* label, const QRect& laidOut) {
    QRect rect = laidOut;
    rect.setWidth(std::max(laidOut.width(), label->sizeHint().width()));
    label->setGeometry(rect);
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle("О программе...");
    // Dialog frame: title bar with a close box only, no resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientSize);
    setFont(SansFont(11));

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);  // lowered outer, raised inner bevel
    Panel1->setGeometry(8, 8, 281, 161);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProgramIcon->setAlignment(Qt::AlignCenter);
    // Drawn from the vector picture at the screen's pixel ratio, square in the 65 × 57 area.
    const int iconSide = ProgramIcon->height();
    ProgramIcon->setPixmap(QIcon(":/icons/lof-machine.svg").pixmap(QSize(iconSide, iconSide)));

    QFont nameFont = SansFont(13);
    nameFont.setBold(true);
    ProductName = new QLabel("ЛОФ Машина", Panel1);
    ProductName->setObjectName("ProductName");
    ProductName->setFont(nameFont);
    QPalette namePalette = ProductName->palette();
    namePalette.setColor(QPalette::WindowText, Qt::black);
    ProductName->setPalette(namePalette);
    PlaceLabel(ProductName, QRect(88, 16, 95, 16));

    QFont versionFont = SansFont(13);
    versionFont.setItalic(true);
    Version = new QLabel("Версия 1.1", Panel1);
    Version->setObjectName("Version");
    Version->setFont(versionFont);
    PlaceLabel(Version, QRect(88, 40, 74, 16));

    QFont creditsFont = SansFont(13);
    creditsFont.setBold(true);
    REditAbout = new QPlainTextEdit(Panel1);
    REditAbout->setObjectName("REditAbout");
    REditAbout->setGeometry(8, 72, 265, 81);
    REditAbout->setFont(creditsFont);
    REditAbout->setReadOnly(true);
    // Read-only still lets the user select and copy, with the mouse and the keyboard.
    REditAbout->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    REditAbout->setCursorWidth(0);  // no caret in text that cannot be typed into
    REditAbout->setBackgroundRole(QPalette::Window);
    QPalette creditsPalette = REditAbout->palette();
    creditsPalette.setColor(QPalette::Base, creditsPalette.color(QPalette::Window));
    REditAbout->setPalette(creditsPalette);
    REditAbout->setPlainText(
        "Модель машины с сумматором\n"
        "для уроков информатики.\n"
        "Сделано на C++20 и Qt 6.");

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(111, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    // Centred on the screen at every showing, not over its parent.
    new ScreenCentring(this);
}
