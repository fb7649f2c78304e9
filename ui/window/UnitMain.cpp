/*
 * Builds the main window and links its controls to the simulator. Actions, timers and control
 * signals reach short handlers, which hand the work to run control, the file commands, the program
 * shown or the program editor, many of them within Guarded, which turns an exception into an error
 * box. Answers come back through the methods at the end, which fill the boxes and panels or read
 * the texts out of them. The order in the constructor matters: controls are built before the
 * helpers that take pointers to them, and signals are bound after that.
 */
#include "UnitMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "ActionStates.h"
#include "ApplicationTitle.h"
#include "CaseChecker.h"
#include "CaseFromRun.h"
#include "CommandChooser.h"
#include "Commands.h"
#include "DebugMarks.h"
#include "FileNames.h"
#include "FlatToolBarStyle.h"
#include "GridView.h"
#include "HelpWindow.h"
#include "LongTextLine.h"
#include "OuterWindowSize.h"
#include "OutputLine.h"
#include "ProblemMemo.h"
#include "ProgramEditor.h"
#include "ProgramFileDrop.h"
#include "QtFileDialogs.h"
#include "QtMessageBoxes.h"
#include "RowNumberSelection.h"
#include "SansFont.h"
#include "StatisticsWindow.h"
#include "StatusHints.h"
#include "StringGridModel.h"
#include "TextHistories.h"
#include "UnitAbout.h"
#include "UpDown.h"
#include "WindowActions.h"
#include "WindowPlacement.h"
#include "WindowZoom.h"

namespace {

constexpr QPoint kStartPosition{228, 111};
// The panel's width until FitStatusPanel works it out from the window's width.
constexpr int kStartPanelWidth = 500;
constexpr int kPanelMargin = 100;  // the first status panel is the window's width less this
// The bar heights hold at 100 %; ApplyZoom multiplies them by the scale.
constexpr int kStatusBarHeight = 22;
constexpr int kToolBarHeight = 35;
constexpr int kZoomMessageTime = 2000;  // milliseconds the status bar shows a new zoom level
// The help or the statistics made smaller than this to keep beside the window would be too
// small to read: then they go over it (at 100 %).
constexpr QSize kLeastCompanionSize{240, 200};

// The input and output lines: 13 pixels high, fixed pitch, no frame but a soft line around
// them, on the button face.
void StyleDataLine(QLineEdit* edit) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    edit->setFont(font);
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid palette(mid); background: palette(button);"
                       " padding: 0px 1px; }"));
}

// A box the program writes and the user only reads; a click still gives it the focus.
void MakeShowOnly(QLineEdit* edit) {
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
}

// The user's long time format without the time zone that Qt's long format adds: the clock
// shows hours, minutes and seconds only.
QString ClockFormat() {
    const QString format = QLocale().timeFormat(QLocale::LongFormat);
    QString result;
    // Text between single quotes is literal in a Qt time format, so a t inside them stays, and a
    // doubled quote flips the flag twice and changes nothing. For example "HH:mm:ss t" loses its
    // t, and simplified() then trims the space left behind, which gives "HH:mm:ss".
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) continue;
        result += c;
    }
    return result.simplified();
}

void SetBackground(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    // A copy of the widget's palette is changed and set back, so its other roles keep their
    // colours.
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

QFrame* MakePanel(QWidget* parent, const char* name, QFrame::Shadow shadow) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | shadow);
    panel->setLineWidth(1);
    return panel;
}

// An edit at (x, 19), width pixels wide, with its label just above it.
QLineEdit* MakeLabeledEdit(const char* name, const QString& label, QWidget* parent, int x,
                           int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(x, 19, width, 21);
    auto* caption = new QLabel(label, parent);
    // The label is named after its edit: "LEdtSk" gets "LEdtSkLabel".
    caption->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
    caption->setBuddy(edit);
    // The label needs its final size first, because its place is worked out from its height: a
    // caption 14 pixels high goes to 19 - 14 - 3 = 2.
    caption->adjustSize();
    caption->move(x, 19 - caption->height() - 3);  // just above its edit
    return edit;
}

}  // namespace

