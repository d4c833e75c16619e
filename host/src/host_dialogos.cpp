#include "host_dialogos.h"
#include "host_saida.h"
#include "platform/data/tfield.h"
#include "platform/data/tquery.h"
#include "platform/reports/qrpreview.h"
#include "platform/reports/quickrep.h"
#include "platform/ui/forms.h"
#include <QDir>
#include <QFileInfo>
#include <cstdio>

TerminalDialogs::TerminalDialogs(bool semPerguntas) : semPerguntas_(semPerguntas), previous_(SetDialogService(this)) {}

TerminalDialogs::~TerminalDialogs()
{
    SetDialogService(previous_);
}

QString TerminalDialogs::Pergunta(const QString &texto)
{
    if (semPerguntas_)
        return {};
    ImprimeLinha(texto);
    return LeLinhaTerminal();
}

TDialogAnswer TerminalDialogs::Ask(const TDialogRequest &r)
{
    switch (r.Kind) {
    case TDialogKind::Message: {
        QString t = r.Text;
        ImprimeLinha(t.replace(QLatin1Char('\r'), QLatin1Char('\n')));
        const bool pergunta = (r.Buttons & (mbYes | mbNo | mbCancel | mbAbort | mbRetry | mbIgnore)) != 0;
        if (!pergunta)
            return {mrOk, {}};
        // A question: yes only when typed; otherwise the answer that changes nothing.
        if (Pergunta(QStringLiteral("(s/n) ")).toLower().startsWith(u's'))
            return {(r.Buttons & mbYes) ? mrYes : mrOk, {}};
        if (r.Buttons & mbNo)
            return {mrNo, {}};
        return {mrCancel, {}};
    }
    case TDialogKind::OpenFile:
    case TDialogKind::SaveFile: {
        const QString nome = Pergunta(QStringLiteral("Outro nome de arquivo (vazio cancela) [%1]: ").arg(r.Value));
        if (nome.isEmpty())
            return {mrCancel, {}};
        // A name alone is in the folder the dialog was opened on, as a file dialog's is.
        if (QFileInfo(nome).isRelative()) {
            const QString pasta = r.Value.contains(u'/') ? QFileInfo(r.Value).path() : r.InitialDir;
            if (!pasta.isEmpty())
                return {mrOk, QDir(pasta).filePath(nome)};
        }
        return {mrOk, nome};
    }
    case TDialogKind::Input:
        if (!r.Text.isEmpty())
            ImprimeLinha(r.Text);
        return {mrCancel, {}};
    case TDialogKind::PrinterSetup: return {mrCancel, {}};
    }
    return {mrCancel, {}};
}

bool TerminalDialogs::RunModal(TForm *form)
{
    // The problem report comes in the report preview: its rows are printed.
    QObject *janela = form;
    if (auto *preview = dynamic_cast<TQRPreview *>(form))
        janela = preview->Report();
    ImprimeLinha(form->Caption());
    if (TQuery *q = qobject_cast<TQuery *>(janela->findChild<QObject *>(QStringLiteral("Q_Relatorio")))) {
        // The report's caption lines (company, batch, payment date), then its columns.
        for (const char *rotulo : {"QRLabel2", "QRLabel11", "QRLabel3"})
            if (const auto *l = janela->findChild<TQRLabel *>(QLatin1String(rotulo)))
                ImprimeLinha(l->Caption);
        QList<QStringList> linhas;
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList l;
            for (const char *campo :
                 {"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "CODIGO_FORNECEDOR", "RAZAO_SOCIAL", "OBSERVACAO"})
                l << q->FieldByName(QLatin1String(campo))->AsString();
            linhas << l;
        }
        for (const QString &l : Tabela({QStringLiteral("Chave"), QStringLiteral("Título"), QStringLiteral("Fornecedor"),
                                        QString(), QStringLiteral("Observação")},
                                       linhas, {true, false, true, false, false}))
            ImprimeLinha(QStringLiteral("  ") + l);
        form->SetModalResult(mrOk);
    } else {
        // Any other window is closed unanswered.
        form->SetModalResult(mrCancel);
    }
    form->TryCloseModal();
    return true;
}
