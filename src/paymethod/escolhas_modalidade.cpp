/*
 * Writes a payment-method choice into the record being edited. EscolheModalidade is the entry
 * point: a tab with its own Escolhas table goes through Escolhe, which runs that table's steps and
 * the chosen entry's effect on a TRegistroEscolha, while other tabs only have the code written.
 * Positions count the entries Oferecidas leaves, so a list on screen must be filled from
 * ModalidadesOferecidas or a choice would pick the wrong entry. LigaEscolhas binds the remaining
 * choice controls, and the PIX key and favoured bank defaults come from the supplier.
 */
#include "paymethod/escolhas_modalidade.h"

#include "paymethod/manipuladores_aba.h"
#include "paymethod/paginas_codigo.h"
#include "platform/ui/stdctrls.h"

#include "core/u_funcoes_bd.h"
#include "payfiles/remessa_registro.h"
#include "paymethod/regras_modalidade.h"
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/data/dbtables.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dialogs.h"

#include <functional>

TField *TRegistroEscolha::operator()(const char *Coluna) const
{
    return CampoRegistro(Janela, Coluna);
}

void TRegistroEscolha::Poe(const char *Coluna, const char *Valor) const
{
    (*this)(Coluna)->SetAsString(QString::fromUtf8(Valor));
}

void TRegistroEscolha::Limpa(std::initializer_list<const char *> Colunas) const
{
    for (const char *c : Colunas)
        (*this)(c)->Clear();
}

void TRegistroEscolha::Conta() const
{
    Limpa({"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
           "DIGITO_CONTA_FORNECEDOR"});
}

void TRegistroEscolha::PessoaFisica() const
{
    // Doesn't look at Inserindo itself, so an effect meant for new records has to be wrapped in
    // SoInserindo, as NovoPessoaFisica does.
    if ((*this)("CNPJ_CPF_FAVORECIDO")->AsString().isEmpty())
        Poe("TIPO_PESSOA_FAVORECIDO", "F");
}

void TRegistroEscolha::Contribuinte() const
{
    Limpa({"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"});
}

void TRegistroEscolha::Inss() const
{
    Limpa({"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"});
}

namespace {
using J = TF_Titulo_Pagar_Detalhe_Modalidade;
using TRegistro = TRegistroEscolha;
} // namespace

TEfeito SoInserindo(const TEfeito &E)
{
    // E is captured by copy because the returned effect is kept and run long after this call has
    // ended.
    return [E](const TRegistro &r) {
        if (r.Inserindo)
            E(r);
    };
}

TEfeito EscolhaPix(bool PorChave)
{
    // The key is fetched before the other columns are cleared and fills only empty ones. Choosing
    // the QR code empties key and type, so going back to payment by key reads the supplier's
    // again.
    return [PorChave](const TRegistro &r) {
        if (PorChave)
            ChavePixDoFornecedor(r.Janela);
        auto *p = static_cast<TTabSheet *>(ControleRegras(r.Janela, PaginaDaAba(r.Aba, TTipoPagina::Pix)));
        p->PageControl()->SetActivePage(p);
        r.Limpa({"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO"});
        r.Conta();
        if (PorChave)
            r.Limpa({"PIX_QRCODE"});
        else
            r.Limpa({"TIPO_CHAVE", "CHAVE_PIX"});
    };
}

TEfeito EscolhaFinalidade(const char *Valor)
{
    // Only the pointer is captured, so Valor must outlive the effect; a string literal does.
    return [Valor](const TRegistro &r) { r.Poe("FINALIDADE_DOC", Valor); };
}

TEfeito NovoPessoaFisica(const char *Finalidade)
{
    return SoInserindo([Finalidade](const TRegistro &r) {
        r.PessoaFisica();
        r("TIPO_CONTRIBUINTE")->SetAsInteger(2);
        r.Poe("FINALIDADE_DOC", Finalidade);
    });
}

