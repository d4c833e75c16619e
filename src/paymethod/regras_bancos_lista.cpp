// The banks whose modalities the database lists (Banrisul, Safra, Sofisa, Sicoob): the page
// of the chosen code's group, then, on a new record, the columns that group does not use
// cleared and its defaults written.
#include "paymethod/regras_modalidade.h"

#include "core/u_funcoes_bd.h"
#include "paymethod/abas_banco.h"
#include "paymethod/consultas_aba.h"
#include "paymethod/escolhas_modalidade.h"
#include "paymethod/grade_campos_boleto.h"
#include "paymethod/paginas_codigo.h"
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/data/dbtables.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/stdctrls.h"

namespace {
using F = TFatosModalidade;
using J = TJanelaRegras;
using Codigos = std::vector<const char *>;

// Compares the whole code, case included; an empty list holds nothing.
bool Em(const QString &Codigo, const Codigos &Lista)
{
    for (const char *c : Lista)
        if (Codigo == QLatin1String(c))
            return true;
    return false;
}

// Empties the named columns of the current record. The callers run it just while the record is
// being inserted or edited, and a new caller has to keep to that.
void Limpa(const J &j, std::initializer_list<const char *> Colunas)
{
    for (const char *c : Colunas)
        CampoRegistro(j, c)->Clear();
}
void Poe(const J &j, const char *Coluna, const char *Valor)
{
    CampoRegistro(j, Coluna)->SetAsString(QString::fromLatin1(Valor));
}
// Writes a default without touching a value that an earlier step or the user has already put
// there.
void PoeSeVazio(const J &j, const char *Coluna, const char *Valor)
{
    TField *c = CampoRegistro(j, Coluna);
    if (CampoEmBranco(c))
        c->SetAsString(QString::fromLatin1(Valor));
}

// The column sets the clearing works on.
void LimpaBoleto(const J &j)
{
    // The bar-code type and the document value are not part of this set. The credit and tax steps
    // clear them on their own, while a new bill keeps its type.
    Limpa(j,
          {"CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
           "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"});
}
void LimpaFgts(const J &j)
{
    Limpa(j, {"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"});
}
void LimpaTributo(const J &j)
{
    // TIPO_CONTRIBUINTE is in this set, so a credit or a bill loses the 2 that the common defaults
    // have just written; a tax, which doesn't call this, keeps it.
    Limpa(j,
          {"CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE",
           "NOME_CONTRIBUINTE", "EXERCICIO", "VALOR_OUTRAS_ENTIDADES"});
}
void LimpaInss(const J &j)
{
    Limpa(j, {"CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"});
}
void LimpaConta(const J &j)
{
    // Takes the whole account at once, bank, branch and number with their digits, so that no part
    // of an old account is left beside a new key.
    Limpa(j,
          {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
           "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
}

// A PIX payment carries neither a QR code of another kind nor a bill's blocks and dates.
void LimpaQrCodeEBlocos(const J &j)
{
    Limpa(j,
          {"PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
           "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"});
}

// A new record's favoured party is a person unless its number already says otherwise.
void PessoaFisica(const J &j)
{
    // Looks at the number and not at the type, so a record whose number is filled keeps the type
    // it has.
    if (CampoRegistro(j, "CNPJ_CPF_FAVORECIDO")->AsString().isEmpty())
        Poe(j, "TIPO_PESSOA_FAVORECIDO", "F");
}

void Texto(const J &j, const char *Edit, const QString &T)
{
    PoeTextoControle(ControleRegras(j, Edit), T);
}

// The credit page's bank named again when the record has one.
TAcaoModalidade NomeiaBancoCredito(const char *Edit)
{
    // The test reads the column, not the edit: an empty or zero bank has nothing to be named. The
    // rule uses the edit's name just to run what leaving that edit does.
    return Faz({Edit}, [Edit](J &j, const F &) {
        if (CampoRegistro(j, "CODIGO_BANCO_FORNECEDOR")->AsFloat() > 0)
            SaiDoCampoNaRegra(j, QString::fromLatin1(Edit));
    });
}
// The boleto page's bank and type named again when its edit holds a bank.
TAcaoModalidade NomeiaBancoTitulo(const char *Edit)
{
    return Faz({Edit}, [Edit](J &j, const F &) {
        // Here the edit's text decides and not the column, and blanks alone count as empty.
        if (!TextoControle(ControleRegras(j, Edit)).trimmed().isEmpty())
            SaiDoCampoNaRegra(j, QString::fromLatin1(Edit));
    });
}

// What one bank of these four names.
struct TBancoLista {
    // Rules capture a TBancoLista by reference, so an instance has to outlive the rules made from
    // it. The three in use are function statics for that reason; a local or a temporary would
    // leave the rules with a dangling reference.
    int Banco;
    const char *Paginas, *Credito, *Boleto, *Contas, *Tributo, *Pix; // pages (Pix: null, or a page)
    const char *Favorecido;
    const char *Camara;                     // the clearing-house group
    const char *CodBarraTT;                 // the boleto page's bar-code edit
    const char *LayoutContas;               // the group that says bar code or typed line for code 11
    const char *BancoCredito, *BancoTitulo; // the supplier-bank edits of the credit and boleto pages
    // Banrisul() is the one that fills this list, with the five edits. Its rules enable the
    // look-up button by a separate action, since a button is enabled while an edit is made
    // writable.
    std::vector<const char *> Conta;        // the five account edits and the bank's look-up button
    const char *Exercicio, *EditExercicio;
    std::vector<const char *> ReferenciaECodigo; // the tax page's six reference and payment-code controls
    // The clearing step's lists.
    Codigos CreditoLimpa, Anteriores, CasaFixa, BoletoLimpa, TributoLimpa;
    bool DefaultsSempre; // the credit defaults always (else only where empty)
};

std::vector<const char *> Paginas(const TBancoLista &B)
{
    // A bank without a PIX page has a null name there. It is dropped here so that no action is
    // asked to find a control without a name.
    std::vector<const char *> p;
    for (const char *n : {B.Credito, B.Boleto, B.Contas, B.Tributo, B.Pix})
        if (n)
            p.push_back(n);
    return p;
}

// The start of the page routine: nothing shown but the favoured party.
TRegraModalidade Inicio(const TBancoLista &B, bool LimpaCamara)
{
    // This rule has to stand first in a bank's list. It hides everything, and each later row then
    // needs to show just its own page; placed later, it would hide what a row had shown.
    const std::vector<const char *> paginas = Paginas(B);
    std::vector<TAcaoModalidade> a = {Esconde({B.Paginas}),
                                      Acao<J, F>(TAjuste::EscondePagina, {paginas.begin(), paginas.end()}),
                                      Mostra({B.Favorecido})};
    if (LimpaCamara)
        a.push_back(Faz([](J &j, const F &f) {
            // The clearing code and key type are emptied before the credit and PIX rows write
            // theirs; done after them, it would wipe the values just set. Banrisul asks for this
            // step, Sofisa and Sicoob don't.
            if (f.Inserindo)
                Limpa(j, {"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
        }));
    return Sempre("nothing shown but the favoured party", std::move(a));
}

// A page shown: its page control, the page active and its tab offered.
std::vector<TAcaoModalidade> MostraPagina(const TBancoLista &B, const char *Pagina)
{
    // The page control is shown first, then the page's tab, and the page is made active last, when
    // it is there to be activated. Inicio has hidden both before.
    return {Mostra({B.Paginas}), Acao<J, F>(TAjuste::MostraPagina, {Pagina}), Ativa(Pagina)};
}

// Makes a row of codes and actions alone, with no active page and no page lists, because
// MostraPagina does that work among the actions. A code may stand in several groups: 16 is in
// three of the four that Tributo returns.
TRegraModalidade Grupo(const char *Decide, Codigos Lista, std::vector<TAcaoModalidade> Acoes)
{
    TLinhaPaginas l{Decide, std::move(Lista), nullptr, {}, {}, {}, {}, std::move(Acoes)};
    return Linha(std::move(l));
}

// Accounts and taxes with bar code, laid out by the layout group the bank reads.
TRegraModalidade Contas(const TBancoLista &B)
{
    // The group is read when the rule runs, not when it is built. Item 0 gives "B"; any other
    // item, and -1 for no choice, gives "L", so a group still unset leaves the typed line
    // editable.
    return Grupo("accounts and taxes with bar code", {"11"},
                 Junta<TAcaoModalidade>(
                     {MostraPagina(B, B.Contas), {Faz({B.LayoutContas}, [Grupo = B.LayoutContas](J &j, const F &) {
                          AplicaLayoutContasTributos(JanelaDasRegras(j),
                                                     ItemControle(ControleRegras(j, Grupo)) == 0 ? QStringLiteral("B")
                                                                                                 : QStringLiteral("L"));
                      })}}));
}

TRegraModalidade Boleto(const TBancoLista &B, Codigos Lista)
{
    // The field grid is built before the bank is named again, and the naming is skipped while the
    // page's bank edit is blank.
    return Grupo("collection bills", std::move(Lista),
                 Junta<TAcaoModalidade>({MostraPagina(B, B.Boleto), {MontaGrade(), NomeiaBancoTitulo(B.BancoTitulo)}}));
}

// The tax page: the reference and payment code only for 16, the exercise's form by code.
std::vector<TRegraModalidade> Tributo(const TBancoLista &B, const Codigos &Lista)
{
    // The six reference and payment-code controls are hidden together with the favoured party that
    // Inicio showed. For 16 the last row shows the six again, so it has to come after this one;
    // for the other codes they stay hidden.
    std::vector<const char *> esconde = B.ReferenciaECodigo;
    esconde.push_back(B.Favorecido);
    // Label and length change together: DDMMAAAA takes 8 characters and MMAAAA takes 6. The cast
    // is unchecked, so the control named by EditExercicio has to be a TCustomEdit.
    const auto exercicio = [&B](const char *Legenda, int Tamanho) {
        return Faz({B.Exercicio, B.EditExercicio}, [&B, Legenda, Tamanho](J &j, const F &) {
            PoeLegenda(ControleRegras(j, B.Exercicio), QString::fromUtf8(Legenda));
            static_cast<TCustomEdit *>(ControleRegras(j, B.EditExercicio))->MaxLength = Tamanho;
        });
    };
    // The codes of the list other than 16 and 18 enter the exercise by month. From 16, 17 and 18
    // that leaves 17; from Sofisa's longer list it leaves 17 and 19 to 27.
    Codigos mes;
    for (const char *c : Lista)
        if (!CodigoEm(QString::fromLatin1(c), {"16", "18"}))
            mes.push_back(c);
    return {Grupo("taxes without bar code", Lista,
                  Junta<TAcaoModalidade>({MostraPagina(B, B.Tributo), {Esconde(esconde)}})),
            Grupo("the exercise by day", {"16", "18"}, {exercicio("Exercício (DDMMAAAA)", 8)}),
            Grupo("the exercise by month", mes, {exercicio("Exercício (MMAAAA)", 6)}),
            Grupo("the reference and payment code", {"16"}, {Mostra(B.ReferenciaECodigo)})};
}

// The clearing routine of a new record (LimpaCampos): its common frame, then the first list
// that holds the code.
std::vector<TRegraModalidade> Limpeza(const TBancoLista &B)
{
    // The list is copied into the test, which then holds for a new record alone. A saved record
    // being changed keeps the columns these steps would clear.
    const auto quando = [](const Codigos &Lista) {
        return [Lista](const F &f) { return f.Inserindo && Em(f.Modalidade, Lista); };
    };
    // Each row tests for itself, so what makes just one of the last three apply is that a bank's
    // credit, bill and tax lists share no code. A code put in two of them would be cleared twice,
    // with the later defaults winning. The common row comes first because the others clear part of
    // what it writes.
    return {
        {QStringLiteral("a new record: the common defaults"),
         [](const F &f) { return f.Inserindo; },
         {Faz([](J &j, const F &) {
             PessoaFisica(j);
             CampoRegistro(j, "TIPO_CONTRIBUINTE")->SetAsInteger(2);
             // A bank of 0 means none chosen and becomes null; a real bank code and a column
             // already null are left as they are.
             TField *banco = CampoRegistro(j, "CODIGO_BANCO_FORNECEDOR");
             if (!banco->IsNull() && banco->AsFloat() == 0)
                 banco->Clear();
         })},
         {}},
        {QStringLiteral("a new record: a credit"),
         quando(B.CreditoLimpa),
         {Acao<J, F>(TAjuste::Habilita, {B.Camara}),
          Faz({B.CodBarraTT},
              [&B](J &j, const F &f) {
                  LimpaBoleto(j);
                  LimpaFgts(j);
                  LimpaTributo(j);
                  LimpaInss(j);
                  // The payment form is emptied here and given "01" further down. That later write
                  // goes through PoeSeVazio, which finds the column blank because of this line.
                  Limpa(j, {"INDICATIVO_FORMA_PAGAMENTO", "VALOR_DOCUMENTO"});
                  // This edit's text is emptied apart from the columns cleared above, so that the
                  // old code doesn't stay on the page.
                  Texto(j, B.CodBarraTT, QString());
                  // Coming from a bill or a tax, the bar-code type goes too.
                  if (!f.Anterior->isEmpty() && !Em(*f.Anterior, B.Anteriores)) {
                      // Anterior holds the modality that the last of these steps handled, so it
                      // has to be read before the line at the end replaces it. Going from 30 to 01
                      // clears the type and its labels; going from 03 to 01 keeps them, and so
                      // does the first choice on a record, when Anterior is empty.
                      Limpa(j, {"ID_TIPO_CODBAR"});
                      LimpaRotulosTitulo(j, B.Banco);
                  }
                  j.Q_Grid->Close();
                  // For Sofisa and Sicoob the defaults overwrite: a FINALIDADE_DOC of "3" left by
                  // a bill becomes "20". For Banrisul they fill blanks, so a purpose already
                  // chosen stays.
                  if (B.DefaultsSempre) {
                      Poe(j, "FINALIDADE_TED", "5");
                      Poe(j, "FINALIDADE_DOC", "20");
                      Poe(j, "COMP_TIPO_SERVICO", "01");
                  } else {
                      PoeSeVazio(j, "FINALIDADE_TED", "5");
                      PoeSeVazio(j, "FINALIDADE_DOC", "20");
                      PoeSeVazio(j, "COMP_TIPO_SERVICO", "01");
                  }
                  PoeSeVazio(j, "INDICATIVO_FORMA_PAGAMENTO", "01");
                  // For a code in CasaFixa the clearing isn't the user's choice: the group is
                  // disabled and the column set, "700" for 03 and "018" for the rest. For the
                  // other credits the column is emptied. That includes Banrisul's 45, which is why
                  // its own PIX row comes later and writes the clearing again.
                  if (Em(f.Modalidade, B.CasaFixa)) {
                      Ajusta(ControleRegras(j, B.Camara), TAjuste::Desabilita);
                      Poe(j, "CODIGO_COMPENSACAO", f.Modalidade == u"03" ? "700" : "018");
                  } else {
                      Limpa(j, {"CODIGO_COMPENSACAO"});
                  }
                  *f.Anterior = f.Modalidade;
              })},
         {}},
        {QStringLiteral("a new record: a bill"),
         quando(B.BoletoLimpa),
         {Faz([](J &j, const F &f) {
             // A bill drops what belongs to a credit. ID_TIPO_CODBAR isn't in this list, so a
             // bar-code type already chosen survives a change from 30 to 31.
             Limpa(j, {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "INDICATIVO_FORMA_PAGAMENTO"});
             LimpaFgts(j);
             LimpaTributo(j);
             LimpaInss(j);
             LimpaBoleto(j);
             // The purpose is overwritten, not merely filled, because a credit chosen earlier on
             // the same new record may have left "20" there.
             Poe(j, "FINALIDADE_DOC", "3");
             *f.Anterior = f.Modalidade;
         })},
         {}},
        {QStringLiteral("a new record: a tax"),
         quando(B.TributoLimpa),
         {Faz({B.CodBarraTT},
              [&B](J &j, const F &f) {
                  // Unlike a bill, a tax has no use for the bar-code type, so the type goes
                  // together with the labels that show it, the edit's text and the grid's rows.
                  Limpa(j,
                        {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "INDICATIVO_FORMA_PAGAMENTO",
                         "ID_TIPO_CODBAR", "VALOR_DOCUMENTO"});
                  LimpaBoleto(j);
                  Texto(j, B.CodBarraTT, QString());
                  LimpaRotulosTitulo(j, B.Banco);
                  j.Q_Grid->Close();
                  // The reference number and payment code are kept for 16, the one code whose page
                  // shows them. For another tax their controls are hidden, and a value left behind
                  // would be saved unseen.
                  if (f.Modalidade != u"16") {
                      Limpa(j, {"NUMERO_REFERENCIA_TRIBUTO"});
                      LimpaInss(j);
                  }
                  Poe(j, "FINALIDADE_DOC", "3");
                  *f.Anterior = f.Modalidade;
              })},
         {}},
    };
}

// The group the accounts-and-taxes code "11" reads: Banrisul's and Sofisa's read their
// boleto page's.
enum class TGrupoContas {
    // DoBoleto takes the layout group from the boleto page's description, DaPagina from the
    // accounts page's own.
    DoBoleto,
    DaPagina
};

// The names a bank of these takes from its tab.
TBancoLista DaAba(const char *NomeAba, TGrupoContas Grupo)
{
    // Reads the names from the tab's description. The code lists, the account edits and
    // DefaultsSempre are not in that description; they start empty or false, and each bank's
    // function sets the ones it needs.
    const TAbaBanco &a = AbaDeNome(NomeAba);
    using P = TTipoPagina;
    using R = TPapel;
    const auto nome = [&a](P Pagina, R Papel, TParteCampo Parte = TParteCampo::Controle) {
        return NomeFixoNaAba(a, Pagina, Papel, Parte);
    };
    TBancoLista b{};
    b.Banco = a.Banco;
    b.Paginas = a.Paginas;
    b.Credito = PaginaDaAba(a, P::Credito);
    b.Boleto = PaginaDaAba(a, P::Titulo);
    b.Contas = PaginaDaAba(a, P::ContasTributos);
    b.Tributo = PaginaDaAba(a, P::Tributo);
    b.Pix = PaginaDaAba(a, P::Pix);
    b.Favorecido = a.Favorecido.PainelDados;
    b.Camara = nome(P::Credito, R::CODIGO_COMPENSACAO);
    b.CodBarraTT = a.Boleto.Edit;
    b.LayoutContas = Grupo == TGrupoContas::DoBoleto ? a.Boleto.Layout : a.Contas.Grupo;
    b.BancoCredito = nome(P::Credito, R::CODIGO_BANCO_FORNECEDOR);
    b.BancoTitulo = nome(P::Titulo, R::CODIGO_BANCO_FORNECEDOR);
    b.Exercicio = nome(P::Tributo, R::EXERCICIO, TParteCampo::Rotulo);
    b.EditExercicio = nome(P::Tributo, R::EXERCICIO);
    // The labels are in the list with their controls, because Tributo hides and shows the six as
    // one.
    b.ReferenciaECodigo = {nome(P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, TParteCampo::Rotulo),
                           nome(P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO),
                           nome(P::Tributo, R::CODIGO_PARAMETRO_PAG_INSS, TParteCampo::Rotulo),
                           nome(P::Tributo, R::CODIGO_PARAMETRO_PAG_INSS),
                           nome(P::Tributo, R::BotaoCodigoPagamento),
                           nome(P::Tributo, R::DESCRICAO_PARAMETRO_PAG_INSS)};
    return b;
}

// The credit page's account edits (the bank's, the branch's and the account's with their digits).
std::vector<const char *> ContaDaAba(const char *NomeAba)
{
    // The five edits in their order on the credit page; the bank's look-up button isn't among
    // them.
    const TAbaBanco &a = AbaDeNome(NomeAba);
    std::vector<const char *> c;
    for (TPapel p :
         {TPapel::CODIGO_BANCO_FORNECEDOR, TPapel::CODIGO_AGENCIA_FORNECEDOR, TPapel::DIGITO_AGENCIA_FORNECEDOR,
          TPapel::CONTA_CORRENTE_FORNECEDOR, TPapel::DIGITO_CONTA_FORNECEDOR})
        c.push_back(NomeFixoNaAba(a, TTipoPagina::Credito, p));
    return c;
}

// Built on the first call and kept for the rest of the run, so the references that the rules hold
// to it stay valid. The function returns a reference, and callers should bind it as one and not
// copy it.
const TBancoLista &Banrisul()
{
    static const TBancoLista b = [] {
        TBancoLista l = DaAba("tabBanrisul", TGrupoContas::DoBoleto);
        l.Conta = ContaDaAba("tabBanrisul");
        // 05 is offered by the credit rule but isn't listed here, so a new record with 05 skips
        // this clearing and keeps the "700" that the credit rule wrote.
        l.CreditoLimpa = {"01", "03", "10", "41", "43", "45"};
        l.Anteriores = {"01", "10", "03", "41", "43", "45"};
        l.CasaFixa = {"03", "41", "43", "10"};
        // These are the codes RegrasBanrisul gives to Boleto; a bill code added to one list
        // belongs in the other too.
        l.BoletoLimpa = {"20", "30", "31"};
        l.TributoLimpa = {"16", "17", "18"};
        // Values already in the record win over the credit defaults.
        l.DefaultsSempre = false;
        return l;
    }();
    return b;
}

const TBancoLista &Sofisa()
{
    // 04 is a credit as the others of the page's list: its defaults too.
    static const TBancoLista b = [] {
        // The accounts page of this tab reads its layout from the boleto page's group, as
        // Banrisul's does.
        TBancoLista l = DaAba("tabSofisa", TGrupoContas::DoBoleto);
        l.CreditoLimpa = {"01", "03", "04", "05", "41", "43", "44", "50", "70"};
        l.Anteriores = {"01", "03", "05", "41", "43", "44"};
        // This has to agree with the fixed codes given to CreditoSofisaSicoob. That rule leaves a
        // new record's clearing to the step that reads this list, so a code missing here would end
        // with the column empty.
        l.CasaFixa = {"03", "41", "43", "44"};
        l.BoletoLimpa = {"30", "31"};
        // The same twelve codes are passed to Tributo in RegrasSofisa; one found just there would
        // show the tax page without clearing a new record.
        l.TributoLimpa = {"16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27"};
        l.DefaultsSempre = true;
        return l;
    }();
    return b;
}

const TBancoLista &Sicoob()
{
    static const TBancoLista b = [] {
        // The one bank of the three whose accounts page has its own layout group.
        TBancoLista l = DaAba("TbSSicoob", TGrupoContas::DaPagina);
        l.CreditoLimpa = {"01", "03", "05", "41", "43"};
        l.Anteriores = {"01", "03", "05", "41", "43"};
        l.CasaFixa = {"03", "41", "43"};
        l.BoletoLimpa = {"30", "31"};
        l.TributoLimpa = {"16", "17", "18"};
        l.DefaultsSempre = true;
        return l;
    }();
    return b;
}
// Sofisa and Sicoob's credit: the clearing fixed for a transfer, set here only on a record
// being changed (a new one has it from the clearing step), cleared for the others.
TRegraModalidade CreditoSofisaSicoob(const TBancoLista &B, Codigos Lista, const Codigos &Fixos)
{
    // Serves both banks. The clearing group is enabled first and the action then disables it for a
    // code in Fixos, so going from 03 to 01 gives the choice back.
    return Grupo("credit", std::move(Lista),
                 Junta<TAcaoModalidade>({MostraPagina(B, B.Credito),
                                         {Acao<J, F>(TAjuste::Habilita, {B.Camara}), NomeiaBancoCredito(B.BancoCredito),
                                          Faz({B.Camara}, [&B, Fixos](J &j, const F &f) {
                                              if (Em(f.Modalidade, Fixos)) {
                                                  Ajusta(ControleRegras(j, B.Camara), TAjuste::Desabilita);
                                                  // For a record being changed, 03 stores "700" and 41
                                                  // stores "018".
                                                  if (f.Gravando && !f.Inserindo)
                                                      Poe(j, "CODIGO_COMPENSACAO",
                                                          f.Modalidade == u"03" ? "700" : "018");
                                              } else if (f.Gravando) {
                                                  // This runs for a new record as well as a changed
                                                  // one, so a clearing left by a transfer doesn't stay
                                                  // with an ordinary credit.
                                                  Limpa(j, {"CODIGO_COMPENSACAO"});
                                              }
                                          })}}));
}

// A field of Banrisul's credit page, by its role in the tab's description.
const char *NomeCreditoBanrisul(TPapel Papel)
{
    return NomeFixoNaAba(AbaDeNome("tabBanrisul"), TTipoPagina::Credito, Papel);
}

// Banrisul's key-type click: a key names the account, whose fields are then read-only.
TAcaoModalidade ChaveDecideConta()
{
    // The routine works on the window's state and not on the modality, so it can be used again
    // after any step that changes the key type; RegrasBanrisul does so twice.
    return Faz({NomeCreditoBanrisul(TPapel::TIPO_CHAVE)}, [](J &j, const F &) { TipoChavePixBanrisul(j.Janela()); });
}
} // namespace

TRegrasBanco RegrasBanrisul(const TAbaBanco &)
{
    // The order of the rules carries the result: the start hides everything, the credit rule sets
    // the page for a payment without PIX, the PIX rule reverses that for 45, and the account's
    // fields are settled after both. The clearing steps follow the page rules, and the one for a
    // new PIX record comes last because it restores a value they empty.
    const TBancoLista &b = Banrisul();
    // The PIX panel, key type and account type; the key.
    const char *pix[] = {NomeCreditoBanrisul(TPapel::PainelPix), NomeCreditoBanrisul(TPapel::TIPO_CHAVE),
                         NomeCreditoBanrisul(TPapel::TIPO_CONTA)};
    const char *chave = NomeCreditoBanrisul(TPapel::CHAVE_PIX);
    const Codigos CreditoBanrisul = {"01", "03", "05", "10", "41", "43", "45"};
    // The starting state of the page is PIX controls disabled, key read-only and account writable.
    // It is set for 45 too and then undone by the PIX rule, so leaving 45 for another credit needs
    // no rule of its own.
    std::vector<TAcaoModalidade> credito = Junta<TAcaoModalidade>(
        {MostraPagina(b, b.Credito),
         {Acao<J, F>(TAjuste::Habilita, {b.Camara}), Acao<J, F>(TAjuste::Desabilita, {pix[0], pix[1], pix[2]}),
          Acao<J, F>(TAjuste::SoLeitura, {chave}), Acao<J, F>(TAjuste::Escreve, {b.Conta.begin(), b.Conta.end()}),
          Acao<J, F>(TAjuste::Habilita, {NomeCreditoBanrisul(TPapel::BotaoBanco)}), NomeiaBancoCredito(b.BancoCredito),
          Faz({b.Camara}, [camara = b.Camara](J &j, const F &f) {
              // 01 and 10 are absent, so this rule leaves their clearing open. On a new record the
              // clearing step then fixes 10, which stands in CasaFixa.
              if (CodigoEm(f.Modalidade, {"03", "05", "41", "43", "45"}))
                  Ajusta(ControleRegras(j, camara), TAjuste::Desabilita);
              // While the record is just being viewed the group's state is set but nothing is
              // written.
              if (!f.Gravando)
                  return;
              // 45 disables the group above but gets no value here; the next rule writes its
              // "009".
              if (CodigoEm(f.Modalidade, {"03", "05"}))
                  Poe(j, "CODIGO_COMPENSACAO", "700");
              else if (CodigoEm(f.Modalidade, {"41", "43"}))
                  Poe(j, "CODIGO_COMPENSACAO", "018");
          })}});
    // The key-type rule stands after "PIX by key" on purpose: it treats a disabled key-type group
    // as no key at all, so it has to run once that group has been enabled for 45.
    std::vector<TRegraModalidade> regras = {
        Inicio(b, true),
        Grupo("credit", CreditoBanrisul, std::move(credito)),
        Grupo("PIX by key", {"45"},
              {Acao<J, F>(TAjuste::Habilita, {pix[0], pix[1], pix[2], chave}), Acao<J, F>(TAjuste::Escreve, {chave}),
               Acao<J, F>(TAjuste::Desabilita, {b.Camara}), Grava("CODIGO_COMPENSACAO", "009")}),
        Grupo("credit: the account's fields follow the key type", CreditoBanrisul, {ChaveDecideConta()}),
        Boleto(b, {"20", "30", "31"}),
        Contas(b),
    };
    // The tax rows go in before the clearing steps, which keeps the page rules together ahead of
    // the rules that change a new record.
    for (TRegraModalidade &r : Tributo(b, {"16", "17", "18"}))
        regras.push_back(std::move(r));
    for (TRegraModalidade &r : Limpeza(b))
        regras.push_back(std::move(r));
    // A new PIX record: the clearing is PIX's; the account goes unless the key is the
    // account itself, the key the supplier's where there is none.
    regras.push_back({QStringLiteral("a new record: a PIX transfer"),
                      [](const F &f) { return f.Inserindo && f.Modalidade == u"45"; },
                      {Faz({pix[1]},
                           [tipoChave = pix[1]](J &j, const F &) {
                               // The credit clearing has just emptied this column, since 45 is in
                               // CreditoLimpa but not in CasaFixa, so the value is written a
                               // second time.
                               Poe(j, "CODIGO_COMPENSACAO", "009");
                               // Items 0 to 3, and -1 for no choice, drop the account together
                               // with the key and its type. From item 4 on the account is itself
                               // the destination and both are kept.
                               if (ItemControle(ControleRegras(j, tipoChave)) < 4) {
                                   LimpaConta(j);
                                   Limpa(j, {"TIPO_CHAVE", "CHAVE_PIX"});
                               }
                               LimpaQrCodeEBlocos(j);
                               // Runs after the key has been emptied, so that the supplier's key
                               // can take its place. The key-type action follows once more,
                               // because the type may have changed since the account's fields were
                               // last set.
                               ChavePixDoFornecedor(j);
                           }),
                       ChaveDecideConta()},
                      {}});
    return {b.Paginas, std::move(regras), b.Favorecido, b.Favorecido, b.Favorecido, b.Favorecido};
}

// The PIX controls come from the tab passed in, the rest from Sofisa(). Both PIX codes share one
// row, and a new PIX record has its own clearing rule at the end, since 45 and 47 are in none of
// the three clearing lists.
TRegrasBanco RegrasSofisa(const TAbaBanco &aba)
{
    const TBancoLista &b = Sofisa();
    // The PIX page's key type and key (typed for a payment by key), its QR code and its payment type.
    const std::vector<const char *> chave = {NomeFixoNaAba(aba, TTipoPagina::Pix, TPapel::TIPO_CHAVE),
                                             NomeFixoNaAba(aba, TTipoPagina::Pix, TPapel::CHAVE_PIX)};
    const char *qrCode = NomeFixoNaAba(aba, TTipoPagina::Pix, TPapel::PIX_QRCODE);
    const char *tipoPagamento = NomeFixoNaAba(aba, TTipoPagina::Pix, TPapel::FINALIDADE_DOC);
    std::vector<TRegraModalidade> regras = {
        Inicio(b, false),
        CreditoSofisaSicoob(b, {"01", "03", "04", "05", "41", "43", "44", "50", "70"}, {"03", "41", "43", "44"}),
        Boleto(b, {"30", "31"}),
        Contas(b),
        Grupo("PIX", {"45", "47"},
              Junta<TAcaoModalidade>({MostraPagina(b, b.Pix),
                                      {Faz({chave[0], chave[1], qrCode, tipoPagamento},
                                           [chave, qrCode](J &j, const F &f) {
                                               // 45 enables the key type and key and disables the
                                               // QR code; 47 does the reverse. Both directions are
                                               // set so that switching between the two leaves no
                                               // entry enabled from before.
                                               const bool porChave = f.Modalidade == u"45";
                                               for (const char *c : chave)
                                                   Ajusta(ControleRegras(j, c),
                                                          porChave ? TAjuste::Habilita : TAjuste::Desabilita);
                                               Ajusta(ControleRegras(j, qrCode),
                                                      porChave ? TAjuste::Desabilita : TAjuste::Habilita);
                                               // Both PIX codes store the same payment type, on a
                                               // new record and on a changed one.
                                               if (f.Gravando)
                                                   Poe(j, "FINALIDADE_DOC", "01");
                                           })}})),
    };
    for (TRegraModalidade &r : Tributo(b, {"16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27"}))
        regras.push_back(std::move(r));
    for (TRegraModalidade &r : Limpeza(b))
        regras.push_back(std::move(r));
    // The payment type "01" written by the PIX row isn't among the columns emptied here, so it
    // survives this later step.
    regras.push_back({QStringLiteral("a new record: PIX"),
                      [](const F &f) {
                          return f.Inserindo && CodigoEm(f.Modalidade, {"45", "47"});
                      },
                      {Faz([](J &j, const F &) {
                          LimpaConta(j);
                          // The key goes even for a payment by key: a new record starts without
                          // one, and a key brought over from another choice is dropped.
                          Limpa(j, {"TIPO_CHAVE", "CHAVE_PIX"});
                          LimpaQrCodeEBlocos(j);
                      })},
                      {}});
    return {b.Paginas, std::move(regras), b.Favorecido, b.Favorecido, b.Favorecido, b.Favorecido};
}

// Uses the rules shared with Sofisa, with shorter code lists and no PIX row. The last four names
// differ from the other banks' here: the first two are the favoured party's outer panel and the
// last two its data panel.
TRegrasBanco RegrasSicoob(const TAbaBanco &Aba)
{
    const TBancoLista &b = Sicoob();
    std::vector<TRegraModalidade> regras = {
        Inicio(b, false),
        CreditoSofisaSicoob(b, {"01", "03", "05", "41", "43"}, {"03", "41", "43"}),
        Boleto(b, {"30", "31"}),
        Contas(b),
    };
    for (TRegraModalidade &r : Tributo(b, {"16", "17", "18"}))
        regras.push_back(std::move(r));
    for (TRegraModalidade &r : Limpeza(b))
        regras.push_back(std::move(r));
    return {b.Paginas, std::move(regras), Aba.Favorecido.Painel, Aba.Favorecido.Painel, b.Favorecido, b.Favorecido};
}

// The codes here are letters and there are no tax, accounts or PIX rows, so the rules are written
// out and don't go through TBancoLista. The order is the same as for the other banks: hide
// everything, show the group's page, then clear and fill a new record. The names are captured by
// value, because the locals end with this call.
TRegrasBanco RegrasSafra(const TAbaBanco &aba)
{
    using P = TTipoPagina;
    using R = TPapel;
    const auto n = [&aba](P Pagina, R Papel) { return NomeFixoNaAba(aba, Pagina, Papel); };
    const char *paginas = aba.Paginas, *credito = PaginaDaAba(aba, P::Credito), *titulo = PaginaDaAba(aba, P::Titulo);
    const char *favorecido = aba.Favorecido.Painel, *codBar = aba.Boleto.Edit;
    const char *painelCamara = n(P::Credito, R::PainelCamara), *camara = n(P::Credito, R::CODIGO_COMPENSACAO);
    // Does for this tab what MostraPagina does for the others: control, tab, then active page.
    const auto mostra = [&](const char *Pagina) {
        return std::vector<TAcaoModalidade>{Mostra({paginas}), Acao<J, F>(TAjuste::MostraPagina, {Pagina}),
                                            Ativa(Pagina)};
    };
    // Setting a bound group's item stores the item's value in its column.
    const auto item = [](const char *Grupo, const char *Valor, bool SoSemEscolha) {
        // Valor is a stored value, not an item number, and it goes to whichever column the group
        // is bound to. With SoSemEscolha a group that already has an item chosen is left alone.
        return Faz({Grupo}, [Grupo, Valor, SoSemEscolha](J &j, const F &f) {
            auto *g = dynamic_cast<TDBRadioGroup *>(ControleRegras(j, Grupo));
            // The test for null comes before ItemIndex is read, so a control that isn't a bound
            // radio group is passed over.
            if (!f.Gravando || !g || (SoSemEscolha && g->ItemIndex() >= 0))
                return;
            CampoRegistro(j, g->DataField().toLatin1().constData())->SetAsString(QString::fromLatin1(Valor));
        });
    };
    std::vector<TRegraModalidade> regras = {
        {QStringLiteral("nothing shown but the favoured party"),
         {},
         {Esconde({paginas}), Acao<J, F>(TAjuste::EscondePagina, {credito, titulo}), Mostra({favorecido}),
          Faz([](J &j, const F &f) {
              // Emptied at the start so that the transfer rule can write its clearing afterwards.
              // A new cashier's cheque, which that rule doesn't cover, is left without one.
              if (f.Inserindo)
                  Limpa(j, {"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
          })},
         {}},
        Grupo(
            "credit", {"CC", "DOC", "TED", "CHQ"},
            Junta<TAcaoModalidade>(
                {mostra(credito),
                 {Faz({painelCamara},
                      [painelCamara](J &j, const F &f) {
                          // A cashier's cheque goes through no clearing, so its panel is hidden;
                          // the other credits have to show it again after a CHQ.
                          Ajusta(ControleRegras(j, painelCamara),
                                 f.Modalidade == u"CHQ" ? TAjuste::Esconde : TAjuste::Mostra);
                      }),
                  Acao<J, F>(TAjuste::Escreve,
                             {n(P::Credito, R::CODIGO_BANCO_FORNECEDOR), n(P::Credito, R::CODIGO_AGENCIA_FORNECEDOR),
                              n(P::Credito, R::DIGITO_AGENCIA_FORNECEDOR), n(P::Credito, R::CONTA_CORRENTE_FORNECEDOR),
                              n(P::Credito, R::DIGITO_CONTA_FORNECEDOR)}),
                  Acao<J, F>(TAjuste::Habilita, {n(P::Credito, R::BotaoBanco)}),
                  NomeiaBancoCredito(n(P::Credito, R::CODIGO_BANCO_FORNECEDOR)),
                  item(n(P::Credito, R::TIPO_DOCUMENTO), "OUT", false),
                  item(n(P::Credito, R::INDICATIVO_FORMA_PAGAMENTO), "01", false)}})),
        Grupo("transfers and credit", {"CC", "DOC", "TED"},
              {Legenda(credito, QStringLiteral("DOC / TED / Crédito em Conta")),
               Faz({camara},
                   [](J &j, const F &f) {
                       // DOC stores "01", TED "02" and CC "03". The group is disabled afterwards,
                       // because the modality alone decides the value.
                       if (f.Gravando)
                           Poe(j, "CODIGO_COMPENSACAO",
                               f.Modalidade == u"DOC"       ? "01"
                                   : f.Modalidade == u"TED" ? "02"
                                                            : "03");
                   }),
               Acao<J, F>(TAjuste::Desabilita, {camara})}),
        Grupo("cashier's cheque", {"CHQ"}, {Legenda(credito, QStringLiteral("Cheque Administrativo"))}),
        Grupo("collection", {"CAB", "COB"},
              Junta<TAcaoModalidade>({mostra(titulo),
                                      {Legenda(titulo, QStringLiteral("Liquidação de cobrança")), MontaGrade(),
                                       NomeiaBancoTitulo(n(P::Titulo, R::CODIGO_BANCO_FORNECEDOR)),
                                       item(n(P::Titulo, R::TIPO_DOCUMENTO), "OUT", true),
                                       item(n(P::Titulo, R::INDICATIVO_FORMA_PAGAMENTO), "01", true)}})),
        {QStringLiteral("a new record: the common defaults"),
         [](const F &f) { return f.Inserindo; },
         {Faz([](J &j, const F &) {
             PessoaFisica(j);
             CampoRegistro(j, "TIPO_CONTRIBUINTE")->SetAsInteger(2);
             TField *banco = CampoRegistro(j, "CODIGO_BANCO_FORNECEDOR");
             // As with the other banks, a 0 stands for no bank and becomes null.
             if (!banco->IsNull() && banco->AsFloat() == 0)
                 banco->Clear();
             // Written for any new record and not cleared by the two steps below, so a credit and
             // a collection both end with these two values.
             Poe(j, "INDICATIVO_FORMA_PAGAMENTO", "01");
             Poe(j, "TIPO_DOCUMENTO", "OUT");
         })},
         {}},
        {QStringLiteral("a new record: a credit"),
         [](const F &f) { return f.Inserindo && CodigoEm(f.Modalidade, {"CC", "DOC", "TED", "CHQ"}); },
         {Faz({codBar},
              [codBar](J &j, const F &f) {
                  // CODIGO_COMPENSACAO isn't cleared in this step: the transfer rule has already
                  // written it for this same choice, and clearing it here would lose it.
                  LimpaBoleto(j);
                  LimpaFgts(j);
                  LimpaTributo(j);
                  LimpaInss(j);
                  Limpa(j, {"VALOR_DOCUMENTO", "FINALIDADE_DOC"});
                  Texto(j, codBar, QString());
                  // The grid's rows came from the bar code just emptied, so its query is closed
                  // with it.
                  j.Q_Grid->Close();
                  *f.Anterior = f.Modalidade;
              })},
         {}},
        {QStringLiteral("a new record: collection"),
         [](const F &f) { return f.Inserindo && CodigoEm(f.Modalidade, {"CAB", "COB"}); },
         {Faz([](J &j, const F &f) {
             // The bar-code type is cleared here, where the other banks' bill step keeps it, so
             // its labels have to be emptied as well. A new collection starts with no type chosen.
             Limpa(j,
                   {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "FINALIDADE_DOC", "ID_TIPO_CODBAR"});
             // The number takes the place of the B.Banco that the shared steps pass; this tab has
             // no TBancoLista to read it from.
             LimpaRotulosTitulo(j, 422);
             LimpaFgts(j);
             LimpaTributo(j);
             LimpaInss(j);
             LimpaBoleto(j);
             *f.Anterior = f.Modalidade;
         })},
         {}},
    };
    // The four last names are the same outer panel, so the favoured party looks alike whichever
    // group is chosen.
    return {paginas, std::move(regras), favorecido, favorecido, favorecido, favorecido};
}