// Null boxes or dialogs choose the Qt ones; those given are taken over by the window. The
// simulator is only referred to and has to outlive the window.
TFrmLof::TFrmLof(Simulator& simulator, std::unique_ptr<MessageBoxes> boxes,
                 std::unique_ptr<lof::FileDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent),
      boxes_(boxes ? std::move(boxes) : std::make_unique<QtMessageBoxes>()),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtFileDialogs>(this)),
      simulator_(simulator),
      program_(simulator.Program()),
      machine_(simulator.Machine()),
      run_(simulator.RunControl()),
      files_(simulator.FileCommands()) {
    // The file commands get a plain pointer to the dialogs, which the window goes on owning; the
    // destructor takes it back.
    files_.ShowIn(this, dialogs_.get());
    setObjectName(QStringLiteral("FrmLof"));
    setWindowTitle(ApplicationTitle());
    setWindowIcon(QIcon(QStringLiteral(":/icons/lof-machine.svg")));
    setFont(SansFont(11));
    // Every view toggle goes through the "Вид" menu; no context menu hides a bar behind it.
    setContextMenuPolicy(Qt::NoContextMenu);

    // Hints and editing reports go to the status bar's panel, made below.
    const auto showInStatusBar = [this](const QString& text) { statusPanel_->setText(text); };
    // The lambda above reads statusPanel_ when it is called, not when it is made. It can therefore
    // be handed on before BuildStatusBar, but nothing may call it until the panel exists.
    actions_ = new WindowActions(this, showInStatusBar);
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);
    // The tool bar needs the actions made above. BuildMemo comes before BuildWork because both add
    // to the same column, and the statement stands above the work panel.
    BuildToolBar();
    BuildMemo();
    BuildWork();
    BuildStatusBar();
    // The editor takes the table view that BuildWork made, so it cannot be created earlier.
    editor_ = new ProgramEditor(program_, machine_.Comands, SGrdComands, *actions_, showInStatusBar,
                                this);
    new RowNumberSelection(SGrdComands, editor_->RowsMenu());
    // A dropped file takes the path of Open, with the same question about unsaved changes and the
    // same error report.
    new ProgramFileDrop(this, [this](const QString& fileName) { OpenProgramFile(fileName); });
    texts_ = new TextHistories(program_, MemoProblem, inputLine_, this);

    Time = new QTimer(this);
    Time->setObjectName(QStringLiteral("Time"));
    Time->setInterval(1000);

    move(kStartPosition);
    // The zoom comes before outerSize_, whose callback FitStatusPanel reads the scale from it.
    // ApplyZoom in turn uses outerSize_, so no zoom may be applied between the two.
    zoom_ = new WindowZoom(this, [this](double scale) { ApplyZoom(scale); });
    outerSize_ =
        new OuterWindowSize(this, QSize(kStartWidth, kStartHeight), QSize(kMinWidth, kMinHeight),
                            [this](QSize outer) { FitStatusPanel(outer); });
    // Only the Qt boxes take a scale; boxes of another kind go without. They get a function
    // instead of a number, so that a call after a zoom gives the new scale.
    if (auto* qtBoxes = dynamic_cast<QtMessageBoxes*>(boxes_.get()))
        qtBoxes->SetScale([this] { return zoom_->Scale(); });
    hints_ = new StatusHints(this, showInStatusBar);

    caseChecker_ = new CaseChecker(this);
    caseFromRun_ = new CaseFromRun(
        program_, run_, [this] { return InputLine(); }, this);
    marks_ = new DebugMarks(run_, program_, comandsModel_, registryModel_, this);
    output_ = new OutputLine(LEdtOut, run_, this);
    new ActionStates(*actions_, program_, run_, *caseFromRun_, *caseChecker_, this);
    // The window joins run control only now that the controls and output_ exist, since the
    // listener methods write to them.
    run_.Subscribe(*this);
    run_.SetInputs(this);

    // Binding comes before FormCreate, so signals that its settings may cause already have their
    // handlers.
    Bind();
    FormCreate();
    // FormCreate has shown the time once already, so the clock is not blank until the first tick.
    Time->start();
    // Qt calls slots in the order they were connected: for a replaced program the tables go back
    // to the top before the chooser is hidden. An announcement made during FormCreate would not
    // reach these four.
    connect(&program_, &ShownProgram::DocumentChanged, this, &TFrmLof::ShowTitle);
    connect(&program_, &ShownProgram::Replaced, this, &TFrmLof::ShowNewProgram);
    connect(&program_, &ShownProgram::Replaced, CBoxComands, &QWidget::hide);
    connect(&program_, &ShownProgram::TableChanged, CBoxComands, &CommandChooser::Refresh);
}

TFrmLof::~TFrmLof() {
    // The simulator lives on after the window, so it has to let go of the window and its dialogs
    // here; a later call would otherwise reach a destroyed object. Connections to the simulator's
    // signals need no such step, as Qt ends them with the receiver.
    files_.ShowIn(nullptr, nullptr);
    run_.Unsubscribe(*this);
    run_.SetInputs(nullptr);
}

// Null is allowed: the zoom then gets nothing to follow and MAboutClick opens nothing.
void TFrmLof::SetAboutBox(TAboutBox* aboutBox) {
    AboutBox = aboutBox;
    if (AboutBox) zoom_->Follow(AboutBox);
}

// ---------------------------------------------------------------------------------------------
// Layout

QToolButton* TFrmLof::MakeSpeedButton(QWidget* bar, const char* name, QAction* action, int x) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    // The action supplies the icon, the hint, the enabled state and the click, so a button and the
    // menu item of the same action agree without further code.
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    // Without a focus policy a click leaves the keyboard focus where it was, for example in the
    // program table.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(20, 20));
    button->setGeometry(x, 2, 30, 26);  // its hint is the action's tool tip
    return button;
}

