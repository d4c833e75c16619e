/*
 * Runs the modality lists of the bank tabs from their data and holds the window's handlers for the
 * DOC/TED page, the title entry form and the supplier register. A user's choice and the show of a
 * stored record both end in Escolhe, which picks the page and then hands the entry's effect a
 * TEntrada. That object knows the record's state, so effects can ask for writes without checking
 * it themselves. LigaLista and LigaManipuladores attach the handlers to controls found by name, so
 * the controls must exist before either runs. Supplier updates go through AtualizaFornecedor, in a
 * transaction apart from the record's save.
 */
#include "paymethod/manipuladores_aba.h"

#include "paymethod/lista_aba.h"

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

// A null component, one that is not a windowed control and one that cannot take the focus now are
// all passed over, so callers need not check.
void Focaliza(TComponent *c)
{
    if (auto *w = dynamic_cast<TWinControl *>(c); w && w->CanFocus())
        w->SetFocus();
}

// Matches by the text of the name, not by pointer, and gives null when the window has no such tab.
// The result points into j.Abas, so do not keep it beyond a rebuild of that container.
const TAbaMontada *AbaDaLista(const J &j, const TListaAba &L)
{
    for (const TAbaMontada &a : j.Abas)
        if (QLatin1String(a.Aba->Nome) == QLatin1String(L.Aba))
            return &a;
    return nullptr;
}

// A choice of a list: its code into the record, the tab as the engine fits it, then the
// entry's page alone and in front with its caption (Legenda: another one), and the entry's
// effects. A stored record shown (Mostrando) is left to the show's own run of the engine and
// keeps its values.
void Escolhe(J &j, const TListaAba &L, int Indice, bool Mostrando = false, const char *Legenda = nullptr)
{
    const TAbaMontada *aba = AbaDaLista(j, L);
    // Indice is -1 when the combo has no item selected; nothing is changed then.
    if (!aba || !j.MainTable || Indice < 0 || Indice >= int(L.Itens.size()))
        return;
    const TItemLista &item = L.Itens[size_t(Indice)];
    if (!*item.Codigo)
        return;
    // The state is taken once, before anything is written, and the effects at the end work with
    // this same snapshot.
    const TEntrada e{j, EmEdicao(j.MainTable), j.MainTable->State() == dsInsert, Mostrando};
    if (!Mostrando) {
        // The code must be in the record before AplicaModalidade, which fits the tab to the
        // modality. Outside an edit the write is skipped but the tab is still fitted.
        if (e.Grava)
            e("MODALIDADE_PAGAMENTO")->SetAsString(QString::fromLatin1(item.Codigo));
        j.AplicaModalidade();
    }
    // Pagina counts from 0. at() throws for a position the tab lacks, a negative one included,
    // before any page has been hidden.
    TTabSheet *pagina = aba->PaginasBanco.at(size_t(item.Pagina));
    for (TTabSheet *p : aba->PaginasBanco)
        p->SetTabVisible(p == pagina);
    aba->Paginas->SetActivePage(pagina);
    // The caller's caption wins over the entry's; with both null the page keeps the one it has.
    if (const char *legenda = Legenda ? Legenda : item.Legenda)
        pagina->SetCaption(QString::fromUtf8(legenda));
    // Effects run last so that they can override what the rules and the page change have just set.
    // An entry without one holds an empty function, which would throw if called.
    if (item.Efeito)
        item.Efeito(e);
}
} // namespace

TField *TEntrada::operator()(const char *Coluna) const
{
    return CampoRegistro(Janela, Coluna);
}

// The usual writer for effects: it does nothing while a stored record is being shown or when the
// record is not in edit, so running an effect for display does not alter data.
void TEntrada::Poe(const char *Coluna, const char *Valor) const
{
    if (Grava && !Mostrando)
        (*this)(Coluna)->SetAsString(QString::fromLatin1(Valor));
}

void TEntrada::PoeInserindo(const char *Coluna, const char *Valor) const
{
    if (Inserindo)
        Poe(Coluna, Valor);
}

// Leaves Mostrando out of the test on purpose of its contract: during a show Poe writes nothing,
// but this still fills a record being inserted. An existing record in edit is not touched.
void TEntrada::PoeNovo(const char *Coluna, const char *Valor) const
{
    if (Inserindo && Grava)
        (*this)(Coluna)->SetAsString(QString::fromLatin1(Valor));
}

void TEntrada::Limpa(std::initializer_list<const char *> Colunas) const
{
    // Same guard as Poe. Clear leaves the fields null, which CampoVazio-style defaults and the
    // register's update treat as no value.
    if (Grava && !Mostrando)
        for (const char *c : Colunas)
            (*this)(c)->Clear();
}

TComponent *TEntrada::C(const char *Nome) const
{
    return ControleRegras(Janela, Nome);
}

