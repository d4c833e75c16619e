/*
 * Ties one payment record to the bank tab that edits it: the record's paying bank and
 * leiaute_pagfor choose a tab from Abas, and the rules engine then fits that tab to the modality.
 * A change of bank comes in through DBEdit2Exit, which must read the bank's layout before
 * MostraTabBanco compares tabs with it. FormShow follows the same path for the stored record, then
 * resets the entries, fills or clears the favoured account and locks the favoured party.
 * LigaEntradas wires the entry controls to free functions, which get a snapshot of the window from
 * Janela() at each event. Saving first settles a pending boleto code and the tab's own check, then
 * runs the inherited save with FGravacaoEmCurso raised.
 */
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"

#include "core/u_funcoes_bd.h"
#include "forms/c_pesquisa_global.h"
#include "paymethod/chave_pix.h"
#include "paymethod/consultas_aba.h"
#include "paymethod/escolhas_modalidade.h"
#include "paymethod/grade_campos_boleto.h"
#include "paymethod/leitor_codbar.h"
#include "paymethod/manipuladores_aba.h"
#include "paymethod/regras_modalidade.h"
#include "paymethod/paginas_codigo.h"
#include "platform/data/dbtables.h"
#include "platform/exceptions.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/componentes.h"
#include "platform/serial/comport.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/stdctrls.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QScopeGuard>

#include <algorithm>

#include "paymethod/u_titulo_pagar_detalhe_modalidade_interno.h"

namespace {
// Columns of the favoured party that a title's own favoured party fixes.
const char *const kColunasFavorecido[] = {
    "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
    "RAZAO_SOCIAL_FAVORECIDO", "CONTA_CORRENTE_FORNECEDOR", "CNPJ_CPF_FAVORECIDO"};

} // namespace

namespace modalidade_janela {
// The layout a tab serves as the paying bank states it ("CNAB 240" or another).
QString LeiauteDaAba(const TAbaBanco &Aba)
{
    // Any layout other than Cnab240 yields an empty string, so LigaEntradas looks up such a tab's
    // boleto page by bank with no layout named.
    return Aba.Leiaute == TLeiauteAba::Cnab240 ? QStringLiteral("CNAB 240") : QString();
}

} // namespace modalidade_janela

using namespace modalidade_janela;

// A modality chosen in a list of the window's own entries: its code into the record,
// then the tab follows it.
void TF_Titulo_Pagar_Detalhe_Modalidade::ModalidadeEscolhida(const TAbaMontada &Aba, int Indice)
{
    EscolheModalidade(*this, *Aba.Aba, Indice);
}

// Null without a title source. The data set may also come back closed, which is why Janela() tests
// Active() before reading from it.
TDataSet *TF_Titulo_Pagar_Detalhe_Modalidade::Titulo() const
{
    return FFonteTitulo ? FFonteTitulo->DataSet() : nullptr;
}

// The first tab in Abas that serves both bank and layout wins, so leiaute_pagfor has to be current
// before this is called. Null means a closed record or a bank without a tab, and callers must test
// for it.
const TAbaMontada *TF_Titulo_Pagar_Detalhe_Modalidade::AbaDoRegistro() const
{
    if (!MainTable || !MainTable->Active())
        return nullptr;
    const int banco = MainTable->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger();
    for (const TAbaMontada &a : Abas)
        if (AbaServe(*a.Aba, banco, leiaute_pagfor))
            return &a;
    return nullptr;
}

// The two list queries are kept as text for SqlTipoDocUnb() and SqlFilialCitiBank(), which hand
// out references to these members and give empty strings until this has run.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormCreate(TObject *Sender)
{
    TF_DetailGrid2::FormCreate(Sender);
    SQL_TipoDocUnb = SqlCodigosGps();
    SQL_FilialCitiBank = SqlFiliaisCitibank();
}

