/*
 * Takes the codes entered on the payment-method window's bank pages (boletos, collection codes and
 * PIX keys), checks them and writes what they hold into the record. The bank number selects a page
 * description made of control names; the names are resolved on the window, the text is read and
 * checked, and only then do the fields change. A boleto goes through SetarCodBarraBoleto, which
 * notes in J.Tomados the text, layout and bar-code type it cut, so that leaving the edit does not
 * cut it again. Collection pages accept either the bar code or four typed blocks, and both end in
 * EscreveArrecadacao. The last part switches Banrisul's account and PIX controls according to the
 * clearing and the key type.
 */
#include "paymethod/paginas_codigo.h"

#include "core/u_funcoes.h"
#include "core/u_funcoes_bd.h"
#include "paymethod/abas_banco.h"
#include "paymethod/chave_pix.h"
#include "paymethod/leitor_codbar.h"
#include "platform/data/dbvalue.h"
#include "platform/data/tdataset.h"
#include "platform/exceptions.h"
#include "platform/serial/comport.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/editors.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr char16_t Backspace = 8;

// A control a page's description names (none for an empty name); a name the window lacks is
// refused, never passed over.
TComponent *Acha(const TJanelaModalidade &J, const QString &Nome)
{
    // A missing window also counts as no control. Callers may pass the null on: TextoControle
    // reads it as empty text, ItemControle as -1, and PoeTextoControle, Habilita and Focaliza do
    // nothing with it.
    if (Nome.isEmpty() || !J.Janela)
        return nullptr;
    TComponent *c = J.Janela->FindComponent(Nome);
    if (!c)
        throw Exception(QStringLiteral("A janela de modalidade não tem o controle %1").arg(Nome));
    return c;
}

TWinControl *Controle(TComponent *c)
{
    // Null for no component and for one that is not windowed; a refusal then simply has no control
    // to focus.
    return dynamic_cast<TWinControl *>(c);
}

void Focaliza(TComponent *c)
{
    // A control that cannot take the focus now, such as one on a hidden page, is left alone.
    // TomaCodigoBoletoPendente therefore brings the page to the front first.
    if (TWinControl *w = Controle(c); w && w->CanFocus())
        w->SetFocus();
}

void Habilita(TComponent *c, bool Editavel)
{
    // Null and non-visual components fall through, so a page without some field can still be
    // passed here.
    if (auto *ctl = dynamic_cast<TControl *>(c))
        HabilitaCampoEdicao(ctl, Editavel);
}

// The record's bar-code type as text (empty for none).
QString TipoCodBarDoRegistro(const TJanelaModalidade &J)
{
    const TField *f = J.Registro->FieldByName(QStringLiteral("ID_TIPO_CODBAR"));
    return f->IsNull() ? QString() : f->AsString();
}

// Each page of a control's page controls brought to the front, where its tab is shown.
void MostraPaginaDe(TComponent *c)
{
    // Climbs from the control through its parents, so with nested page controls the inner page is
    // activated first and then the one holding it.
    for (TControl *p = dynamic_cast<TControl *>(c); p; p = p->Parent())
        if (auto *s = dynamic_cast<TTabSheet *>(p); s && s->TabVisible() && s->PageControl())
            s->PageControl()->SetActivePage(s);
}

