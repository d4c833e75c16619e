#include "platform/ui/dialogs.h"
#include "platform/ui/application.h"
#include "platform/ui/configuraimpressora.h"
#include "platform/ui/forms.h"
#include "platform/i18n/qttranslations.h"

#include <QApplication>

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QString QtFilter(const QString &filter)
{
    // "Text|*.txt|All|*.*" -> "Text (*.txt);;All (*.*)"
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts[i],
                                             QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return out.join(QStringLiteral(";;"));
}

QWidget *DialogParent();

// The file list of Qt's file dialog as the session reads it: Qt writes sizes and dates in
// the system's locale (the C locale on a server) and calls a folder "Folder"; its headers
// and the files' types already follow the translation and the default locale.
class ListaDeArquivos : public QIdentityProxyModel {
public:
    ListaDeArquivos(const QLocale &local, int idioma, QObject *pai)
        : QIdentityProxyModel(pai), local_(local), pasta_(idioma == 2       ? QStringLiteral("Carpeta")
                                                              : idioma == 3 ? QStringLiteral("Folder")
                                                                            : QStringLiteral("Pasta"))
    {}
    QVariant data(const QModelIndex &i, int role) const override
    {
        const auto *fs = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (!fs || role != Qt::DisplayRole || i.column() < 1 || i.column() > 3)
            return QIdentityProxyModel::data(i, role);
        const QModelIndex s = mapToSource(i);
        switch (i.column()) {
        case 1: return fs->isDir(s) ? QString() : local_.formattedDataSize(fs->size(s));
        case 2: return fs->isDir(s) ? pasta_ : QIdentityProxyModel::data(i, role);
        default: return local_.toString(fs->lastModified(s), QLocale::ShortFormat);
        }
    }

private:
    QLocale local_;
    QString pasta_;
};

// For as long as a file dialog is open the default locale is the session's, so that Qt
// names the files' types in its language.
class LocalDoDialogo {
public:
    explicit LocalDoDialogo(const QLocale &local) : anterior_(QLocale()) { QLocale::setDefault(local); }
    ~LocalDoDialogo() { QLocale::setDefault(anterior_); }
    LocalDoDialogo(const LocalDoDialogo &) = delete;
    LocalDoDialogo &operator=(const LocalDoDialogo &) = delete;

private:
    QLocale anterior_;
};

