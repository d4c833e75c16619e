#include "payfiles/remessa_cnab240.h"
#include "korvafin/host_pagamento.h"
#include "payfiles/remessa_arquivo.h"
#include "payfiles/remessa_execucao.h"
#include "payfiles/remessa_nome.h"
#include "platform/data/tfield.h"
#include "platform/exceptions.h"
#include "platform/ui/dialogs.h"
#include <exception>

namespace {
const QString kSeq = QStringLiteral("SEQUENCIAL_PAGAMENTO");

// Q_Arquivo on the rows of one lote.
void ReabreArquivoLote(const TDescricaoRemessa240 &d, TF_Enviar_Pagamento_Banco *F, const TContextoRemessa240 &ctx)
{
    TQuery *arq = F->Q_Arquivo;
    const TQuery *pag = F->Q_Pagamento;
    arq->Close();
    arq->SQL->SetText(F->SQL_INICIAL_Arquivo);
    bool finalidade = true;
    switch (d.FiltroLote) {
    case TFiltroLote240::ModalidadeEFinalidade:
        arq->SQL->Add(QStringLiteral("WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO "));
        arq->SQL->Add(QStringLiteral("  AND V.FINALIDADE_DOC = :FINALIDADE_DOC "));
        break;
    case TFiltroLote240::ModalidadeEFinalidadeOuNula:
        arq->SQL->Add(QStringLiteral("WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO "));
        finalidade = !ctx.FinalidadeLote.isEmpty();
        arq->SQL->Add(finalidade ? QStringLiteral("  AND V.FINALIDADE_DOC = :FINALIDADE_DOC ")
                                 : QStringLiteral("  AND V.FINALIDADE_DOC is null "));
        break;
    case TFiltroLote240::FinalidadeEModalidade:
        arq->SQL->Add(QStringLiteral("WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC"));
        arq->SQL->Add(QStringLiteral("  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO "));
        break;
    }
    arq->ParamByName(kSeq)->SetAsFloat(pag->FieldByName(kSeq)->AsFloat());
    arq->ParamByName(QStringLiteral("DATA_PAGAMENTO"))
        ->SetAsDateTime(pag->FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsDateTime());
    arq->ParamByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->SetAsString(ctx.ModalidadeLote);
    if (finalidade)
        arq->ParamByName(QStringLiteral("FINALIDADE_DOC"))->SetAsString(ctx.FinalidadeLote);
    arq->Open();
}

void AbreLotes(TF_Enviar_Pagamento_Banco *F)
{
    F->Q_Lote->Close();
    F->Q_Lote->ParamByName(kSeq)->SetAsFloat(F->Q_Pagamento->FieldByName(kSeq)->AsFloat());
    F->Q_Lote->Open();
}

// The lotes and the file trailer; counters as the verification reads them.
void GravaLotes(const TDescricaoRemessa240 &d, TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S,
                TExecucaoRemessa &run)
{
    TQuery *arq = F->Q_Arquivo;
    TQuery *lotes = F->Q_Lote;
    const QueryRow row(arq), pagamento(F->Q_Pagamento), parametro(F->Q_Parametro), lote(lotes);
    TContextoRemessa240 ctx;
    ctx.Pagamento = &pagamento;
    ctx.Parametro = &parametro;
    ctx.DataPagamento = pagamento.Date("DATA_PAGAMENTO");
    ctx.Agora = AgoraEstacao();
    ctx.Hoje = DateValue(ctx.Agora.date());

    auto escreve = [&](const QString &registro, bool controle) {
        run.ArqRemessa.WriteLn(registro);
        S->QtdeLinhasArquivo += 1;
        if (controle)
            S->QtdeLinhasControle += 1;
    };
    QString qtdeLotes = QStringLiteral("0");
    int registrosLote = 1;
    qint64 totalLote = 0;
    bool primeiro = true;
    if (d.HeaderArquivo == THeaderArquivo240::SempreNoInicio) {
        escreve(d.GravaHeaderArquivo(ctx), true);
        primeiro = false;
    }
    for (lotes->First(); !lotes->Eof(); lotes->Next()) {
        ctx.NumeroLote = lote.Text("NUMERO_LOTE");
        ctx.FinalidadeLote = lote.Text("FINALIDADE_DOC");
        ctx.ModalidadeLote = lote.Text("MODALIDADE_PAGAMENTO");
        qtdeLotes = lote.Text("QTDE_LOTES");
        if (primeiro) {
            escreve(d.GravaHeaderArquivo(ctx), true);
            primeiro = false;
        }
        bool headerLote = false;
        auto gravaHeaderLote = [&] {
            escreve(d.GravaHeaderLote(ctx), true);
            ++registrosLote;
            headerLote = true;
        };
        ctx.AcrescimosLote = 0;
        ctx.DeducoesLote = 0;
        if (d.HeaderLote == THeaderLote240::NoInicioDoLote)
            gravaHeaderLote();
        ReabreArquivoLote(d, F, ctx);
        int sequencia = 0;
        for (arq->First(); !arq->Eof(); arq->Next()) {
            AcrescimosDeducoes ad;
            const QStringList registros = RegistrosDaLinha240(d, row, ctx, sequencia, &ad);
            if (!headerLote && !registros.isEmpty())
                gravaHeaderLote();
            for (const QString &registro : registros) {
                escreve(registro, false);
                run.QtdeRegistrosGerados += 1;
                ++registrosLote;
            }
            // A row that wrote nothing counts in no trailer.
            if (registros.isEmpty())
                continue;
            totalLote += CentavosMetadePar(d.ValorNoLote(row, ad));
            ctx.AcrescimosLote += CentavosMetadePar(ad.Acrescimos);
            ctx.DeducoesLote += CentavosMetadePar(ad.Deducoes);
            if (d.Total == TTotalEsperado240::ValorTotalLinha)
                S->ValorTotalGerado += row.Number("VALOR_BRUTO");
        }
        escreve(d.GravaTrailerLote(ctx, registrosLote, totalLote), true);
        registrosLote = 1;
        totalLote = 0;
    }
    // The trailer counts itself.
    S->QtdeLinhasArquivo += 1;
    S->QtdeLinhasControle += 1;
    run.ArqRemessa.WriteLn(d.GravaTrailerArquivo(ctx, qtdeLotes, int(S->QtdeLinhasArquivo)));
}

[[noreturn]] void FalhaAoGravar(const ArquivoGerado &arquivo, const QString &causa)
{
    MessageDlg(QStringLiteral("Erro ao gravar o arquivo ") + arquivo.Caminho + QStringLiteral(": ") + causa, mtError,
               mbOK);
    Abort();
}
} // namespace

