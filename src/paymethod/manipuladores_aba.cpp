#include "paymethod/manipuladores_aba.h"

#include "core/u_funcoes_bd.h"
#include "paymethod/chave_pix.h"
#include "paymethod/paginas_codigo.h"
#include "paymethod/regras_modalidade.h"
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/data/dbtables.h"
#include "platform/exceptions.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/componentes.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/stdctrls.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {
using J = TF_Titulo_Pagar_Detalhe_Modalidade;

void Focaliza(TComponent *c)
{
    if (auto *w = dynamic_cast<TWinControl *>(c); w && w->CanFocus())
        w->SetFocus();
}

// What an entry of a list works on: the window and its record, written only while it is
// edited or inserted. A stored record being shown (Mostrando) gets the entry's page and
// controls but keeps its values.
struct TEntrada {
    J &Janela;
    bool Grava;
    bool Inserindo;
    bool Mostrando = false;

    TField *operator()(const char *Coluna) const { return CampoRegistro(Janela, Coluna); }
    void Poe(const char *Coluna, const char *Valor) const
    {
        if (Grava && !Mostrando)
            (*this)(Coluna)->SetAsString(QString::fromLatin1(Valor));
    }
    void PoeInserindo(const char *Coluna, const char *Valor) const
    {
        if (Inserindo)
            Poe(Coluna, Valor);
    }
    // A new record's value that showing it writes too.
    void PoeNovo(const char *Coluna, const char *Valor) const
    {
        if (Inserindo && Grava)
            (*this)(Coluna)->SetAsString(QString::fromLatin1(Valor));
    }
    void Limpa(std::initializer_list<const char *> Colunas) const
    {
        if (Grava && !Mostrando)
            for (const char *c : Colunas)
                (*this)(c)->Clear();
    }
    TComponent *C(const char *Nome) const { return ControleRegras(Janela, Nome); }
    void Mostra(std::initializer_list<const char *> Nomes, bool Visivel) const
    {
        for (const char *n : Nomes)
            Ajusta(C(n), Visivel ? TAjuste::Mostra : TAjuste::Esconde);
    }
    // Read-only fields take the menu colour, editable ones the window colour.
    void Editavel(std::initializer_list<const char *> Nomes, bool Sim) const
    {
        for (const char *n : Nomes) {
            Ajusta(C(n), Sim ? TAjuste::Escreve : TAjuste::SoLeitura);
            Ajusta(C(n), Sim ? TAjuste::CorJanela : TAjuste::CorMenu);
        }
    }
};
using TEfeito = std::function<void(const TEntrada &)>;

// One entry of a list: its code and text, the page it shows alone (its position among the
// tab's pages) and that page's caption (null: the page keeps its own), then what else it sets.
struct TItemLista {
    const char *Codigo;
    const char *Texto;
    int Pagina;
    const char *Legenda;
    TEfeito Efeito;
};

struct TListaAba {
    int Banco;
    TLeiauteAba Leiaute;
    std::vector<TItemLista> Itens;
    std::vector<TOpcaoModalidade> Opcoes; // the same entries as the list shows them
};

// ---- Bradesco PAGFOR --------------------------------------------------------------------

constexpr const char *kValorPagFor = "DBEdit1";

// The balance-check time of a page, with its caption.
void HoraConsulta(const TEntrada &e, bool Credito, bool Visivel)
{
    if (Credito)
        e.Mostra({"dbeHoraConsultaSaldoPagFor", "lblHoraConsultaSaldoPagFor"}, Visivel);
    else
        e.Mostra({"AdrockDBDateTimeEdit4", "lblHoraConsultaSaldoDocPagFor"}, Visivel);
}

// The DOC page: its type and both purpose groups enabled, the purpose of the type shown.
TEfeito DocTed(bool ValorEditavel, bool Hora)
{
    return [ValorEditavel, Hora](const TEntrada &e) {
        for (const char *g : {"AdrockRadioGroup2", "AdrockRadioGroup3", "AdrockRadioGroup4"})
            Ajusta(e.C(g), TAjuste::Habilita);
        e.Janela.AdrockRadioGroup2Click(e.C("AdrockRadioGroup2"));
        e.Editavel({kValorPagFor}, ValorEditavel);
        HoraConsulta(e, false, Hora);
    };
}

