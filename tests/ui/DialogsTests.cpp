/*
 * Checks the About box, the help window and the SVG icons built into the program's resources. Each
 * test slot creates the windows it needs, so the slots share no state and may run in any order;
 * slots ending in "_data" supply the rows for the slot of the same name. The helpers in the
 * unnamed namespace reduce documents and images to plain strings and booleans that can be
 * compared. What the help must say about commands is worked out from lof::kCommands, while texts,
 * sizes and shortcuts are spelled out here, so changing them in a window means changing them here
 * too.
 */
#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>

#include "Commands.h"
#include "HelpWindow.h"
#include "UnitAbout.h"

namespace {

// Both icons() and iconsDiffer() go through these paths, so a glyph added here is checked by both
// and has to be drawn at 20 × 20.
const QStringList kGlyphs{":/icons/new.svg",  ":/icons/open.svg",  ":/icons/saveas.svg",
                          ":/icons/play.svg", ":/icons/pause.svg", ":/icons/step.svg",
                          ":/icons/break.svg"};
// Kept apart from the glyphs because its own size is 32 × 32.
const QString kAppIcon = ":/icons/lof-machine.svg";

// Stops at the first pixel whose alpha is exactly 255, so faint or smoothed edges alone do not
// count as a picture. A null image has no pixels and gives false.
bool HasOpaquePixels(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 255) return true;
        }
    }
    return false;
}

// Selects from the cell's first to its last cursor position and returns the selection without the
// blanks around it.
QString CellText(QTextTable* table, int row, int column) {
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    // KeepAnchor holds the start of the selection in place; a plain move would leave nothing
    // selected.
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().trimmed();
}

// Every table of the page as rows of cell texts, header rows included.
QList<QList<QStringList>> Tables(QTextDocument* document) {
    QList<QList<QStringList>> tables;
    // Only direct children of the root frame are visited, so a table nested in a cell would not be
    // listed by itself. Frames that are not tables are skipped, which keeps the result's indexes
    // counting tables alone.
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        QList<QStringList> rows;
        for (int row = 0; row < table->rows(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columns(); ++column) {
                // A merged cell is returned for each position it spans, so its text repeats and
                // the columns stay aligned.
                cells << CellText(table, row, column);
            }
            rows << cells;
        }
        tables << rows;
    }
    return tables;
}

// Drops the header row and collects one column. A row too short for it yields an empty string
// instead of an out-of-range access, so the comparison fails with readable lists.
QStringList Column(const QList<QStringList>& rows, int column) {
    QStringList cells;
    for (const QStringList& row : rows.mid(1)) cells << row.value(column);
    return cells;
}

// The texts a user sees in the About box.
QStringList AboutTexts(const TAboutBox& box) {
    return {box.windowTitle(), box.ProductName->text(), box.Version->text(),
            box.REditAbout->toPlainText(), box.OKButton->text()};
}

}  // namespace

class DialogsTests : public QObject {
    Q_OBJECT

private slots:
    void aboutBoxWindow() {
        TAboutBox box;
        QCOMPARE(box.objectName(), QString("AboutBox"));
        QCOMPARE(box.windowTitle(), QString("О программе..."));
        // Equal minimum and maximum sizes mean the user cannot resize the box.
        QCOMPARE(box.minimumSize(), QSize(298, 213));
        QCOMPARE(box.maximumSize(), QSize(298, 213));
        const Qt::WindowFlags flags = box.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(box.isHidden());
    }

