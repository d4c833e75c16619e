/*
 * Prints one matrix-printer document for each open receivable listed in korva.clausula_in under
 * chave 2, and marks each one as it is printed. The run asks for the late-payment text once per
 * window, loads the receivables and checks their tax numbers before the first document. Then, row
 * by row, it opens the rebate, producer and observation queries on the same receivable key and
 * hands the results to a short-lived printing object. That object also writes the amount in words
 * into the host window's Extenso fields, so the window is both input and shared state.
 */
#include "banking/u_impressao_duplicata_telvora.h"

#include "banking/duplicatas.h"
#include "core/u_funcoes.h"
#include "korvafin/exports.h"
#include "korvafin/host_nota_faturada.h"
#include "platform/data/formatsettings.h"
#include "platform/data/tfield.h"
#include "platform/exceptions.h"
#include "platform/matrixprint/rdprint.h"
#include "platform/text/extenso.h"
#include "platform/ui/dialogs.h"

namespace {

// The decode adds the gap between the two due dates when the setting is 'O': with a due date of
// the 10th and an original one of the 5th, 10 + (5 - 10) gives the 5th; otherwise 0 is added. The
// cross join relies on config_korva holding one row, as a second would repeat every receivable and
// an empty table would return none.
const char *const kDuplicatas = R"(select t.sequencial_titulo_receber, t.numero_titulo, t.data_emissao,
       t.data_vencimento + decode(cfg.impressao_vencimento_fat, 'O', t.data_vencimento_original - t.data_vencimento, 0)
         data_vencimento,
       t.valor, nvl(t.valor_desconto, 0) desconto, t.data_desconto,
       e.descricao descricao_especie_cobranca, c.razao_social,
       c.endereco || nvl2(c.numero, ', ' || c.numero, null) endereco,
       c.cep, c.cgc, c.tipo_pessoa, c.inscricao_estadual,
       c.endereco_cobranca || nvl2(c.numero_cobranca, ', ' || c.numero_cobranca, null)
         || nvl2(c.cep_cobranca, ' - CEP.' || c.cep_cobranca, null)
         || nvl2(c.cidade_cobranca, ' - ' || c.cidade_cobranca, null)
         || nvl2(c.uf_cobranca, '-' || c.uf_cobranca, null) praca_pagamento,
       nvl(c.bairro_cobranca, nvl(c.bairro, ' - ')) bairro_cobranca,
       c.cidade descricao, c.uf,
       nvl2(r.codigo_representante, r.codigo_representante || ' - ' || r.nome, null) representante,
       nvl2(b.codigo_banco, b.codigo_banco || ' - ' || b.nome, null) banco,
       nvl(t.abatimento, 0) abatimento,
       to_char(nf.data_saida, 'DD') nota_dia_saida
  from korva_fin.titulo_receber t
  join korva_fin.cliente c on c.codigo_cliente = t.codigo_cliente
  join korva_fin.especie_cobranca e on e.codigo_especie_cobranca = t.codigo_especie_cobranca
  cross join korva.config_korva cfg
  left join korva_fin.representante r on r.codigo_representante = t.codigo_representante
  left join korva_fin.banco b on b.codigo_banco = t.codigo_banco
  left join korva_fin.relacionamento_titulo_receber rt
    on rt.sequencial_titulo_receber = t.sequencial_titulo_receber and rt.sequencial_nota_saida is not null
  left join korva_mat.nota_saida nf on nf.sequencial_nota_saida = rt.sequencial_nota_saida
 where t.data_baixa is null
   and t.sequencial_titulo_receber in (select numero from korva.clausula_in where chave = 2)
 order by t.sequencial_titulo_receber)";

const char *const kObservacoes = R"(select t.id_titulo_receber_observacao, t.sequencial_titulo_receber,
       t.observacao1, t.observacao2, t.observacao3, t.observacao4
  from Korva_fin.titulo_receber_observacao t
 where t.sequencial_titulo_receber = :sequencial_titulo_receber
 order by t.id_titulo_receber_observacao)";

