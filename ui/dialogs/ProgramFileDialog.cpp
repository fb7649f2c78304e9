#include "ProgramFileDialog.h"

#include <dirent.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CodePage1251.h"
#include "FileError.h"
#include "FileNames.h"
#include "QtRussianTranslation.h"

namespace {

// The listing's sizes in Russian, as the rest of the dialog: Qt's own model writes them in the
// system's locale, and in Russian as "468 байты".
class RussianFileListing : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        constexpr int kSizeColumn = 1;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole && index.column() == kSizeColumn) {
            const QModelIndex file = mapToSource(index);
            if (!files->isDir(file)) return RussianFileSize(files->size(file));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

const QString& ProgramFilter() {
    static const QString filter = QStringLiteral("ЛОФ Машина (*.lof)");
    return filter;
}

// Room for the columns of the detail view with Russian captions and file types.
constexpr QSize kStartSize{760, 460};

// The names in a folder that end in ".lof" and are not UTF-8, which Qt leaves out.
std::vector<std::string> ProgramsQtCannotList(const std::string& folder) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name.ends_with(".lof") && !lof::IsUtf8(name)) names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

QLineEdit* NameBox(const QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

}  // namespace

ProgramFileDialog::ProgramFileDialog(QWidget* parent, const QString& title, AcceptMode mode)
    : QFileDialog(parent, title) {
    // Qt's own dialog on every desktop, so that the wildcard rule above holds everywhere.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(mode);
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(ProgramFilter());
    resize(kStartSize);
    setProxyModel(new RussianFileListing(this));
    // Each column of the detail view as wide as its texts, so no type reads "pla...ent".
    if (auto* details = findChild<QTreeView*>(QStringLiteral("treeView")))
        details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    otherNamesLabel_ = new QLabel(QStringLiteral("Файлы с именами не в UTF-8:"), this);
    otherNames_ = new QListWidget(this);
    otherNames_->setObjectName(QStringLiteral("NonUtf8Files"));
    otherNames_->setMaximumHeight(otherNames_->fontMetrics().height() * 5);
    otherNamesLabel_->setBuddy(otherNames_);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        const int row = grid->rowCount();
        grid->addWidget(otherNamesLabel_, row, 0, 1, grid->columnCount());
        grid->addWidget(otherNames_, row + 1, 0, 1, grid->columnCount());
    }
    connect(this, &QFileDialog::directoryEntered, this, &ProgramFileDialog::ListOtherNames);
    connect(otherNames_, &QListWidget::itemClicked, this, &ProgramFileDialog::Choose);
    connect(otherNames_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        Choose(item);
        QDialog::accept();
    });
    if (QLineEdit* name = NameBox(this)) {
        // A name typed is the name chosen.
        connect(name, &QLineEdit::textEdited, this, [this] {
            chosenOther_.clear();
            otherNames_->clearSelection();
        });
    }
    ListOtherNames();
}

void ProgramFileDialog::ListOtherNames() {
    otherNames_->clear();
    const std::string folder = FileNameFromQString(directory().absolutePath());
    for (const std::string& name : ProgramsQtCannotList(folder)) {
        auto* item = new QListWidgetItem(QString::fromStdString(lof::ShownFileName(name)));
        item->setData(Qt::UserRole, QStringFromFileName(folder + '/' + name));
        otherNames_->addItem(item);
    }
    otherNamesLabel_->setVisible(otherNames_->count() > 0);
    otherNames_->setVisible(otherNames_->count() > 0);
}

void ProgramFileDialog::Choose(QListWidgetItem* item) {
    chosenOther_ = item->data(Qt::UserRole).toString();
    if (QLineEdit* name = NameBox(this)) name->setText(item->text());
}

QString ProgramFileDialog::ChosenFile() const {
    if (!chosenOther_.isEmpty()) return chosenOther_;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

void ProgramFileDialog::showEvent(QShowEvent* event) {
    chosenOther_.clear();
    ListOtherNames();
    QFileDialog::showEvent(event);
    // The places beside the listing as wide as their names, so no place reads "Компь…".
    auto* places = findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!places || !splitter || splitter->count() < 2) return;
    const int wanted = places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                       places->verticalScrollBar()->sizeHint().width();
    QList<int> sizes = splitter->sizes();
    if (sizes[0] >= wanted) return;
    sizes[1] = std::max(sizes[0] + sizes[1] - wanted, 0);
    sizes[0] = wanted;
    splitter->setSizes(sizes);
}

void ProgramFileDialog::accept() {
    if (!chosenOther_.isEmpty()) {
        QDialog::accept();  // a name Qt cannot take: chosen from the list below
        return;
    }
    const QStringList files = selectedFiles();
    if (files.size() == 1) {
        const QFileInfo chosen(files.front());
        const QString name = chosen.fileName();
        if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) return;
        if (chosen.isDir()) {
            // A typed folder name enters the folder, which then lists its programs, as the
            // folder's own "*.lof" offered in the name box says.
            setDirectory(chosen.absoluteFilePath());
            setNameFilter(ProgramFilter());
            selectFile(QStringLiteral("*.lof"));
            return;
        }
    }
    QFileDialog::accept();
}

void ProgramFileDialog::done(int result) {
    // A completion list still open when the dialog closes would stay on the screen.
    auto* name = NameBox(this);
    if (name && name->completer() && name->completer()->popup()) name->completer()->popup()->hide();
    QFileDialog::done(result);
}