// Refits the whole tab strip to the record. With no open record every tab is hidden and no page is
// made active, yet the rules still run at the end, so FRegrasModalidade must exist by then.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco()
{
    const bool aberta = MainTable && MainTable->Active();
    const int banco = aberta ? MainTable->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger() : 0;
    for (TAbaMontada &a : Abas)
        a.Tab->SetTabVisible(aberta && AbaServe(*a.Aba, banco, leiaute_pagfor));
    if (const TAbaMontada *a = AbaDoRegistro())
        PageControl1->SetActivePage(a->Tab);
    // Kept as the raw value, not as the integer above, so that DBEdit2Exit can compare it with the
    // field's value during a save and tell whether the bank has changed since this fitting.
    FBancoDaAba = aberta ? MainTable->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->Value() : QVariant();
    // Both memories of the last modality go before the rules run below. Otherwise a new record
    // moved to another bank under the same modality code would look as if its clearing had already
    // been done.
    V_ModalidadePagamento.clear();
    FRegrasModalidade->EsqueceModalidade();
    if (ModalidadesDoBancoDeDados(banco))
        AbreListasBanco();
    AplicaModalidade();
}

// Points the four code lists at the record's bank. The parameter is set between Close and Open
// because an open query keeps the rows of the value it was opened with.
void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasBanco()
{
    const double banco = CampoRegistro(*this, "CODIGO_BANCO_MODALIDADE")->AsFloat();
    for (TQuery *q : {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto}) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_BANCO"))->SetAsFloat(banco);
        q->Open();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaModalidade()
{
    FRegrasModalidade->Aplica();
}

// The favoured party's fields of every tab: fixed while the title names its own favoured
// party, writable again for a title that does not.
void TF_Titulo_Pagar_Detalhe_Modalidade::TravaFavorecido(bool Trava)
{
    // Undoes the previous lock first, whatever is asked now. FTravados holds just the controls
    // this method itself made read-only, so edits that are read-only by design are not opened
    // here.
    for (TWinControl *c : FTravados) {
        if (auto *e = dynamic_cast<TDBEdit *>(c)) {
            e->SetReadOnly(false);
            e->SetColor(clWindow);
        } else if (auto *g = dynamic_cast<TDBRadioGroup *>(c)) {
            g->SetReadOnly(false);
        }
    }
    FTravados.clear();
    for (const TAbaBanco &aba : AbasBanco())
        if (aba.Consultas.TravaBotaoBanco)
            Controle(NomeNaAba(aba, TTipoPagina::Credito, TPapel::BotaoBanco))->SetEnabled(!Trava);
    // Unlocking ends here: the controls released above already have their window colour and the
    // bank buttons are enabled again.
    if (!Trava)
        return;
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto *e = dynamic_cast<TDBEdit *>(Components(i))) {
            // Matched by bound column rather than by control name, so every tab's edit of the
            // column is caught. The ReadOnly test keeps already locked edits out of FTravados;
            // without it the next unlock would make them writable.
            const QString campo = e->DataField();
            if (std::any_of(std::begin(kColunasFavorecido), std::end(kColunasFavorecido),
                            [&campo](const char *c) { return campo == QLatin1String(c); }) &&
                !e->ReadOnly()) {
                e->SetReadOnly(true);
                FTravados.push_back(e);
            }
        } else if (auto *g = dynamic_cast<TDBRadioGroup *>(Components(i))) {
            if (g->DataField() == u"TIPO_PESSOA_FAVORECIDO" && !g->ReadOnly()) {
                g->SetReadOnly(true);
                FTravados.push_back(g);
            }
        }
    }
    // Every read-only data edit takes the button-face colour.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto *e = dynamic_cast<TDBEdit *>(Components(i)); e && e->ReadOnly())
            e->SetColor(clBtnFace);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(TObject *Sender)
{
    FirstTabField = DBEdit2;
    // The cast gives null when the source holds something other than a TQuery; the steps before
    // the test on MainTable further down must therefore cope with null.
    if (FFonte)
        MainTable = qobject_cast<TQuery *>(FFonte->DataSet());
    B_Novo->SetEnabled(true);
    // Must precede MostraTabBanco, which picks the tab by layout. In any other state, such as an
    // insert, the layout already held by the window stays in force.
    if (MainTable && MainTable->State() == dsEdit)
        leiaute_pagfor = CampoRegistro(*this, "LEIAUTE_PAGFOR")->AsString();
    for (TControl *pagador : FPaineisPagador)
        pagador->SetVisible(false);
    MostraTabBanco();
    TF_DetailGrid2::FormShow(Sender);
    Q_Grid->Close();
    if (!MainTable)
        return;
    // Read once, before the defaults below; the PIX clearing near the end relies on this same
    // value.
    const QString modalidade = CampoRegistro(*this, "MODALIDADE_PAGAMENTO")->AsString();
    const bool pix = modalidade == u"45" || modalidade == u"47";
    // The Bradesco PAGFOR favoured bank's name.
    if (!pix)
        if (TDBEdit *banco = FBancoPagFor; banco && !banco->Text().isEmpty() && EmEdicao(MainTable)) {
            // A failed look-up leaves BANCO_CREDITO as it was and does not keep the window from
            // opening.
            try {
                CampoRegistro(*this, "BANCO_CREDITO")
                    ->SetValue(BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"),
                                          QStringLiteral("CODIGO_BANCO"), QString(), banco->Text()));
            } catch (const Exception &) {}
        }
    // The record's own bank, before the groups' reset runs their handlers.
    NovoCodBanco = CampoRegistro(*this, "CODIGO_BANCO_FORNECEDOR")->AsFloat();
    // Every bar-code string starts empty and on "Código de Barra".
    for (TAbaMontada &a : Abas) {
        if (a.CodigoBarra)
            a.CodigoBarra->SetText(QString());
        if (a.LayoutCodigoBarra && !a.Aba->Boleto.MantemLayout)
            a.LayoutCodigoBarra->SetItemIndex(0);
    }
    for (const TAbaMontada &a : Abas)
        if (a.Aba->Contas.Grupo && !a.Aba->Contas.MantemLayout)
            if (auto *grupo = dynamic_cast<TRadioGroup *>(Controle(QString::fromLatin1(a.Aba->Contas.Grupo))))
                grupo->SetItemIndex(0);
    // The shown tab fits itself to the stored record where it has a show step of its own.
    for (const TAbaMontada &a : Abas)
        if (a.Aba->Codigo.Mostra && MainTable->Active() && a.Tab->TabVisible()) {
            // One tab at most gets its show step: the first visible one that has it ends the
            // search.
            a.Aba->Codigo.Mostra(*this);
            break;
        }
    AplicaFormaLancamentoBB(*this);
    // MostraTabBanco already applied the rules once. This second pass comes after the layout
    // groups were reset and the tab's show step ran, so the rules have the last word on what the
    // pages show.
    AplicaModalidade();
    // A new record takes the supplier's account where it has none.
    TDataSet *titulo = Titulo();
    if (MainTable->State() == dsInsert && titulo) {
        const QVariant fornecedor = titulo->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value();
        for (const auto &[coluna, doFornecedor] : {std::pair{"CODIGO_BANCO_FORNECEDOR", "codigo_banco"},
                                                   std::pair{"CONTA_CORRENTE_FORNECEDOR", "conta_corrente_fornecedor"},
                                                   std::pair{"DIGITO_CONTA_FORNECEDOR", "digito_conta_corrente"},
                                                   std::pair{"CODIGO_AGENCIA_FORNECEDOR", "codigo_agencia"},
                                                   std::pair{"DIGITO_AGENCIA_FORNECEDOR", "digito_agencia"}}) {
            // Each column is decided on its own: if the bank is filled and the account number is
            // empty, the bank stays and the number is fetched from the supplier.
            TField *f = CampoRegistro(*this, coluna);
            if (!f->IsNull() && !f->AsString().isEmpty())
                continue;
            // A look-up that fails skips this column alone; the loop goes on with the next.
            try {
                f->SetValue(BuscaValor(QStringLiteral("KORVA_MAT.FORNECEDOR"), QString::fromLatin1(doFornecedor),
                                       QStringLiteral("CODIGO_FORNECEDOR"), QString(), fornecedor));
            } catch (const Exception &) {}
        }
    }
    // A PIX record pays no account.
    if (EmEdicao(MainTable) && (modalidade == u"45" || (modalidade == u"47" && MainTable->State() == dsEdit))) {
        // Runs after the supplier's defaults on purpose of order: a new record with modality 45
        // loses the account just filled in. A new record with 47 keeps it, since 47 is cleared
        // here only in dsEdit.
        for (const char *c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                              "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            CampoRegistro(*this, c)->Clear();
        // The two PIX modalities exclude each other's data: 45 keeps the key and drops PIX_QRCODE,
        // while 47 keeps PIX_QRCODE and drops the key and its type.
        if (modalidade == u"45")
            CampoRegistro(*this, "PIX_QRCODE")->Clear();
        else {
            CampoRegistro(*this, "TIPO_CHAVE")->Clear();
            CampoRegistro(*this, "CHAVE_PIX")->Clear();
        }
    }
    // Without a title this is 0, which leaves the favoured party writable and the supplier update
    // button enabled. A code above 0 does the reverse.
    const double favorecido = titulo ? titulo->FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->AsFloat() : 0;
    B_AtualizaCadForn->SetEnabled(favorecido == 0);
    ConfiguraLeitorCodBar(ComPortLeitor, ComDataPacketLeitor);
    TravaFavorecido(favorecido > 0);
    // Taken again because the steps above may have filled the favoured bank from the supplier or
    // cleared it for PIX.
    NovoCodBanco = CampoRegistro(*this, "CODIGO_BANCO_FORNECEDOR")->AsFloat();
}