QStringList RegistrosDaLinha240(const TDescricaoRemessa240 &d, const RowSource &row, const TContextoRemessa240 &ctx,
                                int &sequencia, AcrescimosDeducoes *valores)
{
    QStringList out;
    const std::vector<TSegmento240> segmentos = d.SegmentosDaLinha(row, ctx);
    if (segmentos.empty())
        return out;
    const AcrescimosDeducoes ad = d.Valores(row, ctx);
    if (valores)
        *valores = ad;
    if (d.Sequencia == TSequencia240::PorLinha)
        ++sequencia;
    for (TSegmento240 s : segmentos) {
        if (d.Sequencia == TSequencia240::PorRegistro)
            ++sequencia;
        out << s(row, ctx, sequencia, ad);
    }
    return out;
}

void GeraRemessa240(const TDescricaoRemessa240 &d, TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S)
{
    const QString tag = QString::fromLatin1(d.Tag);
    TExecucaoRemessa run;
    if (d.LimpaLogAntes)
        NovaQuery({QStringLiteral("DELETE KORVA_FIN.LOG_REMESSA_PAGFOR")})->ExecSQL();
    // The window's totals and line counts start from zero.
    ReabreArquivoPagamento(F, S);
    if (d.Total == TTotalEsperado240::ValorTotalLinha && !F->Q_Arquivo->IsEmpty())
        S->ValorTotalEsperado = F->Q_Arquivo->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
    {
        const ConsultasRemessa consultas(S, tag);
        const QueryRow parametro(F->Q_Parametro);
        ConsultasChecagem q = consultas.Consultas();
        q.Parametro = F->Q_Parametro->IsEmpty() ? nullptr : &parametro;
        if (d.ValidarLidoUmaVez) {
            const bool validar = LeValidarCnpjCpf();
            q.ValidarCnpjCpf = [validar] { return validar; };
        }
        ChecaLinhasRemessa(F, S, [&](const RowSource &r) { return d.Problemas(r, q); });
    }
    TestaLogRemessa(F, QStringLiteral("Select %1 * from korva_fin.log_remessa_pagfor").arg(tag));
    if (F->Q_Parametro->IsEmpty()) {
        MessageDlg(QStringLiteral("É necessário parametrizar o diretório do arquivo de remessa!"), mtError, mbOK);
        Abort();
    }
    if (d.LoteVazioSemArquivo) {
        AbreLotes(F);
        if (F->Q_Lote->IsEmpty()) {
            MessageDlg(QStringLiteral("Envio do arquivo cancelado !"), mtInformation, mbOK);
            Abort();
        }
    }
    OpcoesNomeArquivo opcoes;
    opcoes.Extensao = QString::fromLatin1(d.Extensao);
    opcoes.DiretorioAparado = true;
    const ArquivoGerado arquivo = CriaArquivoRemessa(F, S, run.ArqRemessa, opcoes);

    S->QtdeLinhasArquivo = 0;
    S->QtdeLinhasControle = 0;
    S->ValorTotalGerado = 0;
    std::exception_ptr falhaLote, falha;
    QString mensagemFalha;
    if (!d.LoteVazioSemArquivo) {
        try {
            AbreLotes(F);
        } catch (const Exception &) {
            falhaLote = std::current_exception();
        }
    }
    if (!falhaLote) {
        try {
            GravaLotes(d, F, S, run);
        } catch (const Exception &e) {
            // Writing stops at the failing record; what the records hold so far still goes
            // to the disk below, as the bank's policy asks.
            falha = std::current_exception();
            mensagemFalha = e.Message;
        }
    }
    // The file goes to the disk in one write: a failure there stops the run with its
    // cause, whatever the bank's policy, and nothing is recorded (a short file is never
    // left to the length check alone).
    try {
        run.ArqRemessa.Close();
    } catch (const EInOutError &e) {
        if (d.Falha == TFalhaEscrita240::ChegaAoHost)
            throw;
        FalhaAoGravar(arquivo, e.Message);
    }
    if (falha) {
        switch (d.Falha) {
        case TFalhaEscrita240::VerificaOEscrito:
            // The verification of the partial file tells the user what is missing.
            break;
        case TFalhaEscrita240::MostraECancela: FalhaAoGravar(arquivo, mensagemFalha);
        case TFalhaEscrita240::ChegaAoHost: std::rethrow_exception(falha);
        }
    }
    if (falhaLote) {
        // The empty file is verified as any other; the failure itself reaches the host.
        try {
            S->ValidaArquivoRemessa(F, run);
        } catch (const Exception &) {}
        std::rethrow_exception(falhaLote);
    }
    S->ValidaArquivoRemessa(F, run);
    if (falha)
        run.ErroValidacao = 1; // a file whose writing failed is never recorded
    if (run.ErroValidacao == 0)
        GravaRemessaEnviada(F, tag, arquivo, QString::fromLatin1(d.FimMensagem));
}