void TFrmLof::BuildToolBar() {
    // Fixed under the menu, flat grey, its controls at fixed places on one face.
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    auto* flat = new FlatToolBarStyle(QColor(0xC0, 0xC0, 0xC0));
    // setStyle does not take ownership, so the bar is made the parent of its style and deletes it.
    flat->setParent(ToolBar);
    ToolBar->setStyle(flat);
    ToolBar->setFixedHeight(kToolBarHeight);
    ToolBar->setToolTip(QStringLiteral("Пнель инструментов. Её можно спрятать."));
    // The controls sit on one plain widget, because a tool bar would lay out widgets added one by
    // one itself and ignore their fixed places.
    auto* face = new QWidget(ToolBar);
    face->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // A button's hint comes from its action's tool tip, which is the action's caption unless
    // set.
    MakeSpeedButton(face, "SBtnNew", actions_->New, 0);
    MakeSpeedButton(face, "SBtnOpen", actions_->Open, 30);
    MakeSpeedButton(face, "SBtnSave", actions_->SaveAs, 60);
    // The places follow from the widths: three buttons of 30 end at 90, the divider of 8 ends at
    // 98, four more buttons end at 218, and the second divider ends at 226, where the speed panel
    // begins.
    auto divider = [face](const char* name, int x) {
        auto* line = new QFrame(face);
        line->setObjectName(QLatin1String(name));
        line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        line->setGeometry(x, 2, 8, 26);
    };
    divider("TBtnDivider1", 90);
    MakeSpeedButton(face, "SBtnPlay", actions_->Play, 98);
    MakeSpeedButton(face, "SBtnPause", actions_->Pause, 128);
    MakeSpeedButton(face, "SBtnStep", actions_->Step, 158);
    MakeSpeedButton(face, "SBtnBreak", actions_->Break, 188);
    divider("TBtnDivider2", 218);

    auto* speedPanel = new QFrame(face);
    speedPanel->setObjectName(QStringLiteral("PnlSpeed"));
    speedPanel->setGeometry(226, 2, 119, 26);
    EdtSpeed = new QLineEdit(QStringLiteral("2"), speedPanel);
    EdtSpeed->setObjectName(QStringLiteral("EdtSpeed"));
    EdtSpeed->setGeometry(0, 4, 97, 21);
    MakeShowOnly(EdtSpeed);
    // This has to come after MakeShowOnly, which has just set the focus policy to clicks only.
    EdtSpeed->setFocusPolicy(Qt::StrongFocus);  // a tab stop: Up and Down change the speed
    EdtSpeed->setToolTip(QStringLiteral("Скорость"));
    UDSpeed = new UpDown(speedPanel);
    UDSpeed->setObjectName(QStringLiteral("UDSpeed"));
    UDSpeed->setGeometry(97, 4, 16, 21);
    UDSpeed->SetBuddy(EdtSpeed);
    // Run control holds the speed; the arrows take their position from it here and again in
    // SpeedChanged.
    UDSpeed->SetPosition(run_.UpDownPosition());
    UDSpeed->setToolTip(QStringLiteral("Скорость"));

    ToolBar->addWidget(face);
    addToolBar(Qt::TopToolBarArea, ToolBar);
}

void TFrmLof::BuildMemo() {
    MemoProblem = new ProblemMemo(centralWidget());
    MemoProblem->setObjectName(QStringLiteral("MemoProblem"));
    MemoProblem->setFixedHeight(40);
    MemoProblem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoProblem->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoProblem->setTabChangesFocus(true);  // Tab moves on to the next control
    // The text is set before Bind connects textChanged, so MemoProblemChange does not take it for
    // an edit.
    MemoProblem->setPlainText(QStringLiteral("Условие задачи:"));
    MemoProblem->setToolTip(QStringLiteral("Условие задачи ЛОФ машины. Его можно спрятать."));

    // The cast relies on the constructor, which gave the central widget a QVBoxLayout. The memo is
    // added without a stretch factor and keeps its fixed height.
    static_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(MemoProblem);
}

