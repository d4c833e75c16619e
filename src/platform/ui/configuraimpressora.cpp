/*
 * Asks the user where a matrix print goes, a print queue or a PDF file, in a modal dialog built
 * anew on each call. The queues come from a replaceable source held in one static function object,
 * read once as the dialog is built. One small rule then keeps the enabled controls in step with
 * the selected output, and the answer is read from the controls after the dialog's own event loop
 * ends, while they still exist.
 */
#include "platform/ui/configuraimpressora.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

TFilasImpressao FilasDoSistema()
{
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

TListaFilas &Lista()
{
    // Made on first use, so a replacement set early is not overwritten by a later initialisation.
    static TListaFilas l = FilasDoSistema;
    return l;
}

} // namespace

TFilasImpressao FilasImpressao()
{
    // The source is run on each call and nothing is cached, so a queue added while the program
    // runs appears the next time the set-up opens.
    return Lista()();
}

TListaFilas SetListaFilas(TListaFilas Nova)
{
    TListaFilas anterior = Lista();
    // A null replacement is turned into the system's function here, so the stored source is never
    // empty and can be called without a test.
    Lista() = Nova ? std::move(Nova) : TListaFilas(FilasDoSistema);
    return anterior;
}

QString PerguntaSubstituiArquivo(const QString &Arquivo)
{
    return QStringLiteral("O arquivo %1 já existe. Deseja substituí-lo?").arg(Arquivo);
}

