#include "payfiles/remessa_problemas.h"
#include "payfiles/remessa_arquivo.h"
#include "core/u_funcoes_bd.h"
#include "korvafin/host_pagamento.h"
#include "payfiles/remessa_execucao.h"
#include "platform/data/tfield.h"
#include "platform/data/tquery.h"
#include <QHash>
#include <optional>

ProblemasLinha::ProblemasLinha(const RowSource &row)
    : Sequencial(row.Number("SEQUENCIAL_TITULO_PAGAR")), Fornecedor(row.Number("CODIGO_FORNECEDOR"))
{}

void ChecaTituloLiquidado(ProblemasLinha &p, const RowSource &row, const ConsultasChecagem &q, TChaveLiquidado chave)
{
    double fornecedor = 0;
    const double titulo = row.Number("SEQUENCIAL_TITULO_PAGAR");
    if (!q.TituloLiquidado(titulo, fornecedor))
        return;
    if (chave == TChaveLiquidado::DaLinha)
        p << QStringLiteral("Título já está liquidado!");
    else
        p.Lista.append({QStringLiteral("Título já está liquidado!"), titulo, fornecedor});
}

void ChecaTituloEInscricao(ProblemasLinha &p, const RowSource &row, const ConsultasChecagem &q, TChaveLiquidado chave)
{
    ChecaTituloLiquidado(p, row, q, chave);
    if (!q.ValidarCnpjCpf())
        return;
    // The supplier's type tells which number it is (read once for each supplier).
    const bool fisica = q.TipoPessoaFornecedor(row.Number("CODIGO_FORNECEDOR")) == QLatin1String("F");
    const QString cgc = row.Text("CGC_FORNECEDOR");
    if (!fisica && !q.CnpjValido(cgc))
        p << QStringLiteral("CNPJ ") + cgc + QStringLiteral(" está inválido!");
    if (fisica && !q.CpfValido(cgc))
        p << QStringLiteral("CPF ") + cgc + QStringLiteral(" está inválido!");
}

ConsultasRemessa::ConsultasRemessa(TF_Enviar_Pagamento_Banco_Senha *S, const QString &tag)
{
    titulo_ = QueryPreparada(
        {QStringLiteral("SELECT %1 sequencial_titulo_pagar, codigo_fornecedor from korva_fin.Titulo_Pagar ").arg(tag),
         QStringLiteral("  where sequencial_titulo_pagar = :sequencial"),
         QStringLiteral("    and data_baixa is not null")});
    fornecedor_ = QueryPreparada({QStringLiteral("select %1 tipo_pessoa from korva_mat.fornecedor").arg(tag),
                                  QStringLiteral(" where codigo_fornecedor = :codigo_fornecedor")});
    TQuery *t = titulo_.get(), *f = fornecedor_.get();
    // Their statements do not change while the run holds them, nor do their parameters.
    TParam *sequencial = t->ParamByName(QStringLiteral("sequencial"));
    TParam *codigoFornecedor = f->ParamByName(QStringLiteral("codigo_fornecedor"));
    c_.TituloLiquidado = [t, sequencial](double seq, double &fornecedor) {
        t->Close();
        sequencial->SetAsFloat(seq);
        t->Open();
        if (t->IsEmpty())
            return false;
        fornecedor = t->FieldByName(QStringLiteral("codigo_fornecedor"))->AsFloat();
        return true;
    };
    // A supplier's type is read once a run: a batch pays many titles of one supplier, and
    // nothing a run does changes the supplier.
    c_.TipoPessoaFornecedor = [f, codigoFornecedor, lidos = QHash<double, QString>()](double codigo) mutable {
        const auto it = lidos.constFind(codigo);
        if (it != lidos.constEnd())
            return *it;
        f->Close();
        codigoFornecedor->SetAsFloat(codigo);
        f->Open();
        QString tipo = f->IsEmpty() ? QString() : f->FieldByName(QStringLiteral("tipo_pessoa"))->AsString();
        lidos.insert(codigo, tipo);
        return tipo;
    };
    // Asked for every title row, read at the first: nothing a run does changes the setting,
    // and a query per row cost more than the row's other look-ups. Null or not 1: no check.
    c_.ValidarCnpjCpf = [lido = std::optional<bool>()]() mutable {
        if (!lido) {
            const QVariant v = ValorConfiguracao(QStringLiteral("validar_cnpj_cpf"));
            lido = !v.isNull() && v.toDouble() == 1;
        }
        return *lido;
    };
    c_.CnpjValido = [S](const QString &cgc) {
        S->CheckCGC1->CGC = cgc;
        return S->CheckCGC1->Valid();
    };
    c_.CpfValido = [S](const QString &cpf) {
        S->CheckCPF1->CPF = cpf;
        return S->CheckCPF1->Valid();
    };
}

ConsultasRemessa::~ConsultasRemessa() = default;

void ChecaLinhasRemessa(TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S,
                        const std::function<QList<Problema>(const RowSource &)> &checks)
{
    const QueryRow row(F->Q_Arquivo);
    for (F->Q_Arquivo->First(); !F->Q_Arquivo->Eof(); F->Q_Arquivo->Next())
        for (const Problema &p : checks(row))
            S->GravaLogRemessa(p.Mensagem, p.SequencialTituloPagar, p.CodigoFornecedor);
}

