/*
 * Composes a run of boletos, has it printed and then records the numbers. A layout is a static
 * table of positions, each with a small function that reads its text from the current row through
 * TBoletoContexto. ImprimeBoletos has ConfereNumeros check the whole run, walks the rows to
 * compose the pages, asks for the set-up, and updates the receivables only after the printer took
 * the document. Numbers go up by one from the first row's numero_primeiro_boleto, and the check
 * and the print loop must count alike.
 */
#include "banking/boletos_nota_saida.h"

#include "core/u_datamodule_library.h"
#include "core/u_funcoes_bd.h"
#include "korvafin/boletos.h"
#include "korvafin/exports.h"
#include "platform/data/tdatabase.h"
#include "platform/data/tquery.h"
#include "platform/ui/dialogs.h"

#include <cmath>

QString TBoletoContexto::Campo(const char *Nome) const
{
    return Boletos->FieldByName(QString::fromLatin1(Nome))->AsString();
}

double TBoletoContexto::Numero(const char *Nome) const
{
    return Boletos->FieldByName(QString::fromLatin1(Nome))->AsFloat();
}

namespace {
using Texto = std::function<std::optional<QString>(const TBoletoContexto &)>;

QString Dinheiro(double Valor)
{
    return QStringLiteral("R$ ") + FormatFloatBR(QStringLiteral("###,###,##0.00"), Valor);
}

Texto Fixo(const char *T)
{
    // Converted once, when the layout is built, and the function keeps its own copy. UTF-8 is
    // needed for accented literals such as APÓS.
    return [t = QString::fromUtf8(T)](const TBoletoContexto &) -> std::optional<QString> { return t; };
}

Texto Campo(const char *Nome)
{
    // Only the pointer is kept, so Nome must live as long as the static layouts: pass string
    // literals.
    return [Nome](const TBoletoContexto &c) { return c.Campo(Nome); };
}

// Fields joined exactly as they are, with no trimming.
Texto Juntos(std::initializer_list<const char *> Nomes, const char *Separador)
{
    // The list's own array is gone once the layout is built, so the pointers are copied into a
    // vector the function owns. An empty field still gets its separator: an empty CEP and a CIDADE
    // of X give " - X".
    std::vector<const char *> nomes(Nomes);
    const QString sep = QString::fromLatin1(Separador);
    return [nomes, sep](const TBoletoContexto &c) {
        QStringList partes;
        for (const char *n : nomes)
            partes << c.Campo(n);
        return partes.join(sep);
    };
}

Texto Valor()
{
    return [](const TBoletoContexto &c) { return FormatFloatBR(QStringLiteral("###,###,##0.00"), c.Numero("VALOR")); };
}

// The number comes from the context, since only the first one is read from the query. The grouping
// is for the form alone; the update stores the plain number.
Texto NumeroBoleto()
{
    return [](const TBoletoContexto &c) { return FormatFloatBR(QStringLiteral("###,###,##0"), c.NumeroBoleto); };
}

Texto DinheiroDe(const char *Nome)
{
    return [Nome](const TBoletoContexto &c) { return Dinheiro(c.Numero(Nome)); };
}

// Characters From..To (counted from 1) of the receivable's invoice observation.
Texto Observacao(int De, int Ate)
{
    return [De, Ate](const TBoletoContexto &c) -> std::optional<QString> {
        const QString o = ObservacaoNotaBoleto(c.Numero("SEQUENCIAL_TITULO_RECEBER"));
        if (o.isEmpty())
            return std::nullopt;
        // mid counts from 0, so 56 to 166 becomes mid(55, 111). An observation shorter than De
        // gives an empty text, which is still sent to the printer, unlike the nullopt above.
        return o.mid(De - 1, Ate - De + 1);
    };
}

// P, F and D fill TPosicaoBoleto by order of its fields, so a field added or moved in the struct
// must be followed here. Of the three, only F prints through ImpF.
TPosicaoBoleto P(int Linha, int Coluna, Texto T)
{
    return {Linha, Coluna, false, std::move(T), 0, false};
}
TPosicaoBoleto F(int Linha, int Coluna, Texto T, TEstilosRD Estilos)
{
    return {Linha, Coluna, false, std::move(T), Estilos, true};
}
// Right-aligned: the last character on column Fim.
TPosicaoBoleto D(int Linha, int Fim, Texto T)
{
    return {Linha, Fim, true, std::move(T), 0, false};
}
} // namespace

