#pragma once
// A test of one CNAB 240 remittance export on the shared session, on the demo batches'
// day: the host's windows of one batch at a time and the export run on them; and a lote's
// context for the record routines tested on single rows.
#include "fixture/sessao_remessa.h"
#include "korvafin/exports.h"
#include "payfiles/remessa_cnab240.h"
#include "u_enviar_pagamento_banco.h"
#include <QDate>
#include <gtest/gtest.h>
#include <memory>

namespace remessa_teste {
const QDate kHoje(2026, 12, 15);
const QDate kPagamento(2026, 12, 16);
} // namespace remessa_teste

template <TExportaRemessa Exporta>
class TesteRemessa : public ::testing::Test {
protected:
    void TearDown() override { envio.reset(); }
    void Sql(const QString &sql) { sessao.Session->Execute(sql); }
    void Abre(int lote)
    {
        envio.reset(); // the host's database component of the run before
        envio = std::make_unique<EnvioPagamento>(sessao.Session.get(), lote);
    }
    void Gera() { Exporta(&envio->F_Enviar_Pagamento_Banco, envio->F_Enviar_Pagamento_Banco_Senha); }
    void Run(int lote)
    {
        Abre(lote);
        Gera();
    }
    TF_Enviar_Pagamento_Banco_Senha *Senha() const { return envio->F_Enviar_Pagamento_Banco_Senha; }

    SessaoRemessa sessao{QDateTime(remessa_teste::kHoje, QTime(10, 30, 5))};
    std::unique_ptr<EnvioPagamento> envio;
};

// Lote `numero` of the given form of payment and service type, paid on kPagamento.
inline TContextoRemessa240 ContextoLote240(const char *numero, const char *modalidade, const char *finalidade)
{
    TContextoRemessa240 c;
    c.NumeroLote = QString::fromLatin1(numero);
    c.FinalidadeLote = QString::fromLatin1(finalidade);
    c.ModalidadeLote = QString::fromLatin1(modalidade);
    c.DataPagamento = DateValue(remessa_teste::kPagamento);
    c.Hoje = DateValue(remessa_teste::kHoje);
    return c;
}