void TEntrada::Mostra(std::initializer_list<const char *> Nomes, bool Visivel) const
{
    for (const char *n : Nomes)
        Ajusta(C(n), Visivel ? TAjuste::Mostra : TAjuste::Esconde);
}

void TEntrada::Editavel(std::initializer_list<const char *> Nomes, bool Sim) const
{
    for (const char *n : Nomes) {
        // State and colour are two separate adjustments and must change together, or a locked
        // field would look editable.
        Ajusta(C(n), Sim ? TAjuste::Escreve : TAjuste::SoLeitura);
        Ajusta(C(n), Sim ? TAjuste::CorJanela : TAjuste::CorMenu);
    }
}

// Keeps the order of L.Itens, entry for entry, because LigaLista passes the combo's ItemIndex to
// Escolhe as an index into that same vector. Filtering or sorting here would make a choice run
// another entry's effects.
std::vector<TOpcaoModalidade> OpcoesDaLista(const TListaAba &L)
{
    std::vector<TOpcaoModalidade> o;
    for (const TItemLista &i : L.Itens)
        o.push_back({i.Codigo, i.Texto});
    return o;
}

void LigaLista(J &j, const TListaAba &L)
{
    const char *nome = AbaDeNome(L.Aba).ListaModalidade;
    auto *lista = dynamic_cast<TDBComboBox *>(j.Controle(QLatin1String(nome)));
    // The handler keeps references to the window and to L, not copies, so L must outlive the
    // combo; a temporary list would leave the reference dangling.
    lista->OnChange = [&j, &L, lista](TObject *) { Escolhe(j, L, lista->ItemIndex()); };
}

void MostraLista(J &j, const TListaAba &L)
{
    const QString codigo = CampoRegistro(j, "MODALIDADE_PAGAMENTO")->AsString();
    const auto &codigos = L.CodigosMostrados;
    // An empty CodigosMostrados makes none_of true, so such a list fits no page when a record is
    // shown.
    if (std::none_of(codigos.begin(), codigos.end(), [&](const char *c) { return codigo == QLatin1String(c); }))
        return;
    // The loop does not stop at a match: if two entries share a code, both run and the later one's
    // page stays in front.
    for (size_t i = 0; i < L.Itens.size(); ++i)
        if (codigo == QLatin1String(L.Itens[i].Codigo))
            Escolhe(j, L, int(i), true, L.Itens[i].TextoAoMostrar ? L.Itens[i].Texto : nullptr);
}