const TListaAba &PagFor()
{
    static const TListaAba l = [] {
        TListaAba l{237, TLeiauteAba::OutroLeiaute, {}, {}};
        l.Itens = {
            {"01", "Crédito Conta Corrente", 0, "Crédito em Conta Corrente",
             [](const TEntrada &e) {
                 e.Limpa({"INSTRUCAO"});
                 e.Mostra({"rgTipoDocumentoPagFor"}, true);
                 e.Editavel({kValorPagFor}, true);
                 HoraConsulta(e, true, false);
                 e.PoeNovo("TIPO_DOCUMENTO", "05");
             }},
            {"02", "Cheque OP - Ordem Pagamento", 3, nullptr,
             [](const TEntrada &e) { e.Editavel({kValorPagFor}, false); }},
            {"03", "DOC - Documento Ordem de Crédito", 1, "DOC - Documento de Ordem de Crédito", DocTed(true, false)},
            {"05", "Crédito Conta Corrente Real Time", 0, "Crédito em Conta Corrente Real Time",
             [](const TEntrada &e) {
                 e.Mostra({"rgTipoDocumentoPagFor"}, false);
                 e.Editavel({kValorPagFor}, true);
                 HoraConsulta(e, true, true);
             }},
            {"07", "TED CIP", 1, "TED CIP",
             [](const TEntrada &e) {
                 // the type first, so the purpose group shown is the type's
                 e.PoeInserindo("CAMPO_LIVRE", "C");
                 DocTed(false, true)(e);
             }},
            {"08", "TED STR", 1, "TED STR", DocTed(true, true)},
            {"31", "Título de Terceiro (Boleto Bancário)", 2, nullptr,
             [](const TEntrada &e) {
                 // the bank's name and its default bar-code type
                 if (e("CODIGO_BANCO_FORNECEDOR")->AsFloat() > 0)
                     e.Janela.edBancoExit(e.C("edBanco"));
                 e.Editavel({kValorPagFor}, false);
             }},
            {"30", "Rastreamento de Titulo (DDA)", 4, "Rastreamento de Titulos (DDA)",
             [](const TEntrada &e) {
                 const TField *b = e("CODIGO_BANCO_FORNECEDOR");
                 e.Mostra({"Panel14"}, !CampoVazio(b) && b->AsInteger() != 237);
             }},
        };
        return l;
    }();
    return l;
}

// ---- HSBC -------------------------------------------------------------------------------

// The title page's bank exit on a stored record shown: only for a bank it has.
void BancoTituloHsbcMostrado(const TEntrada &e)
{
    if (e("CODIGO_BANCO_FORNECEDOR")->AsFloat() > 0)
        e.Janela.DBEdit13Exit(e.C("DBEdit13"));
}