TDialogAnswer ConfiguraImpressoraMatricial(const TDialogRequest &r, QWidget *Parent)
{
    const TFilasImpressao sistema = FilasImpressao();
    QStringList filas = sistema.Filas;
    // The queue the settings name is offered even when this machine does not list it.
    if (!r.Value.isEmpty() && !filas.contains(r.Value))
        filas.prepend(r.Value);
    QString fila = r.Value;
    // The default counts only if it is listed: with queues A and B and default B, B is taken; with
    // no default, A. With no queues at all, value(0) gives an empty name.
    if (fila.isEmpty())
        fila = filas.contains(sistema.Padrao) ? sistema.Padrao : filas.value(0);

    QDialog dlg(Parent);
    dlg.setObjectName(QStringLiteral("ConfiguraImpressora"));
    dlg.setWindowTitle(r.Caption.isEmpty() ? QStringLiteral("Configurar impressão") : r.Caption);
    dlg.setWindowModality(Qt::ApplicationModal);

    auto *impressora = new QRadioButton(QStringLiteral("&Impressora:"), &dlg);
    impressora->setObjectName(QStringLiteral("Impressora"));
    auto *combo = new QComboBox(&dlg);
    combo->setObjectName(QStringLiteral("Filas"));
    combo->addItems(filas);
    // indexOf gives -1 only when there are no queues, since a preset name was added to the list
    // above.
    combo->setCurrentIndex(std::max(0, int(filas.indexOf(fila))));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *semFilas = new QLabel(QStringLiteral("Nenhuma impressora instalada neste computador."), &dlg);
    semFilas->setObjectName(QStringLiteral("SemImpressoras"));
    // The label and the combo box share one grid cell, so exactly one of them may be visible.
    semFilas->setVisible(filas.isEmpty());
    combo->setVisible(!filas.isEmpty());

    auto *pdf = new QRadioButton(QStringLiteral("&Arquivo PDF:"), &dlg);
    pdf->setObjectName(QStringLiteral("ArquivoPdf"));
    auto *arquivo = new QLineEdit(r.File, &dlg);
    arquivo->setObjectName(QStringLiteral("Arquivo"));
    arquivo->setMinimumWidth(arquivo->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    auto *procurar = new QPushButton(QStringLiteral("&Procurar..."), &dlg);
    procurar->setObjectName(QStringLiteral("Procurar"));

    auto *botoes = new QDialogButtonBox(&dlg);
    auto *imprimir = botoes->addButton(QStringLiteral("Imprimir"), QDialogButtonBox::AcceptRole);
    imprimir->setObjectName(QStringLiteral("Imprimir"));
    imprimir->setDefault(true);
    auto *cancelar = botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("Cancelar"));

    auto *grade = new QGridLayout;
    grade->addWidget(impressora, 0, 0);
    grade->addWidget(combo, 0, 1, 1, 2);
    grade->addWidget(semFilas, 0, 1, 1, 2);
    grade->addWidget(pdf, 1, 0);
    grade->addWidget(arquivo, 1, 1);
    grade->addWidget(procurar, 1, 2);
    grade->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(&dlg);
    layout->addLayout(grade);
    layout->addWidget(botoes);

    // What was offered is what is selected: the file when one is preset, else the queue.
    impressora->setEnabled(!filas.isEmpty());
    if (!r.File.isEmpty() || filas.isEmpty())
        pdf->setChecked(true);
    else
        impressora->setChecked(true);
    // Holds the locals by reference, which is sound because exec() below does not return until the
    // dialog is done. Printing needs a file name that is not blank, or at least one queue.
    const auto regra = [&] {
        const bool noArquivo = pdf->isChecked();
        combo->setEnabled(!noArquivo);
        arquivo->setEnabled(noArquivo);
        procurar->setEnabled(noArquivo);
        imprimir->setEnabled(noArquivo ? !arquivo->text().trimmed().isEmpty() : !filas.isEmpty());
    };
    // Run once by hand: the radio buttons were checked before the signals were connected.
    regra();
    // Watching one radio button is enough, as two with the same parent exclude each other and this
    // one toggles either way.
    QObject::connect(pdf, &QRadioButton::toggled, &dlg, regra);
    QObject::connect(arquivo, &QLineEdit::textChanged, &dlg, regra);
    QObject::connect(procurar, &QPushButton::clicked, &dlg, [&] {
        TDialogRequest s;
        s.Kind = TDialogKind::SaveFile;
        s.Caption = QStringLiteral("Salvar como PDF");
        s.Value = arquivo->text().trimmed();
        s.Filter = QStringLiteral("Arquivos PDF|*.pdf");
        const TDialogAnswer escolhido = Dialogs()->Ask(s);
        // Cancelling keeps the name already typed; a new one fires textChanged, which runs the
        // rule again.
        if (escolhido.Result == mrOk && !escolhido.Value.isEmpty())
            arquivo->setText(escolhido.Value);
    });
    // A file that is there already is replaced only when the user says so; "Não" keeps the
    // set-up open for another name. The file offered needs no question when the request
    // says the printer adds to it (its own file).
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dlg, [&] {
        const QString nome = arquivo->text().trimmed();
        // Both names are made absolute first, so a relative name and the full path of the same
        // file count as equal.
        const bool oferecido =
            !r.File.isEmpty() && QFileInfo(nome).absoluteFilePath() == QFileInfo(r.File).absoluteFilePath();
        // The question stands last so that it is asked only when the other tests hold. With a
        // preset file and ConfirmOverwrite off, keeping that name prints at once, while typing
        // another existing name asks.
        if (pdf->isChecked() && QFileInfo::exists(nome) && (r.ConfirmOverwrite || !oferecido) &&
            MessageDlg(PerguntaSubstituiArquivo(nome), mtConfirmation, mbYesNo) != mrYes) {
            arquivo->setFocus();
            arquivo->selectAll();
            return;
        }
        dlg.accept();
    });
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    if (pdf->isChecked())
        arquivo->setFocus();
    else
        combo->setFocus();

    TDialogAnswer a;
    a.Result = dlg.exec() == QDialog::Accepted ? mrOk : mrCancel;
    // The queue is returned even on cancel or when the file was chosen; a caller tells the two
    // outputs apart by whether File is empty.
    a.Value = combo->currentText();
    if (a.Result == mrOk && pdf->isChecked())
        a.File = arquivo->text().trimmed();
    return a;
}