// Qt's own file dialog (not the desktop's), in the session's language.
QString EscolheArquivo(bool abrir, const QString &titulo, const QString &pasta, const QString &filtro,
                       bool confirmaSubstituir)
{
    const int idioma = QtTranslationLanguage();
    const QLocale local(QString::fromLatin1(QtTranslationLocale(idioma)));
    const LocalDoDialogo noIdioma(local);
    QFileDialog dlg(DialogParent(), titulo, pasta, filtro);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(abrir ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(abrir ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt's own "replace?" only where the caller asked for it: a caller that refuses a name
    // taken must not have it agreed to first.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !confirmaSubstituir);
    dlg.setProxyModel(new ListaDeArquivos(local, idioma, &dlg));
    // Each column as wide as its title and its texts, the name taking what is left.
    if (auto *detalhe = dlg.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        detalhe->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        detalhe->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        detalhe->header()->setStretchLastSection(false);
    }
    dlg.setWindowModality(Qt::ApplicationModal);
    if (dlg.exec() != QDialog::Accepted)
        return QString();
    return dlg.selectedFiles().value(0);
}

// The window a dialog belongs over: the modal one shown last, else the active one.
QWidget *DialogParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (TForm *form = Screen->ActiveForm())
        if (form->isVisible())
            return form;
    return QApplication::activeWindow();
}

class QtDialogService : public TDialogService {
public:
    TDialogAnswer Ask(const TDialogRequest &r) override
    {
        TNestedLoopScope scope;
        // The window it speaks for takes the keyboard back when it closes.
        const TDevolveTeclado devolve(DialogParent());
        TDialogAnswer a;
        switch (r.Kind) {
        case TDialogKind::Message: {
            QMessageBox box(DialogParent());
            // Nothing beneath takes a key or a click until it is answered.
            box.setWindowModality(Qt::ApplicationModal);
            box.setWindowTitle(r.Caption);
            box.setText(r.Text);
            switch (r.Type) {
            case mtWarning: box.setIcon(QMessageBox::Warning); break;
            case mtError: box.setIcon(QMessageBox::Critical); break;
            case mtInformation: box.setIcon(QMessageBox::Information); break;
            case mtConfirmation: box.setIcon(QMessageBox::Question); break;
            case mtCustom: break;
            }
            struct B {
                TMsgDlgButtons bit;
                QMessageBox::StandardButton qt;
                int result;
            };
            static const B map[] = {{mbYes, QMessageBox::Yes, mrYes},
                                    {mbNo, QMessageBox::No, mrNo},
                                    {mbOK, QMessageBox::Ok, mrOk},
                                    {mbCancel, QMessageBox::Cancel, mrCancel},
                                    {mbAbort, QMessageBox::Abort, mrAbort},
                                    {mbRetry, QMessageBox::Retry, mrRetry},
                                    {mbIgnore, QMessageBox::Ignore, mrIgnore},
                                    {mbAll, QMessageBox::YesToAll, mrAll},
                                    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
                                    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
                                    {mbHelp, QMessageBox::Help, mrNone}};
            QMessageBox::StandardButtons buttons;
            for (const B &b : map)
                if (r.Buttons & b.bit)
                    buttons |= b.qt;
            if (!buttons)
                buttons = QMessageBox::Ok;
            box.setStandardButtons(buttons);
            const int clicked = box.exec();
            a.Result = r.Buttons & mbCancel ? mrCancel : mrNone;
            for (const B &b : map)
                if (clicked == b.qt && (r.Buttons & b.bit))
                    a.Result = b.result;
            if (clicked == QMessageBox::Ok)
                a.Result = mrOk;
            return a;
        }
        case TDialogKind::Input: {
            bool ok = false;
            a.Value = QInputDialog::getText(DialogParent(), r.Caption, r.Text, QLineEdit::Normal, r.Value, &ok);
            a.Result = ok ? mrOk : mrCancel;
            if (!ok)
                a.Value = r.Value;
            return a;
        }
        case TDialogKind::OpenFile:
        case TDialogKind::SaveFile: {
            QString dir = r.InitialDir;
            if (!r.Value.isEmpty())
                dir = QDir(dir).filePath(r.Value);
            const QString f =
                EscolheArquivo(r.Kind == TDialogKind::OpenFile, r.Caption, dir, QtFilter(r.Filter), r.ConfirmOverwrite);
            a.Result = f.isEmpty() ? mrCancel : mrOk;
            a.Value = f.isEmpty() ? r.Value : QDir::toNativeSeparators(f);
            return a;
        }
        case TDialogKind::PrinterSetup: {
            // The matrix printer's own set-up: what the settings or the last choice preset
            // is what it offers first, queues on the machine or not.
            if (r.Matricial)
                return ConfiguraImpressoraMatricial(r, DialogParent());
            QPrinter printer;
            if (!r.Value.isEmpty())
                printer.setPrinterName(r.Value);
            // Offered as "print to file"; after the printer's name, which would undo it.
            if (!r.File.isEmpty()) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(r.File);
            }
            QPrintDialog dlg(&printer, DialogParent());
            dlg.setWindowModality(Qt::ApplicationModal);
            a.Result = dlg.exec() == QDialog::Accepted ? mrOk : mrCancel;
            a.Value = printer.printerName();
            // "Print to file": the file is the output, not a printer.
            if (printer.outputFormat() == QPrinter::PdfFormat)
                a.File = printer.outputFileName();
            return a;
        }
        }
        return a;
    }
};

QtDialogService &QtService()
{
    static QtDialogService service;
    return service;
}

TDialogService *g_service = nullptr;

TDialogAnswer AskMessage(const QString &caption, const QString &text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    TDialogRequest r;
    r.Kind = TDialogKind::Message;
    r.Caption = caption;
    r.Text = text;
    r.Type = type;
    r.Buttons = buttons;
    return Dialogs()->Ask(r);
}

