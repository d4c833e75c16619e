#include "host_remessa_comando.h"
#include "host_database.h"
#include "host_saida.h"
#include "korva_library.h"
#include "korvafin/host_pagamento.h"
#include "platform/data/tfield.h"
#include "platform/exceptions.h"
#include "platform/reports/qrpreview.h"
#include "platform/reports/quickrep.h"
#include "u_enviar_pagamento_banco.h"
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {
const BancoExportacao bancos[] = {
    {"bradesco", "ex_gera_pagamento_eletronico_bradesco"},
    {"bradesco_v2", "ex_gera_pagamento_eletronico_bradesco_v2"},
    {"brasil", "ex_gera_pagamento_eletronico_brasil"},
    {"safra", "ex_gera_pagamento_eletronico_safra"},
};

// Messages printed; a file name asked on the terminal (none with --yes); the
// problem report printed and closed.
class TerminalDialogs : public TDialogService {
public:
    explicit TerminalDialogs(bool sim) : sim_(sim), previous_(SetDialogService(this)) {}
    ~TerminalDialogs() override { SetDialogService(previous_); }
    TDialogAnswer Ask(const TDialogRequest &r) override
    {
        if (r.Kind == TDialogKind::Message) {
            QString t = r.Text;
            ImprimeLinha(t.replace(QLatin1Char('\r'), QLatin1Char('\n')));
            return {mrOk, QString()};
        }
        if (r.Kind == TDialogKind::OpenFile && !sim_) {
            ImprimeLinha(QStringLiteral("Outro nome de arquivo (vazio cancela) [%1]: ").arg(r.Value));
            QTextStream in(stdin);
            const QString nome = in.readLine().trimmed();
            if (!nome.isEmpty())
                return {mrOk, nome};
        }
        return {mrCancel, QString()};
    }
    bool RunModal(TForm *form) override
    {
        // The problem report comes in the report preview.
        QObject *janela = form;
        if (auto *preview = dynamic_cast<TQRPreview *>(form))
            janela = preview->Report();
        if (TQuery *q = qobject_cast<TQuery *>(janela->findChild<QObject *>(QStringLiteral("Q_Relatorio")))) {
            ImprimeLinha(form->Caption());
            for (q->First(); !q->Eof(); q->Next())
                ImprimeLinha(QStringLiteral("  %1  %2  %3  %4")
                                 .arg(q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsString(),
                                      q->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(),
                                      q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(),
                                      q->FieldByName(QStringLiteral("OBSERVACAO"))->AsString()));
        }
        form->SetModalResult(mrOk);
        form->TryCloseModal();
        return true;
    }
    bool ShowsWindows() const override { return false; }

private:
    bool sim_;
    TDialogService *previous_;
};
} // namespace

const char *ExportacaoRemessa(const QString &banco)
{
    return ProcuraExportacao(bancos, banco);
}

int ProcessaRemessaHost(HostDatabase &host, const QString &banco, double pagamento, const QString &dir, bool sim,
                        double *totalGerado)
{
    const char *exportacao = ExportacaoRemessa(banco);
    if (!exportacao) {
        std::fprintf(stderr, "korva-host remessa: no generator for bank '%s' (bradesco, bradesco_v2, brasil, safra)\n",
                     qPrintable(banco));
        return 2;
    }
    host.WriteHandOver();
    KorvaLibrary lib;
    lib.DBSync(host.Session().get());
    TerminalDialogs dialogs(sim);
    EnvioPagamento envio(host.Session().get(), pagamento);
    if (!dir.isEmpty()) {
        QString d = dir;
        if (!d.endsWith(QLatin1Char('/')))
            d += QLatin1Char('/');
        host.Session()->Execute(
            QStringLiteral("UPDATE KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = :D "
                           "WHERE SEQUENCIAL_CONTA_CORRENTE = :C"),
            {{QStringLiteral("D"), ftString, d},
             {QStringLiteral("C"), ftFloat,
              envio.F_Enviar_Pagamento_Banco->Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
                  ->AsFloat()}});
        envio.F_Enviar_Pagamento_Banco->Q_Parametro->Close();
        envio.F_Enviar_Pagamento_Banco->Q_Parametro->Open();
    }
    TF_Enviar_Pagamento_Banco *janela = envio.F_Enviar_Pagamento_Banco;
    int codigo = 0;
    try {
        lib.Function<void (*)(TF_Enviar_Pagamento_Banco **, TF_Enviar_Pagamento_Banco_Senha *)>(exportacao)(
            &janela, envio.F_Enviar_Pagamento_Banco_Senha);
        host.Session()->Commit();
    } catch (const EAbort &) {
        host.Session()->Rollback();
        return 1; // the run showed its message and was cancelled
    } catch (const Exception &e) {
        host.Session()->Rollback();
        std::fprintf(stderr, "korva-host remessa: %s\n", e.what());
        return 1;
    }
    const TF_Enviar_Pagamento_Banco_Senha *s = envio.F_Enviar_Pagamento_Banco_Senha;
    ImprimeLinha(QStringLiteral("Total gerado %1, esperado %2")
                     .arg(s->ValorTotalGerado, 0, 'f', 2)
                     .arg(s->ValorTotalEsperado, 0, 'f', 2));
    if (totalGerado)
        *totalGerado = s->ValorTotalGerado;
    return codigo;
}