// What a decomposed collection code writes into the record.
void EscreveArrecadacao(const TJanelaModalidade &J, const TPaginaArrecadacao &P, const TCodBarFEBRABAN &D)
{
    TDataSet *r = J.Registro;
    // A code without a due date leaves the stored date as it is; the end of this method then opens
    // the date edit for typing.
    if (D.DataVencimento.isValid())
        r->FieldByName(QStringLiteral("DATA_VENCIMENTO_BOLETO"))
            ->SetAsDateTime(dbvalue::MakeDateTime(D.DataVencimento));
    const QString blocos[] = {D.linhaDigitavelBloco1, D.linhaDigitavelBloco2, D.linhaDigitavelBloco3,
                              D.linhaDigitavelBloco4};
    for (int k = 0; k < 4; ++k) {
        // The blocks are display fields the payment-method query cuts from the typed line;
        // without them the edits are given the blocks themselves.
        if (TField *f = r->FindField(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(k + 1)))
            f->SetAsString(blocos[k]);
        else if (TComponent *e = Acha(J, P.Blocos[k]))
            PoeTextoControle(e, blocos[k]);
    }
    r->FieldByName(QStringLiteral("LINHA_DIGITAVEL_BOLETO"))->SetAsString(D.LinhaDigitavel());
    r->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(D.Valor);
    // Only pages that declare a document value get it, and it equals the payment value taken from
    // the code.
    if (P.ValorDocumento)
        r->FieldByName(QStringLiteral("VALOR_DOCUMENTO"))->SetAsFloat(D.Valor);
    // A date that came from the code is locked, since typing over it would make the record
    // disagree with the code.
    Habilita(Acha(J, P.Vencimento), !D.DataVencimento.isValid());
}

} // namespace

int TJanelaModalidade::BancoModalidade() const
{
    // 0 stands for no bank, whether the record is absent, closed or has a null bank; the
    // collection methods test the page's bank against the same 0.
    if (!Registro || !Registro->Active())
        return 0;
    const TField *f = Registro->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    return f->IsNull() ? 0 : f->AsInteger();
}

// Tries the two edit families first and falls back on the "Text" property for other components.
// Null matches neither cast and reads as empty.
QString TextoControle(const TComponent *Controle)
{
    if (auto *e = dynamic_cast<const TCustomEdit *>(Controle))
        return e->Text();
    if (auto *cx = dynamic_cast<const TcxCustomEdit *>(Controle))
        return cx->Text();
    return Controle ? Controle->TextProperty(QStringLiteral("Text")) : QString();
}

// The cx editors get a null value for empty text, not an empty string. A null control is ignored.
void PoeTextoControle(TComponent *Controle, const QString &Texto)
{
    if (auto *e = dynamic_cast<TCustomEdit *>(Controle))
        e->SetText(Texto);
    else if (auto *cx = dynamic_cast<TcxCustomEdit *>(Controle))
        cx->SetEditValue(Texto.isEmpty() ? QVariant() : QVariant(Texto));
    else if (Controle)
        Controle->SetTextProperty(QStringLiteral("Text"), Texto);
}

// -1 covers both a missing group and one with nothing selected, so callers cannot tell the two
// apart.
int ItemControle(const TComponent *Controle)
{
    if (auto *g = dynamic_cast<const TRadioGroupBase *>(Controle))
        return g->ItemIndex();
    if (auto *g = dynamic_cast<const TcxRadioGroupBase *>(Controle))
        return g->ItemIndex();
    return -1;
}

// Joins the tab's boleto settings with the edit and group names for this bank and layout. Without
// a tab or an edit the result stays empty; its empty names make Acha return null, which is how the
// boleto methods know to stop.
TPaginaBoleto PaginaBoletoDoBanco(int Banco, const QString &Leiaute)
{
    const TAbaBanco *aba = AbaDoBanco(Banco, Leiaute);
    const TEntradaBoleto e = EntradaBoletoDoBanco(Banco, Leiaute);
    TPaginaBoleto p;
    if (!aba || e.Edit.isEmpty())
        return p;
    const TBoletoAba &b = aba->Boleto;
    p.Banco = Banco;
    p.Edit = e.Edit;
    p.Grupo = e.Grupo;
    p.Limpa = QLatin1String(b.Limpa);
    for (const char *m : b.Modalidades)
        p.Modalidades << QLatin1String(m);
    // Left empty where the tab does not ask for the supplier's bank, which switches off that check
    // in SaiCodigoBoleto.
    if (b.PedeBancoFornecedor)
        p.BancoFornecedor = NomeNaAba(*aba, TTipoPagina::Titulo, TPapel::CODIGO_BANCO_FORNECEDOR);
    p.GravaCodigoBarra = b.GravaCodigoBarra;
    p.AparaAntes = b.AparaAntes;
    return p;
}