// The entries a tab offers, as positions of its list's.
namespace {

// The pointers returned lead into the table's Itens, so Escolhas must be set and must give the
// same lasting table at each call; Escolhe subtracts Itens.data() from them.
std::vector<const TEscolha *> Oferecidas(const TAbaBanco &Aba)
{
    std::vector<const TEscolha *> l;
    const QString leiaute = Aba.Leiaute == TLeiauteAba::Cnab240 ? QStringLiteral("CNAB 240") : QString();
    // An entry without remittance records for this bank and layout is left out and the later ones
    // move up: of A, B and C without B, position 1 is C.
    for (const TEscolha &e : Aba.Escolhas().Itens)
        if (!RegistrosDaModalidadeRemessa(Aba.Banco, leiaute, QString::fromLatin1(e.Codigo)).isEmpty())
            l.push_back(&e);
    return l;
}

// A choice of the tab's list into the record.
void Escolhe(J &j, const TAbaBanco &Aba, int Indice)
{
    // Outside edit or insert nothing runs, not even Primeiro.
    if (!EmEdicao(j.MainTable))
        return;
    const TRegistro r{j, Aba, j.MainTable->State() == dsInsert};
    const TEscolhasBanco &b = Aba.Escolhas();
    // Primeiro gets the position as it came, counted among the offered entries and possibly -1.
    if (b.Primeiro)
        b.Primeiro(r, Indice);
    if (b.Antes)
        b.Antes(r);
    const std::vector<const TEscolha *> oferecidas = Oferecidas(Aba);
    // A position outside the offered list gives no entry: the stored code stays as it is, but
    // Antes has run and Fim still will.
    const TEscolha *e = Indice >= 0 && Indice < int(oferecidas.size()) ? oferecidas[size_t(Indice)] : nullptr;
    if (e) {
        // The code is written before the entry's effect, which can therefore read it or replace
        // it.
        r.Poe("MODALIDADE_PAGAMENTO", e->Codigo);
        if (e->Efeito)
            e->Efeito(r);
    }
    // Fim gets the position in the whole table, not the offered one: with B left out of A, B and
    // C, choosing C passes 1 to Primeiro and 2 here.
    if (b.Fim)
        b.Fim(r, e ? int(e - b.Itens.data()) : -1);
}
} // namespace

std::vector<TOpcaoModalidade> ModalidadesOferecidas(const TAbaBanco &Aba)
{
    std::vector<TOpcaoModalidade> l;
    for (const TEscolha *e : Oferecidas(Aba))
        l.push_back({e->Codigo, e->Texto});
    return l;
}

std::optional<QVariant> BancoPadraoDoFavorecido(TQuery *Registro)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL->SetText(
        QStringLiteral("SELECT /*PRG #6018 */ NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(TO_CHAR(F.CODIGO_BANCO), "
                       "TO_CHAR(CCE.CODIGO_BANCO))) CODIGO_BANCO\n"
                       "  FROM KORVA_FIN.TITULO_PAGAR T\n"
                       "  JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
                       "  LEFT JOIN KORVA_FIN.TITULO_PAGAR_MODALIDADE M ON M.SEQUENCIAL_TITULO_PAGAR = "
                       "T.SEQUENCIAL_TITULO_PAGAR AND M.ID_TITULO_PAGAR_MODALIDADE = :titulo_modalidade\n"
                       "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_CONTA_CORRENTE_ENTIDADE =\n"
                       "       (SELECT MIN(Y.ID_CONTA_CORRENTE_ENTIDADE) FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE Y\n"
                       "         WHERE Y.ID_ENTIDADE = F.ID_ENTIDADE AND Y.ATIVA = 1)\n"
                       " WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo"));
    TDataSet *r = TabelaEmEdicao(Registro);
    q.ParamByName(QStringLiteral("titulo_modalidade"))
        ->SetAsFloat(r->FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->AsFloat());
    q.ParamByName(QStringLiteral("titulo"))
        ->SetAsFloat(r->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat());
    q.Open();
    // No row means the title or its supplier wasn't found. The left joins keep a title without any
    // bank, which returns a value holding the column's null instead of nullopt.
    if (q.IsEmpty())
        return std::nullopt;
    return q.FieldByName(QStringLiteral("CODIGO_BANCO"))->Value();
}

void EscolheModalidade(J &j, const TAbaBanco &Aba, int Indice)
{
    if (Aba.Escolhas)
        Escolhe(j, Aba, Indice);
    else if (Indice >= 0 && Indice < int(Aba.Modalidades.size()) && EmEdicao(j.MainTable))
        CampoRegistro(j, "MODALIDADE_PAGAMENTO")
            ->SetAsString(QString::fromLatin1(Aba.Modalidades[size_t(Indice)].Codigo));
    // Runs even when nothing was written, so the window follows the record in every case.
    j.AplicaModalidade();
}