// The favoured bank of the page, 399 where it has none, then the bank field's exit (the
// bank's name; on the title page also its default bar-code type). A stored record shown
// keeps its bank, and only the title page's exit runs.
void Banco399(const TEntrada &e, bool Titulo = false)
{
    if (e.Mostrando) {
        if (Titulo)
            BancoTituloHsbcMostrado(e);
        return;
    }
    if (CampoVazio(e("CODIGO_BANCO_FORNECEDOR")) && e.Grava)
        e("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(399);
    if (Titulo)
        e.Janela.DBEdit13Exit(e.C("DBEdit13"));
    else
        e.Janela.DBEdit6Exit(e.C("DBEdit6"));
}

void ContaHsbc(const TEntrada &e, bool Agencia, bool Conta)
{
    e.Editavel({"dbAgFornHSBC", "dbDigAgFornHSBC"}, Agencia);
    e.Editavel({"dbCcFornHSBC", "dbDigCcFornHSBC"}, Conta);
}

// The social-security payment code, its description and its look-up; hidden, the record
// keeps no code.
void GpsHsbc(const TEntrada &e, bool Visivel)
{
    e.Mostra({"DBEdit11", "lblCodigoPagamentoHSBC", "SpeedButton9", "dbtDescricaoPagamentoHSBC"}, Visivel);
    if (!Visivel)
        e.Limpa({"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"});
}

constexpr const char *kFinalidadeHsbc = "rgTipoServicoHSBC";
constexpr const char *kValorHsbc = "dbeValorHSBC";

// What a credit entry of HSBC makes of its page; the amount is left as it is unless said.
struct TCreditoHsbc {
    bool Finalidade = true; // the purpose may be written
    bool Banco399 = true;
    bool Agencia = true, Conta = true;
    std::optional<bool> Valor = {};
    bool Gps = false;
};
TEfeito CreditoHsbc(TCreditoHsbc P, const TEfeito &Antes = {})
{
    return [P, Antes](const TEntrada &e) {
        if (Antes)
            Antes(e);
        e.Editavel({kFinalidadeHsbc}, P.Finalidade);
        if (P.Banco399)
            Banco399(e);
        ContaHsbc(e, P.Agencia, P.Conta);
        if (P.Valor)
            e.Editavel({kValorHsbc}, *P.Valor);
        GpsHsbc(e, P.Gps);
    };
}

const TListaAba &Hsbc()
{
    static const TListaAba l = [] {
        TListaAba l{399, TLeiauteAba::Qualquer, {}, {}};
        const TEfeito titulo = [](const TEntrada &e) {
            e.Poe("TIPO_CONTA", "1");
            e.Poe("FINALIDADE_DOC", "1");
        };
        l.Itens = {
            {"01", "Crédito Conta Corrente", 0, "Crédito em Conta Corrente",
             CreditoHsbc({.Valor = true}, [](const TEntrada &e) { e.PoeInserindo("TIPO_CONTA", "1"); })},
            {"02", "Crédito Administrativo", 0, "Crédito Administrativo", CreditoHsbc({.Conta = false})},
            {"03", "DOC - Documento de Crédito", 0, "DOC - Documento de Ordem de Crédito",
             CreditoHsbc({.Banco399 = false, .Valor = true})},
            {"05", "Crédito em Conta Poupança", 0, "Crédito em Conta Poupança",
             CreditoHsbc({.Agencia = false, .Valor = true}, [](const TEntrada &e) { e.Poe("TIPO_CONTA", "2"); })},
            {"07", "Emissão de Cheque Salário", 0, "Emissão de Cheque Salário",
             CreditoHsbc({.Agencia = false, .Conta = false})},
            {"34", "Arrecadação de Tributos Federais", 0, "Arrecadação de Tributos Federeais",
             CreditoHsbc({.Finalidade = false, .Agencia = false, .Conta = false, .Gps = true},
                         [](const TEntrada &e) { e.Poe("FINALIDADE_DOC", "95"); })},
            {"30", "Liquidação de Títulos em Carteira de Cobrança no HSBC", 1,
             "Liquidação de Títulos em Carteira de Cobrança no HSBC",
             [titulo](const TEntrada &e) {
                 titulo(e);
                 Banco399(e, true);
             }},
            {"31", "Liquidação de Títulos em Carteira em outros Bancos", 1,
             "Liquidação de Títulos em Carteira de Cobrança em outros Bancos",
             [titulo](const TEntrada &e) {
                 // HSBC's own bank is no other bank's
                 if (e("CODIGO_BANCO_FORNECEDOR")->AsInteger() == 399)
                     e.Limpa({"CODIGO_BANCO_FORNECEDOR"});
                 titulo(e);
                 if (e.Mostrando)
                     BancoTituloHsbcMostrado(e);
             }},
            // the blank entry changes nothing
            {"", "", -1, nullptr, {}},
        };
        return l;
    }();
    return l;
}

const TListaAba *ListaDoBanco(int Banco, TLeiauteAba Leiaute)
{
    for (const TListaAba *l : {&PagFor(), &Hsbc()})
        if (l->Banco == Banco && l->Leiaute == Leiaute)
            return l;
    return nullptr;
}

const TAbaMontada *AbaDaLista(const J &j, const TListaAba &L)
{
    for (const TAbaMontada &a : j.Abas)
        if (a.Aba->Banco == L.Banco && a.Aba->Leiaute == L.Leiaute)
            return &a;
    return nullptr;
}

// A choice of one of these lists: its code into the record, the tab as the engine fits it,
// then the entry's page alone and in front with its caption (Legenda: another one), and
// the entry's effects. A stored record shown (Mostrando) is left to the show's own run of
// the engine and keeps its values.
void Escolhe(J &j, const TListaAba &L, int Indice, bool Mostrando = false, const char *Legenda = nullptr)
{
    const TAbaMontada *aba = AbaDaLista(j, L);
    if (!aba || !j.MainTable || Indice < 0 || Indice >= int(L.Itens.size()))
        return;
    const TItemLista &item = L.Itens[size_t(Indice)];
    if (!*item.Codigo)
        return;
    const TEntrada e{j, EmEdicao(j.MainTable), j.MainTable->State() == dsInsert, Mostrando};
    if (!Mostrando) {
        if (e.Grava)
            e("MODALIDADE_PAGAMENTO")->SetAsString(QString::fromLatin1(item.Codigo));
        j.AplicaModalidade();
    }
    TTabSheet *pagina = aba->PaginasBanco.at(size_t(item.Pagina));
    for (TTabSheet *p : aba->PaginasBanco)
        p->SetTabVisible(p == pagina);
    aba->Paginas->SetActivePage(pagina);
    if (const char *legenda = Legenda ? Legenda : item.Legenda)
        pagina->SetCaption(QString::fromUtf8(legenda));
    if (item.Efeito)
        item.Efeito(e);
}

int ItemDaLista(const J &j, const char *Lista)
{
    auto *l = dynamic_cast<TDBComboBox *>(ControleRegras(j, Lista));
    return l ? l->ItemIndex() : -1;
}

void ListaEscolhida(J &j, int Banco, TLeiauteAba Leiaute, const char *Lista)
{
    Escolhe(j, *ListaDoBanco(Banco, Leiaute), ItemDaLista(j, Lista));
}

} // namespace