// Cuts the code into the record and rebuilds the field grid. The page comes from the record's own
// bank, not from a bank the caller names.
void SetarCodBarraBoleto(const TJanelaModalidade &J)
{
    const TPaginaBoleto p = PaginaBoletoDoBanco(J.BancoModalidade(), J.Leiaute);
    TComponent *edit = Acha(J, p.Edit);
    TComponent *grupo = Acha(J, p.Grupo);
    if (!edit || !grupo)
        return;
    QString texto = TextoControle(edit);
    if (p.AparaAntes)
        texto = texto.trimmed();
    // A lone "!" is handled like an empty edit, here and in the other methods that take a boleto.
    if (texto.isEmpty() || texto == QLatin1String("!"))
        return;
    const int layout = ItemControle(grupo);
    TVerificacaoCodigo v;
    try {
        v = CortaCodigoBoleto(J.Registro, texto, layout);
    } catch (...) {
        // The grid is rebuilt on failure too, so that it follows the record's state before the
        // exception goes on.
        MontaGridCamposBoleto(J);
        throw;
    }
    // Comes before the refusal, which may end the method; the grid would otherwise keep its
    // previous content.
    MontaGridCamposBoleto(J);
    RecusaSe(v, Controle(edit));
    const QString tipo = TipoCodBarDoRegistro(J);
    // Noted only when the bar-code type has a layout for the selected item; otherwise the code
    // stays pending and TomaCodigoBoletoPendente can ask for the type. The edit's text is stored
    // untrimmed because CodigoBoletoTomado compares it with the untrimmed text.
    if (J.Tomados && !LeLayoutBoleto(tipo.isEmpty() ? QVariant() : QVariant(tipo), layout).empty())
        (*J.Tomados)[edit] = {TextoControle(edit), layout, tipo};
}

void MontaGridCamposBoleto(const TJanelaModalidade &J)
{
    const TPaginaBoleto p = PaginaBoletoDoBanco(J.BancoModalidade(), J.Leiaute);
    // The fields shown depend on the selected layout item. A page without a group leaves the grid
    // untouched.
    if (TComponent *grupo = Acha(J, p.Grupo))
        MontaGradeCamposBoleto(J.Grade, J.Registro, ItemControle(grupo));
}

void SetaValorCampoBoleto(const TJanelaModalidade &J, bool TodosCampos)
{
    // Values come from the grid, so no edit is named to receive the focus on a refusal.
    RecusaSe(SetaValorCampoBoleto(J.Grade, J.Registro, TodosCampos), nullptr);
}

void SaiCodigoBoleto(const TJanelaModalidade &J, int Banco)
{
    const TPaginaBoleto p = PaginaBoletoDoBanco(Banco, J.Leiaute);
    TComponent *edit = Acha(J, p.Edit);
    // Only a record being edited or inserted takes a code (a saved one is left as it is).
    if (!edit || !EmEdicao(J.Registro))
        return;
    const QString texto = TextoControle(edit);
    // The supplier's bank is required only once a code has been entered; an edit holding just
    // blanks can be left freely.
    if (TComponent *banco = Acha(J, p.BancoFornecedor);
        banco && TextoControle(banco).trimmed().isEmpty() && !texto.trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"),
                   QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        Focaliza(banco);
        Abort();
    }
    const int layout = ItemControle(Acha(J, p.Grupo));
    const QString modalidade = J.Registro->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
    // The check is limited to the payment methods the page lists. With another method the code
    // skips it but still reaches the Enter handling below.
    if (!texto.isEmpty() && p.Modalidades.contains(modalidade)) {
        // Pages that store the bar code derive it from the input, checking it on the way; the
        // others only check the input here.
        if (p.GravaCodigoBarra) {
            QString codBar;
            RecusaSe(CodBarBoletoDaEntrada(texto, layout, codBar), Controle(edit));
            J.Registro->FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"))->SetAsString(codBar);
        } else {
            RecusaSe(VerificaCodigoBoleto(texto, layout), Controle(edit));
        }
    }
    // Left by any way, the code goes in as Enter puts it, unless it is in already.
    if (!CodigoBoletoTomado(J, Banco))
        TeclaCodigoBoleto(J, Banco, VK_RETURN);
}