void TFrmLof::BuildWork() {
    QFrame* work = MakePanel(centralWidget(), "PnlWork", QFrame::Sunken);
    auto* workColumn = new QVBoxLayout(work);
    workColumn->setContentsMargins(0, 0, 0, 0);  // the frame is the bevel
    workColumn->setSpacing(0);

    // Step counter and input line.
    const QColor buttonFace = palette().color(QPalette::Button);
    QFrame* date = MakePanel(work, "PnlDate", QFrame::Raised);
    date->setFixedHeight(48);
    LEdtSk = MakeLabeledEdit("LEdtSk", QStringLiteral("СК"), date, 8, 25);
    MakeShowOnly(LEdtSk);
    SetBackground(LEdtSk, QPalette::Base, buttonFace);
    LEdtDate = MakeLabeledEdit("LEdtDate", QStringLiteral("Входные данные"), date, 56, 305);
    StyleDataLine(LEdtDate);
    // A QLineEdit takes no more than 32767 characters unless its limit is raised.
    LEdtDate->setMaxLength(std::numeric_limits<int>::max());  // no input line is cut
    // The rest of the window reads and sets the input through this wrapper and not through
    // LEdtDate itself.
    inputLine_ = new LongTextLine(LEdtDate);

    // The program table with its command chooser, and the register table.
    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    PnlComands = MakePanel(work, "PnlComands", QFrame::Sunken);
    auto* comandsLayout = new QVBoxLayout(PnlComands);
    comandsLayout->setContentsMargins(0, 0, 0, 0);  // the frame is the bevel
    // The model is made without a parent because the view that will own it needs the model first;
    // the parent is set as soon as the view exists.
    comandsModel_ = new StringGridModel(machine_.Comands, true);
    SGrdComands = new GridView(comandsModel_, 50, {71, 70, 165}, PnlComands);
    comandsModel_->setParent(SGrdComands);  // the view goes before its model
    SGrdComands->setObjectName(QStringLiteral("SGrdComands"));
    SGrdComands->setFocusPolicy(Qt::StrongFocus);  // a tab stop
    SGrdComands->SetTyping(machine_.Comands.Typing());
    comandsLayout->addWidget(SGrdComands);

    // The chooser is a child of the panel but is not added to its layout, so it can lie over a
    // cell of the table.
    CBoxComands = new CommandChooser(SGrdComands, PnlComands);
    CBoxComands->setObjectName(QStringLiteral("CBoxComands"));

    QFrame* registry = MakePanel(work, "PnlRegistry", QFrame::Sunken);
    registry->setFixedWidth(218);
    auto* registryLayout = new QVBoxLayout(registry);
    registryLayout->setContentsMargins(0, 0, 0, 0);  // the frame is the bevel
    registryModel_ = new StringGridModel(simulator_.Tables().Registry, false);
    SGrdRegistry = new GridView(registryModel_, 55, {138}, registry);
    registryModel_->setParent(SGrdRegistry);
    SGrdRegistry->setObjectName(QStringLiteral("SGrdRegistry"));
    SGrdRegistry->setFocusPolicy(Qt::NoFocus);
    SGrdRegistry->SetFrozenRows(1);  // the accumulator
    registryLayout->addWidget(SGrdRegistry);
    // The register panel has a fixed width and the program panel the only stretch factor, so width
    // gained by the window goes to the program table.
    middle->addWidget(PnlComands, 1);
    middle->addWidget(registry);

    // Output line.
    QFrame* answer = MakePanel(work, "PnlAns", QFrame::Raised);
    answer->setFixedHeight(48);
    LEdtOut = MakeLabeledEdit("LEdtOut", QStringLiteral("Выходные данные"), answer, 32, 305);
    MakeShowOnly(LEdtOut);
    StyleDataLine(LEdtOut);
    LEdtOut->setMaxLength(std::numeric_limits<int>::max());  // it shows all a run wrote

    workColumn->addWidget(date);
    // Both data panels are 48 pixels high and fixed; only the tables stretch, so they take up each
    // change of the window's height.
    workColumn->addLayout(middle, 1);
    workColumn->addWidget(answer);
    static_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(work, 1);
}

void TFrmLof::BuildStatusBar() {
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFixedHeight(22);
    StatusBar->setToolTip(QStringLiteral("Строка состояния. Её можно спрятать."));
    statusPanel_ = new QLabel(StatusBar);
    statusPanel_->setObjectName(QStringLiteral("StatusPanel0"));
    statusPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusPanel_->setFixedWidth(kStartPanelWidth);
    clockPanel_ = new QLabel(StatusBar);
    clockPanel_->setObjectName(QStringLiteral("StatusPanel1"));
    clockPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    clockPanel_->setAlignment(Qt::AlignCenter);
    clockPanel_->setMinimumWidth(50);
    StatusBar->addWidget(statusPanel_);
    // The stretch factor gives the clock what the first panel leaves, at 100 % roughly the 100
    // pixels of kPanelMargin.
    StatusBar->addWidget(clockPanel_, 1);
    // A temporary message hides the panels, but the status bar lays itself out anew when the
    // zoom changes its height and shows them again under the message; hidden explicitly they
    // stay hidden until the message goes.
    connect(StatusBar, &QStatusBar::messageChanged, this, [this](const QString& message) {
        statusPanel_->setVisible(message.isEmpty());
        clockPanel_->setVisible(message.isEmpty());
    });
    setStatusBar(StatusBar);
}