void LigaEscolhas(J &j)
{
    // The bill pages' layout groups, each rewriting its caption (or that of the tab whose
    // handler it shares, with that tab's item).
    for (const TAbaBanco &aba : AbasBanco()) {
        if (aba.Boleto.LayoutProprio)
            continue;
        const TAbaBanco &dono = aba.Boleto.LayoutDaAba ? AbaDeNome(aba.Boleto.LayoutDaAba) : aba;
        // Componente throws when a named control is missing or of another kind, so a wrong name in
        // the tab table stops the binding here, not at the first click.
        auto *grupo = Componente<TRadioGroupBase>(j, aba.Boleto.Layout);
        auto *fonte = Componente<TRadioGroupBase>(j, dono.Boleto.Layout);
        auto *rotulo = Componente<TLabel>(j, dono, TTipoPagina::Titulo, TPapel::CODIGO_BARRA, TParteCampo::Rotulo);
        grupo->OnClick = [&j, fonte, rotulo](TObject *) {
            rotulo->SetCaption(fonte->Items().value(fonte->ItemIndex()));
            MontaGridCamposBoleto(JanelaDasRegras(j));
        };
    }
    for (const TAbaBanco &aba : AbasBanco()) {
        if (!aba.Contas.Grupo)
            continue;
        auto *grupo = Componente<TRadioGroupBase>(j, aba.Contas.Grupo);
        grupo->OnClick = [&j, grupo](TObject *) {
            // Only the first item gives "B"; any other position, including none selected, gives
            // "L".
            AplicaLayoutContasTributos(JanelaDasRegras(j),
                                       grupo->ItemIndex() == 0 ? QStringLiteral("B") : QStringLiteral("L"));
        };
    }
    // A new FGTS payment identifies its taxpayer by CNPJ.
    for (const TAbaBanco &aba : AbasBanco()) {
        if (!aba.CaixaFgts)
            continue;
        Componente<TDBCheckBox>(j, aba, *aba.CaixaFgts, TPapel::PAGAMENTO_FGTS)->OnClick = [&j](TObject *) {
            if (!EmEdicao(j.MainTable))
                return;
            // Reads the record's column, not the box, so the click must already have reached the
            // field. An existing record keeps its taxpayer type.
            if (j.MainTable->State() == dsInsert && CampoRegistro(j, "PAGAMENTO_FGTS")->AsInteger() == 1)
                CampoRegistro(j, "TIPO_CONTRIBUINTE")->SetAsInteger(2);
            j.AplicaModalidade();
        };
    }
}

void ChavePixDoFornecedor(J &j)
{
    TDataSet *titulo = TituloDasRegras(j);
    if (!titulo || !titulo->Active())
        return;
    const QVariant fornecedor = titulo->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value();
    // Each column is tested alone: a record with a key but no type gets only the type. Edit state
    // isn't checked here, so the caller must have the record in edit or insert.
    for (const char *c : {"CHAVE_PIX", "TIPO_CHAVE"})
        if (CampoRegistro(j, c)->IsNull() || CampoRegistro(j, c)->AsString().isEmpty())
            CampoRegistro(j, c)->SetValue(BuscaValor(QStringLiteral("KORVA_MAT.FORNECEDOR"), QString::fromLatin1(c),
                                                     QStringLiteral("CODIGO_FORNECEDOR"), QString(), fornecedor));
}

void AplicaFormaLancamentoBB(J &j)
{
    if (!j.MainTable || CampoRegistro(j, "CODIGO_BANCO_MODALIDADE")->AsInteger() != 1)
        return;
    const TAbaBanco &aba = *AbaDoBanco(1, QString());
    // Without a combo box of that name the position is -1, so only the steps around the choice
    // run. Unlike EscolheModalidade, this doesn't call AplicaModalidade afterwards.
    auto *lista = dynamic_cast<TDBComboBox *>(ControleRegras(j, aba.ListaModalidade));
    Escolhe(j, aba, lista ? lista->ItemIndex() : -1);
}