void TeclaCodigoBoleto(const TJanelaModalidade &J, int Banco, unsigned short Key)
{
    if (Key != VK_RETURN)
        return;
    // Banco picks the edit tested here, while SetarCodBarraBoleto finds its page from the record,
    // so the two banks must agree for this edit to be the one cut.
    const TPaginaBoleto p = PaginaBoletoDoBanco(Banco, J.Leiaute);
    QString texto = TextoControle(Acha(J, p.Edit));
    if (p.AparaAntes)
        texto = texto.trimmed();
    if (!texto.isEmpty() && texto != QLatin1String("!"))
        SetarCodBarraBoleto(J);
}

bool CodigoBoletoTomado(const TJanelaModalidade &J, int Banco)
{
    const TPaginaBoleto p = PaginaBoletoDoBanco(Banco, J.Leiaute);
    TComponent *edit = Acha(J, p.Edit);
    // Without the map nothing can be remembered, so every exit cuts the code again.
    if (!edit || !J.Tomados || !J.Registro || !J.Registro->Active())
        return false;
    const auto t = J.Tomados->find(edit);
    // All three must match. The same digits with the group moved from item 0 to item 1 count as
    // not taken, because another layout cuts them differently.
    return t != J.Tomados->end() && t->second.Texto == TextoControle(edit) &&
        t->second.Layout == ItemControle(Acha(J, p.Grupo)) && t->second.Tipo == TipoCodBarDoRegistro(J);
}

void EsqueceCodigoBoleto(const TJanelaModalidade &J, const TComponent *Edit)
{
    // The pointer serves only as the map's key and is not dereferenced; an edit with no entry is
    // no error.
    if (J.Tomados)
        J.Tomados->erase(Edit);
}