QString ObservacaoNotaBoleto(double SequencialTituloReceber)
{
    // Empty or non-numeric text converts to 0 and counts as no cooperative, so no query is run.
    if (ValorConfiguracao(QStringLiteral("CODIGO_COOPERATIVA")).toDouble() <= 0)
        return QString();
    TQuery q;
    q.SetDatabaseName(QStringLiteral("data_base"));
    q.SQL->SetText(QStringLiteral("SELECT Observacao2 FROM KORVA_FIN.TITULO_RECEBER_OBSERVACAO "
                                  "WHERE sequencial_titulo_receber = :sequencial_titulo_receber"));
    q.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsInteger(qint64(SequencialTituloReceber));
    q.Open();
    if (q.IsEmpty())
        return QString();
    // Rows A and B give "Nota Fiscal: A/B". The label takes 13 of the 55 characters that go on the
    // first line of the observation.
    QString o = QStringLiteral("Nota Fiscal: ");
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.RecNo() > 1)
            o += QLatin1Char('/');
        o += q.FieldByName(QStringLiteral("Observacao2"))->AsString();
    }
    return o;
}

const TLayoutBoleto &LayoutBoletoBancoDoBrasil()
{
    static const TLayoutBoleto l{
        "Banco do Brasil",
        S12cpp,
        82,
        24,
        std::nullopt,
        {F(2, 67, Campo("DATA_VENCIMENTO"), negrito | comp12), P(5, 2, Campo("DATA_EMISSAO")),
         P(5, 14, Campo("NUMERO_TITULO")), P(5, 38, Fixo("DM")), P(5, 47, Fixo("N")), P(5, 51, Campo("DATA_EMISSAO")),
         D(6, 80, Valor()), P(8, 2, NumeroBoleto()),
         P(9, 2,
           [](const TBoletoContexto &c) {
               return QStringLiteral("Permanencia por dia: ") + Dinheiro(c.Numero("MORA_DIARIA"));
           }),
         P(10, 2, Fixo("Apos o vencimento pagar somente no Banco do Brasil.")),
         P(11, 2, [](const TBoletoContexto &c) { return QStringLiteral("CNPJ cedente : ") + c.Campo("CNPJ"); }),
         P(12, 2, Fixo("PROTESTAR 05 DIAS APÓS O VENCIMENTO")), P(15, 6, Campo("NOME_CGC_CLIENTE")),
         P(16, 6, Juntos({"ENDERECO", "BAIRRO"}, " - ")), P(17, 6, Juntos({"CEP", "CIDADE"}, " - ")),
         D(17, 80, Campo("CODIGO_CLIENTE_REPRESENTANTE"))}};
    return l;
}