void TFrmLof::Bind() {
    // Every action to its handler, in the order of the menus.
    const WindowActions& a = *actions_;
    // triggered carries a checked flag, which Qt drops for handlers without a parameter. The
    // handlers of the view toggles ask the action itself with isChecked.
    auto bind = [this](QAction* action, auto* receiver, auto handler) {
        connect(action, &QAction::triggered, receiver, handler);
    };
    bind(a.New, this, &TFrmLof::AcNewExecute);
    bind(a.Open, this, &TFrmLof::AcOpenExecute);
    bind(a.Save, this, &TFrmLof::MSaveClick);
    bind(a.SaveAs, this, &TFrmLof::AcSaveAsExecute);
    bind(a.Exit, this, &TFrmLof::MExitClick);
    bind(a.Undo, editor_, &ProgramEditor::Undo);
    bind(a.Redo, editor_, &ProgramEditor::Redo);
    bind(a.Cut, editor_, &ProgramEditor::Cut);
    bind(a.Copy, editor_, &ProgramEditor::Copy);
    bind(a.Paste, editor_, &ProgramEditor::Paste);
    bind(a.InsertRow, editor_, &ProgramEditor::InsertRow);
    bind(a.DeleteRows, editor_, &ProgramEditor::DeleteRows);
    bind(a.SelectAll, editor_, &ProgramEditor::SelectAll);
    bind(a.ToolBar, this, &TFrmLof::MPnlToolsClick);
    bind(a.Memo, this, &TFrmLof::MMemoClick);
    bind(a.StatusBar, this, &TFrmLof::MStatBarClick);
    bind(a.Follow, this, &TFrmLof::MFollowClick);
    bind(a.Statistics, this, &TFrmLof::MStatisticsClick);
    bind(a.ZoomIn, zoom_, &WindowZoom::ZoomIn);
    bind(a.ZoomOut, zoom_, &WindowZoom::ZoomOut);
    bind(a.ZoomReset, zoom_, &WindowZoom::Reset);
    bind(a.Play, this, &TFrmLof::AcPlayExecute);
    bind(a.Pause, this, &TFrmLof::AcPauseExecute);
    bind(a.Step, this, &TFrmLof::AcStepExecute);
    bind(a.Break, this, &TFrmLof::AcBreakExecute);
    bind(a.RunToEnd, this, &TFrmLof::AcRunToEndExecute);
    bind(a.RunToCursor, this, &TFrmLof::AcRunToCursorExecute);
    bind(a.StepBack, this, &TFrmLof::AcStepBackExecute);
    bind(a.Breakpoint, this, &TFrmLof::AcBreakpointExecute);
    bind(a.CheckCases, this, &TFrmLof::MCheckCasesClick);
    bind(a.AddCase, this, &TFrmLof::MAddCaseClick);
    // The index in Speed is the level that SpeedChanged takes from CheckedLevel, so these five
    // handlers and run control have to keep the same order.
    bind(a.Speed[0], this, &TFrmLof::MVerySlowClick);
    bind(a.Speed[1], this, &TFrmLof::MSlowClick);
    bind(a.Speed[2], this, &TFrmLof::MAverageClick);
    bind(a.Speed[3], this, &TFrmLof::MFastClick);
    bind(a.Speed[4], this, &TFrmLof::MVeryFastClick);
    bind(a.Help, this, &TFrmLof::MInfClick);
    bind(a.About, this, &TFrmLof::MAboutClick);

    connect(zoom_, &WindowZoom::Changed, this, [this](int percent) {
        StatusBar->showMessage(QStringLiteral("Масштаб %1 %").arg(percent), kZoomMessageTime);
    });
    // Keyboard-only use: Tab goes from the statement to the input line, the program table and
    // the speed box.
    setTabOrder(MemoProblem, LEdtDate);
    setTabOrder(LEdtDate, SGrdComands);
    setTabOrder(SGrdComands, EdtSpeed);
    connect(caseChecker_, &CaseChecker::InputChosen, inputLine_, &LongTextLine::SetText);
    connect(UDSpeed, &UpDown::ArrowClicked, this, &TFrmLof::UDSpeedClick);
    // The simulator owns this timer. Its ticks go through the window so that a fault in a step is
    // reported by Guarded.
    connect(simulator_.RunTimer(), &QTimer::timeout, this, &TFrmLof::TimerTimer);
    connect(Time, &QTimer::timeout, this, &TFrmLof::TimeTimer);
    connect(MemoProblem, &QPlainTextEdit::textChanged, this, &TFrmLof::MemoProblemChange);
    connect(inputLine_, &LongTextLine::Changed, this, &TFrmLof::LEdtDateChange);
    connect(SGrdComands, &GridView::CellClicked, this, &TFrmLof::SGrdComandsClick);
    // The chooser changes when the user picks an item or types; the program's own settings of
    // its text raise nothing.
    connect(CBoxComands, &QComboBox::textActivated, this, &TFrmLof::CBoxComandsChange);
    connect(CBoxComands->lineEdit(), &QLineEdit::textEdited, this, &TFrmLof::CBoxComandsChange);
    connect(CBoxComands, &CommandChooser::TypedCommandEntered, this,
            [this] { Guarded([this] { ChooseCommand(CBoxComands->currentText()); }); });
}

// ---------------------------------------------------------------------------------------------
// Creation, size, view, exit, clock

void TFrmLof::FormCreate() {
    machine_.StepCounter = 1;
    files_.ProgramSaved = false;
    run_.FreshRun = true;
    TimeTimer();
    simulator_.Tables().WriteHeaders();
}

void TFrmLof::FitStatusPanel(QSize outer) {
    // The margin grows with the zoom: an outer width of 900 at 150 % leaves 900 - 150 = 750 for
    // the panel. A window narrower than the margin gives 0, because a widget's width cannot be
    // negative.
    const int margin = static_cast<int>(std::lround(kPanelMargin * zoom_->Scale()));
    statusPanel_->setFixedWidth(std::max(outer.width() - margin, 0));
}