// Accepts the paying bank: fills the favoured bank, reads the bank's name and layout, then shows
// its tab. A bank without a usable layout ends in Abort, so MostraTabBanco is not reached. A null
// or zero bank skips all look-ups and goes straight to the tabs.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit(TObject *)
{
    if (!MainTable)
        return;
    TField *banco = CampoRegistro(*this, "CODIGO_BANCO_MODALIDADE");
    // The save's pending exit of an unchanged bank: its tab already fits the record, and
    // fitting it again would put a new record's defaults over what was chosen since.
    if (FGravacaoEmCurso && banco->Value() == FBancoDaAba)
        return;
    if (!banco->IsNull() && banco->AsFloat() != 0) {
        if (EmEdicao(MainTable)) {
            // An empty optional means there is no default and the favoured bank is left alone; a
            // held value is written as it is.
            const std::optional<QVariant> padrao = BancoPadraoDoFavorecido(MainTable);
            TField *favorecido = CampoRegistro(*this, "CODIGO_BANCO_FORNECEDOR");
            // True while TravaFavorecido holds the favoured bank for the title's own favoured
            // party. The lock stops typing only, not a SetValue from code, so it has to be tested
            // here.
            const bool travado = std::any_of(FTravados.begin(), FTravados.end(), [](TWinControl *c) {
                auto *e = dynamic_cast<TDBEdit *>(c);
                return e && e->DataField() == u"CODIGO_BANCO_FORNECEDOR";
            });
            // An existing record takes the default over whatever bank it had; a new one takes it
            // only into an empty field, so a bank already chosen during the insert survives.
            if (padrao && !travado &&
                (MainTable->State() == dsEdit || favorecido->IsNull() || favorecido->AsString().isEmpty()))
                favorecido->SetValue(*padrao);
            // Read from the field after the step above, so the name follows the bank that now
            // stands, whether it was defaulted or kept.
            CampoRegistro(*this, "BANCO_CREDITO")
                ->SetValue(BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"),
                                      QStringLiteral("CODIGO_BANCO"), QString(), favorecido->Value()));
        }
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        // The condition on REMESSA_PAGAMENTO_ELETRONICO makes a bank without electronic remittance
        // return no row, just like an unknown code.
        q.SQL->SetText(
            QStringLiteral("SELECT /*PRG #6018 */ NOME, LEIAUTE_PAGFOR FROM KORVA_FIN.BANCO\n"
                           " WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND CODIGO_BANCO = :codigo_banco"));
        q.ParamByName(QStringLiteral("codigo_banco"))->SetAsFloat(banco->AsFloat());
        q.Open();
        const QString nome = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOME"))->AsString();
        // Replaced even when no row was found, so the previous bank's layout cannot select a tab
        // for the new code.
        leiaute_pagfor = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("LEIAUTE_PAGFOR"))->AsString();
        if (EmEdicao(MainTable))
            CampoRegistro(*this, "BANCO_MODALIDADE")->SetAsString(nome);
        // A missing row and a layout of blanks both end here: "   " trims to empty and is refused
        // like an unknown bank.
        if (leiaute_pagfor.trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("Banco não Localizado! Por favor, verifique!"), mtError, mbOK);
            for (TAbaMontada &a : Abas)
                a.Tab->SetTabVisible(false);
            // Abort raises a silent exception, the message having been shown already, and so also
            // stops a save that ran this exit. FBancoDaAba still holds the bank last fitted, so a
            // different, refused bank is checked again on the next save.
            Abort();
        }
    }
    MostraTabBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click(TObject *)
{
    TQuery *q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL->SetText(QStringLiteral("SELECT /*PRG #6018 */ Nome \"Nome\", Codigo_Banco \"Código\"\n"
                                   "  FROM Korva_Fin.Banco\n"
                                   " WHERE REMESSA_PAGAMENTO_ELETRONICO is not null and Upper(Nome) like :wordsearch"));
    // Position of Codigo_Banco in the select list above; reordering those columns means changing
    // this number.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    // Edit starts only after a bank was picked, so a cancelled search leaves the record's state
    // untouched.
    if (!EmEdicao(MainTable))
        TabelaEmEdicao(MainTable)->Edit();
    CampoRegistro(*this, "CODIGO_BANCO_MODALIDADE")->SetValue(codigo);
    // Setting the field from code does not leave the edit, so its exit is run by hand to fetch the
    // layout and show the tab.
    DBEdit2Exit(DBEdit2);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava()
{
    // A boleto code typed and not yet taken is taken now, or the save stops at it.
    TomaCodigoBoletoPendente(Janela());
    // Called before the inherited save, so an exception from the tab's check stops the record from
    // being saved.
    if (const TAbaMontada *aba = AbaDoRegistro(); aba && aba->Aba->Codigo.ConfereGravacao)
        aba->Aba->Codigo.ConfereGravacao(*this);
    // Raised only around the inherited save, where DBEdit2Exit uses it to skip a bank that has not
    // changed.
    FGravacaoEmCurso = true;
    // The guard lowers the flag on an exception too. Left raised after an aborted save, it would
    // make later ordinary exits of an unchanged bank do nothing.
    const auto fim = qScopeGuard([this] { FGravacaoEmCurso = false; });
    TF_DetailGrid2::Grava();
}

// Runs the key memo's exit check by hand for modality 45, so a key still being typed is handled
// before the save even if the memo never lost the focus.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(TObject *Sender)
{
    if (MainTable && CampoRegistro(*this, "MODALIDADE_PAGAMENTO")->AsString() == u"45")
        DBM_chave_pixExit(Sender);
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_chave_pixExit(TObject *)
{
    if (!EmEdicao(MainTable))
        return;
    // The controls come from this one tab by name, whichever tab the record is using.
    const TAbaBanco &bradesco = AbaDeNome("TabBradescoCNAB240");
    SaiChavePix(Controle(NomeNaAba(bradesco, TTipoPagina::Pix, TPapel::CHAVE_PIX)),
                Controle(NomeNaAba(bradesco, TTipoPagina::Pix, TPapel::TIPO_CHAVE)));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos)
{
    ::SetaValorCampoBoleto(Janela(), todosCampos);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto()
{
    ::SetarCodBarraBoleto(Janela());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCamposBoleto()
{
    ::MontaGridCamposBoleto(Janela());
}

// Builds a new snapshot on each call. Handlers should ask for it at the time of the event, since a
// stored copy would keep the old record and layout after a change of bank.
TJanelaModalidade TF_Titulo_Pagar_Detalhe_Modalidade::Janela() const
{
    TJanelaModalidade j;
    // The method is const, but the handlers that receive the window need to change it.
    j.Janela = const_cast<TF_Titulo_Pagar_Detalhe_Modalidade *>(this);
    j.Registro = MainTable;
    j.Leiaute = leiaute_pagfor;
    j.Grade = Q_Grid;
    // A pointer to the window's own member, so what the handlers note there outlives this
    // snapshot; the member is mutable for that reason.
    j.Tomados = &FCodigosTomados;
    if (TDataSet *t = Titulo(); t && t->Active())
        j.DataEmissao = t->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
    return j;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(TObject *, const QString &Pacote)
{
    EntregaPacoteLeitor(this, MainTable, leiaute_pagfor, Pacote);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick(TObject *)
{
    ConfiguraLeitorPelaTela(ComPortLeitor);
}

// Needs the tabs and their controls already built, since it finds them through Abas and by name.
void TF_Titulo_Pagar_Detalhe_Modalidade::LigaEntradas()
{
    // An empty name means the page has no such control and gives null. A name that is filled in
    // but unknown still fails in Controle.
    const auto controle = [this](const QString &Nome) -> TControl * {
        return Nome.isEmpty() ? nullptr : Controle(Nome);
    };
    // The boleto pages: the code entered, its form, the clear button and the field grid.
    for (const TAbaMontada &a : Abas) {
        const int banco = a.Aba->Banco;
        if (TEdit *e = a.CodigoBarra) {
            // A typed line at most; what the reader puts in is taken whole and checked.
            e->MaxLength = TamanhoLinhaDigitavelBoleto;
            // A zeroed Key swallows the keystroke. The limit is checked for typing alone, which
            // lets a longer string from the reader into the edit.
            e->OnKeyPress = [e](TObject *, char16_t &Key) {
                if (!CabeNoTamanho(e, Key, e->MaxLength))
                    Key = 0;
            };
            // The bank is captured by value because the handler outlives the loop, while Janela()
            // is called inside it so that each key sees the current record.
            e->OnKeyDown = [this, banco](TObject *, WORD &Key, TShiftState) {
                TeclaCodigoBoleto(Janela(), banco, Key);
            };
            e->OnExit = [this, banco](TObject *) { SaiCodigoBoleto(Janela(), banco); };
            e->OnChange = [this, e](TObject *) { EsqueceCodigoBoleto(Janela(), e); };
        }
        if (TRadioGroup *g = a.LayoutCodigoBarra)
            g->OnClick = [this](TObject *) { MontaGridCamposBoleto(); };
        // The layout goes along with the bank because one bank can have two tabs, as Bradesco has,
        // each with its own clear button.
        if (TControl *limpa = controle(PaginaBoletoDoBanco(banco, LeiauteDaAba(*a.Aba)).Limpa))
            limpa->OnClick = [this, banco](TObject *) { LimpaCodigoBoleto(Janela(), banco); };
        // Leaving the grid causes no scroll, so the value of the row last edited has to be carried
        // into the record here.
        if (a.GradeCampos)
            a.GradeCampos->OnExit = [this](TObject *) { SetaValorCampoBoleto(false); };
    }
    // Before the scroll the current row is the one being left, so its value is stored before the
    // grid moves off it.
    Q_Grid->BeforeScroll = [this](TDataSet *) { SetaValorCampoBoleto(false); };
    Q_Grid->AfterScroll = [this](TDataSet *) { SetaValorCampoBoleto(false); };

    // The accounts-and-taxes pages: bar code or the typed line's four blocks.
    for (const TAbaMontada &a : Abas) {
        const int banco = a.Aba->Banco;
        const TPaginaArrecadacao p = PaginaArrecadacaoDoBanco(banco);
        // Skips banks that have no accounts-and-taxes page or whose page names no bar-code
        // control.
        if (!p.Banco || !controle(p.CodBar))
            continue;
        dynamic_cast<TWinControl *>(controle(p.CodBar))->OnExit = [this](TObject *) { SaiCodBarArrecadacao(Janela()); };
        for (const QString &b : p.Blocos) {
            // Every name in Blocos must be that of an edit, as the cast's result is used directly;
            // each exit passes its own block on.
            auto *bloco = dynamic_cast<TCustomEdit *>(controle(b));
            bloco->MaxLength = TamanhoBlocoArrecadacao;
            bloco->OnExit = [this, bloco](TObject *) { SaiBlocoArrecadacao(Janela(), bloco); };
        }
        // The layout group's click is the modality choices' (LigaEscolhas).
        if (TControl *limpa = controle(p.LimpaCodBar))
            limpa->OnClick = [this](TObject *) { LimpaCodBarArrecadacao(Janela()); };
        if (TControl *limpa = controle(p.LimpaLinha))
            limpa->OnClick = [this](TObject *) { LimpaLinhaArrecadacao(Janela()); };
    }

    // The PIX key memos with their key-type groups (Itaú's empties the key on a new type).
    for (const TChavePixAba &c : ChavesPixDasAbas()) {
        auto *memo = dynamic_cast<TDBMemo *>(Controle(c.Chave));
        auto *grupo = dynamic_cast<TDBRadioGroup *>(Controle(c.TipoChave));
        memo->OnExit = [memo, grupo](TObject *) { SaiChavePix(memo, grupo); };
        memo->OnKeyPress = [memo, grupo](TObject *, char16_t &Key) { TeclaChavePix(memo, grupo, Key); };
        // The flag is copied into the handler because the loop's element is no longer there to be
        // read when the key type changes.
        grupo->OnChange = [memo, grupo, esvazia = c.Aba->TipoChaveEsvaziaChave](TObject *) {
            MudaTipoChavePix(memo, grupo, esvazia);
        };
    }
    // Comes after the common wiring, so a tab's own step can replace a handler set above; moved
    // earlier, its handlers could be overwritten.
    for (const TAbaMontada &a : Abas)
        if (a.Aba->Codigo.Liga)
            a.Aba->Codigo.Liga(*this);
    LigaLedsLeitor(this, ComPortLeitor);
}