const TLayoutBoleto &LayoutBoletoBradesco()
{
    static const TLayoutBoleto l{
        "Bradesco",
        S12cpp,
        82,
        24,
        std::nullopt,
        {P(2, 1, Campo("CIDADE")), F(1, 68, Campo("DATA_VENCIMENTO"), negrito | comp12), P(5, 1, Campo("DATA_EMISSAO")),
         P(5, 13, Campo("NUMERO_TITULO")), P(5, 43, Campo("DATA_EMISSAO")), P(8, 1, DinheiroDe("VALOR_DESCONTO")),
         P(8, 23, Campo("DATA_DESCONTO")), P(8, 35, DinheiroDe("MORA_DIARIA")), D(6, 77, Valor()),
         P(10, 1, NumeroBoleto()),
         P(11, 1, [](const TBoletoContexto &c) { return QStringLiteral("CNPJ cedente: ") + c.Campo("CNPJ"); }),
         P(12, 1, Fixo("PROTESTAR 05 DIAS APÓS O VENCIMENTO")),
         P(13, 1,
           [](const TBoletoContexto &c) -> std::optional<QString> {
               // The charge appears only for a value below the minimum: with a minimum of 50, a
               // boleto of 30 shows it and one of exactly 50 does not.
               if (!(c.Numero("VALOR_MINIMO_BOLETO") > c.Numero("VALOR")))
                   return std::nullopt;
               return QStringLiteral("Taxa Adicional: ") +
                   FormatFloatBR(QStringLiteral("###,##0.00"), c.Numero("TAXA_ADICIONAL"));
           }),
         P(14, 1, Campo("observacao_especie")), P(15, 5, Juntos({"RAZAO_SOCIAL", "CNPJ_CLIENTE"}, " - ")),
         P(16, 5, Juntos({"ENDERECO", "BAIRRO"}, " - ")), P(17, 5, Juntos({"CEP", "CIDADE", "UF"}, " - ")),
         D(17, 77, Juntos({"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE"}, "/"))}};
    return l;
}

// The one layout here that sets LPP. The observation goes on two lines, characters 1-55 and
// 56-166, and what lies beyond 166 is not printed.
const TLayoutBoleto &LayoutBoletoCredinosp()
{
    static const TLayoutBoleto l{
        "Credinosp",
        S12cpp,
        82,
        32,
        Oito,
        {F(3, 62, Campo("DATA_VENCIMENTO"), negrito | comp12), P(7, 1, Campo("DATA_EMISSAO")),
         P(7, 13, Campo("NUMERO_TITULO")), F(7, 44, Campo("DATA_EMISSAO"), comp17), D(9, 69, Valor()),
         F(12, 1, Fixo("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"), comp12),
         F(13, 1, Fixo("DE 5% AO MES"), comp12), F(15, 1, Observacao(1, 55), comp20),
         F(16, 1, Observacao(56, 166), comp20), F(21, 3, Juntos({"RAZAO_SOCIAL", "CNPJ_CLIENTE"}, " - "), comp20),
         F(22, 3, Juntos({"ENDERECO", "BAIRRO"}, " - "), comp20),
         F(23, 3, Juntos({"CEP", "CIDADE", "UF"}, " - "), comp20)}};
    return l;
}

const TLayoutBoleto &LayoutBoletoReal()
{
    static const TLayoutBoleto l{
        "Real",
        S12cpp,
        82,
        24,
        std::nullopt,
        {P(2, 1, Campo("CIDADE")), F(2, 68, Campo("DATA_VENCIMENTO"), negrito | comp12), P(6, 1, Campo("DATA_EMISSAO")),
         P(6, 13, Campo("NUMERO_TITULO")), P(6, 47, Campo("DATA_EMISSAO")), D(7, 77, Valor()),
         P(9, 1, Fixo("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%")), P(10, 1, Fixo("AO MES")),
         F(12, 1, Observacao(1, 55), comp20), F(13, 1, Observacao(56, 166), comp20),
         F(15, 5, Juntos({"RAZAO_SOCIAL", "CNPJ_CLIENTE"}, " - "), comp20),
         F(16, 5, Juntos({"ENDERECO", "BAIRRO"}, " - "), comp20),
         F(17, 5, Juntos({"CEP", "CIDADE", "UF"}, " - "), comp20)}};
    return l;
}

const TLayoutBoleto &LayoutBoletoMirandol()
{
    static const TLayoutBoleto l{
        "Mirandol",
        std::nullopt,
        std::nullopt,
        std::nullopt,
        std::nullopt,
        {P(2, 2, Campo("CIDADE")), P(2, 62, Campo("DATA_VENCIMENTO")), P(6, 2, Campo("DATA_EMISSAO")),
         P(6, 14, Campo("NUMERO_TITULO")), P(6, 30, Fixo("DUPL.")), P(6, 39, Fixo("N")),
         P(9, 36, [](const TBoletoContexto &c) { return Dinheiro(c.Numero("VALOR") * c.Numero("MORA")); }),
         D(7, 71, Valor()), P(11, 2, Fixo("PROTESTAR APOS 03 DIAS DO VENCIMENTO")),
         P(12, 2, Fixo("NAO EFETUAR DEPOSITOS")), P(16, 9, Campo("NOME_CGC_CLIENTE")),
         P(17, 9, Juntos({"ENDERECO", "BAIRRO"}, " - ")), P(18, 9, Juntos({"CEP", "CIDADE"}, " - "))}};
    return l;
}