QString DlgCaption(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QStringLiteral("Aviso");
    case mtError: return QStringLiteral("Erro");
    case mtInformation: return QStringLiteral("Informação");
    case mtConfirmation: return QStringLiteral("Confirmação");
    case mtCustom: break;
    }
    return Application->Title;
}

} // namespace

TDialogService *Dialogs()
{
    return g_service ? g_service : &QtService();
}

TDialogService *SetDialogService(TDialogService *Service)
{
    TDialogService *old = g_service;
    g_service = Service;
    return old;
}

void ShowMessage(const QString &Msg)
{
    AskMessage(Application->Title, Msg, mtCustom, mbOK);
}

TModalResult MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int)
{
    return AskMessage(DlgCaption(DlgType), Msg, DlgType, Buttons).Result;
}

TMsgDlgType MessageBoxType(int Flags)
{
    switch (Flags & 0xF0) {
    case MB_ICONSTOP: return mtError;
    case MB_ICONQUESTION: return mtConfirmation;
    case MB_ICONWARNING: return mtWarning;
    case MB_ICONINFORMATION: return mtInformation;
    default: return mtCustom;
    }
}

TMsgDlgButtons MessageBoxButtons(int Flags)
{
    switch (Flags & 0xF) {
    case MB_OKCANCEL: return mbOKCancel;
    case MB_ABORTRETRYIGNORE: return mbAbortRetryIgnore;
    case MB_YESNOCANCEL: return mbYesNoCancel;
    case MB_YESNO: return mbYesNo;
    case MB_RETRYCANCEL: return mbRetry | mbCancel;
    default: return mbOK;
    }
}

int MessageBox(const QString &Text, const QString &Caption, int Flags)
{
    // The answer numbers of a message box are those of the modal results.
    return AskMessage(Caption, Text, MessageBoxType(Flags), MessageBoxButtons(Flags)).Result;
}

bool InputQuery(const QString &ACaption, const QString &APrompt, QString &Value)
{
    TDialogRequest r;
    r.Kind = TDialogKind::Input;
    r.Caption = ACaption;
    r.Text = APrompt;
    r.Value = Value;
    const TDialogAnswer a = Dialogs()->Ask(r);
    if (a.Result != mrOk)
        return false;
    Value = a.Value;
    return true;
}

QString InputBox(const QString &ACaption, const QString &APrompt, const QString &ADefault)
{
    QString value = ADefault;
    InputQuery(ACaption, APrompt, value);
    return value;
}

bool TOpenDialog::Execute()
{
    TDialogRequest r;
    r.Kind = Kind();
    r.Caption = Title;
    r.Value = FileName;
    r.InitialDir = InitialDir;
    r.Filter = Filter;
    r.ConfirmOverwrite = ConfirmsOverwrite();
    for (;;) {
        const TDialogAnswer a = Dialogs()->Ask(r);
        if (a.Result != mrOk)
            return false;
        QString nome = a.Value;
        if (DefaultExt.isEmpty() || !QFileInfo(nome).suffix().isEmpty()) {
            FileName = nome;
            return true;
        }
        nome += QLatin1Char('.') + DefaultExt;
        // The dialog asked about the name typed; with the extension it is another file,
        // asked about here. "Não" goes back to the dialog on that name.
        if (!r.ConfirmOverwrite || !QFileInfo::exists(nome) ||
            MessageDlg(PerguntaSubstituiArquivo(nome), mtConfirmation, mbYesNo) == mrYes) {
            FileName = nome;
            return true;
        }
        r.Value = nome;
    }
}

bool TPrinterSetupDialog::Execute()
{
    TDialogRequest r;
    r.Kind = TDialogKind::PrinterSetup;
    r.Value = PrinterName;
    const TDialogAnswer a = Dialogs()->Ask(r);
    if (a.Result != mrOk)
        return false;
    PrinterName = a.Value;
    OutputFile = a.File;
    return true;
}

void TPrinterSetupDialog::ApplyTo(QPrinter &Printer) const
{
    if (!OutputFile.isEmpty()) {
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(OutputFile);
    } else if (!PrinterName.isEmpty()) {
        Printer.setPrinterName(PrinterName);
    }
}