void TFrmLof::MExitClick() {
    // exit ends the event loop without sending the window a close event, so this path has to ask
    // MayClose itself.
    if (MayClose()) QCoreApplication::exit(0);
}

void TFrmLof::closeEvent(QCloseEvent* event) {
    if (MayClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

bool TFrmLof::MayClose() {
    // The answer stays false when the question or a save within it throws, so after the error box
    // the window stays open with its work.
    bool may = false;
    Guarded([this, &may] { may = files_.MayDiscardChanges(*boxes_); });
    // The run ends only after the user has agreed; a refusal leaves it going.
    if (may) program_.EndRun();
    return may;
}

void TFrmLof::ShowTitle() {
    setWindowTitle(QString::fromStdString(files_.Document.Title(ApplicationTitle().toStdString())));
}

// Qt has already switched the check mark when triggered arrives, so the visibility is set from the
// mark and the two cannot drift apart.
void TFrmLof::MPnlToolsClick() { ToolBar->setVisible(actions_->ToolBar->isChecked()); }

void TFrmLof::MMemoClick() { MemoProblem->setVisible(actions_->Memo->isChecked()); }

void TFrmLof::MStatBarClick() { StatusBar->setVisible(actions_->StatusBar->isChecked()); }

void TFrmLof::MFollowClick() {
    // One check mark steers both tables: following the selection in the program table and
    // following added rows in the register table.
    SGrdComands->SetFollowSelection(actions_->Follow->isChecked());
    SGrdRegistry->SetFollowAddedRows(actions_->Follow->isChecked());
}

void TFrmLof::ApplyZoom(double scale) {
    SGrdComands->SetScale(scale);
    SGrdRegistry->SetScale(scale);
    // The heights are worked out from the constants for 100 % and not from the present height, so
    // rounding does not add up over repeated zooms. At 125 % the tool bar's 35 becomes 43.75,
    // rounded to 44.
    StatusBar->setFixedHeight(static_cast<int>(std::lround(kStatusBarHeight * scale)));
    ToolBar->setFixedHeight(static_cast<int>(std::lround(kToolBarHeight * scale)));
    // The chooser is told after the table has its new scale, since it lies over one of the table's
    // cells.
    CBoxComands->Rescaled();
    // The window and its minimum grow and shrink alike, but never beyond the screen.
    outerSize_->SetScale(scale, screen()->availableGeometry());
    // Also when the window kept its size, at the screen's: the scaler scaled the panel's width.
    FitStatusPanel(outerSize_->OuterSize());
}

void TFrmLof::ShowNewProgram() {
    SGrdComands->GridModel()->Flush();
    const QModelIndex first = SGrdComands->model()->index(0, 0);
    // Scrolling alone would leave the old row current. CurrentRow feeds the breakpoint and
    // run-to-cursor commands, so from here on they act on the first row until the user moves.
    SGrdComands->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
    SGrdComands->scrollToTop();
    SGrdRegistry->scrollToTop();
}

void TFrmLof::TimeTimer() {
    // The format is worked out once, at the first call, and kept, so a tick only formats the time.
    static const QString format = ClockFormat();
    clockPanel_->setText(QLocale().toString(QTime::currentTime(), format));
}

void TFrmLof::MInfClick() {
    // The window is made at the first request and kept for later ones; the zoom has to be told of
    // it just once.
    if (!helpWindow_) {
        helpWindow_ = new HelpWindow(this);
        zoom_->Follow(helpWindow_);
    }
    ShowBeside(helpWindow_);
}

void TFrmLof::ShowBeside(QWidget* companion) {
    // A companion that is already open keeps the place and size the user gave it and is only
    // brought to the front.
    if (!companion->isVisible()) {
        // Beside the main window, so that it hides nothing the student works with. Its frame
        // is not known before the window manager has framed it: it is taken to be like this
        // window's, and the inside placed within it.
        const QRect table(SGrdComands->mapToGlobal(QPoint(0, 0)), SGrdComands->size());
        // The frame is the outer size less the inside: 640 x 520 around 624 x 481 gives 16 x 39.
        // The next line measures how far the inside lies from the outer corner, for example 8
        // across and 31 down.
        const QSize frame = frameGeometry().size() - size();
        const QPoint inside = geometry().topLeft() - frameGeometry().topLeft();
        const QSize smallest = companion->minimumSizeHint();
        // The least size is the larger of the companion's own minimum and 240 x 200 scaled, in
        // each direction, plus the frame. At 150 % the constant counts as 360 x 300.
        const QSize least = smallest.expandedTo(kLeastCompanionSize * zoom_->Scale()) + frame;
        // The place is worked out with outer sizes, so the frame is added to both sizes handed in.
        // setGeometry sets the inside, so the frame is taken off the result again.
        const QRect place = CompanionWindowPlace(frameGeometry(), table,
                                                 companion->size().expandedTo(smallest) + frame,
                                                 least, screen()->availableGeometry());
        companion->setGeometry(QRect(place.topLeft() + inside, place.size() - frame));
    }
    companion->show();
    companion->raise();
    companion->activateWindow();
}

void TFrmLof::MStatisticsClick() {
    if (!statisticsWindow_) {
        statisticsWindow_ = new StatisticsWindow(run_, machine_.Comands, program_, this);
        zoom_->Follow(statisticsWindow_);
    }
    ShowBeside(statisticsWindow_);
}

void TFrmLof::MAboutClick() {
    Guarded([this] {
        // SetAboutBox may not have been called, or called with null.
        if (AboutBox) AboutBox->exec();
    });
}

// ---------------------------------------------------------------------------------------------
// Commands handed to the file commands and run control

void TFrmLof::Guarded(const std::function<void()>& body) {
    // bad_alloc derives from std::exception and has to be caught first to get its own text; the
    // last clause takes whatever is thrown outside that family. Nothing may leave here, because Qt
    // does not support exceptions passing through its signal and event code. The rest of the body
    // after the throw is skipped.
    try {
        body();
    } catch (const std::bad_alloc&) {
        ShowException(QStringLiteral("Недостаточно памяти"));
    } catch (const std::exception& error) {
        ShowException(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown exception"));
    }
}

void TFrmLof::ShowException(const QString& text) {
    boxes_->Error(ApplicationTitle(),
                  QString::fromStdString(lof::ErrorReportText(text.toStdString())));
}

void TFrmLof::AcNewExecute() {
    // The returned answer is not needed: a program that was replaced announces it with Replaced,
    // which resets the tables.
    Guarded([this] { program_.New(*boxes_); });
}

void TFrmLof::AcOpenExecute() {
    Guarded([this] { program_.Open(*boxes_); });
}

void TFrmLof::OpenProgramFile(const QString& fileName) {
    // With a name given, Open skips the file dialog but still asks about unsaved changes.
    Guarded([this, &fileName] { program_.Open(*boxes_, FileNameFromQString(fileName)); });
}

void TFrmLof::MSaveClick() {
    Guarded([this] { files_.MSaveClick(); });
}

void TFrmLof::AcSaveAsExecute() {
    Guarded([this] { files_.AcSaveAsExecute(); });
}

// texts_ is made before Bind connects the signals that lead to this handler and the next.
void TFrmLof::LEdtDateChange() { texts_->LEdtDateChange(); }

void TFrmLof::MemoProblemChange() { texts_->MemoProblemChange(); }

void TFrmLof::AcPlayExecute() {
    Guarded([this] { run_.AcPlayExecute(); });
}

void TFrmLof::AcPauseExecute() {
    Guarded([this] { run_.AcPauseExecute(); });
}

void TFrmLof::AcStepExecute() {
    Guarded([this] { run_.AcStepExecute(); });
}

void TFrmLof::AcBreakExecute() {
    Guarded([this] { run_.AcBreakExecute(); });
}

void TFrmLof::TimerTimer() {
    // Run control pauses a run whose step faults before the fault comes here, so the report
    // opens once.
    Guarded([this] { run_.TimerTimer(); });
}

int TFrmLof::CurrentRow() const {
    // The view's row is turned into a row of the table behind it. Without a current cell the
    // answer is 1, so callers get a row in either case.
    const QModelIndex current = SGrdComands->currentIndex();
    return current.isValid() ? StringGridModel::GridRow(current.row()) : 1;
}

void TFrmLof::AcBreakpointExecute() { marks_->ToggleBreakpoint(CurrentRow()); }

void TFrmLof::AcRunToEndExecute() {
    Guarded([this] { run_.AcRunToEndExecute(); });
}

void TFrmLof::AcRunToCursorExecute() {
    Guarded([this] { run_.AcRunToCursorExecute(CurrentRow()); });
}

void TFrmLof::AcStepBackExecute() {
    Guarded([this] { run_.AcStepBackExecute(); });
}

void TFrmLof::StepsChanged() {
    // Outside a run at full speed the panel keeps its text, such as the hint under the pointer.
    if (!run_.FullSpeed()) return;
    // QLocale groups the digits in the user's way, and the cast picks its unsigned 64-bit overload
    // whatever type the counter has.
    statusPanel_->setText(
        QStringLiteral("Выполнено шагов: %1")
            .arg(QLocale().toString(static_cast<qulonglong>(run_.FullSpeedSteps()))));
}

void TFrmLof::MCheckCasesClick() {
    // The checker gets the input line as it stands at the click. An input chosen there comes back
    // through InputChosen, which Bind connects to the input line.
    Guarded([this] { caseChecker_->Start(machine_.Comands, program_.FileName(), InputLine()); });
}

void TFrmLof::MAddCaseClick() {
    Guarded([this] {
        const QString written = caseFromRun_->Append();
        // An empty text means there is nothing to report, and the panel stays as it is.
        if (!written.isEmpty()) statusPanel_->setText(written);
    });
}

void TFrmLof::RunEnded(lof::RunEnd end) {
    // The output is brought up to date before the box opens, so the result can be read while the
    // box waits for its answer.
    output_->Show();
    const QString text = QString::fromUtf8(lof::EndText(end));
    // The kind of box depends on how the run ended: ReportOf marks some ends as information, and
    // the rest are shown as warnings.
    if (lof::ReportOf(end).Box == lof::EndBox::Information)
        boxes_->Information(text);
    else
        boxes_->Warning(text);
}

// The speed handlers change nothing on the screen themselves; SpeedChanged brings the box, the
// arrows and the check mark in line with run control.
void TFrmLof::MVerySlowClick() {
    Guarded([this] { run_.MVerySlowClick(); });
}

void TFrmLof::MSlowClick() {
    Guarded([this] { run_.MSlowClick(); });
}

void TFrmLof::MAverageClick() {
    Guarded([this] { run_.MAverageClick(); });
}

void TFrmLof::MFastClick() {
    Guarded([this] { run_.MFastClick(); });
}

void TFrmLof::MVeryFastClick() {
    Guarded([this] { run_.MVeryFastClick(); });
}

void TFrmLof::UDSpeedClick(bool up) {
    Guarded([this, up] { run_.UDSpeedClick(up); });
}

// ---------------------------------------------------------------------------------------------
// The command chooser

void TFrmLof::SGrdComandsClick() {
    Guarded([this] {
        // This comes before the test of the column, so a click in any column of the table clears
        // the flag.
        files_.ProgramSaved = false;
        const QModelIndex current = SGrdComands->currentIndex();
        // The chooser opens over cells of the command column only; a click elsewhere ends here.
        if (!current.isValid() || StringGridModel::GridColumn(current.column()) != lof::kCommandCol)
            return;
        CBoxComands->OpenOver(current);
    });
}

void TFrmLof::CBoxComandsChange() {
    Guarded([this] {
        files_.ProgramSaved = false;
        const QString text = CBoxComands->currentText();
        // Typed text too short to name a command leaves the cell alone while the user types on
        // (Enter takes it as it is).
        if (text.size() >= 2) ChooseCommand(text);
    });
}

void TFrmLof::ChooseCommand(const QString& text) {
    // An empty text names no command, so the cell and the chooser stay as they are.
    if (text.isEmpty()) return;
    files_.ProgramSaved = false;
    // The row is read once, before the change, and used again to close the chooser, so both act on
    // the same row.
    const int row = CBoxComands->TargetRow();
    // Only the first two characters name the command; the rest of a longer text is left off.
    // Whether it is the blank item is judged on the whole text and passed along separately.
    editor_->ChooseCommand(row, lof::CommandCellText(text.left(2).toStdString()),
                           CBoxComands->IsBlankItem(text));
    CBoxComands->CloseAt(row);
}

// ---------------------------------------------------------------------------------------------
// The window as the machine, run control and the file commands see it

void TFrmLof::FocusProblem() {
    // A hidden statement cannot take the focus; the step goes on without moving it.
    if (!MemoProblem->isHidden()) MemoProblem->setFocus();
}

// Texts cross between the window and the simulator as UTF-8: fromUtf8 on the way in, toStdString
// on the way out.
void TFrmLof::SetStepBox(std::string_view text) { LEdtSk->setText(QString::fromUtf8(text)); }

// The text goes to output_ and not straight into LEdtOut; RunEnded calls Show on the same object
// when a step ends the run.
void TFrmLof::OutputAppended(std::string_view text) { output_->Append(text); }

void TFrmLof::StatusChanged(std::string_view text) {
    statusPanel_->setText(QString::fromUtf8(text));
}

std::string TFrmLof::InputLine() const { return inputLine_->Text().toStdString(); }

void TFrmLof::SetOutputLine(std::string_view text) { output_->Set(text); }

void TFrmLof::SetInputLine(std::string_view text) { inputLine_->SetText(QString::fromUtf8(text)); }

void TFrmLof::RunStateChanged() {
    // The actions follow the program's announcement of the run's state (ActionStates).
    if (output_) output_->RunStateChanged();
}

std::string TFrmLof::StepBoxText() const { return LEdtSk->text().toStdString(); }

// Hints, editing reports and step counts share this panel, so the answer is whichever was written
// last.
std::string TFrmLof::StatusText() const { return statusPanel_->text().toStdString(); }

void TFrmLof::SpeedChanged() {
    EdtSpeed->setText(QString::fromStdString(run_.SpeedBoxText()));
    UDSpeed->SetPosition(run_.UpDownPosition());
    // setChecked raises toggled but not triggered, and Bind listens to triggered, so marking the
    // level does not call a speed handler again.
    actions_->Speed[run_.CheckedLevel()]->setChecked(true);
}

std::vector<std::string> TFrmLof::ProblemLines() const { return MemoProblem->ShownLines(); }

std::vector<std::string> TFrmLof::ProblemParagraphs() const { return MemoProblem->Paragraphs(); }

void TFrmLof::SetProblemLines(const std::vector<std::string>& lines) {
    // AppendLines adds to the text already there, so the old statement has to go first.
    ClearProblem();
    MemoProblem->AppendLines(lines);
}

void TFrmLof::ClearProblem() { MemoProblem->Clear(); }

void TFrmLof::AppendProblemLine(std::string_view line) { MemoProblem->AppendLine(line); }
