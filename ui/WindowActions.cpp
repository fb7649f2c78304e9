/*
 * Builds the window's commands as QAction children of one object, so that menus, tool buttons and
 * shortcuts can share an action and its state. The constructor creates them through two helpers:
 * one sets name, shortcuts, icon and hint, the other adds a check mark on top of that. An action
 * created with a hint passes it to the showHint callback when hovered. Nothing here reacts to a
 * trigger; whoever uses the actions connects them.
 */
#include "WindowActions.h"

#include <QActionGroup>
#include <QIcon>

namespace {

// A string_view need not end in a zero byte, so the length is passed along instead of being
// searched for.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

WindowActions::WindowActions(QObject* parent, std::function<void(const QString&)> showHint)
    : QObject(parent), showHint_(std::move(showHint)), speedGroup_(new QActionGroup(this)) {
    setObjectName(QStringLiteral("AcLst"));
    using K = QKeySequence;
    const int ctrl = Qt::CTRL;
    const int ctrlAlt = Qt::CTRL | Qt::ALT;
    const int ctrlAltPad = Qt::CTRL | Qt::ALT | Qt::KeypadModifier;

    New = Make("AcNew", QStringLiteral("Новый"), {}, QStringLiteral(":/icons/new.svg"));
    Open = Make("AcOpen", QStringLiteral("Открыть"), {K(Qt::Key_F3)},
                QStringLiteral(":/icons/open.svg"));
    Save = Make("MSave", QStringLiteral("Сохранить"), {K(Qt::Key_F2)});
    SaveAs = Make("AcSaveAs", QStringLiteral("Сохранить как..."), {},
                  QStringLiteral(":/icons/saveas.svg"));
    // Set here and not as Make's hint, so the text shows as a tool tip but is not passed to
    // showHint_ on hover.
    SaveAs->setToolTip(QStringLiteral("Сохранить"));  // the tool button's hint
    Exit = Make("MExit", QStringLiteral("Выход"));

    Undo =
        Make("AcUndo", QStringLiteral("Отменить"), {K(ctrl | Qt::Key_Z)},
             QStringLiteral("edit-undo"), QStringLiteral("Отменить последнее изменение программы"));
    Redo = Make("AcRedo", QStringLiteral("Повторить"),
                {K(ctrl | Qt::Key_Y), K(ctrl | Qt::SHIFT | Qt::Key_Z)}, QStringLiteral("edit-redo"),
                QStringLiteral("Повторить отменённое изменение программы"));
    Cut =
        Make("AcCut", QStringLiteral("Вырезать"), {K(ctrl | Qt::Key_X)}, QStringLiteral("edit-cut"),
             QStringLiteral("Вырезать выделенные ячейки в буфер обмена"));
    Copy = Make("AcCopy", QStringLiteral("Копировать"), {K(ctrl | Qt::Key_C)},
                QStringLiteral("edit-copy"),
                QStringLiteral("Копировать выделенные ячейки в буфер обмена"));
    Paste = Make("AcPaste", QStringLiteral("Вставить"), {K(ctrl | Qt::Key_V)},
                 QStringLiteral("edit-paste"),
                 QStringLiteral("Вставить строки программы из буфера обмена"));
    InsertRow =
        Make("AcInsertRow", QStringLiteral("Вставить строку"),
             {K(ctrlAlt | Qt::Key_Equal), K(ctrlAltPad | Qt::Key_Plus)}, QStringLiteral("list-add"),
             QStringLiteral("Вставить пустую строку над текущей. Переходы перенумеровываются."));
    DeleteRows = Make("AcDeleteRows", QStringLiteral("Удалить строки"),
                      {K(ctrlAlt | Qt::Key_Minus), K(ctrlAltPad | Qt::Key_Minus)},
                      QStringLiteral("list-remove"),
                      QStringLiteral("Удалить выделенные строки. Переходы перенумеровываются."));
    SelectAll =
        Make("AcSelectAll", QStringLiteral("Выделить всё"), {K(ctrl | Qt::Key_A)},
             QStringLiteral("edit-select-all"), QStringLiteral("Выделить все строки программы"));

    ToolBar = Check("MPnlTools", QStringLiteral("Панель инструментов"), true);
    Memo = Check("MMemo", QStringLiteral("Условие задачи"), true);
    StatusBar = Check("MStatBar", QStringLiteral("Строка состояния"), true);
    Follow = Check("MFollow", QStringLiteral("Следить за выполнением"), false);
    Statistics = Make("MStatistics", QStringLiteral("Статистика"), {}, {},
                      QStringLiteral("Шаги, выполнения строк и время работы программы"));
    // Plus shares its key with the equals sign on many layouts, so Ctrl+Equal zooms in without
    // Shift.
    ZoomIn = Make("MZoomIn", QStringLiteral("Увеличить"),
                  {K(ctrl | Qt::Key_Plus), K(ctrl | Qt::Key_Equal)});
    ZoomOut = Make("MZoomOut", QStringLiteral("Уменьшить"), {K(ctrl | Qt::Key_Minus)});
    ZoomReset = Make("MZoomReset", QStringLiteral("Обычный размер"), {K(ctrl | Qt::Key_0)});

    Play = Make("AcPlay", QStringLiteral("Запустить"), {K(Qt::Key_F9)},
                QStringLiteral(":/icons/play.svg"));
    Pause = Make("AcPause", QStringLiteral("Пауза"), {}, QStringLiteral(":/icons/pause.svg"));
    Step = Make("AcStep", QStringLiteral("Пошагово"), {K(Qt::Key_F8)},
                QStringLiteral(":/icons/step.svg"));
    Break = Make("AcBreak", QStringLiteral("Прервать"), {K(ctrl | Qt::Key_F2)},
                 QStringLiteral(":/icons/break.svg"));
    RunToEnd =
        Make("AcRunToEnd", QStringLiteral("Выполнить до конца"), {K(Qt::SHIFT | Qt::Key_F9)}, {},
             QStringLiteral("Выполнять без задержки до конца программы или до точки останова"));
    RunToCursor = Make("AcRunToCursor", QStringLiteral("Выполнить до курсора"), {K(Qt::Key_F4)}, {},
                       QStringLiteral("Выполнять без задержки до текущей строки таблицы"));
    StepBack = Make("AcStepBack", QStringLiteral("Шаг назад"), {K(Qt::SHIFT | Qt::Key_F8)}, {},
                    QStringLiteral("Отменить последний выполненный шаг"));
    Breakpoint = Make("AcBreakpoint", QStringLiteral("Точка останова"), {K(Qt::Key_F5)}, {},
                      QStringLiteral("Поставить или снять точку останова в текущей строке"));
    // These begin disabled, since at construction there is no run to pause, break off or step back
    // in; whoever tracks the run must enable them.
    Pause->setEnabled(false);
    Break->setEnabled(false);
    StepBack->setEnabled(false);
    CheckCases =
        Make("MCheckCases", QStringLiteral("Проверить на тестах..."), {K(ctrl | Qt::Key_T)});
    AddCase = Make("MAddCase", QStringLiteral("Добавить тест"));

    // Indexed by speed level, in the order of LevelCaption. A change of kLevels needs a matching
    // change here: an added level without a name would leave a null entry and an action with an
    // empty object name.
    static constexpr const char* kSpeedNames[lof::RunControl::kLevels] = {
        "MVerySlow", "MSlow", "MAverage", "MFast", "MVeryFast"};
    for (int level = 0; level < lof::RunControl::kLevels; ++level) {
        // Only the start level is created checked, before it joins the group, which takes over a
        // checked action as its current one.
        Speed[level] = Check(kSpeedNames[level], FromUtf8(lof::RunControl::LevelCaption(level)),
                             level == lof::RunControl::kStartLevel);
        Speed[level]->setActionGroup(speedGroup_);
    }

    Help = Make("MInf", QStringLiteral("Справка"), {K(Qt::Key_F1)});
    About = Make("MAbout", QStringLiteral("О программе..."));
}

// The new action belongs to this object, which deletes it. Keys, icon and hint may be empty: then
// there is no shortcut, no icon, or no hover report, and the tool tip falls back to the caption.
QAction* WindowActions::Make(const char* name, const QString& caption,
                             const QList<QKeySequence>& keys, const QString& icon,
                             const QString& hint) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    // A leading colon marks a Qt resource path, such as ":/icons/new.svg"; other names, such as
    // "edit-undo", are looked up in the desktop's icon theme.
    if (icon.startsWith(QLatin1Char(':'))) {
        action->setIcon(QIcon(icon));
        // Resource pictures stay on the tool buttons; the menu shows just the text.
        action->setIconVisibleInMenu(false);
    } else if (!icon.isEmpty()) {
        action->setIcon(QIcon::fromTheme(icon));
    }
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        // The text is read at hover time, so a later setToolTip changes the reported hint too.
        connect(action, &QAction::hovered, this, [this, action] { showHint_(action->toolTip()); });
    }
    return action;
}

// The initial state is set before the action is returned, so a slot the caller connects to toggled
// does not see it.
QAction* WindowActions::Check(const char* name, const QString& caption, bool checked) {
    QAction* action = Make(name, caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}
