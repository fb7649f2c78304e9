/*
 * Builds the window's menu bar once, in the constructor, and keeps the commands as QAction members
 * for other code to connect and enable. Make creates an action and puts it in a menu, and Check
 * adds a tick to what Make returns. No command is tied to its effect here: the one signal handled
 * is hovering, which passes an action's hint to the callback given at construction.
 */
#include "WindowActions.h"

#include <QActionGroup>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

// The callback must hold a function: hovering an action that has a hint calls it without a test,
// and an empty std::function throws.
WindowActions::WindowActions(QMainWindow* window, std::function<void(const QString&)> showHint)
    : QObject(window), showHint_(std::move(showHint)), speedGroup_(new QActionGroup(this)) {
    setObjectName(QStringLiteral("AcLst"));
    QMenuBar* bar = window->menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    const auto menu = [bar](const char* name, const QString& title) {
        QMenu* made = bar->addMenu(title);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    // The name is optional; a separator made without one has no object name to be found by.
    const auto separator = [](QMenu* in, const char* name = nullptr) {
        QAction* line = in->addSeparator();
        if (name) line->setObjectName(QLatin1String(name));
    };
    using K = QKeySequence;
    // Held as plain ints so that or-ing in a key gives the single number QKeySequence takes, as in
    // ctrl | Qt::Key_Z.
    const int ctrl = Qt::CTRL;
    const int ctrlAlt = Qt::CTRL | Qt::ALT;
    // Qt marks keys of the numeric pad with a modifier of their own, so shortcuts meant for the
    // pad include it.
    const int ctrlAltPad = Qt::CTRL | Qt::ALT | Qt::KeypadModifier;

    QMenu* file = menu("MFile", QStringLiteral("Файл"));
    New = Make(file, "AcNew", QStringLiteral("Новый"), {}, QStringLiteral(":/icons/new.svg"));
    Open = Make(file, "AcOpen", QStringLiteral("Открыть"), {K(Qt::Key_F3)},
                QStringLiteral(":/icons/open.svg"));
    Save = Make(file, "MSave", QStringLiteral("Сохранить"), {K(Qt::Key_F2)});
    SaveAs = Make(file, "AcSaveAs", QStringLiteral("Сохранить как..."), {},
                  QStringLiteral(":/icons/saveas.svg"));
    // Without this the tool tip would be derived from the caption. Set after Make, which connects
    // hovering only for a hint it is given, so this text does not reach the callback.
    SaveAs->setToolTip(QStringLiteral("Сохранить"));  // the tool button's hint
    separator(file, "_file");
    Exit = Make(file, "MExit", QStringLiteral("Выход"));

    // This menu must be complete before its actions are handed to the window below: actions()
    // returns the list as it stands, and an entry added later would be missing from the window.
    QMenu* edit = menu("MEdit", QStringLiteral("Правка"));

    Undo =
        Make(edit, "AcUndo", QStringLiteral("Отменить"), {K(ctrl | Qt::Key_Z)},
             QStringLiteral("edit-undo"), QStringLiteral("Отменить последнее изменение программы"));
    // The first key of a list is the one the menu shows, here Ctrl+Y; Ctrl+Shift+Z works as well.
    Redo = Make(edit, "AcRedo", QStringLiteral("Повторить"),
                {K(ctrl | Qt::Key_Y), K(ctrl | Qt::SHIFT | Qt::Key_Z)}, QStringLiteral("edit-redo"),
                QStringLiteral("Повторить отменённое изменение программы"));
    separator(edit);
    Cut = Make(edit, "AcCut", QStringLiteral("Вырезать"), {K(ctrl | Qt::Key_X)},
               QStringLiteral("edit-cut"),
               QStringLiteral("Вырезать выделенные ячейки в буфер обмена"));
    Copy = Make(edit, "AcCopy", QStringLiteral("Копировать"), {K(ctrl | Qt::Key_C)},
                QStringLiteral("edit-copy"),
                QStringLiteral("Копировать выделенные ячейки в буфер обмена"));
    Paste = Make(edit, "AcPaste", QStringLiteral("Вставить"), {K(ctrl | Qt::Key_V)},
                 QStringLiteral("edit-paste"),
                 QStringLiteral("Вставить строки программы из буфера обмена"));
    separator(edit);
    // The main keyboard's key is given as Equal, the plus key without Shift on many layouts; the
    // pad has a real Plus.
    InsertRow =
        Make(edit, "AcInsertRow", QStringLiteral("Вставить строку"),
             {K(ctrlAlt | Qt::Key_Equal), K(ctrlAltPad | Qt::Key_Plus)}, QStringLiteral("list-add"),
             QStringLiteral("Вставить пустую строку над текущей. Переходы перенумеровываются."));
    // Alt sets these apart from zooming out, which has Ctrl+Minus.
    DeleteRows = Make(edit, "AcDeleteRows", QStringLiteral("Удалить строки"),
                      {K(ctrlAlt | Qt::Key_Minus), K(ctrlAltPad | Qt::Key_Minus)},
                      QStringLiteral("list-remove"),
                      QStringLiteral("Удалить выделенные строки. Переходы перенумеровываются."));
    separator(edit);
    SelectAll =
        Make(edit, "AcSelectAll", QStringLiteral("Выделить всё"), {K(ctrl | Qt::Key_A)},
             QStringLiteral("edit-select-all"), QStringLiteral("Выделить все строки программы"));

    // The window takes the keys whichever control has the focus; edit boxes keep their own.
    window->addActions(edit->actions());

    QMenu* view = menu("MView", QStringLiteral("Вид"));
    ToolBar = Check(view, "MPnlTools", QStringLiteral("Панель инструментов"), true);
    Memo = Check(view, "MMemo", QStringLiteral("Условие задачи"), true);
    StatusBar = Check(view, "MStatBar", QStringLiteral("Строка состояния"), true);
    separator(view, "_view1");
    Follow = Check(view, "MFollow", QStringLiteral("Следить за выполнением"), false);
    // The empty braces stand for no keys and no icon, so that the text lands in the hint
    // parameter.
    Statistics = Make(view, "MStatistics", QStringLiteral("Статистика"), {}, {},
                      QStringLiteral("Шаги, выполнения строк и время работы программы"));
    separator(view, "_view2");
    // Ctrl+Equal lets the plus key work without Shift on layouts where both signs share a key.
    ZoomIn = Make(view, "MZoomIn", QStringLiteral("Увеличить"),
                  {K(ctrl | Qt::Key_Plus), K(ctrl | Qt::Key_Equal)});
    ZoomOut = Make(view, "MZoomOut", QStringLiteral("Уменьшить"), {K(ctrl | Qt::Key_Minus)});
    ZoomReset = Make(view, "MZoomReset", QStringLiteral("Обычный размер"), {K(ctrl | Qt::Key_0)});

    QMenu* start = menu("MStart", QStringLiteral("Пуск"));
    Play = Make(start, "AcPlay", QStringLiteral("Запустить"), {K(Qt::Key_F9)},
                QStringLiteral(":/icons/play.svg"));
    Pause =
        Make(start, "AcPause", QStringLiteral("Пауза"), {}, QStringLiteral(":/icons/pause.svg"));
    RunToEnd =
        Make(start, "AcRunToEnd", QStringLiteral("Выполнить до конца"), {K(Qt::SHIFT | Qt::Key_F9)},
             {}, QStringLiteral("Выполнять без задержки до конца программы или до точки останова"));
    RunToCursor =
        Make(start, "AcRunToCursor", QStringLiteral("Выполнить до курсора"), {K(Qt::Key_F4)}, {},
             QStringLiteral("Выполнять без задержки до текущей строки таблицы"));
    separator(start, "_start");
    Step = Make(start, "AcStep", QStringLiteral("Пошагово"), {K(Qt::Key_F8)},
                QStringLiteral(":/icons/step.svg"));
    StepBack = Make(start, "AcStepBack", QStringLiteral("Шаг назад"), {K(Qt::SHIFT | Qt::Key_F8)},
                    {}, QStringLiteral("Отменить последний выполненный шаг"));
    Break = Make(start, "AcBreak", QStringLiteral("Прервать"), {K(ctrl | Qt::Key_F2)},
                 QStringLiteral(":/icons/break.svg"));
    separator(start, "_debug");
    Breakpoint = Make(start, "AcBreakpoint", QStringLiteral("Точка останова"), {K(Qt::Key_F5)}, {},
                      QStringLiteral("Поставить или снять точку останова в текущей строке"));
    // These three begin disabled. The other actions keep QAction's default and can be used as soon
    // as the menus exist.
    Pause->setEnabled(false);
    Break->setEnabled(false);
    StepBack->setEnabled(false);
    separator(start, "_cases");
    CheckCases =
        Make(start, "MCheckCases", QStringLiteral("Проверить на тестах..."), {K(ctrl | Qt::Key_T)});
    AddCase = Make(start, "MAddCase", QStringLiteral("Добавить тест"));

    // The index is the speed level, so the names run from slowest to fastest and must keep the
    // order of LevelCaption. If kLevels grew without a new name here, the last entries would be
    // null.
    static constexpr const char* kSpeedNames[lof::RunControl::kLevels] = {
        "MVerySlow", "MSlow", "MAverage", "MFast", "MVeryFast"};
    QMenu* speed = menu("MSpeed", QStringLiteral("Скорость"));
    // Counting down changes only the order in the menu; Speed is still indexed by level.
    for (int level = lof::RunControl::kLevels - 1; level >= 0; --level) {  // fastest first
        // Only the start level is made checked, so the group gets exactly one ticked action.
        Speed[level] = Check(speed, kSpeedNames[level],
                             QString::fromUtf8(lof::RunControl::LevelCaption(level)),
                             level == lof::RunControl::kStartLevel);
        // A QActionGroup is exclusive by default: ticking one speed clears the previous one, and
        // clicking the ticked speed does not clear it.
        Speed[level]->setActionGroup(speedGroup_);
    }

    QMenu* help = menu("MHelp", QStringLiteral("Помощь"));
    Help = Make(help, "MInf", QStringLiteral("Справка"), {K(Qt::Key_F1)});
    separator(help, "_help");
    About = Make(help, "MAbout", QStringLiteral("О программе..."));
}

// Empty keys, icon or hint simply leave that feature off. The icon text has two forms: a leading
// colon means a resource path, as in ":/icons/open.svg", and anything else is a name in the
// desktop's icon theme, as in "edit-undo".
QAction* WindowActions::Make(QMenu* menu, const char* name, const QString& caption,
                             const QList<QKeySequence>& keys, const QString& icon,
                             const QString& hint) {
    // Owned by this object, since adding an action to a menu does not pass ownership to the menu.
    auto* action = new QAction(caption, this);
    menu->addAction(action);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    if (icon.startsWith(QLatin1Char(':'))) {
        action->setIcon(QIcon(icon));
        // Resource icons are kept out of the menu and show only where the action appears
        // elsewhere, such as on a tool button; theme icons are left at the default.
        action->setIconVisibleInMenu(false);
    } else if (!icon.isEmpty()) {
        // If the theme lacks the name, the icon is null and the action shows its caption alone.
        action->setIcon(QIcon::fromTheme(icon));
    }
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        // The tool tip is read at the moment of hovering, so a text changed later is the one
        // reported.
        connect(action, &QAction::hovered, this, [this, action] { showHint_(action->toolTip()); });
    }
    return action;
}

QAction* WindowActions::Check(QMenu* menu, const char* name, const QString& caption, bool checked) {
    QAction* action = Make(menu, name, caption);
    action->setCheckable(true);
    // The action is not yet returned to the caller, so nothing is connected that could react to
    // this first state.
    action->setChecked(checked);
    return action;
}