// Reaches the rural property through the PDV sale tied to the receivable; without such a sale it
// returns no row and the client's own address is printed.
const char *const kProdutor = R"(select p.inscricao_produtor, p.endereco, p.cidade, p.cep, p.uf
  from korva_fin.relacionamento_titulo_receber r
  join korva_fin.venda_pdv v on v.sequencial_venda_pdv = r.sequencial_venda_pdv
  join korva_coop.propriedade_rural p on p.id_propriedade_rural = v.id_propriedade_rural
 where r.sequencial_titulo_receber = :p_sequencial_titulo_receber)";

// A rebate agreed in trade terms: an instruction that changes the rebate, and a
// contractual discount on an item of the receivable's order.
const char *const kAcordo = R"(select count(*) quantidade
  from korva_fin.instrucao_titulo it
  join korva_fin.instrucao_cobranca ic on ic.codigo_instrucao = it.codigo_instrucao
 where it.sequencial_titulo_receber = :sequencial_titulo_receber
   and ic.campo_modificacao = 'A'
   and exists (select 1
                 from korva_fin.relacionamento_titulo_receber rt
                 join korva_ven.pedido_item pi on pi.sequencial_pedido = rt.sequencial_pedido
                where rt.sequencial_titulo_receber = :sequencial_titulo_receber
                  and pi.desconto_contratual > 0))";

// The 'G' condition makes this a no-op for a receivable in any other state, so printing one again
// leaves its row unchanged.
const char *const kMarca = "update korva_fin.titulo_receber set situacao_duplicata = 'I' "
                           "where sequencial_titulo_receber = :sequencial_titulo_receber "
                           "and situacao_duplicata = 'G'";

TQuery *NovaConsulta(TQuery &Q, const char *Sql)
{
    Q.SetDatabaseName(QStringLiteral("data_base"));
    Q.SQL->SetText(QString::fromUtf8(Sql));
    return &Q;
}

void PerguntaCondicoesEspeciais(TF_Nota_Faturada *F)
{
    if (F->Condicoes_Especiais_Perguntadas)
        return;
    const QString resposta = InputBox(QStringLiteral("Condições Especiais"), QString(), QStringLiteral("5,00%"));
    // A blank answer gives an empty text, while 5,00% gives "APOS VCTO COBRAR COMIS.DE PERMANEN.DE
    // 5,00% AO MES".
    F->Condicoes_Especiais = TiraEspacos(resposta).isEmpty()
        ? QString()
        : QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE %S AO MES").replace(QStringLiteral("%S"), resposta);
    // Set after a blank answer too, so the question is not put again for the same window.
    F->Condicoes_Especiais_Perguntadas = true;
}

// Holds plain pointers and owns none of them: the main query must stand on the receivable to
// print, and the other two must already be open for that same key.
class TDuplicataTelvora {
public:
    TDuplicataTelvora(TF_Nota_Faturada *Janela, TQuery *ConsultaProdutor, TQuery *ConsultaObservacoes,
                      QString TextoNota)
        : F(Janela), D(Janela->Q_Impressao_Duplicata), Produtor(ConsultaProdutor), Observacoes(ConsultaObservacoes),
          Nota(std::move(TextoNota))
    {}
    void Imprime(TRDprint *P) const;

private:
    QString C(const char *Nome) const { return D->FieldByName(QString::fromLatin1(Nome))->AsString(); }
    double N(const char *Nome) const { return D->FieldByName(QString::fromLatin1(Nome))->AsFloat(); }
    // The producer's value when the query gives one, else the receivable's.
    QString DoProdutor(const char *Coluna, const char *Proprio) const
    {
        // The fallback works column by column, so a property without a CEP still prints its own
        // city, beside the client's CEP.
        if (!Produtor->IsEmpty()) {
            QString v = Produtor->FieldByName(QString::fromLatin1(Coluna))->AsString();
            if (!v.isEmpty())
                return v;
        }
        return C(Proprio);
    }
    TF_Nota_Faturada *F;
    TQuery *D, *Produtor, *Observacoes;
    QString Nota;
};