bool ChecaRemessa(TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S, const TChecagemRemessa &c,
                  TResultadoRemessa &resultado, const std::function<void()> &aoReabrir)
{
    const QString tag = QString::fromLatin1(c.Tag);
    if (c.LimpaLogAntes)
        NovaQuery({QStringLiteral("DELETE KORVA_FIN.LOG_REMESSA_PAGFOR")})->ExecSQL();
    ReabreArquivoPagamento(F, S);
    if (aoReabrir)
        aoReabrir();
    {
        const ConsultasRemessa consultas(S, tag);
        const QueryRow parametro(F->Q_Parametro);
        ConsultasChecagem q = consultas.Consultas();
        q.Parametro = F->Q_Parametro->IsEmpty() ? nullptr : &parametro;
        if (c.ValidarLidoUmaVez) {
            const std::optional<bool> validar = LeValidarCnpjCpf(resultado);
            if (!validar)
                return false;
            q.ValidarCnpjCpf = [v = *validar] { return v; };
        }
        ChecaLinhasRemessa(F, S, [&](const RowSource &r) { return c.Problemas(r, q); });
    }
    return TestaLogRemessa(QStringLiteral("Select %1 * from korva_fin.log_remessa_pagfor").arg(tag), resultado);
}

void TF_Enviar_Pagamento_Banco_Senha::GravaLogRemessa(const QString &Mensagem, double SequencialTituloPagar,
                                                      double CodigoFornecedor)
{
    // One problem after another: the block is prepared once on the session.
    auto q = QueryPreparada(
        {QStringLiteral("Begin "),
         QStringLiteral(
             "INSERT INTO KORVA_FIN.LOG_REMESSA_PAGFOR(SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) "),
         QStringLiteral(" VALUES (:SEQUENCIAL, :CODIGO, :MENSAGEM); "), QStringLiteral(" COMMIT; "),
         QStringLiteral("End; ")});
    q->ParamByName(QStringLiteral("sequencial"))->SetAsFloat(SequencialTituloPagar);
    q->ParamByName(QStringLiteral("codigo"))->SetAsFloat(CodigoFornecedor);
    q->ParamByName(QStringLiteral("mensagem"))->SetAsString(Mensagem);
    q->ExecSQL();
    q->Close();
}

bool TestaLogRemessa(const QString &sqlLog, TResultadoRemessa &resultado)
{
    auto q = NovaQuery({sqlLog});
    q->Open();
    if (q->IsEmpty())
        return true;
    resultado.RelatorioProblemas = true;
    resultado.Cancela(QStringLiteral("Envio do arquivo cancelado !"), TResultadoRemessa::Tipo::Informacao);
    return false;
}

void GravaRemessaEnviada(TF_Enviar_Pagamento_Banco *F, const QString &tag, const ArquivoGerado &a,
                         TExecucaoRemessa &run, const QString &fim)
{
    const TQuery *pag = F->Q_Pagamento;
    const double conta = pag->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat();
    const double seq = pag->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->AsFloat();
    {
        auto q =
            NovaQuery({QStringLiteral("UPDATE %1 KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO ").arg(tag),
                       QStringLiteral("   SET SEQUENCIAL_PAGA_ELETRONICO = NVL(SEQUENCIAL_PAGA_ELETRONICO,0) + 1 "),
                       QStringLiteral(" WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL")});
        q->ParamByName(QStringLiteral("SEQUENCIAL"))->SetAsFloat(conta);
        q->ExecSQL();
    }
    {
        auto q = NovaQuery({QStringLiteral("UPDATE %1 KORVA_FIN.PAGAMENTO_ELETRONICO ").arg(tag),
                            QStringLiteral("   SET NOME_ARQUIVO = :nome_arquivo_puro "),
                            QStringLiteral("WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento ")});
        q->ParamByName(QStringLiteral("nome_arquivo_puro"))->SetAsString(a.Nome);
        q->ParamByName(QStringLiteral("sequencial_pagamento"))->SetAsFloat(seq);
        q->ExecSQL();
    }
    {
        auto q = NovaQuery({QStringLiteral("UPDATE %1 KORVA_FIN.PAGAMENTO_ELETRONICO ").arg(tag),
                            QStringLiteral("   SET SITUACAO = 'E' "),
                            QStringLiteral(" WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento")});
        q->ParamByName(QStringLiteral("sequencial_pagamento"))->SetAsFloat(seq);
        q->ExecSQL();
    }
    // Recorded: only now may the bank's folder show it.
    run.ArqRemessa.Publica();
    run.Resultado.Informa(QStringLiteral("Arquivo ") + a.Caminho + fim);
}

std::optional<bool> LeValidarCnpjCpf(TResultadoRemessa &resultado)
{
    const QVariant v = ValorConfiguracao(QStringLiteral("validar_cnpj_cpf"));
    bool ok = false;
    const qint64 n = v.isNull() ? 0 : v.toString().trimmed().toLongLong(&ok);
    if (!ok) {
        resultado.Cancela(QStringLiteral("A configuração \"validar_cnpj_cpf\" (KORVA.CONFIG_KORVA) não está "
                                         "preenchida com um número: informe 1 para validar CNPJ/CPF ou 0 para não "
                                         "validar!"),
                          TResultadoRemessa::Tipo::Erro);
        return std::nullopt;
    }
    return n == 1;
}