    void aboutBoxControls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("container");
        // Positions are relative to the container, as pos() reports them: ProgramIcon at (8, 8) in
        // Panel1, itself at (8, 8), lies at (16, 16) in the box.
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Panel1") << "Panel1"
                                << "AboutBox" << QRect(8, 8, 281, 161);
        QTest::newRow("ProgramIcon") << "ProgramIcon"
                                     << "Panel1" << QRect(8, 8, 65, 57);
        QTest::newRow("ProductName") << "ProductName"
                                     << "Panel1" << QRect(88, 16, 95, 16);
        QTest::newRow("Version") << "Version"
                                 << "Panel1" << QRect(88, 40, 74, 16);
        QTest::newRow("REditAbout") << "REditAbout"
                                    << "Panel1" << QRect(8, 72, 265, 81);
        QTest::newRow("OKButton") << "OKButton"
                                  << "AboutBox" << QRect(111, 180, 75, 25);
    }

    // Labels may be wider than laid out when the sans serif in use needs the room.
    void aboutBoxControls() {
        QFETCH(QString, name);
        QFETCH(QString, container);
        QFETCH(QRect, geometry);
        TAboutBox box;
        auto* control = box.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), container);
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->height(), geometry.height());
        // ProgramIcon is a QLabel too, but holds a picture instead of text, so its width must
        // match exactly like that of the other controls.
        if (qobject_cast<QLabel*>(control) && control != box.ProgramIcon) {
            QVERIFY(control->width() >= geometry.width());
            // Both rectangles are in Panel1's coordinates. QRect::right() is left + width - 1, so
            // ProductName at its laid-out width ends at 88 + 95 - 1 = 182; a widened label must
            // still end inside the panel's frame.
            QVERIFY(control->geometry().right() < box.Panel1->contentsRect().right());
        } else {
            QCOMPARE(control->width(), geometry.width());
        }
    }

    void aboutBoxTexts() {
        TAboutBox box;
        QCOMPARE(box.ProductName->text(), QString("ЛОФ Машина"));
        QCOMPARE(box.Version->text(), QString("Версия 1.1"));
        QCOMPARE(box.OKButton->text(), QString("OK"));
        QVERIFY(box.OKButton->isDefault());

        // pixelSize() is -1 for a font set in points, so the check also requires a size given in
        // pixels.
        QCOMPARE(box.ProductName->font().pixelSize(), 13);
        QVERIFY(box.ProductName->font().bold());
        QCOMPARE(box.ProductName->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(box.Version->font().pixelSize(), 13);
        QVERIFY(box.Version->font().italic());
        // The other half of the rule in aboutBoxControls(): labels may grow, and here they must
        // have grown enough for the font really in use.
        for (QLabel* label : {box.ProductName, box.Version}) {
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text() + " is cut off"));
        }

        QCOMPARE(box.REditAbout->font().pixelSize(), 13);
        QVERIFY(box.REditAbout->font().bold());
        const QStringList credits = box.REditAbout->toPlainText().split('\n');
        QCOMPARE(credits.size(), 3);
        for (const QString& line : credits) QVERIFY(!line.trimmed().isEmpty());
    }

    // The credits can be selected and copied but not changed, and are shown whole.
    void aboutBoxCreditsReadOnly() {
        TAboutBox box;
        box.show();
        // The line counts and scroll range below depend on the layout, so the box has to be on
        // screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QPlainTextEdit* credits = box.REditAbout;
        QVERIFY(credits->isReadOnly());
        QVERIFY(credits->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        QVERIFY(credits->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
        QVERIFY(credits->focusPolicy() & Qt::TabFocus);

        const QString before = credits->toPlainText();
        credits->setFocus();
        QTest::keyClicks(credits, "xyz");
        QTest::keyClick(credits, Qt::Key_Backspace);
        QCOMPARE(credits->toPlainText(), before);
        QTest::keyClick(credits, Qt::Key_A, Qt::ControlModifier);
        // selectedText() separates paragraphs with U+2029 where toPlainText() puts a newline,
        // hence the replacement before comparing.
        QCOMPARE(credits->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n'),
                 before);

        // A maximum of 0 leaves nothing to scroll to. Wrapping is checked separately below, since
        // a wrapped line could still fit in the height.
        QVERIFY(credits->verticalScrollBar()->maximum() == 0);
        QCOMPARE(credits->document()->blockCount(), 3);
        for (QTextBlock block = credits->document()->begin(); block.isValid();
             block = block.next()) {
            QVERIFY2(block.layout()->lineCount() == 1, qPrintable(block.text() + " wraps"));
        }
    }

    void aboutBoxIcon() {
        TAboutBox box;
        const QPixmap picture = box.ProgramIcon->pixmap();
        QVERIFY(!picture.isNull());
        QVERIFY(HasOpaquePixels(picture.toImage()));
        // Sizes are compared after dividing by the device pixel ratio: a picture 100 pixels high
        // at ratio 2 counts as 50 and fits the label's 57.
        QVERIFY(picture.deviceIndependentSize().height() <= box.ProgramIcon->height());
        QVERIFY(picture.deviceIndependentSize().width() <= box.ProgramIcon->width());
    }

    // Shown modally twice over a parent in a corner: the same object, the same texts, centred
    // on the screen each time; timers keep ticking meanwhile, and OK and the close box both
    // end it.
    void aboutBoxShownModallyTwice() {
        QWidget owner;
        // The owner's centre is near (100, 75), so a box centred on its parent would be told apart
        // from one centred on the screen.
        owner.setGeometry(0, 0, 200, 150);
        owner.show();
        // Declared after owner and so destroyed before it, which takes the box out of owner's
        // children before owner deletes them.
        TAboutBox box(&owner);
        const QStringList texts = AboutTexts(box);
        const QPoint screenCentre = box.screen()->availableGeometry().center();

        QList<QWidget*> shown;
        QList<QStringList> shownTexts;
        QList<QPoint> centres;
        bool closeWithOk = true;
        int ticks = 0;
        QTimer ticker;
        ticker.setInterval(10);
        // exec() does not return until the box closes, so everything done to the open box happens
        // in this handler, run by the dialog's own event loop.
        connect(&ticker, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // The count advances only while a modal window is up. Acting on every third tick gives
            // the box about 30 ms on screen before its position is read: the first showing ends at
            // tick 3, the second at tick 6.
            if (!modal || ++ticks % 3 != 0) return;
            shown << modal;
            shownTexts << AboutTexts(box);
            centres << modal->geometry().center();
            if (closeWithOk) {
                QTest::mouseClick(box.OKButton, Qt::LeftButton);
            } else {
                modal->close();
            }
        });
        ticker.start();
        QTimer guard;
        guard.setSingleShot(true);
        // Keeps the test from hanging if the ticker fails to end the box. A first showing closed
        // this way returns Rejected and fails its comparison; a second one would return the
        // expected result, but shown would then hold too few entries.
        connect(&guard, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });

        guard.start(5000);
        QCOMPARE(box.exec(), int(QDialog::Accepted));
        QVERIFY(box.isHidden());
        closeWithOk = false;
        // Starting the timer again restarts it, so the second showing gets its full five seconds.
        guard.start(5000);
        QCOMPARE(box.exec(), int(QDialog::Rejected));
        QVERIFY(box.isHidden());

        QCOMPARE(shown.size(), 2);
        for (int i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown[i], &box);
            QCOMPARE(shownTexts[i], texts);
            // Centres are whole pixels, so rounding may shift them; one pixel off both across and
            // down gives a length of 2 and still passes.
            QVERIFY2((centres[i] - screenCentre).manhattanLength() <= 2,
                     "the box is not centred on the screen");
        }
    }

    void helpWindowListsEveryCommand() {
        HelpWindow help;
        const QList<QList<QStringList>> tables = Tables(help.HelpText->document());
        // The tables are told apart by position: commands, operand forms, then controls. Checking
        // the count first also makes the indexing below valid.
        QCOMPARE(tables.size(), 3);
        // Every command of the table of commands, with the forms of operand it takes.
        QStringList mnemonics;
        QStringList forms;
        // The expected columns follow the order of kCommands, so a new or moved command needs the
        // same change in the help text.
        for (const lof::Command& command : lof::kCommands) {
            mnemonics << QString::fromUtf8(command.Mnemonic);
            using namespace lof::operand_forms;
            // Forms are joined in this fixed order whatever the bits' values: literal, direct and
            // indirect together give "=n, n, *n".
            QStringList form;
            if (command.Operands & kLiteral) form << QStringLiteral("=n");
            if (command.Operands & kDirect) form << QStringLiteral("n");
            if (command.Operands & kIndirect) form << QStringLiteral("*n");
            if (command.Operands & kRow) form << QStringLiteral("номер строки");
            forms << (form.isEmpty() ? QStringLiteral("не нужен")
                                     : form.join(QStringLiteral(", ")));
        }
        QCOMPARE(Column(tables[0], 0), mnemonics);
        QCOMPARE(Column(tables[0], 1), forms);
        for (const QString& effect : Column(tables[0], 2)) QVERIFY(!effect.isEmpty());
        QCOMPARE(Column(tables[1], 0), (QStringList{"=n", "n", "*n"}));
    }

    void helpWindowShortCuts() {
        HelpWindow help;
        // value(2) gives an empty list if the third table is absent, so the comparison of maps
        // fails instead of the program.
        const QList<QStringList> controls = Tables(help.HelpText->document()).value(2);
        QMap<QString, QString> keys;
        // Keyed by the control's name, so row order does not matter, and of two rows with the same
        // name the later one counts.
        for (const QStringList& row : controls.mid(1)) keys.insert(row.value(0), row.value(1));
        const QMap<QString, QString> expected{{"Запустить", "F9"},
                                              {"Пауза", ""},
                                              {"Пошагово", "F8"},
                                              {"Прервать", "Ctrl+F2"},
                                              {"Выполнить до конца", "Shift+F9"},
                                              {"Выполнить до курсора", "F4"},
                                              {"Шаг назад", "Shift+F8"},
                                              {"Точка останова", "F5"},
                                              {"Открыть", "F3"},
                                              {"Сохранить", "F2"},
                                              {"Проверить на тестах...", "Ctrl+T"},
                                              {"Добавить тест", ""}};
        // The maps must match entirely: a control added to the help table needs an entry above,
        // just as a removed one must leave it.
        QCOMPARE(keys, expected);
    }

    // Shown beside the main window without blocking it; Close hides it.
    void helpWindowIsModeless() {
        QWidget owner;
        owner.show();
        HelpWindow help(&owner);
        QCOMPARE(help.objectName(), QString("HelpWindow"));
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QVERIFY(!help.isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QTest::mouseClick(help.CloseButton, Qt::LeftButton);
        QVERIFY(help.isHidden());
    }

    void icons_data() {
        QTest::addColumn<QString>("path");
        // The size written in the SVG itself, which the renderer reports as its default, not the
        // size the icon is rendered at.
        QTest::addColumn<QSize>("drawnSize");
        for (const QString& glyph : kGlyphs) {
            QTest::newRow(qPrintable(glyph)) << glyph << QSize(20, 20);
        }
        QTest::newRow(qPrintable(kAppIcon)) << kAppIcon << QSize(32, 32);
    }

    // Vector pictures: each renders at 20 × 20 and again, sharp rather than enlarged, at
    // 40 × 40 (a bitmap icon would stop at its own size).
    void icons() {
        QFETCH(QString, path);
        QFETCH(QSize, drawnSize);
        // The renderer reads the picture directly, showing that it is valid SVG; QIcon below takes
        // the path the toolbar-style use of an icon takes, through Qt's icon engine.
        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.defaultSize(), drawnSize);
        const QIcon icon(path);
        QVERIFY(!icon.isNull());
        for (int side : {20, 40}) {
            // The ratio is fixed at 1.0 so that the pixmap has as many pixels as asked for; at
            // ratio 2 a side of 20 would come back as 40.
            const QPixmap pixmap = icon.pixmap(QSize(side, side), 1.0);
            QCOMPARE(pixmap.size(), QSize(side, side));
            QVERIFY(HasOpaquePixels(pixmap.toImage()));
        }
    }

    void iconsDiffer() {
        QList<QImage> images;
        for (const QString& path : kGlyphs + QStringList{kAppIcon}) {
            // All are rendered at one size, the application icon included, so that images differ
            // by their pixels and not merely by their dimensions.
            images << QIcon(path).pixmap(QSize(20, 20), 1.0).toImage();
        }
        for (int i = 0; i < images.size(); ++i) {
            // Starting at i + 1 compares each pair once and no image with itself: 8 images make 28
            // pairs.
            for (int j = i + 1; j < images.size(); ++j) QVERIFY(images[i] != images[j]);
        }
    }
};

QTEST_MAIN(DialogsTests)
#include "DialogsTests.moc"