// Takes a code that was typed but never cut, and stops the caller if it still cannot be taken. An
// empty edit, or a payment method the page does not list, has nothing pending.
void TomaCodigoBoletoPendente(const TJanelaModalidade &J)
{
    const int banco = J.BancoModalidade();
    const TPaginaBoleto p = PaginaBoletoDoBanco(banco, J.Leiaute);
    TComponent *edit = Acha(J, p.Edit);
    if (!edit || !EmEdicao(J.Registro))
        return;
    QString texto = TextoControle(edit);
    if (p.AparaAntes)
        texto = texto.trimmed();
    const QString modalidade = J.Registro->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
    if (texto.isEmpty() || texto == QLatin1String("!") || !p.Modalidades.contains(modalidade))
        return;
    // The page in front, so that a refusal can give its edit the focus; the exit's checks
    // run again, since Enter cuts a code without them.
    MostraPaginaDe(edit);
    SaiCodigoBoleto(J, banco);
    // Two outcomes count as done: the cut was noted, or the page stores the bar code and the field
    // is now filled.
    if (CodigoBoletoTomado(J, banco) ||
        (p.GravaCodigoBarra && !CampoEmBranco(J.Registro->FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")))))
        return;
    // No layout of the record's bar-code type cuts it: stored, the method would carry no code.
    MessageBox(QStringLiteral("Informe o tipo de código de barras para continuar!"),
               QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
    Focaliza(edit);
    Abort();
}

void LimpaCodigoBoleto(const TJanelaModalidade &J, int Banco)
{
    // Empties the edit without writing to the record itself, unlike LimpaCodBarArrecadacao, which
    // also clears the stored bar code.
    TComponent *edit = Acha(J, PaginaBoletoDoBanco(Banco, J.Leiaute).Edit);
    PoeTextoControle(edit, QString());
    Focaliza(edit);
}

TPaginaArrecadacao PaginaArrecadacaoDoBanco(int Banco)
{
    TPaginaArrecadacao p;
    for (const TAbaBanco &aba : AbasBanco()) {
        // The first tab of this bank with a collection edit wins. No layout is asked for, so a
        // bank with several such tabs always gets the earliest in the list.
        if (aba.Banco != Banco || !aba.Contas.Edit)
            continue;
        const TContasAba &c = aba.Contas;
        const auto nome = [&aba](TPapel Papel) { return NomeDeEntrada(aba, TTipoPagina::ContasTributos, Papel); };
        p.Banco = Banco;
        p.Grupo = nome(TPapel::LAYOUT);
        p.CodBar = nome(TPapel::CODIGO_BARRA_BOLETO);
        // Index k holds block k + 1, the order EscreveArrecadacao and CodBarDosBlocos rely on.
        p.Blocos[0] = nome(TPapel::LINHA_DIGITAVEL_BLOCO1);
        p.Blocos[1] = nome(TPapel::LINHA_DIGITAVEL_BLOCO2);
        p.Blocos[2] = nome(TPapel::LINHA_DIGITAVEL_BLOCO3);
        p.Blocos[3] = nome(TPapel::LINHA_DIGITAVEL_BLOCO4);
        p.Vencimento = nome(TPapel::DATA_VENCIMENTO_BOLETO);
        p.Valor = nome(TPapel::VALOR);
        p.LimpaCodBar = nome(TPapel::LimpaCodBar);
        p.LimpaLinha = nome(TPapel::LimpaLinha);
        p.ValorDocumento = c.ValorDocumento;
        p.FocoNoInicio = c.FocoNoInicio;
        break;
    }
    return p;
}

void SaiCodBarArrecadacao(const TJanelaModalidade &J)
{
    const TPaginaArrecadacao p = PaginaArrecadacaoDoBanco(J.BancoModalidade());
    TComponent *edit = Acha(J, p.CodBar);
    const QString texto = TextoControle(edit);
    if (!edit || texto.isEmpty())
        return;
    TCodBarFEBRABAN d;
    // Must stay ahead of EscreveArrecadacao, so that only an accepted code reaches the record.
    RecusaSe(DecompoeCodBarArrecadacao(texto, d, J.DataEmissao), Controle(edit));
    EscreveArrecadacao(J, p, d);
}

void SaiBlocoArrecadacao(const TJanelaModalidade &J, TComponent *Bloco)
{
    const TPaginaArrecadacao p = PaginaArrecadacaoDoBanco(J.BancoModalidade());
    const QString texto = TextoControle(Bloco);
    // Blocks matter only while the group is set to the typed line; with the bar-code layout,
    // leaving one does nothing.
    if (!p.Banco || ItemControle(Acha(J, p.Grupo)) != LayoutLinhaDigitavel || texto.isEmpty())
        return;
    QString blocos[4];
    for (int k = 0; k < 4; ++k)
        blocos[k] = TextoControle(Acha(J, p.Blocos[k]));
    if (const std::optional<TRecusaBloco> r = VerificaBlocoArrecadacao(texto, blocos[0])) {
        // The block being left gets the focus by default. Pages with FocoNoInicio go back to the
        // start instead: to the bar-code edit when block 1 is missing, to block 1 when a block's
        // digit is wrong.
        TComponent *foco = Bloco;
        if (p.FocoNoInicio && r->Foco == TRecusaBloco::Bloco1Ausente)
            foco = Acha(J, p.CodBar);
        else if (p.FocoNoInicio && r->Foco == TRecusaBloco::DigitoBloco)
            foco = Acha(J, p.Blocos[0]);
        RecusaEntrada(*r, Controle(foco));
    }
    // Until the blocks together reach the full length the method ends quietly, so they can be
    // filled one at a time. Only the sum is compared, not each block's length.
    if (blocos[0].size() + blocos[1].size() + blocos[2].size() + blocos[3].size() != TamanhoLinhaDigitavelArrecadacao)
        return;
    // The bar code the blocks make is checked whole before it is stored.
    const QString codBar = CodBarDosBlocos(blocos[0], blocos[1], blocos[2], blocos[3]);
    TCodBarFEBRABAN d;
    RecusaSe(DecompoeCodBarArrecadacao(codBar, d, J.DataEmissao), Controle(Bloco));
    J.Registro->FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"))->SetAsString(codBar);
    // An edit bound to the field may already show the new code, so it is rewritten only when it
    // differs.
    if (TComponent *edit = Acha(J, p.CodBar); edit && TextoControle(edit) != codBar)
        PoeTextoControle(edit, codBar);
    EscreveArrecadacao(J, p, d);
}

void AplicaLayoutContasTributos(const TJanelaModalidade &J, const QString &Layout)
{
    const TPaginaArrecadacao p = PaginaArrecadacaoDoBanco(J.BancoModalidade());
    if (!p.Banco)
        return;
    // "B" opens the bar-code edit and closes the blocks; any other value, an empty one included,
    // does the reverse.
    const bool codigoBarra = Layout == QLatin1String("B");
    Habilita(Acha(J, p.CodBar), codigoBarra);
    for (const QString &b : p.Blocos)
        Habilita(Acha(J, b), !codigoBarra);
    const QString gravado = J.Registro->FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"))->AsString();
    // The due date is open for typing only while the stored bar code yields no valid date, the
    // same rule EscreveArrecadacao applies.
    Habilita(Acha(J, p.Vencimento), !DataValidaCodBarArrecadacao(gravado, J.DataEmissao));
    // Closed in both layouts, because the value is taken from the code.
    Habilita(Acha(J, p.Valor), false);
}

void LimpaCodBarArrecadacao(const TJanelaModalidade &J)
{
    TComponent *edit = Acha(J, PaginaArrecadacaoDoBanco(J.BancoModalidade()).CodBar);
    PoeTextoControle(edit, QString());
    Focaliza(edit);
    // The edit is emptied in any state, but the field only while the record is being edited. The
    // due date, value and typed line an earlier code wrote are not cleared here.
    if (EmEdicao(J.Registro))
        J.Registro->FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"))->Clear();
}

void LimpaLinhaArrecadacao(const TJanelaModalidade &J)
{
    const TPaginaArrecadacao p = PaginaArrecadacaoDoBanco(J.BancoModalidade());
    for (const QString &b : p.Blocos)
        PoeTextoControle(Acha(J, b), QString());
    // Clears the whole typed line; the bar code made from the blocks stays in the record.
    if (EmEdicao(J.Registro))
        J.Registro->FieldByName(QStringLiteral("LINHA_DIGITAVEL_BOLETO"))->Clear();
}

void SaiChavePix(TComponent *Memo, const TComponent *GrupoTipo)
{
    const QString chave = TextoControle(Memo);
    // The key is checked as typed, before the upper-casing below, so the check must accept lower
    // case where the type allows it.
    RecusaSe(ValidaChavePix(TipoChavePixDoItem(ItemControle(GrupoTipo)), chave), Controle(Memo));
    // Written back only when it changes: "abc" becomes "ABC", while a key of digits alone is left
    // untouched.
    if (chave.toUpper() != chave)
        PoeTextoControle(Memo, chave.toUpper());
}

// Setting Key to 0 drops the character. The filter may also rewrite the text itself, and then the
// edit is given the new text.
void TeclaChavePix(TComponent *Memo, const TComponent *GrupoTipo, char16_t &Key)
{
    const QString tipo = TipoChavePixDoItem(ItemControle(GrupoTipo));
    QString texto = TextoControle(Memo);
    if (FiltraTeclaChavePix(tipo, texto, Key)) {
        PoeTextoControle(Memo, texto);
        // Replacing the text can move the caret; without this the next character could land in the
        // middle of the key.
        if (auto *l = dynamic_cast<QLineEdit *>(Memo))
            l->end(false);
        else if (auto *m = dynamic_cast<QPlainTextEdit *>(Memo))
            m->moveCursor(QTextCursor::End);
    }
    // The type's length: nothing more goes in (a memo has no limit of its own).
    if (Key != 0 && !CabeNoTamanho(Memo, Key, TamanhoMaximoChavePix(tipo)))
        Key = 0;
}

void MudaTipoChavePix(TComponent *Memo, const TComponent *GrupoTipo, bool EsvaziaChave)
{
    const int tamanho = TamanhoMaximoChavePix(TipoChavePixDoItem(ItemControle(GrupoTipo)));
    if (auto *e = dynamic_cast<TCustomEdit *>(Memo))
        e->MaxLength = tamanho;
    // Qt cuts text longer than the new limit, so a key kept with EsvaziaChave false can be
    // shortened here. A memo gets no limit here and relies on TeclaChavePix.
    if (auto *l = dynamic_cast<QLineEdit *>(Memo))
        l->setMaxLength(tamanho);
    if (EsvaziaChave)
        PoeTextoControle(Memo, QString());
}

namespace {
TLedLeitor LedLeitor(const TLedAba &Led)
{
    if (!Led.Led)
        return {};
    // The third name is the lamp's own label: a lamp "ledX" with RotuloDeOutraPagina gets
    // "lblledX", otherwise it is the same as the caption's name.
    const QString led = QLatin1String(Led.Led), rotulo = QLatin1String(Led.Rotulo);
    // A lamp whose handler is another page's has a label of its own beside it.
    return {led, rotulo, Led.RotuloDeOutraPagina ? QStringLiteral("lbl") + led : rotulo};
}
} // namespace

TLedLeitor LedLeitorDaPagina(int Banco, const QString &Leiaute, bool Contas)
{
    const TAbaBanco *aba = AbaDoBanco(Banco, Leiaute);
    if (!aba)
        return {};
    return LedLeitor(Contas ? aba->Contas.Led : aba->Boleto.Led);
}

void LigaLedsLeitor(TForm *Janela, TComPort *Porta)
{
    for (const TAbaBanco &aba : AbasBanco())
        for (const TLedAba *l : {&aba.Boleto.Led, &aba.Contas.Led}) {
            // Tabs may have no reader lamp on a page; that is not an error, unlike a named lamp
            // the window lacks.
            if (!l->Led)
                continue;
            // Both are the tab's: a lamp or a caption the window lacks fails its construction.
            auto *led = FindComponentAs<TComLed>(Janela, QLatin1String(l->Led));
            auto *lbl = FindComponentAs<TLabel>(Janela, QLatin1String(l->Rotulo));
            if (!led || !lbl)
                throw Exception(QStringLiteral("A janela de modalidade não tem %1")
                                    .arg(!led ? QStringLiteral("a lâmpada ") + QLatin1String(l->Led)
                                              : QStringLiteral("a legenda ") + QLatin1String(l->Rotulo)));
            // The handler keeps a bare pointer to the label, so the label must live as long as the
            // lamp can report. It is set before the port, so a change reported on connecting
            // already reaches the caption.
            led->OnChange = [lbl](TObject *, TLedState Estado) { lbl->SetCaption(LegendaLeitorCodBar(Estado)); };
            led->SetComPort(Porta);
        }
}

// ---- Banrisul's PIX choice --------------------------------------------------------------

namespace {
constexpr int DadosBancarios = 4; // the fifth key type: the account itself, no key

// A control of Banrisul's credit page by its role in the tab's description; one the
// window lacks is refused by name.
TComponent *ControleBanrisul(const TJanelaModalidade &J, TPapel Papel)
{
    const QString nome = NomeNaAba(AbaDeNome("tabBanrisul"), TTipoPagina::Credito, Papel);
    TComponent *c = Acha(J, nome);
    // Acha returns null for an empty name; here that is refused too, since each role asked for
    // must exist on this page.
    if (!c)
        throw Exception(QStringLiteral("A janela de modalidade não tem o controle %1").arg(nome));
    return c;
}

template <class T>
T *ControleBanrisul(const TJanelaModalidade &J, TPapel Papel)
{
    // Null means the control exists but is of another type; one that does not exist has already
    // thrown.
    return dynamic_cast<T *>(ControleBanrisul(J, Papel));
}

// The account's fields, editable only where no key names the account.
constexpr TPapel kContaBanrisul[] = {TPapel::CODIGO_BANCO_FORNECEDOR, TPapel::CODIGO_AGENCIA_FORNECEDOR,
                                     TPapel::DIGITO_AGENCIA_FORNECEDOR, TPapel::CONTA_CORRENTE_FORNECEDOR,
                                     TPapel::DIGITO_CONTA_FORNECEDOR};
// What the clearing's "PIX" switches.
constexpr TPapel kPixBanrisul[] = {TPapel::PainelPix, TPapel::TIPO_CHAVE, TPapel::TIPO_CONTA};
} // namespace

// The returned controls are ignored: the point is the exception for a missing one. The three loops
// cover every role the methods below use, so a lacking control shows up here and not in the middle
// of a choice.
void ConfereControlesBanrisul(const TJanelaModalidade &J)
{
    for (TPapel p : kContaBanrisul)
        ControleBanrisul(J, p);
    for (TPapel p : kPixBanrisul)
        ControleBanrisul(J, p);
    for (TPapel p : {TPapel::BotaoBanco, TPapel::CODIGO_COMPENSACAO, TPapel::CHAVE_PIX})
        ControleBanrisul(J, p);
}

bool CamaraBanrisulPix(const TJanelaModalidade &J)
{
    auto *g = ControleBanrisul<TDBRadioGroup>(J, TPapel::CODIGO_COMPENSACAO);
    // Compares the value behind the selected item, not its position, so reordering the group's
    // items does not break it.
    return g && g->ItemIndex() >= 0 && g->Values.value(g->ItemIndex()) == QLatin1String("009");
}

void RecusaPix(const QString &Texto)
{
    MessageBox(Texto, QStringLiteral(".:: Opção Não Disponível ::."), MB_OK | MB_ICONINFORMATION);
    // Abort leaves by exception, so nothing after this call runs in the caller.
    Abort();
}

void RecusaSomentePix()
{
    RecusaPix(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""));
}

void TipoChavePixBanrisul(const TJanelaModalidade &J)
{
    auto *tipo = ControleBanrisul<TDBRadioGroup>(J, TPapel::TIPO_CHAVE);
    const int item = tipo ? tipo->ItemIndex() : -1;
    // A key names the account: the account's fields are for "Dados Bancários" or no key.
    const bool conta = !tipo || !tipo->Enabled() || item < 0 || item == DadosBancarios;
    for (TPapel p : kContaBanrisul)
        Habilita(ControleBanrisul(J, p), conta);
    if (auto *b = ControleBanrisul<TControl>(J, TPapel::BotaoBanco))
        b->SetEnabled(conta);
}

void CamaraCompensacaoBanrisul(const TJanelaModalidade &J)
{
    auto *camara = ControleBanrisul<TDBRadioGroup>(J, TPapel::CODIGO_COMPENSACAO);
    const bool pix = CamaraBanrisulPix(J);
    // With the clearing group itself disabled, the PIX controls keep the state they have.
    if (camara && camara->Enabled()) {
        for (TPapel p : kPixBanrisul)
            if (auto *c = ControleBanrisul<TControl>(J, p))
                c->SetEnabled(pix);
        Habilita(ControleBanrisul(J, TPapel::CHAVE_PIX), pix);
    }
    if (!J.Registro)
        return;
    const bool modalidadePix = J.Registro->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString() == u"45";
    // With any method but "45" the record must not keep a PIX key, so key and type are cleared
    // even when the clearing chosen is not PIX.
    if (!modalidadePix && EmEdicao(J.Registro)) {
        J.Registro->FieldByName(QStringLiteral("CHAVE_PIX"))->Clear();
        J.Registro->FieldByName(QStringLiteral("TIPO_CHAVE"))->Clear();
    }
    // Comes last because the refusal aborts: raised earlier, it would skip the clearing above and
    // leave the key in the record.
    if (pix && !modalidadePix)
        RecusaSomentePix();
}