// The PAGFOR title page's entry form: its caption, then the field grid of the bank's type
// (rebuilt as it stands without a bank).
void TF_Titulo_Pagar_Detalhe_Modalidade::rg_Linha_BarraClick(TObject *)
{
    auto *grupo = dynamic_cast<TRadioGroupBase *>(Controle(QStringLiteral("rg_Linha_Barra")));
    PoeLegenda(Controle(QStringLiteral("lb_Linha_Barra")), grupo->Items().value(grupo->ItemIndex()));
    // The window showing another bank's record (its show resets every group) leaves it alone.
    const TAbaMontada *aba = AbaDoRegistro();
    // Only a tab whose title page uses the window's own layout has the field grid that is rebuilt
    // below.
    if (!aba || !aba->Aba->Boleto.LayoutDaJanela)
        return;
    // With a supplier bank in the record, the bank field's exit handler is run as if the user had
    // just left it, so both routes give the same result.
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
    // Items count from 0, so 1 is the second one. Any other value, no selection included, shows
    // AdrockRadioGroup3, and one of the two groups is visible after each click.
    Controle(QStringLiteral("AdrockRadioGroup4"))->SetVisible(mesmaTitularidade);
    Controle(QStringLiteral("AdrockRadioGroup3"))->SetVisible(!mesmaTitularidade);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Exit(TObject *)
{
    // The default goes in only where the field is empty, so a purpose already chosen survives
    // passing through the group again.
    if (EmEdicao(MainTable) && CampoVazio(CampoRegistro(*this, "FINALIDADE_DOC")))
        CampoRegistro(*this, "FINALIDADE_DOC")->SetAsString(QStringLiteral("1"));
    // AdrockRadioGroup2Click leaves one of the two groups visible, and that one gets the focus.
    for (const char *g : {"AdrockRadioGroup3", "AdrockRadioGroup4"})
        if (TControl *c = Controle(QLatin1String(g)); c->Visible())
            Focaliza(c);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup3Exit(TObject *)
{
    TField *tipo = CampoRegistro(*this, "TIPO_CONTA");
    // An empty type and the one-digit "1" and "2" all become "01"; any other value, such as "02",
    // is kept.
    if (EmEdicao(MainTable) && (CampoVazio(tipo) || tipo->AsString() == u"1" || tipo->AsString() == u"2"))
        tipo->SetAsString(QStringLiteral("01"));
    Focaliza(Controle(QStringLiteral("AdrockDBRadioGroup1")));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBDateTimeEdit4Exit(TObject *)
{
    TField *tipo = CampoRegistro(*this, "CAMPO_LIVRE");
    // Anything but "C" or "D", an empty field included, becomes "C". The focus then moves to the
    // group whose exit handler continues the chain.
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
    // " 0123 " is trimmed and gives 123, so leading zeros are lost; blanks alone give null.
    // "12-3", or a number beyond 64 bits, throws.
    const QString texto = f->IsNull() ? QString() : f->AsString().trimmed();
    if (texto.isEmpty())
        return QVariant();
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um número válido").arg(texto));
    return QVariant(n);
}

// Unlike Numero, this neither trims nor converts, so letters and leading zeros pass through.
QVariant Texto(const TField *f)
{
    return f->IsNull() ? QVariant() : QVariant(f->AsString());
}

QVariant FornecedorDoTitulo(const J &j)
{
    // The callers evaluate this while building the parameter list, so an exception here leaves
    // before AtualizaFornecedor is entered and no statement runs.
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
    // A failure of the rollback is swallowed so that the error that led to it is the one reported.
    const auto desfaz = [db] {
        try {
            if (db->InTransaction())
                db->Rollback();
        } catch (...) {}
    };
    // A transaction already open on this database is joined, not nested, so the commit or rollback
    // below ends it together with whatever else it holds.
    if (!db->InTransaction())
        db->StartTransaction();
    try {
        q.ExecSQL();
    } catch (const EDatabaseError &e) {
        // A database error is undone and returned as text, while any other exception is undone and
        // passed on, so callers must handle both.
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
        const TAbaMontada *aba = AbaDoRegistro();
        const QString modalidade = CampoRegistro(*this, "MODALIDADE_PAGAMENTO")->AsString();
        // The key is written only when the tab allows it and the modality is "45" or "47". Any
        // other combination, a record without a tab included, updates the bank account.
        const bool pix = aba && aba->Aba->CadastroComChavePix && (modalidade == u"45" || modalidade == u"47");
        if (!pix) {
            AtualizaContaFornecedor();
            return;
        }
        const QString tipo = CampoRegistro(*this, "TIPO_CHAVE")->AsString();
        const QString chave = CampoRegistro(*this, "CHAVE_PIX")->AsString();
        // The check comes before the statement; its message travels as an exception to the handler
        // below, which shows it.
        if (const TVerificacaoCodigo recusa = ValidaChavePix(tipo, chave))
            throw Exception(recusa->Mensagem);
        // The parameters are read from the fields again through Texto, because the strings above
        // would turn a null into an empty text.
        const QString erro = AtualizaFornecedor(
            QStringLiteral("UPDATE /*PRG #6018 */ KORVA_MAT.FORNECEDOR SET tipo_chave = :tipo_chave, "
                           "chave_pix = :chave_pix WHERE codigo_fornecedor = :codigo_fornecedor"),
            {{QStringLiteral("tipo_chave"), Texto(CampoRegistro(*this, "TIPO_CHAVE"))},
             {QStringLiteral("chave_pix"), Texto(CampoRegistro(*this, "CHAVE_PIX"))},
             {QStringLiteral("codigo_fornecedor"), FornecedorDoTitulo(*this)}});
        if (!erro.isEmpty())
            ShowMessage(QStringLiteral("Erro ao atualizar os dados do fornecedor. (%1)").arg(erro));
    } catch (const EAbort &) {
        // An abort is silent by convention, so it passes on without the warning.
        throw;
    } catch (const Exception &e) {
        MessageDlg(QStringLiteral("Não foi possível atualizar os dados no cad. do fornecedor! (%1)").arg(e.Message),
                   mtWarning, mbOK);
        // Raises EAbort after the message, so the code that called the click stops without showing
        // a second one.
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaContaFornecedor()
{
    // Bank, agency and account go as numbers, the check digits as text: a digit "X" is stored,
    // while an "X" in the account makes Numero throw. That exception is caught and shown by
    // B_AtualizaCadFornClick.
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
    // Only the position is copied; the group keeps its own width and height.
    mesma->SetBounds(outras->Left(), outras->Top(), mesma->Width(), mesma->Height());
    // Starts hidden, the state AdrockRadioGroup2Click gives for any item but the second.
    mesma->SetVisible(false);

    dynamic_cast<TRadioGroupBase *>(Controle(QStringLiteral("rg_Linha_Barra")))->OnClick = [this](TObject *s) {
        rg_Linha_BarraClick(s);
    };
    B_AtualizaCadForn->OnClick = [this](TObject *s) { B_AtualizaCadFornClick(s); };
}
