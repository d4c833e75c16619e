#include "payfiles/remessa_execucao.h"
#include "korvafin/host_pagamento.h"
#include "platform/data/tfield.h"
#include "platform/data/tquery.h"

const QString kDataBase = QStringLiteral("Data_Base");

namespace {
std::function<QDateTime()> &Relogio()
{
    static std::function<QDateTime()> r = [] { return QDateTime::currentDateTime(); };
    return r;
}
}

QDateTime AgoraEstacao()
{
    return Relogio()();
}
void DefineRelogioEstacao(std::function<QDateTime()> relogio)
{
    Relogio() = relogio ? std::move(relogio) : [] { return QDateTime::currentDateTime(); };
}

void TContextoArquivo::Le(const RowSource &pagamento, const RowSource &parametro)
{
    Pagamento = &pagamento;
    Parametro = &parametro;
    DataPagamento = pagamento.Date("DATA_PAGAMENTO");
    Agora = AgoraEstacao();
    Hoje = DateValue(Agora.date());
}

std::unique_ptr<TQuery> NovaQuery(const QStringList &lines)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(kDataBase);
    q->SQL->AddStrings(lines);
    return q;
}

TPreparedQuery QueryPreparada(const QStringList &lines)
{
    if (TDatabase *db = Session()->FindDatabase(kDataBase))
        return db->PreparedQuery(lines.join(QLatin1Char('\n')));
    // Without the database the query fails on opening, as a new one would.
    TPreparedQuery q(NovaQuery(lines).release(), TPreparedQueryReturn{});
    return q;
}

void ReabreArquivoPagamento(TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S)
{
    // A second run in the same window starts from zero, whatever the first one left.
    S->ValorTotalGerado = 0;
    S->ValorTotalEsperado = 0;
    S->QtdeLinhasControle = 0;
    S->QtdeLinhasArquivo = 0;
    F->Q_Arquivo->Close();
    F->Q_Arquivo->SQL->SetText(F->SQL_INICIAL_Arquivo);
    F->Q_Arquivo->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))
        ->SetAsFloat(F->Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->AsFloat());
    F->Q_Arquivo->ParamByName(QStringLiteral("DATA_PAGAMENTO"))
        ->SetAsDateTime(F->Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsDateTime());
    F->Q_Arquivo->Open();
}

void MostraTotais(const TExecucaoRemessa &run, TF_Enviar_Pagamento_Banco_Senha *S)
{
    S->ValorTotalGerado = run.ValorTotalGerado.Reais();
    S->ValorTotalEsperado = run.ValorTotalEsperado.Reais();
}

void TResultadoRemessa::Cancela(const QString &texto, Tipo caixa)
{
    Mensagens.append({texto, caixa});
    Cancelada = true;
}