namespace {
// A boleto number as the column keeps it: its digits (a wrong one as it came).
QString TextoNumero(double Numero)
{
    // A whole number is written without decimals or exponent, the form compared with the number a
    // receivable already has. A value such as 12.5 keeps its fraction, so the error message shows
    // it as it came.
    return std::floor(Numero) == Numero ? QString::number(Numero, 'f', 0) : QString::number(Numero, 'g', 15);
}

// The boleto numbers the run gives, checked before anything is printed: each a whole
// number the column keeps exactly, none already another receivable's of the same company
// and bank (a boleto's number is its bank agreement's own; a receivable that names no bank
// may have gone to any). A receivable that has a number keeps it unless the user agrees to
// number it again.
void ConfereNumeros(TDataSet *Boletos, double Primeiro)
{
    TQuery atual, outro;
    atual.SetDatabaseName(QStringLiteral("data_base"));
    atual.SQL->SetText(QStringLiteral("select numero_titulo, numero_titulo_banco, codigo_empresa, codigo_banco "
                                      "from KORVA_FIN.TITULO_RECEBER "
                                      "where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
    outro.SetDatabaseName(QStringLiteral("data_base"));
    // The bank condition passes when the other receivable has no bank, when this one has none, or
    // when the two are equal. The receivable's own row is left out, so printing it again under the
    // same number is no clash.
    outro.SQL->SetText(QStringLiteral("select sequencial_titulo_receber, numero_titulo from KORVA_FIN.TITULO_RECEBER "
                                      "where numero_titulo_banco = :numero_titulo_banco "
                                      "and sequencial_titulo_receber <> :sequencial_titulo_receber "
                                      "and codigo_empresa = :codigo_empresa "
                                      "and (codigo_banco is null or :sem_banco = 1 or codigo_banco = :codigo_banco)"));
    QStringList numerados;
    double numero = Primeiro;
    // The number goes up in the loop header, so a row skipped by continue uses one up too. The
    // print loop numbers its rows the same way; if the two differed, the numbers checked would not
    // be the ones printed.
    for (Boletos->First(); !Boletos->Eof(); Boletos->Next(), numero += 1) {
        // Written as one negated condition so that a NaN, which fails these comparisons, is
        // refused too. The limit is tested for each row, because a run that starts below it can
        // still go past it.
        if (!(numero >= 1 && numero <= double(kMaiorNumeroBoleto) && std::floor(numero) == numero))
            throw Exception(QStringLiteral("Número de boleto inválido: %1. Os boletos são numerados de 1 a %2; "
                                           "nenhum boleto foi impresso.")
                                .arg(TextoNumero(numero),
                                     FormatFloatBR(QStringLiteral("###,###,##0"), double(kMaiorNumeroBoleto))));
        const double titulo = Boletos->FieldByName(QStringLiteral("sequencial_titulo_receber"))->AsFloat();
        // Closed and opened again for each row, or the result would stay that of the previous
        // receivable.
        atual.Close();
        atual.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(titulo);
        atual.Open();
        if (atual.IsEmpty())
            continue; // no receivable to number: the run marks nothing for it
        TField *banco = atual.FieldByName(QStringLiteral("codigo_banco"));
        outro.Close();
        outro.ParamByName(QStringLiteral("numero_titulo_banco"))->SetAsString(TextoNumero(numero));
        outro.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(titulo);
        outro.ParamByName(QStringLiteral("codigo_empresa"))
            ->SetAsFloat(atual.FieldByName(QStringLiteral("codigo_empresa"))->AsFloat());
        // In SQL an equality with null is never true, so a missing bank is passed as this flag,
        // and the value of codigo_banco then no longer decides.
        outro.ParamByName(QStringLiteral("sem_banco"))->SetAsInteger(banco->IsNull() ? 1 : 0);
        outro.ParamByName(QStringLiteral("codigo_banco"))->SetAsFloat(banco->AsFloat());
        outro.Open();
        if (!outro.IsEmpty())
            throw Exception(
                QStringLiteral("O boleto número %1 já é do título %2; nenhum boleto foi impresso.")
                    .arg(TextoNumero(numero), outro.FieldByName(QStringLiteral("numero_titulo"))->AsString()));
        const QString tem = atual.FieldByName(QStringLiteral("numero_titulo_banco"))->AsString();
        // The same number again needs no question: a receivable with 120 that gets 120 is passed
        // over, one that gets 121 is listed. The list is put to the user once, after all rows
        // passed the checks.
        if (!tem.isEmpty() && tem != TextoNumero(numero))
            numerados << QStringLiteral("título %1: boleto %2, passa a %3")
                             .arg(atual.FieldByName(QStringLiteral("numero_titulo"))->AsString(), tem,
                                  TextoNumero(numero));
    }
    // Back to the first row, since the print loop in ImprimeBoletos starts wherever the dataset
    // stands.
    Boletos->First();
    if (numerados.isEmpty())
        return;
    if (MessageDlg(QStringLiteral("Estes títulos já têm número de boleto:\r") + numerados.join(QLatin1Char('\r')) +
                       QStringLiteral("\rRenumerar os boletos?"),
                   mtConfirmation, mbYesNo) != mrYes) {
        MessageDlg(QStringLiteral("Nenhum boleto foi impresso."), mtInformation, mbOK);
        // This has to leave by an exception: if ConfereNumeros returned normally, ImprimeBoletos
        // would go on to print.
        Abort();
    }
}
} // namespace

// The order matters: the numbers are checked before Abrir, and the database is written last. A
// refusal or failure before the updates leaves the receivables as they were.
void ImprimeBoletos(const TLayoutBoleto &Layout, TDataSet *Boletos, TRDprint *Impressora)
{
    if (!Boletos || !Impressora)
        throw Exception(QStringLiteral("Boletos: consulta ou impressora não informada."));
    Boletos->Open();
    TBoletoContexto c{Boletos, 0};
    Boletos->First();
    if (!Boletos->Eof())
        c.NumeroBoleto = Boletos->FieldByName(QStringLiteral("numero_primeiro_boleto"))->AsFloat();
    ConfereNumeros(Boletos, c.NumeroBoleto);
    // A setting the layout leaves out is not touched, so whatever the printer object already had
    // stays in force.
    if (Layout.Fonte)
        Impressora->FonteTamanhoPadrao = *Layout.Fonte;
    if (Layout.Colunas)
        Impressora->TamanhoQteColunas = *Layout.Colunas;
    if (Layout.Linhas)
        Impressora->TamanhoQteLinhas = *Layout.Linhas;
    if (Layout.LPP)
        Impressora->TamanhoQteLPP = *Layout.LPP;
    Impressora->Abrir();

    struct Marca {
        double Titulo, Numero;
    };
    // Kept aside while composing, because only the result of Fechar tells whether these numbers
    // are to be stored.
    std::vector<Marca> marcas;
    while (!Boletos->Eof()) {
        for (const TPosicaoBoleto &p : Layout.Posicoes) {
            const std::optional<QString> t = p.Texto(c);
            if (!t)
                continue;
            // Coluna is the last column here: a text of 8 characters ending on 80 starts at 80 + 1
            // - 8 = 73.
            const int coluna = p.AlinhaDireita ? p.Coluna + 1 - int(t->size()) : p.Coluna;
            if (p.ComEstilo)
                Impressora->ImpF(p.Linha, coluna, *t, p.Estilos);
            else
                Impressora->Imp(p.Linha, coluna, *t);
        }
        // Noted before Next, while the row and the number still belong to the boleto just
        // composed.
        marcas.push_back({c.Numero("sequencial_titulo_receber"), c.NumeroBoleto});
        Boletos->Next();
        c.NumeroBoleto += 1;
        // A new page comes only between boletos; without this test one more would follow the last.
        if (Boletos->Eof())
            break;
        Impressora->Novapagina();
    }
    if (!Impressora->Setup()) {
        Impressora->Fechar(); // abandoned: nothing goes out
        return;
    }
    // Only what the printer took is numbered and marked: a preview prints nothing.
    if (!Impressora->Fechar())
        return;

    // The printer took every boleto: their numbers and marks, in one commit.
    TDatabase *db = DataModule_Library->Database1;
    // If the caller already has a transaction open, the updates join it, and its commit or
    // rollback is left to the caller.
    const bool propria = !db->InTransaction();
    if (propria)
        db->StartTransaction();
    try {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("data_base"));
        q.SQL->SetText(QStringLiteral("update KORVA_FIN.TITULO_RECEBER set NUMERO_TITULO_BANCO = :numero_titulo_banco, "
                                      "SITUACAO = 'I' where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
        for (const Marca &m : marcas) {
            q.ParamByName(QStringLiteral("numero_titulo_banco"))->SetAsFloat(m.Numero);
            q.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(m.Titulo);
            q.ExecSQL();
        }
        if (propria)
            db->Commit();
    } catch (...) {
        // The transaction may already have ended when the exception arrives, so this is asked
        // again before the rollback.
        if (propria && db->InTransaction())
            db->Rollback();
        // Thrown on so that the caller learns of it: the paper is printed, but the numbers were
        // not all recorded.
        throw;
    }
}

void ImprimeBoletosNotaSaidaBancoDoBrasil(TDataSet *&Boletos, TRDprint *&Impressora)
{
    ImprimeBoletos(LayoutBoletoBancoDoBrasil(), Boletos, Impressora);
}
void ImprimeBoletosNotaSaidaBradesco(TDataSet *&Boletos, TRDprint *&Impressora)
{
    ImprimeBoletos(LayoutBoletoBradesco(), Boletos, Impressora);
}
void ImprimeBoletosNotaSaidaCredinosp(TDataSet *&Boletos, TRDprint *&Impressora)
{
    ImprimeBoletos(LayoutBoletoCredinosp(), Boletos, Impressora);
}
void ImprimeBoletosNotaSaidaReal(TDataSet *&Boletos, TRDprint *&Impressora)
{
    ImprimeBoletos(LayoutBoletoReal(), Boletos, Impressora);
}
void ImpressaoBoletoMirandol(TDataSet *&Boletos, TRDprint *&Impressora)
{
    ImprimeBoletos(LayoutBoletoMirandol(), Boletos, Impressora);
}

// The exports dereference both addresses, so these must be valid. The pointers they lead to may be
// null, which ImprimeBoletos answers with an exception.
KORVAFIN_EXPORT void ex_imprime_boletos_nota_saida_banco_do_brasil(TDataSet **Boletos, TRDprint **Impressora)
{
    ImprimeBoletosNotaSaidaBancoDoBrasil(*Boletos, *Impressora);
}
KORVAFIN_EXPORT void ex_imprime_boletos_nota_saida_bradesco(TDataSet **Boletos, TRDprint **Impressora)
{
    ImprimeBoletosNotaSaidaBradesco(*Boletos, *Impressora);
}
KORVAFIN_EXPORT void ex_imprime_boletos_nota_saida_credinosp(TDataSet **Boletos, TRDprint **Impressora)
{
    ImprimeBoletosNotaSaidaCredinosp(*Boletos, *Impressora);
}
KORVAFIN_EXPORT void ex_imprime_boletos_nota_saida_real(TDataSet **Boletos, TRDprint **Impressora)
{
    ImprimeBoletosNotaSaidaReal(*Boletos, *Impressora);
}
KORVAFIN_EXPORT void ex_impressao_boleto_mirandol(TDataSet **Boletos, TRDprint **Impressora)
{
    ImpressaoBoletoMirandol(*Boletos, *Impressora);
}