void TDuplicataTelvora::Imprime(TRDprint *P) const
{
    const QDateTime emissao = D->FieldByName(QStringLiteral("Data_Emissao"))->AsDateTime();
    const TDataHoraDecodificada e = DecodificaDataHora(emissao);
    const QString mes = NomeMes(e.Mes).toUpper();
    const QString ano = QString::number(e.Ano);
    P->Imp(7, 56, QStringLiteral("%1 DE %2 DE %3").arg(e.Dia, 2, 10, QLatin1Char('0')).arg(mes, ano));
    P->Imp(9, 7, mes);
    P->Imp(9, 22, ano);

    P->ImpF(11, 29, C("numero_titulo"), comp17);
    P->Imp(11, 38, QStringLiteral("R$"));
    P->Imp(11, 41, PreencheEspacosEsquerda(FormatFloat(QStringLiteral(",0.00"), N("valor")), 10));
    P->ImpF(11, 53, C("numero_titulo"), comp17);
    const QDateTime vencimento = D->FieldByName(QStringLiteral("data_vencimento"))->AsDateTime();
    P->ImpF(11, 62, vencimento != emissao ? C("data_vencimento") : QStringLiteral("C/Apresen."), comp12);

    if (N("abatimento") > 0) {
        P->ImpF(13, 36, QStringLiteral("R$ ") + C("abatimento") + QLatin1Char(' ') + Nota, comp17);
    } else if (N("desconto") > 0) {
        P->Imp(13, 38, C("desconto"));
        P->Imp(13, 60, C("data_desconto"));
    }
    P->ImpF(14, 38, F->Condicoes_Especiais, comp17);
    P->Imp(14, 40 + int(F->Condicoes_Especiais.size()), QStringLiteral(" "));

    P->Imp(15, 39, C("razao_social"));
    P->Imp(16, 39, DoProdutor("ENDERECO", "ENDERECO"));
    P->Imp(17, 39, DoProdutor("CIDADE", "descricao"));
    P->ImpF(17, 66, DoProdutor("CEP", "cep"), comp17);
    P->ImpF(17, 77, DoProdutor("UF", "uf") + QLatin1Char(' '), comp17);
    P->ImpF(18, 39, C("praca_pagamento").left(70), comp17);
    P->ImpF(19, 39, C("bairro_cobranca").left(50), comp17);
    const QString cgc = C("cgc");
    // Makes the same choice on "J" as ConfereDocumentos, which has already run it on every row;
    // the two must stay alike, or a bad number could throw here with the document open.
    P->ImpF(20, 39, C("Tipo_Pessoa") == u"J" ? FormataCNPJ(cgc) : FormataCPF(cgc), comp17);
    P->ImpF(20, 66, DoProdutor("INSCRICAO_PRODUTOR", "inscricao_estadual"), comp17);

    F->Extenso1->Value = N("valor");
    // The three lines take 129 characters (3 x 43), so 135 asterisks fill them however short the
    // words are. With 50 characters of words, line one holds 43, line two the other 7, a blank and
    // 35 asterisks, and line three 43 asterisks.
    F->Extenso = TiraEspacos(F->Extenso1->Text() + QLatin1Char(' ') + Replica(QLatin1Char('*'), 135));
    const QString palavras = RemoveAcentos(F->Extenso).toUpper();
    F->Extenso_Linha1 = palavras.mid(0, 43);
    F->Extenso_Linha2 = palavras.mid(43, 43);
    F->Extenso_Linha3 = palavras.mid(86, 43);
    P->Imp(22, 38, F->Extenso_Linha1);
    P->Imp(23, 38, F->Extenso_Linha2);
    P->Imp(24, 38, F->Extenso_Linha3);

    const QString dia = C("nota_dia_saida");
    if (!TiraEspacos(dia).isEmpty())
        P->Imp(31, 29, dia);
    P->Imp(32, 29, C("descricao_especie_cobranca"));
    P->Imp(33, 29, (QStringLiteral("REPRESENTANTE.: ") + C("representante")).left(52));

    // One line per observation row, starting level with the rebate; the last value, padded to 10,
    // ends at column 26 (17 + 10 - 1), left of the other fields.
    int linha = 13;
    for (Observacoes->First(); !Observacoes->Eof(); Observacoes->Next(), ++linha) {
        const auto o = [this](const char *n) { return Observacoes->FieldByName(QString::fromLatin1(n)); };
        P->Imp(linha, 2, o("Observacao1")->AsString());
        P->Imp(linha, 5, o("observacao2")->AsString());
        P->Imp(linha, 13, o("observacao3")->AsString());
        P->Imp(linha, 17,
               PreencheEspacosEsquerda(FormatFloat(QStringLiteral("0.00"), o("observacao4")->AsFloat()), 10));
    }
}