const std::vector<TOpcaoModalidade> &ItensListaAba(int Banco, TLeiauteAba Leiaute)
{
    static const std::vector<TOpcaoModalidade> nenhum;
    static const auto opcoes = [](const TListaAba &l) {
        std::vector<TOpcaoModalidade> o;
        for (const TItemLista &i : l.Itens)
            o.push_back({i.Codigo, i.Texto});
        return o;
    };
    static const std::vector<TOpcaoModalidade> pagFor = opcoes(PagFor()), hsbc = opcoes(Hsbc());
    if (const TListaAba *l = ListaDoBanco(Banco, Leiaute))
        return l == &PagFor() ? pagFor : hsbc;
    return nenhum;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraModalidadeDaLista()
{
    if (!MainTable || !MainTable->Active())
        return;
    const QString codigo = CampoRegistro(*this, "MODALIDADE_PAGAMENTO")->AsString();
    // The stored codes the show fits the page to (PAGFOR's tracked titles are not among
    // them); HSBC's other banks' titles keep the list's own text as the caption.
    const struct {
        const TListaAba &Lista;
        std::vector<const char *> Codigos;
    } listas[] = {
        {PagFor(), {"01", "02", "03", "05", "07", "08", "31"}},
        {Hsbc(), {"01", "02", "03", "05", "07", "34", "30", "31"}},
    };
    for (const auto &[lista, codigos] : listas) {
        const TAbaMontada *aba = AbaDaLista(*this, lista);
        if (!aba || !aba->Tab->TabVisible())
            continue;
        if (std::none_of(codigos.begin(), codigos.end(), [&](const char *c) { return codigo == QLatin1String(c); }))
            return;
        for (size_t i = 0; i < lista.Itens.size(); ++i)
            if (codigo == QLatin1String(lista.Itens[i].Codigo)) {
                const bool outrosBancos = &lista == &Hsbc() && codigo == u"31";
                Escolhe(*this, lista, int(i), true, outrosBancos ? lista.Itens[i].Texto : nullptr);
            }
        return;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change(TObject *)
{
    ListaEscolhida(*this, 237, TLeiauteAba::OutroLeiaute, "DBComboBox1");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2Change(TObject *)
{
    ListaEscolhida(*this, 399, TLeiauteAba::Qualquer, "DBComboBox2");
}

// The PAGFOR title page's entry form: its caption, then the field grid of the bank's type
// (rebuilt as it stands without a bank).
void TF_Titulo_Pagar_Detalhe_Modalidade::rg_Linha_BarraClick(TObject *)
{
    auto *grupo = dynamic_cast<TRadioGroupBase *>(Controle(QStringLiteral("rg_Linha_Barra")));
    PoeLegenda(Controle(QStringLiteral("lb_Linha_Barra")), grupo->Items().value(grupo->ItemIndex()));
    // The window showing another bank's record (its show resets every group) leaves it alone.
    const TAbaMontada *aba = AbaDoRegistro();
    if (!aba || aba->Aba->Banco != 237 || aba->Aba->Leiaute != TLeiauteAba::OutroLeiaute)
        return;
    if (CampoVazio(CampoRegistro(*this, "CODIGO_BANCO_FORNECEDOR")))
        MontaGridCamposBoleto();
    else
        edBancoExit(Controle(QStringLiteral("edBanco")));
}

// ---- PAGFOR DOC/TED page ----------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Click(TObject *)
{
    // A DOC/TED to the same holder ("D") has purposes of its own.
    const bool mesmaTitularidade = ItemControle(Controle(QStringLiteral("AdrockRadioGroup2"))) == 1;
    Controle(QStringLiteral("AdrockRadioGroup4"))->SetVisible(mesmaTitularidade);
    Controle(QStringLiteral("AdrockRadioGroup3"))->SetVisible(!mesmaTitularidade);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Exit(TObject *)
{
    if (EmEdicao(MainTable) && CampoVazio(CampoRegistro(*this, "FINALIDADE_DOC")))
        CampoRegistro(*this, "FINALIDADE_DOC")->SetAsString(QStringLiteral("1"));
    for (const char *g : {"AdrockRadioGroup3", "AdrockRadioGroup4"})
        if (TControl *c = Controle(QLatin1String(g)); c->Visible())
            Focaliza(c);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup3Exit(TObject *)
{
    TField *tipo = CampoRegistro(*this, "TIPO_CONTA");
    if (EmEdicao(MainTable) && (CampoVazio(tipo) || tipo->AsString() == u"1" || tipo->AsString() == u"2"))
        tipo->SetAsString(QStringLiteral("01"));
    Focaliza(Controle(QStringLiteral("AdrockDBRadioGroup1")));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBDateTimeEdit4Exit(TObject *)
{
    TField *tipo = CampoRegistro(*this, "CAMPO_LIVRE");
    if (EmEdicao(MainTable) && tipo->AsString() != u"C" && tipo->AsString() != u"D")
        tipo->SetAsString(QStringLiteral("C"));
    Focaliza(Controle(QStringLiteral("AdrockRadioGroup2")));
}

// ---- Supplier register ------------------------------------------------------------------

namespace {
// A number of the record as the register stores it (null stays null); anything but digits
// is refused as the conversion would refuse it.
QVariant Numero(const TField *f)
{
    const QString texto = f->IsNull() ? QString() : f->AsString().trimmed();
    if (texto.isEmpty())
        return QVariant();
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um número válido").arg(texto));
    return QVariant(n);
}

QVariant Texto(const TField *f)
{
    return f->IsNull() ? QVariant() : QVariant(f->AsString());
}

QVariant FornecedorDoTitulo(const J &j)
{
    TDataSet *titulo = TituloDasRegras(j);
    if (!titulo || !titulo->Active())
        throw Exception(QStringLiteral("Nenhum título em edição."));
    return titulo->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value();
}
} // namespace

// The register's statement runs and is committed at once, outside the record's save: what
// becomes of the record afterwards neither waits for it nor undoes it. A database error is
// the text to show (nothing written); empty when the supplier took it.
QString
TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaFornecedor(const QString &Sql,
                                                       const std::vector<std::pair<QString, QVariant>> &Parametros)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL->SetText(Sql);
    for (const auto &[nome, valor] : Parametros)
        q.ParamByName(nome)->SetValue(valor);
    TDatabase *db = q.Database();
    const auto desfaz = [db] {
        try {
            if (db->InTransaction())
                db->Rollback();
        } catch (...) {}
    };
    if (!db->InTransaction())
        db->StartTransaction();
    try {
        q.ExecSQL();
    } catch (const EDatabaseError &e) {
        desfaz();
        return e.Message;
    } catch (...) {
        desfaz();
        throw;
    }
    db->Commit();
    return QString();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick(TObject *)
{
    if (MessageDlg(QStringLiteral("Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no "
                                  "cadastro do fornecedor?"),
                   mtInformation, mbYesNo) != mrYes)
        return;
    try {
        const int banco = CampoRegistro(*this, "CODIGO_BANCO_MODALIDADE")->AsInteger();
        const QString modalidade = CampoRegistro(*this, "MODALIDADE_PAGAMENTO")->AsString();
        const bool pix = (banco == 341 || banco == 237 || banco == 41 || banco == 637) &&
            (modalidade == u"45" || modalidade == u"47");
        if (!pix) {
            AtualizaContaFornecedor();
            return;
        }
        const QString tipo = CampoRegistro(*this, "TIPO_CHAVE")->AsString();
        const QString chave = CampoRegistro(*this, "CHAVE_PIX")->AsString();
        if (const TVerificacaoCodigo recusa = ValidaChavePix(tipo, chave))
            throw Exception(recusa->Mensagem);
        const QString erro = AtualizaFornecedor(
            QStringLiteral("UPDATE /*PRG #6018 */ KORVA_MAT.FORNECEDOR SET tipo_chave = :tipo_chave, "
                           "chave_pix = :chave_pix WHERE codigo_fornecedor = :codigo_fornecedor"),
            {{QStringLiteral("tipo_chave"), Texto(CampoRegistro(*this, "TIPO_CHAVE"))},
             {QStringLiteral("chave_pix"), Texto(CampoRegistro(*this, "CHAVE_PIX"))},
             {QStringLiteral("codigo_fornecedor"), FornecedorDoTitulo(*this)}});
        if (!erro.isEmpty())
            ShowMessage(QStringLiteral("Erro ao atualizar os dados do fornecedor. (%1)").arg(erro));
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        MessageDlg(QStringLiteral("Não foi possível atualizar os dados no cad. do fornecedor! (%1)").arg(e.Message),
                   mtWarning, mbOK);
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaContaFornecedor()
{
    const QString erro = AtualizaFornecedor(
        QStringLiteral("UPDATE /*PRG #6018 */ KORVA_MAT.FORNECEDOR SET codigo_banco = :codigo_banco, "
                       "codigo_agencia = :codigo_agencia, conta_corrente_fornecedor = :conta_corrente_fornecedor, "
                       "digito_agencia = :digito_agencia, digito_conta_corrente = :digito_conta_corrente "
                       "WHERE codigo_fornecedor = :codigo_fornecedor"),
        {{QStringLiteral("codigo_banco"), Numero(CampoRegistro(*this, "CODIGO_BANCO_FORNECEDOR"))},
         {QStringLiteral("codigo_agencia"), Numero(CampoRegistro(*this, "CODIGO_AGENCIA_FORNECEDOR"))},
         {QStringLiteral("conta_corrente_fornecedor"), Numero(CampoRegistro(*this, "CONTA_CORRENTE_FORNECEDOR"))},
         {QStringLiteral("digito_agencia"), Texto(CampoRegistro(*this, "DIGITO_AGENCIA_FORNECEDOR"))},
         {QStringLiteral("digito_conta_corrente"), Texto(CampoRegistro(*this, "DIGITO_CONTA_FORNECEDOR"))},
         {QStringLiteral("codigo_fornecedor"), FornecedorDoTitulo(*this)}});
    if (!erro.isEmpty())
        ShowMessage(QStringLiteral("Erro ao atualizar os dados do fornecedor. (%1)").arg(erro));
    else
        MessageDlg(QStringLiteral("Dados atualizados!"), mtWarning, mbOK);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaManipuladores()
{
    auto *pagFor = dynamic_cast<TDBComboBox *>(Controle(QStringLiteral("DBComboBox1")));
    pagFor->OnChange = [this](TObject *s) { DBComboBox1Change(s); };
    auto *hsbc = dynamic_cast<TDBComboBox *>(Controle(QStringLiteral("DBComboBox2")));
    hsbc->OnChange = [this](TObject *s) { DBComboBox2Change(s); };

    auto *tipoDocTed = dynamic_cast<TDBRadioGroup *>(Controle(QStringLiteral("AdrockRadioGroup2")));
    tipoDocTed->OnClick = [this](TObject *s) { AdrockRadioGroup2Click(s); };
    tipoDocTed->OnExit = [this](TObject *s) { AdrockRadioGroup2Exit(s); };
    dynamic_cast<TWinControl *>(Controle(QStringLiteral("AdrockRadioGroup3")))->OnExit = [this](TObject *s) {
        AdrockRadioGroup3Exit(s);
    };
    dynamic_cast<TWinControl *>(Controle(QStringLiteral("AdrockDBDateTimeEdit4")))->OnExit = [this](TObject *s) {
        AdrockDBDateTimeEdit4Exit(s);
    };
    // The same-holder purposes take the place of the others.
    TControl *outras = Controle(QStringLiteral("AdrockRadioGroup3"));
    TControl *mesma = Controle(QStringLiteral("AdrockRadioGroup4"));
    mesma->SetBounds(outras->Left(), outras->Top(), mesma->Width(), mesma->Height());
    mesma->SetVisible(false);

    dynamic_cast<TRadioGroupBase *>(Controle(QStringLiteral("rg_Linha_Barra")))->OnClick = [this](TObject *s) {
        rg_Linha_BarraClick(s);
    };
    B_AtualizaCadForn->OnClick = [this](TObject *s) { B_AtualizaCadFornClick(s); };
}
