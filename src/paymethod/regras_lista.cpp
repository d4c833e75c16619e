/*
 * Builds, for banks described by a TBancoLista, the rules that show the page of a payment code and
 * reset the record's columns when the code changes. DaAba takes the control names from the tab,
 * and the rule builders read them from there. Inicio hides the pages, so its rule has to come
 * before those made through Grupo, which show one again. Limpeza's rules act on new records alone
 * and share the previous code through f.Anterior. Several lambdas keep a reference to the
 * TBancoLista instead of a copy, so that object must outlive the rules built from it.
 */
#include "paymethod/regras_lista.h"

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
} // namespace

namespace RegrasLista {

// The match is exact and an empty list holds nothing, so a bank that leaves a list empty simply
// never meets the condition built on it.
bool EmLista(const QString &Codigo, const Codigos &Lista)
{
    for (const char *c : Lista)
        if (Codigo == QLatin1String(c))
            return true;
    return false;
}

void Limpa(const J &j, std::initializer_list<const char *> Colunas)
{
    for (const char *c : Colunas)
        CampoRegistro(j, c)->Clear();
}
void Poe(const J &j, const char *Coluna, const char *Valor)
{
    CampoRegistro(j, Coluna)->SetAsString(QString::fromLatin1(Valor));
}
// Keeps a value already in the column, whether typed by the user or left by an earlier code; only
// a blank one takes the default.
void PoeSeVazio(const J &j, const char *Coluna, const char *Valor)
{
    TField *c = CampoRegistro(j, Coluna);
    if (CampoEmBranco(c))
        c->SetAsString(QString::fromLatin1(Valor));
}

// The column sets the clearing works on.
void LimpaBoleto(const J &j)
{
    // ID_TIPO_CODBAR and VALOR_DOCUMENTO are not in this set; the callers clear them themselves,
    // because they don't all want them gone.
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
    Limpa(j,
          {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
           "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
}

// A PIX payment carries neither a QR code of another kind nor a bill's blocks and dates.
void LimpaQrCodeEBlocos(const J &j)
{
    // Unlike LimpaBoleto, this leaves CODIGO_BARRA_BOLETO as it is.
    Limpa(j,
          {"PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
           "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"});
}

// A new record's favoured party is a person unless its number already says otherwise.
void PessoaFisica(const J &j)
{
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
    // The test reads the record's column, not the edit, so a zero bank code leaves the edit's exit
    // handling unrun. Only the pointer to the name is captured.
    return Faz({Edit}, [Edit](J &j, const F &) {
        if (CampoRegistro(j, "CODIGO_BANCO_FORNECEDOR")->AsFloat() > 0)
            SaiDoCampoNaRegra(j, QString::fromLatin1(Edit));
    });
}
// The boleto page's bank and type named again when its edit holds a bank.
TAcaoModalidade NomeiaBancoTitulo(const char *Edit)
{
    // Here the edit's own text decides, and text made only of spaces counts as empty.
    return Faz({Edit}, [Edit](J &j, const F &) {
        if (!TextoControle(ControleRegras(j, Edit)).trimmed().isEmpty())
            SaiDoCampoNaRegra(j, QString::fromLatin1(Edit));
    });
}


std::vector<const char *> Paginas(const TBancoLista &B)
{
    std::vector<const char *> p;
    // A null name stands for a page the bank doesn't have; it is dropped here so that no action is
    // built on it.
    for (const char *n : {B.Credito, B.Boleto, B.Contas, B.Tributo, B.Pix})
        if (n)
            p.push_back(n);
    return p;
}

// The start of the page routine: nothing shown but the favoured party.
TRegraModalidade Inicio(const TBancoLista &B, bool LimpaCamara)
{
    // The page control and all the bank's pages are hidden first, so a page left from the previous
    // code can't stay visible beside the new one. With LimpaCamara, the clearing code and key type
    // are emptied too, but only while inserting, so an existing record keeps its own.
    const std::vector<const char *> paginas = Paginas(B);
    std::vector<TAcaoModalidade> a = {Esconde({B.Paginas}),
                                      Acao<J, F>(TAjuste::EscondePagina, {paginas.begin(), paginas.end()}),
                                      Mostra({B.Favorecido})};
    if (LimpaCamara)
        a.push_back(Faz([](J &j, const F &f) {
            if (f.Inserindo)
                Limpa(j, {"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
        }));
    return Sempre("nothing shown but the favoured party", std::move(a));
}

// A page shown: its page control, the page active and its tab offered.
std::vector<TAcaoModalidade> MostraPagina(const TBancoLista &B, const char *Pagina)
{
    // The page control has to be shown again as well as the page, since Inicio hides both.
    return {Mostra({B.Paginas}), Acao<J, F>(TAjuste::MostraPagina, {Pagina}), Ativa(Pagina)};
}

TRegraModalidade Grupo(const char *Decide, Codigos Lista, std::vector<TAcaoModalidade> Acoes)
{
    // The row names no page to activate, show or hide; everything it does is in the action list,
    // its last member.
    TLinhaPaginas l{Decide, std::move(Lista), nullptr, {}, {}, {}, {}, std::move(Acoes)};
    return Linha(std::move(l));
}

// Accounts and taxes with bar code, laid out by the layout group the bank reads.
TRegraModalidade Contas(const TBancoLista &B)
{
    return Grupo("accounts and taxes with bar code", {"11"},
                 Junta<TAcaoModalidade>(
                     {MostraPagina(B, B.Contas), {Faz({B.LayoutContas}, [Grupo = B.LayoutContas](J &j, const F &) {
                          // Only the group's first item gives layout "B"; whatever else
                          // ItemControle returns gives "L". The item is read when the rule runs,
                          // so a later change of the group counts the next time.
                          AplicaLayoutContasTributos(JanelaDasRegras(j),
                                                     ItemControle(ControleRegras(j, Grupo)) == 0 ? QStringLiteral("B")
                                                                                                 : QStringLiteral("L"));
                      })}}));
}

TRegraModalidade Boleto(const TBancoLista &B, Codigos Lista)
{
    // The page comes first, then the grid, and the bank is named last, if its edit holds one.
    return Grupo("collection bills", std::move(Lista),
                 Junta<TAcaoModalidade>({MostraPagina(B, B.Boleto), {MontaGrade(), NomeiaBancoTitulo(B.BancoTitulo)}}));
}

// The tax page: the reference and payment code only for 16, the exercise's form by code.
std::vector<TRegraModalidade> Tributo(const TBancoLista &B, const Codigos &Lista)
{
    // Hides the favoured party's panel, which Inicio had shown, along with the reference and
    // payment code controls. These are hidden for every tax code and given back by the last rule
    // for 16 alone.
    std::vector<const char *> esconde = B.ReferenciaECodigo;
    esconde.push_back(B.Favorecido);
    const auto exercicio = [&B](const char *Legenda, int Tamanho) {
        // Caption and length change together: DDMMAAAA takes 8 characters, MMAAAA takes 6. The
        // cast to TCustomEdit is unchecked, so EditExercicio must name an edit. B is held by
        // reference.
        return Faz({B.Exercicio, B.EditExercicio}, [&B, Legenda, Tamanho](J &j, const F &) {
            PoeLegenda(ControleRegras(j, B.Exercicio), QString::fromUtf8(Legenda));
            static_cast<TCustomEdit *>(ControleRegras(j, B.EditExercicio))->MaxLength = Tamanho;
        });
    };
    Codigos mes;
    // The monthly form goes to whatever the daily one doesn't take: a Lista of 16, 17, 18 and 22
    // leaves 17 and 22 here.
    for (const char *c : Lista)
        if (!CodigoEm(QString::fromLatin1(c), {"16", "18"}))
            mes.push_back(c);
    // The order counts: the first rule hides the reference controls and the last one shows them
    // for 16. Swapped, they would stay hidden for that code too.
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
    // Builds a condition with its own copy of the list. The conditions don't exclude one another,
    // so a code placed in two of the bank's lists would satisfy both; keep the lists disjoint.
    const auto quando = [](const Codigos &Lista) {
        return [Lista](const F &f) { return f.Inserindo && EmLista(f.Modalidade, Lista); };
    };
    return {
        {QStringLiteral("a new record: the common defaults"),
         [](const F &f) { return f.Inserindo; },
         {Faz([](J &j, const F &) {
             PessoaFisica(j);
             CampoRegistro(j, "TIPO_CONTRIBUINTE")->SetAsInteger(2);
             // A bank code of 0 is turned into no value at all; a null one is left alone and any
             // other number stays.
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
                  // A credit uses none of the bill, FGTS, tax or INSS columns, so what an earlier
                  // choice left there is emptied before the defaults go in.
                  LimpaBoleto(j);
                  LimpaFgts(j);
                  LimpaTributo(j);
                  LimpaInss(j);
                  Limpa(j, {"INDICATIVO_FORMA_PAGAMENTO", "VALOR_DOCUMENTO"});
                  Texto(j, B.CodBarraTT, QString());
                  // Coming from a bill or a tax, the bar-code type goes too.
                  if (!f.Anterior->isEmpty() && !EmLista(*f.Anterior, B.Anteriores)) {
                      // With no previous code, or one listed in B.Anteriores, the bar-code type
                      // and the title labels stay. The test must run before f.Anterior takes the
                      // new code at the end of the action.
                      Limpa(j, {"ID_TIPO_CODBAR"});
                      LimpaRotulosTitulo(j, B.Banco);
                  }
                  j.Q_Grid->Close();
                  // The choice shows when coming from a bill, which leaves FINALIDADE_DOC at "3":
                  // with DefaultsSempre it becomes "20", without it the "3" stays because the
                  // column isn't blank.
                  if (B.DefaultsSempre) {
                      Poe(j, "FINALIDADE_TED", "5");
                      Poe(j, "FINALIDADE_DOC", "20");
                      Poe(j, "COMP_TIPO_SERVICO", "01");
                  } else {
                      PoeSeVazio(j, "FINALIDADE_TED", "5");
                      PoeSeVazio(j, "FINALIDADE_DOC", "20");
                      PoeSeVazio(j, "COMP_TIPO_SERVICO", "01");
                  }
                  // This column was cleared a few steps above, so it is blank here and gets "01"
                  // whichever branch ran.
                  PoeSeVazio(j, "INDICATIVO_FORMA_PAGAMENTO", "01");
                  // The clearing control was enabled by the action before this one, so only the
                  // fixed codes need to lock it. With 03 in CasaFixa the column gets "700";
                  // another code of that list gets "018". For codes outside it the column is
                  // emptied for the user to fill.
                  if (EmLista(f.Modalidade, B.CasaFixa)) {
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
             // ID_TIPO_CODBAR and VALOR_DOCUMENTO are not cleared for a bill, unlike in the tax
             // rule, and the bar-code edit keeps its text.
             Limpa(j, {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "INDICATIVO_FORMA_PAGAMENTO"});
             LimpaFgts(j);
             LimpaTributo(j);
             LimpaInss(j);
             LimpaBoleto(j);
             Poe(j, "FINALIDADE_DOC", "3");
             *f.Anterior = f.Modalidade;
         })},
         {}},
        {QStringLiteral("a new record: a tax"),
         quando(B.TributoLimpa),
         {Faz({B.CodBarraTT},
              [&B](J &j, const F &f) {
                  // LimpaTributo is not called here, so revenue code, contributor and exercise
                  // carry over when one tax code is swapped for another.
                  Limpa(j,
                        {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "INDICATIVO_FORMA_PAGAMENTO",
                         "ID_TIPO_CODBAR", "VALOR_DOCUMENTO"});
                  LimpaBoleto(j);
                  Texto(j, B.CodBarraTT, QString());
                  LimpaRotulosTitulo(j, B.Banco);
                  j.Q_Grid->Close();
                  // Only 16 keeps its reference number and INSS payment code, matching the Tributo
                  // rules, which show those controls for that code alone. For 17, say, the values
                  // would otherwise remain in the record with no control to show them.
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


// The names a bank of these takes from its tab.
TBancoLista DaAba(const char *NomeAba, TGrupoContas Grupo)
{
    const TAbaBanco &a = AbaDeNome(NomeAba);
    using P = TTipoPagina;
    using R = TPapel;
    const auto nome = [&a](P Pagina, R Papel, TParteCampo Parte = TParteCampo::Controle) {
        return NomeFixoNaAba(a, Pagina, Papel, Parte);
    };
    // Only names are filled in below. The code lists (CreditoLimpa, BoletoLimpa, TributoLimpa,
    // CasaFixa, Anteriores) and DefaultsSempre keep their initial values until the caller sets
    // them, and Limpeza copies its three lists when called, so they must be set before that.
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
    // The layout group may sit on the bill page or on the accounts page; Contas reads whichever is
    // chosen here to pick "B" or "L".
    b.LayoutContas = Grupo == TGrupoContas::DoBoleto ? a.Boleto.Layout : a.Contas.Grupo;
    b.BancoCredito = nome(P::Credito, R::CODIGO_BANCO_FORNECEDOR);
    b.BancoTitulo = nome(P::Titulo, R::CODIGO_BANCO_FORNECEDOR);
    b.Exercicio = nome(P::Tributo, R::EXERCICIO, TParteCampo::Rotulo);
    b.EditExercicio = nome(P::Tributo, R::EXERCICIO);
    // Labels, edits, button and description go in together, so that Tributo hides and shows them
    // as one block.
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
    const TAbaBanco &a = AbaDeNome(NomeAba);
    std::vector<const char *> c;
    for (TPapel p :
         {TPapel::CODIGO_BANCO_FORNECEDOR, TPapel::CODIGO_AGENCIA_FORNECEDOR, TPapel::DIGITO_AGENCIA_FORNECEDOR,
          TPapel::CONTA_CORRENTE_FORNECEDOR, TPapel::DIGITO_CONTA_FORNECEDOR})
        c.push_back(NomeFixoNaAba(a, TTipoPagina::Credito, p));
    return c;
}

// Sofisa and Sicoob's credit: the clearing fixed for a transfer, set here only on a record
// being changed (a new one has it from the clearing step), cleared for the others.
TRegraModalidade CreditoSofisaSicoob(const TBancoLista &B, Codigos Lista, const Codigos &Fixos)
{
    // The control is enabled before the last action may lock it, so moving from a fixed code to a
    // free one unlocks it again. Fixos is copied into the lambda, while B is held by reference.
    return Grupo("credit", std::move(Lista),
                 Junta<TAcaoModalidade>({MostraPagina(B, B.Credito),
                                         {Acao<J, F>(TAjuste::Habilita, {B.Camara}), NomeiaBancoCredito(B.BancoCredito),
                                          Faz({B.Camara}, [&B, Fixos](J &j, const F &f) {
                                              if (EmLista(f.Modalidade, Fixos)) {
                                                  Ajusta(ControleRegras(j, B.Camara), TAjuste::Desabilita);
                                                  // The lock applies whenever the page is shown, but
                                                  // the value is written only to a record being
                                                  // changed: 03 gives "700", another fixed code "018".
                                                  // Merely viewing a record must not alter it.
                                                  if (f.Gravando && !f.Inserindo)
                                                      Poe(j, "CODIGO_COMPENSACAO",
                                                          f.Modalidade == u"03" ? "700" : "018");
                                              } else if (f.Gravando) {
                                                  // Unlike the branch above, this one doesn't test
                                                  // Inserindo, so a free code empties the column on
                                                  // new and changed records alike.
                                                  Limpa(j, {"CODIGO_COMPENSACAO"});
                                              }
                                          })}}));
}

} // namespace RegrasLista