// Every client's CNPJ or CPF is checked before the first document: a bad one stops the
// run with its message, not after some duplicatas went out.
void ConfereDocumentos(TQuery *D)
{
    // The loop leaves the query at its end, so the caller must go back with First() before
    // printing.
    for (D->First(); !D->Eof(); D->Next()) {
        const QString cgc = D->FieldByName(QStringLiteral("cgc"))->AsString();
        try {
            (void)(D->FieldByName(QStringLiteral("Tipo_Pessoa"))->AsString() == u"J" ? FormataCNPJ(cgc)
                                                                                     : FormataCPF(cgc));
        } catch (const EConvertError &e) {
            MessageDlg(QStringLiteral("Duplicata %1: %2 Nenhuma duplicata foi impressa.")
                           .arg(D->FieldByName(QStringLiteral("numero_titulo"))->AsString(), e.Message),
                       mtError, mbOK);
            Abort();
        }
    }
}

} // namespace

// Replaces the SQL text of two of the window's own queries and leaves it there, with the
// receivables query still open at its end; code that uses them later finds this text.
void ImpressaoDuplicataTelvora(TF_Nota_Faturada *&F)
{
    if (!F)
        throw Exception(QStringLiteral("Duplicatas: janela da nota não informada."));
    PerguntaCondicoesEspeciais(F);

    TQuery *d = F->Q_Impressao_Duplicata;
    d->Close();
    d->SQL->SetText(QString::fromUtf8(kDuplicatas));
    d->Open();
    TQuery *o = F->Q_Observacao_Duplicata;
    o->Close();
    o->SQL->SetText(QString::fromUtf8(kObservacoes));

    ConfereDocumentos(d);

    TQuery produtor, acordo, marca;
    NovaConsulta(produtor, kProdutor)->Prepare();
    NovaConsulta(acordo, kAcordo);
    NovaConsulta(marca, kMarca);
    TRDprint *p = F->RDprint_Duplicata;

    for (d->First(); !d->Eof(); d->Next()) {
        const double titulo = d->FieldByName(QStringLiteral("sequencial_titulo_receber"))->AsFloat();
        p->Abrir();
        acordo.Close();
        // The name occurs twice in kAcordo and is set once, so both places must be filled from
        // this one value.
        acordo.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(titulo);
        acordo.Open();
        // count(*) returns a row even when nothing matches, so the field can be read without
        // testing for an empty result.
        const QString nota = acordo.FieldByName(QStringLiteral("quantidade"))->AsFloat() > 0
            ? QStringLiteral("REF. ACORDO COMERCIAL")
            : QString();
        produtor.Close();
        produtor.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsFloat(titulo);
        produtor.Open();
        o->Close();
        o->ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(titulo);
        o->Open();
        TDuplicataTelvora(F, &produtor, o, nota).Imprime(p);

        // The answer is kept until after Fechar(), which stands first in the && so that the
        // document is closed even when the set-up is declined; swapping the operands would skip
        // the close.
        const bool confirmado = p->Setup();
        // A declined set-up sends nothing; a preview prints nothing.
        const bool impresso = p->Fechar() && confirmado;
        // A declined document leaves its receivable unmarked while the loop goes on to the next.
        if (impresso) {
            marca.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(titulo);
            marca.ExecSQL();
        }
    }
}

KORVAFIN_EXPORT void ex_impressao_duplicata_telvora(TF_Nota_Faturada **F)
{
    ImpressaoDuplicataTelvora(*F);
}
