/*
 * Runs the look-ups and field exits of the payment-method window: favoured banks, bar-code types,
 * social-security payment codes and fixed lists. The tab descriptions are flattened into tables of
 * control names and rules, and LigaConsultas binds those controls to handlers that keep references
 * to the window and to the table rows. A button, or F3 through it, opens the shared search window,
 * writes the chosen code into the record and then, where the field has an exit rule, runs it.
 * SaiDoCampo runs the bank, type, payment-code and branch exits by edit name, and
 * SaiDoCampoNaRegra does so without moving the focus or passing on an abort.
 */
#include "paymethod/consultas_aba.h"

#include "banking/u_banco.h"
#include "core/u_funcoes_bd.h"
#include "forms/c_pesquisa_global.h"
#include "paymethod/abas_banco.h"
#include "paymethod/paginas_codigo.h"
#include "paymethod/regras_modalidade.h"
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/data/dbtables.h"
#include "platform/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/stdctrls.h"

#include <QStringList>

namespace {
using J = TF_Titulo_Pagar_Detalhe_Modalidade;

// The look-ups' controls are named by their tabs.
QString NomeNaPagina(const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel)
{
    return QString::fromLatin1(NomeFixoNaAba(Aba, Pagina, Papel));
}

// The same for a tab known by its name in the code, for the few rules tied to one bank's tab.
QString NomeNaPagina(const char *NomeAba, TTipoPagina Pagina, TPapel Papel)
{
    return NomeNaPagina(AbaDeNome(NomeAba), Pagina, Papel);
}

// One favoured-bank look-up of one tab page: the edit and button it binds, the rule its exit
// follows and the condition under which F3 works.
struct TBancoCredito {
    QString Edit;
    QString Botao;
    TRegraCredito Regra;
    TGuarda Guarda;
};

// One row for each bank look-up of each tab, in the tabs' order. LigaConsultas keeps references to
// these rows in its handlers, so they must stay in place as long as a window can fire them; the
// same holds for the three tables below.
const std::vector<TBancoCredito> &Creditos()
{
    return DerivadoDasAbas<std::vector<TBancoCredito>>([] {
        std::vector<TBancoCredito> l;
        for (const TAbaBanco &a : AbasBanco())
            for (const TConsultaBanco &r : a.Consultas.Bancos)
                l.push_back({NomeNaPagina(a, r.Pagina, TPapel::CODIGO_BANCO_FORNECEDOR),
                             NomeNaPagina(a, r.Pagina, TPapel::BotaoBanco), r.Regra, r.Guarda});
        return l;
    });
}

// A boleto page: the bank that issued the bill and its bar-code type, each with its
// look-up button and its name's label, and the bank-register button.
struct TPaginaTitulo {
    int Banco; // the paying bank whose tab holds the page (237: both of Bradesco's)
    QString Edit, Botao, Nome;
    QString Tipo, BotaoTipo, NomeTipo;
    QString Cadastro;
    TConsultaTitulo Regra;
};

const std::vector<TPaginaTitulo> &Titulos()
{
    return DerivadoDasAbas<std::vector<TPaginaTitulo>>([] {
        std::vector<TPaginaTitulo> l;
        for (const TAbaBanco &a : AbasBanco()) {
            // Fixes the tab and the boleto page, so that the row below gives just the roles.
            const auto nome = [&a](TPapel Papel) { return NomeNaPagina(a, TTipoPagina::Titulo, Papel); };
            // Filled by position: the names must follow the member order of TPaginaTitulo. Nearly
            // all are QString, so two swapped roles would still compile and bind the wrong
            // control.
            l.push_back({a.Banco, nome(TPapel::CODIGO_BANCO_FORNECEDOR), nome(TPapel::BotaoBanco),
                         nome(TPapel::NomeBanco), nome(TPapel::ID_TIPO_CODBAR), nome(TPapel::BotaoTipo),
                         nome(TPapel::NomeTipo), nome(TPapel::CadastroBanco), a.Consultas.Titulo});
        }
        return l;
    });
}

// A payment-code look-up. Calado drops the message for a code that is not found; the key and
// description are emptied all the same.
struct TCodigoPagamento {
    QString Edit, Botao;
    bool Calado;
    TGuarda Guarda;
};

const std::vector<TCodigoPagamento> &CodigosPagamento()
{
    return DerivadoDasAbas<std::vector<TCodigoPagamento>>([] {
        std::vector<TCodigoPagamento> l;
        for (const TAbaBanco &a : AbasBanco())
            for (const TConsultaCodigoPagamento &r : a.Consultas.CodigosPagamento)
                l.push_back({NomeNaPagina(a, r.Pagina, TPapel::CODIGO_PARAMETRO_PAG_INSS),
                             NomeNaPagina(a, r.Pagina, TPapel::BotaoCodigoPagamento), r.Calado, r.Guarda});
        return l;
    });
}

// A look-up over a fixed list. Gps chooses between the window's two statements, Coluna is the
// result column taken from the chosen row, and Campo is the record column that receives it.
struct TListaFixa {
    QString Botao, Edit;
    bool Gps;
    int Coluna;
    const char *Campo;
    TGuarda Guarda;
};

const std::vector<TListaFixa> &Listas()
{
    return DerivadoDasAbas<std::vector<TListaFixa>>([] {
        std::vector<TListaFixa> l;
        // The button comes before the edit here, unlike the other tables, and each row names its
        // own two roles. The edit's role also gives the record column, through TextoPapel.
        for (const TAbaBanco &a : AbasBanco())
            for (const TConsultaLista &r : a.Consultas.Listas)
                l.push_back({NomeNaPagina(a, r.Pagina, r.Botao), NomeNaPagina(a, r.Pagina, r.Edit), r.Gps, r.Coluna,
                             TextoPapel(r.Edit), r.Guarda});
        return l;
    });
}

// The GPS revenue codes by the document that identifies the payer (1 DEBCAD, 2 reference,
// 3 CNPJ, 6 CEI, 7 NIT/PIS/PASEP, 8 NB, 9 collection title number), and the descriptions
// the list carries.
// The social-security payment codes: code, the document that identifies the payer (1
// DEBCAD, 2 reference, 3 CNPJ, 6 CEI, 7 NIT/PIS/PASEP, 8 NB, 9 collection-title number)
// and the code table's wording; a code whose wording is not known here has none.
struct TCodigoGps {
    // Code and type are plain ASCII, read as Latin-1 and kept as text.
    const char *Codigo;
    const char *Tipo;
    // UTF-8 text, read with fromUtf8; empty, not null, when there is no wording.
    const char *Descricao;
};
// Grouped by document type, not by code: 1201 is followed by 3204, and 2003 comes after 8257.
// SqlCodigosGps sorts by type alone, so the statement promises no order of codes within a type.
const TCodigoGps kCodigosGps[] = {
    {"1201", "1", ""},
    {"3204", "1", ""},
    {"4006", "1", "Pagamento de Débito DEBCAD (Preenchimento exclusivo pelo INSS)"},
    {"6440", "1", "Pagamento de Dívida Ativa DEBCAD (Preenchimento exclusivo pelo INSS)"},
    {"6009", "2", "Pagamento de Dívida Ativa Débito - Referência (Preenchimento exclusivo pelo INSS)"},
    {"6106", "2", "Pagamento de Dívida Ativa Parcelamento - Referência (Preenchimento exclusivo pelo INSS)"},
    {"6203", "2", ""},
    {"6300", "2", ""},
    {"8001", "2", ""},
    {"8109", "2", ""},
    {"8133", "2", ""},
    {"8141", "2", ""},
    {"8150", "2", ""},
    {"8168", "2", ""},
    {"8176", "2", ""},
    {"8206", "2", ""},
    {"8257", "2", ""},
    {"2003", "3", "Simples CNPJ"},
    {"2011", "3", "Simples - Reclamatória Trabalhista CNPJ"},
    {"2020", "3", ""},
    {"2100", "3", "Empresas em Geral CNPJ"},
    {"2119", "3", "Empresas em Geral CNPJ - Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI, etc.)"},
    {"2305", "3", "Entidades Filantrópicas com Isenção Total ou Parcial CNPJ"},
    {"2402", "3", "Órgãos do Poder Público CNPJ"},
    {"2437", "3",
     "Órgãos do Poder Público CNPJ - Recolhimento sobre Aquisição de Produto Rural do Produtor Rural Pessoa Física"},
    {"2445", "3", "Órgãos do Poder Público CNPJ - Recolhimento sobre Contratação de Transportador Rodoviário Autônomo"},
    {"2500", "3", "Receita Bruta de Espetáculos Desportivos CNPJ"},
    {"2607", "3", "Comercialização da Produção Rural CNPJ"},
    {"2615", "3", "Comercialização da Produção Rural CNPJ - Recolhimento exclusivo para o SENAR"},
    {"2631", "3", "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ"},
    {"2640", "3",
     "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ (uso exclusivo do Órgão do Poder "
     "Público contratante)"},
    {"2909", "3", "Reclamatória Trabalhista CNPJ"},
    {"2917", "3",
     "Reclamatória Trabalhista CNPJ - Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI, etc.)"},
    {"3000", "3", ""},
    {"4103", "3", ""},
    {"4316", "3", ""},
    {"5037", "3", ""},
    {"5045", "3", ""},
    {"5053", "3", ""},
    {"5061", "3", ""},
    {"5088", "3", ""},
    {"5096", "3", ""},
    {"5100", "3", ""},
    {"5118", "3", ""},
    {"5126", "3", ""},
    {"5134", "3", ""},
    {"6408", "3", "Pagamento de Dívida Ativa CNPJ (Preenchimento exclusivo pelo INSS)"},
    {"2208", "6", "Empresas em Geral CEI"},
    {"2216", "6", "Empresas em Geral CEI - Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI, etc.)"},
    {"2321", "6", "Entidades Filantrópicas com Isenção Total ou Parcial CEI"},
    {"2429", "6", "Órgãos do Poder Público CEI"},
    {"2658", "6", "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CEI"},
    {"2682", "6",
     "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CEI (uso exclusivo do Órgão do Poder "
     "Público contratante)"},
    {"2704", "6", "Comercialização da Produção Rural CEI"},
    {"2712", "6", "Comercialização da Produção Rural CEI - Recolhimento exclusivo para o SENAR"},
    {"2801", "6", "Reclamatória Trabalhista CEI"},
    {"2810", "6",
     "Reclamatória Trabalhista CEI - Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI, etc.)"},
    {"3107", "6", ""},
    {"6432", "6", "Pagamento de Dívida Ativa CEI (Preenchimento exclusivo pelo INSS)"},
    {"1007", "7", "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP"},
    {"1104", "7", "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {"1120", "7", "Contribuinte Individual - Recolhimento Mensal - Com dedução de 45% (Lei 9.876/99) - NIT/PIS/PASEP"},
    {"1147", "7",
     "Contribuinte Individual - Recolhimento Trimestral - Com dedução de 45% (Lei 9.876/99) - NIT/PIS/PASEP"},
    {"1406", "7", "Segurado Facultativo - Recolhimento Mensal - NIT/PIS/PASEP"},
    {"1457", "7", "Segurado Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {"1503", "7", "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP"},
    {"1554", "7", "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {"1600", "7", "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP"},
    {"1651", "7", "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {"1708", "7", "Reclamatória Trabalhista - NIT/PIS/PASEP"},
    {"6467", "7", "Pagamento de Dívida Ativa NIT/PIS/PASEP (Preenchimento exclusivo pelo INSS)"},
    {"6459", "8", "Pagamento de Dívida Ativa NB (Preenchimento exclusivo pelo INSS)"},
    {"9008", "8", "Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)"},
    {"9016", "8", ""},
    {"4200", "9", ""},
    {"4308", "9", ""},
};

// Branch code and city. The codes stay text from here to the record, since as numbers "001" would
// lose its zeros.
const std::pair<const char *, const char *> kFiliaisCitibank[] = {
    {"001", "SÃO PAULO"},    {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},       {"006", "RECIFE"},
    {"007", "SALVADOR"},     {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
    {"011", "PORTO ALEGRE"}, {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"},
};

// Makes an SQL text constant, doubling the quotes inside it: D'Oeste becomes 'D''Oeste'. It works
// on a copy because replace changes the string in place.
QString Constante(const QString &Texto)
{
    QString t = Texto;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Constant rows, one statement each, the first tagged.
QString Linhas(const std::vector<QStringList> &Linhas, const QStringList &Colunas)
{
    QStringList selects;
    for (const QStringList &l : Linhas) {
        QStringList valores;
        // Values and column names are paired by index, so a row must list its values in the order
        // of Colunas. A row that is too short gives '' for the rest, because value(i) returns an
        // empty string past the end.
        for (int i = 0; i < Colunas.size(); ++i)
            valores << Constante(l.value(i)) + QStringLiteral(" \"") + Colunas[i] + QLatin1Char('"');
        selects << QStringLiteral("SELECT %1%2 FROM DUAL")
                       .arg(selects.isEmpty() ? QStringLiteral("/*PRG #6018 */ ") : QString(),
                            valores.join(QStringLiteral(", ")));
    }
    // UNION ALL keeps every row, even equal ones; a caller that wants an order appends its own
    // ORDER BY after the last SELECT.
    return selects.join(QStringLiteral("\nUNION ALL\n"));
}

// Returns the base type; each caller casts to the control it needs. Those that use the cast at
// once, such as LigaBotao, rely on the tab description naming a control of that kind.
TComponent *Acha(const J &j, const QString &Nome)
{
    return j.Controle(Nome);
}

// Written only while the record is being edited: a browsed record is never changed.
void Escreve(const J &j, const char *Coluna, const QVariant &Valor)
{
    if (!EmEdicao(j.MainTable))
        return;
    TField *f = CampoRegistro(j, Coluna);
    // Empty text is stored as null, so that later IsNull tests see the column as not filled.
    if (Valor.isNull() || Valor.toString().isEmpty())
        f->Clear();
    else
        f->SetValue(Valor);
}

// Set while a page rule runs an exit: the rule's caller keeps the focus where it is.
int gNaRegra = 0;

// Moves the focus if the component can take it now; null, a control without a window, or one that
// cannot take the focus is passed over.
void Foca(TComponent *C)
{
    if (gNaRegra > 0)
        return;
    if (auto *w = dynamic_cast<TWinControl *>(C); w && w->CanFocus())
        w->SetFocus();
}

// Stops the current action without a message of its own. The focus has to be set first, since
// Abort throws. During a page rule the focus stays put but the abort is still raised, and
// SaiDoCampoNaRegra catches it.
[[noreturn]] void Recusa(TComponent *Foco)
{
    Foca(Foco);
    Abort();
}

// A null component or one that is not a label is ignored.
void PoeRotulo(TComponent *Rotulo, const QString &Texto)
{
    if (auto *l = dynamic_cast<TLabel *>(Rotulo))
        l->SetCaption(Texto);
}

// Looks up the name for the code in the record, not for the text in the edit. Callers take a null
// or empty result as a bank not found.
QVariant NomeDoBanco(const J &j)
{
    return BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
                      QString(), CampoRegistro(j, "CODIGO_BANCO_FORNECEDOR")->Value());
}

// A read whose failure the page ignores: the value stays as it was.
template <class F>
void Quieto(bool Ignora, F &&Faz)
{
    if (!Ignora) {
        Faz();
        return;
    }
    // Only the failure is ignored: what Faz did before it stands, and the steps after it are
    // skipped, so the order inside the lambda matters.
    try {
        Faz();
    } catch (const EAbort &) {
        // An abort is passed on ahead of the general handler, which would otherwise swallow it and
        // let a refused action go on.
        throw;
    } catch (const Exception &) {}
}

// Type and bank must both match, so the id of another bank's type gives an empty text, as does an
// id that does not exist.
QString DescricaoDoTipo(double Tipo, double Banco)
{
    return PrimeiraLinha(QStringLiteral("SELECT /*PRG #6018 */ DESCRICAO FROM KORVA_FIN.TIPO_CODBAR\n"
                                        " WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR AND CODIGO_BANCO = :CODIGO_BANCO"),
                         {{QStringLiteral("ID_TIPO_CODBAR"), Tipo}, {QStringLiteral("CODIGO_BANCO"), Banco}})
        .value(0)
        .toString();
}

// The description for the record's own type and bank; a null type gives an empty text without a
// query.
QString DescricaoDoTipo(const J &j)
{
    TField *tipo = CampoRegistro(j, "ID_TIPO_CODBAR");
    if (tipo->IsNull())
        return {};
    return DescricaoDoTipo(tipo->AsFloat(), CampoRegistro(j, "CODIGO_BANCO_FORNECEDOR")->AsFloat());
}

// The names beside a boleto page's bank and bar-code type, for what their edits show now
// (typed, or brought by another record): never a former bank's. A failed read leaves them
// empty; they only name what is shown.
void NomeiaTitulo(const J &j, const TPaginaTitulo &P)
{
    // The edits are read, not the record, because this runs at each change of their text. Text
    // that is empty or not a whole number turns its flag off and its query is skipped: "237" with
    // an empty type shows the bank's name and no description.
    bool banco = false, tipo = false;
    const int codigo = TextoControle(Acha(j, P.Edit)).trimmed().toInt(&banco);
    const int id = TextoControle(Acha(j, P.Tipo)).trimmed().toInt(&tipo);
    QString nome, descricao;
    // Nothing may escape here: this is called from a Qt signal, and Qt does not support exceptions
    // thrown through one. If just the second query fails, the bank's name already read is still
    // shown.
    try {
        if (banco)
            nome = BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
                              QString(), codigo)
                       .toString();
        if (banco && tipo)
            descricao = DescricaoDoTipo(id, codigo);
    } catch (...) {}
    // Set outside the try, so that a failed read also replaces the former texts.
    PoeRotulo(Acha(j, P.Nome), nome);
    PoeRotulo(Acha(j, P.NomeTipo), descricao);
}

// ---- The families -------------------------------------------------------------------

void SaiBancoCredito(J &j, const TBancoCredito &P)
{
    // The exit of a favoured-bank edit: brings BANCO_CREDITO in line with the bank code, each rule
    // differing in what it does with an empty code, an unknown bank or a failed read.
    TField *codigo = CampoRegistro(j, "CODIGO_BANCO_FORNECEDOR");
    TComponent *edit = Acha(j, P.Edit);
    switch (P.Regra) {
    case TRegraCredito::Comum:
    case TRegraCredito::Bradesco:
        // An empty code clears the name. Bradesco then reads the column back, so its message comes
        // for an empty code as well as for an unknown bank; it moves the focus but does not abort.
        // In a browsed record nothing is written and the test sees the stored name.
        Escreve(j, "BANCO_CREDITO", CampoEmBranco(codigo) ? QVariant() : NomeDoBanco(j));
        if (P.Regra == TRegraCredito::Bradesco && CampoEmBranco(CampoRegistro(j, "BANCO_CREDITO"))) {
            MessageDlg(QStringLiteral("Banco não encontrado. Verifique!"), mtError, mbOK);
            Foca(edit);
        }
        break;
    case TRegraCredito::Brasil:
        // Here an empty code leaves the former name as it is, unlike the rule above.
        if (CampoEmBranco(codigo))
            break;
        Escreve(j, "BANCO_CREDITO", NomeDoBanco(j));
        // This assignment does not go through Escreve, so it tests for edit mode itself.
        if (codigo->AsFloat() == 1 && EmEdicao(j.MainTable))
            CampoRegistro(j, "CODIGO_COMPENSACAO")->SetAsString(QString());
        break;
    case TRegraCredito::Lista: {
        // Emptiness is judged by the edit's text, while the name is looked up by the record's
        // code.
        if (TextoControle(edit).trimmed().isEmpty())
            break;
        const QVariant nome = NomeDoBanco(j);
        if (nome.isNull()) {
            MessageDlg(QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!"), mtError, mbOK);
            // The name is cleared before Recusa, which does not return. An unknown bank therefore
            // leaves no former name behind and stops the action that ran this exit.
            Escreve(j, "BANCO_CREDITO", QVariant());
            Recusa(edit);
        }
        Escreve(j, "BANCO_CREDITO", nome);
        break;
    }
    case TRegraCredito::Hsbc:
        // A null or zero code keeps the name as it was, and so does a failed read.
        if (!codigo->IsNull() && codigo->AsFloat() != 0)
            Quieto(true, [&] { Escreve(j, "BANCO_CREDITO", NomeDoBanco(j)); });
        break;
    // No test of the code: whatever the look-up returns is written, and a null result clears the
    // name.
    case TRegraCredito::Silenciosa: Quieto(true, [&] { Escreve(j, "BANCO_CREDITO", NomeDoBanco(j)); }); break;
    case TRegraCredito::Dda:
        Quieto(true, [&] {
            Escreve(j, "BANCO_CREDITO", NomeDoBanco(j));
            // The panel belongs to payments through another bank: 341 shows it, 237 or a null code
            // hides it. It comes after the look-up in the same quiet block, so a failed read
            // leaves the panel as it was. Its visibility changes in a browsed record too.
            if (auto *painel =
                    dynamic_cast<TControl *>(Acha(j, NomeNaPagina("TabBradesco", TTipoPagina::Dda, TPapel::Painel))))
                painel->SetVisible(!codigo->IsNull() && codigo->AsFloat() != 237);
        });
        break;
    // Such a page has a look-up but no exit of its own; LigaConsultas runs the credit page's exit
    // in its place.
    case TRegraCredito::SoConsulta: break;
    }
}

// The bar-code type of a boleto page: a bank first; its description; the field grid.
void SaiTipo(J &j, const TPaginaTitulo &P)
{
    // The bank is required because a type is described, and its grid built, for a given bank.
    // Without one the user is warned and sent back to the bank's edit, and the abort keeps the
    // steps below from running.
    if (CampoEmBranco(CampoRegistro(j, "CODIGO_BANCO_FORNECEDOR"))) {
        MessageBox(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"),
                   QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        Recusa(Acha(j, P.Edit));
    }
    Quieto(P.Regra.Quieto, [&] { PoeRotulo(Acha(j, P.NomeTipo), DescricaoDoTipo(j)); });
    // Built even when the description could not be read under the quiet rule, since that text is
    // just a label.
    j.MontaGridCamposBoleto();
}

// The bank of a boleto page: its name shown; the bank's default bar-code type taken when
// the bank changed or the record has none (a type chosen by hand survives leaving the
// same bank again); then the type's exit.
void SaiBancoTitulo(J &j, const TPaginaTitulo &P)
{
    // NovoCodBanco holds the bank whose default type was last looked up, and is what tells a
    // changed bank from the same one left again.
    TComponent *edit = Acha(j, P.Edit);
    TField *codigo = CampoRegistro(j, "CODIGO_BANCO_FORNECEDOR");
    QVariant nome;
    Quieto(P.Regra.Quieto, [&] {
        nome = NomeDoBanco(j);
        PoeRotulo(Acha(j, P.Nome), nome.toString());
    });
    // Under the quiet rule a failed read leaves nome null and counts as not found here. The
    // message does not abort: the default type and the type's exit below still run.
    if (P.Regra.RecusaSemNome && !CampoEmBranco(codigo) && nome.toString().isEmpty()) {
        MessageDlg(QStringLiteral("Banco não encontrado. Verifique!"), mtError, mbOK);
        Foca(edit);
    }
    // With NovoCodBanco at 341 and 237 typed, the codes differ, so 237's default type is taken and
    // 237 remembered. Leaving the edit again with 237 finds them equal and keeps the type, unless
    // the record has none.
    if ((!TextoControle(edit).trimmed().isEmpty() && codigo->AsFloat() != j.NovoCodBanco) ||
        CampoEmBranco(CampoRegistro(j, "ID_TIPO_CODBAR"))) {
        const double padrao = TipoCodBarPadrao(codigo->AsFloat());
        // Remembered whether or not a default exists, so a bank without one is not treated as
        // changed at every exit.
        j.NovoCodBanco = codigo->AsFloat();
        // 0 means the bank has no default type; nothing is written then.
        if (padrao > 0)
            Escreve(j, "ID_TIPO_CODBAR", padrao);
    }
    // Refreshes the description and the grid for the bank as it is now; with no bank in the record
    // it warns and aborts.
    SaiTipo(j, P);
}

// A code of a look-up written into the record, put in edit when it is only browsed.
void PoeEscolha(J &j, const char *Coluna, const QVariant &Valor)
{
    // Must come before the assignment. The exits that follow a look-up write through Escreve,
    // which does nothing unless the record is in edit.
    if (!EmEdicao(j.MainTable))
        TabelaEmEdicao(j.MainTable)->Edit();
    // These two codes keep the type the query gave them; the others go in as text, so a branch
    // "001" keeps its zeros.
    if (QString::fromLatin1(Coluna) == u"CODIGO_BANCO_FORNECEDOR" || QString::fromLatin1(Coluna) == u"ID_TIPO_CODBAR")
        CampoRegistro(j, Coluna)->SetValue(Valor);
    else
        CampoRegistro(j, Coluna)->SetAsString(Valor.toString());
}

// The banks, by name: a chosen row's code into the record.
bool ConsultaBanco(J &j, const QString &Edit)
{
    // Returns true when a bank was chosen and written; on false the record is untouched and the
    // caller skips the exit.
    Foca(Acha(j, Edit));
    TQuery *q = F_PesquisaGlobal->Query;
    // All look-ups share this one query, so each closes it and sets its own statement, result
    // column and search mode before opening.
    q->Close();
    q->SQL->SetText(QStringLiteral("SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\"\n"
                                   "  FROM KORVA_FIN.BANCO\n"
                                   " WHERE UPPER(NOME) LIKE :WordSearch"));
    // Columns count from 1: NOME is 1 and CODIGO_BANCO, the value wanted, is 2. Changing the
    // SELECT's order means changing this number.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return false;
    PoeEscolha(j, "CODIGO_BANCO_FORNECEDOR", codigo);
    return true;
}

void ConsultaTipo(J &j, const TPaginaTitulo &P)
{
    // Where the page's rule asks for it, a missing bank stops the look-up without a message and
    // just moves the focus to the bank's edit.
    if (P.Regra.TipoPedeBanco && CampoEmBranco(CampoRegistro(j, "CODIGO_BANCO_FORNECEDOR")))
        Recusa(Acha(j, P.Edit));
    Foca(Acha(j, P.Tipo));
    TQuery *q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL->SetText(QStringLiteral("SELECT /*PRG #6018 */ DESCRICAO \"Descrição\", ID_TIPO_CODBAR \"Código\"\n"
                                   "  FROM KORVA_FIN.TIPO_CODBAR\n"
                                   " WHERE CODIGO_BANCO = :CODIGO_BANCO AND UPPER(DESCRICAO) LIKE :WordSearch"));
    // Set after the statement, because the parameters come from the SQL text. It limits the list
    // to types of the record's bank.
    q->ParamByName(QStringLiteral("CODIGO_BANCO"))->SetAsFloat(CampoRegistro(j, "CODIGO_BANCO_FORNECEDOR")->AsFloat());
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant tipo = F_PesquisaGlobal->Open();
    if (tipo.isNull())
        return;
    PoeEscolha(j, "ID_TIPO_CODBAR", tipo);
    // Choosing a type counts as leaving its edit: description and grid follow at once.
    SaiTipo(j, P);
}

// The payment code: its key and description from the parameters, or both emptied when
// there is no such code (no key of another code is kept).
void SaiCodigoPagamento(J &j, const TCodigoPagamento &P)
{
    // An empty or zero code returns before any query and leaves the key and description as they
    // are.
    TField *codigo = CampoRegistro(j, "CODIGO_PARAMETRO_PAG_INSS");
    if (codigo->IsNull() || codigo->AsFloat() == 0)
        return;
    QVariant id, descricao;
    try {
        const QVector<QVariant> r =
            PrimeiraLinha(QStringLiteral("SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO\n"
                                         "  FROM KORVA_RH.PARAMETRO_PAGAMENTO_INSS\n"
                                         " WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS"),
                          {{QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"), codigo->AsInteger()}});
        id = r.value(0);
        descricao = r.value(1);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
        // A failed read says nothing about the code, so key and description are kept. That differs
        // from a read that finds no row, which empties both below.
        return;
    }
    // Calado silences this message alone; the two writes below happen either way, and with a null
    // id they clear the columns.
    if (id.isNull() && !P.Calado)
        MessageDlg(QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"), mtError, mbOK);
    Escreve(j, "ID_PARAMETRO_PAGAMENTO_INSS", id);
    Escreve(j, "DESCRICAO_PARAMETRO_PAG_INSS", descricao);
}

void ConsultaCodigoPagamento(J &j, const TCodigoPagamento &P)
{
    Foca(Acha(j, P.Edit));
    TQuery *q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL->SetText(QStringLiteral("SELECT /*PRG #6018 */ CODIGO \"Código\", SUBSTR(DESCRICAO, 1, 250) \"Descrição\"\n"
                                   "  FROM KORVA_RH.PARAMETRO_PAGAMENTO_INSS\n"
                                   " WHERE UPPER(DESCRICAO) LIKE :WordSearch"));
    // The code is the first column here, unlike the bank and type look-ups, which take the second.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    PoeEscolha(j, "CODIGO_PARAMETRO_PAG_INSS", codigo);
    SaiCodigoPagamento(j, P);
}

void ConsultaLista(J &j, const TListaFixa &P)
{
    Foca(Acha(j, P.Edit));
    TQuery *q = F_PesquisaGlobal->Query;
    q->Close();
    // The statement comes from the window: the payment codes when Gps is set, the Citibank
    // branches otherwise.
    q->SQL->SetText(P.Gps ? j.SqlTipoDocUnb() : j.SqlFilialCitiBank());
    F_PesquisaGlobal->ResultField = P.Coluna;
    // Search mode must be set back here, as the shared window may still hold true from another
    // look-up.
    F_PesquisaGlobal->WordSearch = false;
    const QVariant valor = F_PesquisaGlobal->Open();
    // The value is only written; no exit follows, so anything that depends on the field has to be
    // run elsewhere.
    if (!valor.isNull())
        PoeEscolha(j, P.Campo, valor);
}

// Takes the favoured party for a person, "F", when a name is given with no CNPJ or CPF. Any type
// already in the record is replaced. The edit test is made here because the column is set
// directly.
void SaiNomeFavorecido(J &j)
{
    if (!EmEdicao(j.MainTable) || CampoEmBranco(CampoRegistro(j, "RAZAO_SOCIAL_FAVORECIDO")))
        return;
    // A CNPJ or CPF already typed says the person type.
    if (CampoEmBranco(CampoRegistro(j, "CNPJ_CPF_FAVORECIDO")))
        CampoRegistro(j, "TIPO_PESSOA_FAVORECIDO")->SetAsString(QStringLiteral("F"));
}

// Tells whether F3 may act for the button, judged by the state of the controls at that moment.
// Both names must belong to existing controls.
bool Guarda(const J &j, TGuarda G, const QString &Edit, const QString &Botao)
{
    const auto *e = dynamic_cast<const TControl *>(Acha(j, Edit));
    const auto *b = dynamic_cast<const TControl *>(Acha(j, Botao));
    // A button switched off (a title's own favoured party, a modality's fixed bank) is not
    // reached through the key either.
    if (!b->Enabled())
        return false;
    // The button is known to be enabled from here on, so what remains to be tested is the edit's
    // state or the button's visibility.
    switch (G) {
    case TGuarda::Nenhuma: return true;
    case TGuarda::EditHabilitado: return e->Enabled();
    case TGuarda::BotaoHabilitado: return b->Enabled();
    case TGuarda::BotaoVisivel: return b->Visible();
    case TGuarda::BotaoHabilitadoVisivel: return b->Enabled() && b->Visible();
    case TGuarda::SemF3: return false;
    }
    return false;
}

// Makes F3 in the edit click its button, so that key and mouse run the same handler. The guard is
// evaluated at each key press, not at binding, because pages enable and hide their buttons later.
// With SemF3 the edit's key handler is left untouched.
void LigaF3(J &j, const QString &Edit, const QString &Botao, TGuarda G)
{
    if (G == TGuarda::SemF3)
        return;
    auto *e = dynamic_cast<TWinControl *>(Acha(j, Edit));
    auto *b = dynamic_cast<TSpeedButton *>(Acha(j, Botao));
    e->OnKeyDown = [&j, Edit, Botao, G, b](TObject *, WORD &Key, TShiftState) {
        if (Key == VK_F3 && Guarda(j, G, Edit, Botao))
            b->Click();
    };
}

// Replaces the button's click handler, so a button shared by two rows would answer to the last one
// bound. The name must be that of a TSpeedButton.
void LigaBotao(J &j, const QString &Botao, std::function<void()> Faz)
{
    dynamic_cast<TSpeedButton *>(Acha(j, Botao))->OnClick = [Faz = std::move(Faz)](TObject *) { Faz(); };
}

// Also replaces what was there: the last exit bound to an edit is the one that runs.
void LigaSaida(J &j, const QString &Edit, std::function<void()> Faz)
{
    dynamic_cast<TWinControl *>(Acha(j, Edit))->OnExit = [Faz = std::move(Faz)](TObject *) { Faz(); };
}

// Finds the first row whose chosen name column equals Nome, or null. The column is a member
// pointer, so Titulos can be searched by its bank edit and then by its type edit. The result
// points into Tabela and lives no longer than it.
template <class T>
const T *Membro(const std::vector<T> &Tabela, const QString &Nome, QString T::*Coluna)
{
    for (const T &t : Tabela)
        if (Nome == t.*Coluna)
            return &t;
    return nullptr;
}
} // namespace

// The bank's default bar-code type, or 0 when none is marked. If several are marked, the order by
// id makes the lowest one win each time.
double TipoCodBarPadrao(double Banco)
{
    return PrimeiraLinha(QStringLiteral("SELECT /*PRG #6018 */ ID_TIPO_CODBAR FROM KORVA_FIN.TIPO_CODBAR\n"
                                        " WHERE CODIGO_BANCO = :CODIGO_BANCO AND CODIGO_BARRA_PADRAO = 1\n"
                                        " ORDER BY ID_TIPO_CODBAR"),
                         {{QStringLiteral("CODIGO_BANCO"), Banco}})
        .value(0)
        .toDouble();
}

QString SqlCodigosGps()
{
    // The row order must match the headings below: the entry 2003 becomes '2003' "Código",
    // 'Simples CNPJ' "Descrição", '3' "Tipo documento".
    std::vector<QStringList> linhas;
    for (const TCodigoGps &c : kCodigosGps)
        linhas.push_back({QString::fromLatin1(c.Codigo), QString::fromUtf8(c.Descricao), QString::fromLatin1(c.Tipo)});
    // The ORDER BY follows the last SELECT and so sorts the whole union. The type is a one-digit
    // text, so text order equals number order.
    return Linhas(linhas, {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Tipo documento")}) +
        QStringLiteral("\nORDER BY \"Tipo documento\"");
}

QString SqlFiliaisCitibank()
{
    // No ORDER BY is added here, so the statement itself promises no order of the branches.
    std::vector<QStringList> linhas;
    for (const auto &[codigo, filial] : kFiliaisCitibank)
        linhas.push_back({QString::fromLatin1(codigo), QString::fromUtf8(filial)});
    return Linhas(linhas, {QStringLiteral("Código"), QStringLiteral("Filial")});
}

void MostraCadastroBancos()
{
    // The global pointer is kept and put back on both ways out, so that it never stays on the
    // freed window and a register already open gets its pointer back.
    TF_Banco *antes = F_Banco;
    auto *f = new TF_Banco(Application);
    F_Banco = f;
    try {
        // Inside the try, so that a failure while the window is being prepared also frees it and
        // restores the pointer.
        f->AfterConstruction();
        f->ShowModal();
    } catch (...) {
        f->Free();
        F_Banco = antes;
        throw;
    }
    f->Free();
    F_Banco = antes;
}

// Runs the exit that belongs to an edit, searching the tables in turn: credit banks, boleto banks,
// boleto types, payment codes, then the Citibank branch. Without an active table it does nothing,
// as there is no record to work on. A name found nowhere throws, so a mistyped or unbound edit
// shows up at once. An exit may raise an abort, which reaches the caller.
void SaiDoCampo(J &j, const QString &Edit)
{
    if (!j.MainTable || !j.MainTable->Active())
        return;
    if (const TBancoCredito *c = Membro(Creditos(), Edit, &TBancoCredito::Edit))
        SaiBancoCredito(j, *c);
    else if (const TPaginaTitulo *t = Membro(Titulos(), Edit, &TPaginaTitulo::Edit))
        SaiBancoTitulo(j, *t);
    else if (const TPaginaTitulo *p = Membro(Titulos(), Edit, &TPaginaTitulo::Tipo))
        SaiTipo(j, *p);
    else if (const TCodigoPagamento *g = Membro(CodigosPagamento(), Edit, &TCodigoPagamento::Edit))
        SaiCodigoPagamento(j, *g);
    else if (Edit == NomeNaPagina("TabCitibank", TTipoPagina::Credito, TPapel::CODIGO_FILIAL))
        FilialCitiBank(j);
    else
        throw Exception(QStringLiteral("A janela de modalidade não tem a saída de %1").arg(Edit));
}

void SaiDoCampoNaRegra(J &j, const QString &Edit)
{
    // A counter, not a flag, so a rule that runs another exit inside this one keeps the focus
    // still until the outermost ends: 1, 2, 1, 0.
    ++gNaRegra;
    try {
        SaiDoCampo(j, Edit);
    } catch (const EAbort &) {
    } catch (...) {
        // Each way out must lower the counter once: other errors here before they go on, an abort
        // or a normal end below. A missed step would leave Foca switched off for good.
        --gNaRegra;
        throw;
    }
    --gNaRegra;
}

// Runs a look-up from code by clicking its button; the F3 conditions in Guarda are not consulted
// on this path.
void ClicaConsulta(J &j, const QString &Botao)
{
    dynamic_cast<TSpeedButton *>(j.Controle(Botao))->Click();
}

void LimpaRotulosTitulo(J &j, int Banco)
{
    // The loop goes on after a match, since Bradesco's 237 has two boleto pages and both must be
    // emptied.
    for (const TPaginaTitulo &t : Titulos())
        if (t.Banco == Banco) {
            PoeRotulo(Acha(j, t.Nome), QString());
            PoeRotulo(Acha(j, t.NomeTipo), QString());
        }
}

// Binds all look-ups of one window. Meant to run once per window, when its controls exist: click,
// key and exit handlers would simply be replaced by a second call, but the textChanged connections
// would be doubled. The handlers refer to j, so the window must outlive its controls' events.
void LigaConsultas(J &j)
{
    for (const TBancoCredito &c : Creditos()) {
        // A page with no exit rule gets no exit handler; its look-up is still bound below.
        if (c.Regra != TRegraCredito::SoConsulta)
            LigaSaida(j, c.Edit, [&j, &c] { SaiBancoCredito(j, c); });
        LigaBotao(j, c.Botao, [&j, &c] {
            if (!ConsultaBanco(j, c.Edit))
                return;
            // The DOC page shares the credit page's bank: that page's exit names it.
            if (c.Regra == TRegraCredito::SoConsulta) {
                const QString credito =
                    NomeNaPagina("TabBradesco", TTipoPagina::Credito, TPapel::CODIGO_BANCO_FORNECEDOR);
                // The credit page's exit runs only if its own edit shows a code.
                if (!TextoControle(Acha(j, credito)).isEmpty())
                    SaiDoCampo(j, credito);
            } else {
                SaiBancoCredito(j, c);
            }
        });
        LigaF3(j, c.Edit, c.Botao, c.Guarda);
    }
    for (const TPaginaTitulo &t : Titulos()) {
        // Both edits refresh both labels, since a type is described for its bank. The edit is also
        // the connection's context, so Qt drops the connection when the edit is destroyed.
        for (const QString &e : {t.Edit, t.Tipo})
            if (auto *l = dynamic_cast<QLineEdit *>(Acha(j, e)))
                QObject::connect(l, &QLineEdit::textChanged, l, [&j, &t] { NomeiaTitulo(j, t); });
        LigaSaida(j, t.Edit, [&j, &t] { SaiBancoTitulo(j, t); });
        LigaSaida(j, t.Tipo, [&j, &t] { SaiTipo(j, t); });
        LigaBotao(j, t.Botao, [&j, &t] {
            // The exit runs after a choice only; closing the search without one leaves the page as
            // it was.
            if (ConsultaBanco(j, t.Edit))
                SaiBancoTitulo(j, t);
        });
        // ConsultaTipo runs the type's exit itself, so none is added here.
        LigaBotao(j, t.BotaoTipo, [&j, &t] { ConsultaTipo(j, t); });
        LigaF3(j, t.Edit, t.Botao, t.Regra.GuardaBanco);
        LigaF3(j, t.Tipo, t.BotaoTipo, t.Regra.GuardaTipo);
        auto *cadastro = dynamic_cast<TSpeedButton *>(Acha(j, t.Cadastro));
        cadastro->SetHint(QStringLiteral("Cadastrar Bancos"));
        cadastro->OnClick = [](TObject *) { MostraCadastroBancos(); };
    }
    for (const TCodigoPagamento &c : CodigosPagamento()) {
        LigaSaida(j, c.Edit, [&j, &c] { SaiCodigoPagamento(j, c); });
        LigaBotao(j, c.Botao, [&j, &c] { ConsultaCodigoPagamento(j, c); });
        LigaF3(j, c.Edit, c.Botao, c.Guarda);
    }
    // List edits get no exit from this loop; the Citibank branch receives its own just below.
    for (const TListaFixa &l : Listas()) {
        LigaBotao(j, l.Botao, [&j, &l] { ConsultaLista(j, l); });
        LigaF3(j, l.Edit, l.Botao, l.Guarda);
    }
    // Bound by name because this exit belongs to one tab; SaiDoCampo has the same case.
    LigaSaida(j, NomeNaPagina("TabCitibank", TTipoPagina::Credito, TPapel::CODIGO_FILIAL), [&j] { FilialCitiBank(j); });
    for (const TAbaBanco &a : AbasBanco())
        if (a.Consultas.NomeFavorecidoPessoa)
            LigaSaida(j, NomeRazaoFavorecido(a), [&j] { SaiNomeFavorecido(j); });
    LigaSaida(j, NomeCnpjCpfFavorecido(AbaDeNome("TabHSBC")), [&j] {
        // Fills in a default when the taxpayer number is left: a purpose already chosen is kept,
        // and a browsed record is not touched.
        if (EmEdicao(j.MainTable) && CampoRegistro(j, "FINALIDADE_DOC")->IsNull())
            CampoRegistro(j, "FINALIDADE_DOC")->SetAsString(QStringLiteral("20"));
    });
}

// ---- The window's exits by their names ------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::edBancoExit(TObject *)
{
    // These methods ignore the sender and pass a fixed edit name to SaiDoCampo. Each name must
    // match one in the tab descriptions, or the call throws once the table is active; renaming a
    // control there means changing it here too.
    SaiDoCampo(*this, QStringLiteral("edBanco"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit6Exit(TObject *)
{
    SaiDoCampo(*this, QStringLiteral("DBEdit6"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit13Exit(TObject *)
{
    SaiDoCampo(*this, QStringLiteral("DBEdit13"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit19Exit(TObject *)
{
    SaiDoCampo(*this, QStringLiteral("DBEdit19"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbtTipoCodBarExit(TObject *)
{
    SaiDoCampo(*this, QStringLiteral("dbtTipoCodBar"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::edtBanrisulBancoFornecedorTTExit(TObject *)
{
    SaiDoCampo(*this, QStringLiteral("edtBanrisulBancoFornecedorTT"));
}
