// The banks whose modalities the database lists: the net result of the page routine and the
// new record's clearing for each code group (as a table), the clearing only on a new record,
// and what a move between groups clears.
#include "regras_fixture.h"

namespace {

// What a row expects of the clearing radio group. Habilitada and Desabilitada are compared with
// the group's Enabled, Escondida with the visibility of the panel around it, and Ausente leaves
// both the group and the panel unchecked.
enum class Camara {
    Habilitada,
    Desabilitada,
    Escondida,
    Ausente
};

// One row of the table: the bank and code to choose, then the state the tab and the record must be
// in. In Compensacao a nullptr means the column must end null, which differs from "=", where the
// value put there before the row must survive.
struct Resultado {
    int Banco;
    const char *Codigo;
    const char *Pagina;
    const char *Compensacao; // "=" : kept as it was
    Camara Grupo;
    // Column and expected value, a nullptr value asking for a null column. The keys are pointers
    // and compare by address, not by text, so a copied map should only be extended with columns it
    // does not hold yet: another literal of the same text may count as a second key.
    std::map<const char *, const char *> Outros = {};
};

// Before each row the record holds a clearing and none of the defaults.
const char *const kCompensacaoAntes = "888";

// Control names of a bank's tab. PainelCamara is nullptr where no panel is to be checked, which
// makes Confere pass over the visibility test for that bank.
struct Banco {
    const char *Paginas, *Camara, *PainelCamara;
};
// Keyed by bank code. A bank used in Linhas needs its entry here, since Confere looks it up with
// at(), which throws on an unknown key, and since the test walks this map to decide which records
// to open.
const std::map<int, Banco> kBancos = {
    {41, {"pgcBanrisulTipoDocumentos", "rgpBanrisulCamaraCompensacao", nullptr}},
    {422, {"pgcSafraTipoDocumentos", "rgpSafraCamaraCompensacao", "pnlSafraCamaraCompensacao"}},
    {637, {"pgcSofisaTipoDocumentos", "rgpSofisaCamaraCompensacao", nullptr}},
    {756, {"PgCSicoob", "cxDBRadioGroup28", nullptr}}};

// The four values expected after a credit on a new record. Rows may share this map across banks
// because they only name columns of the record, not controls.
const std::map<const char *, const char *> kCredito = {{"FINALIDADE_TED", "5"},
                                                       {"FINALIDADE_DOC", "20"},
                                                       {"COMP_TIPO_SERVICO", "01"},
                                                       {"INDICATIVO_FORMA_PAGAMENTO", "01"}};
// Each nullptr asks for a null column. INDICATIVO_FORMA_PAGAMENTO is left out, so rows using this
// map say nothing of it.
const std::map<const char *, const char *> kNada = {
    {"FINALIDADE_TED", nullptr}, {"FINALIDADE_DOC", nullptr}, {"COMP_TIPO_SERVICO", nullptr}};
const std::map<const char *, const char *> kSafra = {{"INDICATIVO_FORMA_PAGAMENTO", "01"}, {"TIPO_DOCUMENTO", "OUT"}};
const std::map<const char *, const char *> kTres = {{"FINALIDADE_DOC", "3"}};

// Builds the table afresh, one row for each code, in the order in which the rows are later applied
// to the bank's record.
std::vector<Resultado> Linhas()
{
    using C = Camara;
    std::vector<Resultado> l;
    // Spreads one expectation over several codes: {"10", "41", "43"} gives three rows that differ
    // only in Codigo. Rows keep the bare pointers, so string literals, which live for the whole
    // run, must be passed.
    const auto linhas = [&l](int Banco, std::initializer_list<const char *> Codigos, const char *Pagina,
                             const char *Compensacao, Camara Grupo, std::map<const char *, const char *> Outros) {
        for (const char *c : Codigos)
            l.push_back({Banco, c, Pagina, Compensacao, Grupo, Outros});
    };
    // A copy of the FINALIDADE_DOC "3" expectation with the contributor type added. Banrisul's tax
    // rows use it, while the tax rows of Sofisa and Sicoob take kTres without that column.
    auto tributo = kTres;
    tributo["TIPO_CONTRIBUINTE"] = "2";
    linhas(41, {"01"}, "tabBanrisulContaCorrente", nullptr, C::Habilitada, kCredito);
    linhas(41, {"03"}, "tabBanrisulContaCorrente", "700", C::Desabilitada, kCredito);
    linhas(41, {"05"}, "tabBanrisulContaCorrente", "700", C::Desabilitada, kNada);
    linhas(41, {"10", "41", "43"}, "tabBanrisulContaCorrente", "018", C::Desabilitada, kCredito);
    // The one row where a fixed clearing goes with an enabled group. In the others an enabled
    // group comes with a null clearing, and a disabled one with a fixed value.
    linhas(41, {"45"}, "tabBanrisulContaCorrente", "009", C::Habilitada, kCredito);
    linhas(41, {"20", "30", "31"}, "tabBanrisulTT", nullptr, C::Ausente, kTres);
    linhas(41, {"11"}, "tabBanrisulContasTributosComCodigoBarras", nullptr, C::Ausente, kNada);
    linhas(41, {"16", "17", "18"}, "tabBanrisulTributo", nullptr, C::Ausente, tributo);
    // Safra's rows also demand that FINALIDADE_DOC stays null, whereas the credits of the other
    // banks expect "20" there.
    auto doc = kSafra;
    doc["FINALIDADE_DOC"] = nullptr;
    linhas(422, {"DOC"}, "tabSafraContaCorrente", "01", C::Desabilitada, doc);
    linhas(422, {"TED"}, "tabSafraContaCorrente", "02", C::Desabilitada, doc);
    linhas(422, {"CC"}, "tabSafraContaCorrente", "03", C::Desabilitada, doc);
    // The cheque is the only row that hides the clearing panel. Its clearing must be null as well,
    // so the "888" written before the row has to be removed and not merely put out of sight.
    linhas(422, {"CHQ"}, "tabSafraContaCorrente", nullptr, C::Escondida, doc);
    linhas(422, {"CAB", "COB"}, "tabSafraTitulo", nullptr, C::Ausente, doc);
    linhas(637, {"03"}, "tabSofisaContaCorrente", "700", C::Desabilitada, kCredito);
    linhas(637, {"41", "43", "44"}, "tabSofisaContaCorrente", "018", C::Desabilitada, kCredito);
    linhas(637, {"01", "04", "05", "50", "70"}, "tabSofisaContaCorrente", nullptr, C::Habilitada, kCredito);
    linhas(637, {"30", "31"}, "tabSofisaTT", nullptr, C::Ausente, kTres);
    // "=" expects the "888" to be still there: the bar-code page of this bank leaves the clearing
    // alone, unlike Banrisul's code 11 above, which must clear it.
    linhas(637, {"11"}, "tabSofisaContasTributosComCodigoBarras", "=", C::Ausente, kNada);
    linhas(637, {"16", "19", "22", "27"}, "tabSofisaTributo", nullptr, C::Ausente, kTres);
    // The supplier's bank and account are filled in before the row, so their nullptr here proves
    // that the rules cleared them. The key and QR code must be null too, although the supplier has
    // a PIX key on file.
    linhas(637, {"45", "47"}, "tabSofisaPIX", "=", C::Ausente,
           {{"FINALIDADE_DOC", "01"},
            {"CODIGO_BANCO_FORNECEDOR", nullptr},
            {"CONTA_CORRENTE_FORNECEDOR", nullptr},
            {"CHAVE_PIX", nullptr},
            {"PIX_QRCODE", nullptr}});
    linhas(756, {"03"}, "TbSCreditoCCSicoob", "700", C::Desabilitada, kCredito);
    linhas(756, {"41", "43"}, "TbSCreditoCCSicoob", "018", C::Desabilitada, kCredito);
    linhas(756, {"01", "05"}, "TbSCreditoCCSicoob", nullptr, C::Habilitada, kCredito);
    linhas(756, {"30", "31"}, "TbSDupBancariaSicoob", nullptr, C::Ausente, kTres);
    linhas(756, {"11"}, "TbSContasTributosComCodigoBarrasSicoob", "=", C::Ausente, kNada);
    linhas(756, {"16", "17", "18"}, "TbSTributoSicoob", nullptr, C::Ausente, kTres);
    return l;
}

class RegrasBancosLista : public RegrasModalidade {
protected:
    // The code chosen on the record as it stands, and the tab's state after.
    void Confere(const Resultado &r)
    {
        // A failure inside the shared checks would otherwise not tell which row it belongs to. The
        // trace reads, for example, "422 TED".
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(r.Banco).arg(QString::fromLatin1(r.Codigo)).toStdString());
        const Banco &b = kBancos.at(r.Banco);
        // The code goes on the record first, because the call that follows takes no argument and
        // works from what the record holds.
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QString::fromLatin1(r.Codigo));
        M()->AplicaModalidade();
        // The whole list is compared, so a page left over from the row before fails the check as
        // surely as a missing one.
        EXPECT_EQ(PaginasOferecidas(b.Paginas), QStringList{QString::fromLatin1(r.Pagina)});
        EXPECT_EQ(dynamic_cast<TPageControl *>(C(b.Paginas))->ActivePage()->Name(), QString::fromLatin1(r.Pagina));
        EXPECT_TRUE(static_cast<TControl *>(C(b.Paginas))->Visible());
        if (!r.Compensacao) {
            EXPECT_TRUE(Registro("CODIGO_COMPENSACAO")->IsNull())
                << Registro("CODIGO_COMPENSACAO")->AsString().toStdString();
        } else {
            // "=" is a marker and not a value: it is swapped for "888" before the comparison,
            // while "018", for example, is compared as it stands.
            EXPECT_EQ(Registro("CODIGO_COMPENSACAO")->AsString(),
                      QString::fromLatin1(qstrcmp(r.Compensacao, "=") == 0 ? kCompensacaoAntes : r.Compensacao));
        }
        // Escondida and Ausente make no claim about Enabled, so a hidden group may be in either
        // state.
        if (r.Grupo == Camara::Habilitada || r.Grupo == Camara::Desabilitada) {
            EXPECT_EQ(static_cast<TControl *>(C(b.Camara))->Enabled(), r.Grupo == Camara::Habilitada);
        }
        // Of the four banks only Safra names a panel. There DOC, TED and CC expect it visible and
        // CHQ expects it hidden, while CAB and COB skip the check.
        if (b.PainelCamara && r.Grupo != Camara::Ausente) {
            EXPECT_EQ(static_cast<TControl *>(C(b.PainelCamara))->Visible(), r.Grupo != Camara::Escondida);
        }
        for (const auto &[coluna, valor] : r.Outros) {
            if (valor) {
                EXPECT_EQ(Registro(coluna)->AsString(), QString::fromLatin1(valor)) << coluna;
            } else {
                EXPECT_TRUE(Registro(coluna)->IsNull())
                    << coluna << " = " << Registro(coluna)->AsString().toStdString();
            }
        }
    }
};

TEST_F(RegrasBancosLista, TheNetResultOnANewRecord)
{
    // Supplier 1 gets its key before a record is opened. The Banrisul part at the end must find it
    // on the record, and Sofisa's rows for 45 and 47 must end without it.
    Commit(
        QStringLiteral("UPDATE KORVA_MAT.FORNECEDOR SET TIPO_CHAVE = '02', CHAVE_PIX = 'FINANCEIRO@PAPELARIA.COM.BR' "
                       "WHERE CODIGO_FORNECEDOR = 1"));
    const std::vector<Resultado> linhas = Linhas();
    for (const auto &[banco, nomes] : kBancos) {
        // One new record serves all rows of a bank, so each row starts from the pages and controls
        // the row before it left. Only the record's columns are put back between rows.
        NovoRegistro(banco, {}, [&] {
            for (const Resultado &r : linhas) {
                if (r.Banco != banco)
                    continue;
                // Without this a value from the row before could pass for a default. Banrisul's 03
                // leaves COMP_TIPO_SERVICO at "01", for example, and the next row, 05, expects it
                // null.
                for (const char *c :
                     {"FINALIDADE_TED", "FINALIDADE_DOC", "COMP_TIPO_SERVICO", "INDICATIVO_FORMA_PAGAMENTO",
                      "TIPO_DOCUMENTO", "TIPO_CHAVE", "CHAVE_PIX", "TIPO_CONTRIBUINTE"})
                    Registro(c)->Clear();
                Registro("CODIGO_COMPENSACAO")->SetAsString(QString::fromLatin1(kCompensacaoAntes));
                // A bank and an account that are not null, so that a row expecting them null can
                // only pass if the rules cleared them.
                Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(341);
                Registro("CONTA_CORRENTE_FORNECEDOR")->SetAsString(QStringLiteral("44102"));
                Confere(r);
            }
        });
    }
    // Banrisul's PIX by key takes the supplier's key and pays no account (a new record's key
    // type is cleared first, so no "Dados Bancários" keeps it here).
    NovoRegistro(41, {}, [&] {
        // Filled in so that the null expected below shows the rule at work and not a column that
        // was empty from the start.
        Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(341);
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("45"));
        M()->AplicaModalidade();
        EXPECT_EQ(Registro("CHAVE_PIX")->AsString(), u"FINANCEIRO@PAPELARIA.COM.BR");
        EXPECT_EQ(Registro("TIPO_CHAVE")->AsString(), u"02");
        EXPECT_TRUE(Registro("CODIGO_BANCO_FORNECEDOR")->IsNull());
        EXPECT_TRUE(static_cast<TControl *>(C("pnlBanrisulPix"))->Enabled());
        EXPECT_TRUE(static_cast<TControl *>(C("edt_Banrisul_chave_pix"))->Enabled());
        // Last the key type's click: the supplier's key names the account.
        for (const char *c :
             {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor", "edtBanrisulDigitoAgenciaFornecedor",
              "edtBanrisulContaCorrenteFornecedor", "edtBanrisulDigitoContaCorrenteFornecedor"})
            EXPECT_TRUE(dynamic_cast<TCustomEdit *>(C(c))->ReadOnly()) << c;
        EXPECT_FALSE(static_cast<TControl *>(C("btnBanrisulBancoFornecedor"))->Enabled());
        // A transfer by DOC: no key, the account's to type.
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("03"));
        // The same record moves on from PIX, so this checks that the account fields and the bank
        // button locked by the key are opened again.
        M()->AplicaModalidade();
        EXPECT_FALSE(dynamic_cast<TCustomEdit *>(C("edtBanrisulContaCorrenteFornecedor"))->ReadOnly());
        EXPECT_TRUE(static_cast<TControl *>(C("btnBanrisulBancoFornecedor"))->Enabled());
    });
}

// A record being changed: only the page rules (Sofisa's transfer clearing set here, no
// default written); Banrisul's order leaves its group enabled.
TEST_F(RegrasBancosLista, AChangedRecordGetsOnlyThePageRules)
{
    // The stored "07" differs from the "20" that a new record gets for Sofisa's 03, so an unwanted
    // default would show.
    InsereModalidade(9301, kTitulo, 100, QStringLiteral("FINALIDADE_DOC"), QStringLiteral("'07'"));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = 637 "
                          "WHERE ID_TITULO_PAGAR_MODALIDADE = 9301"));
    AbreRegistro(kTitulo, 9301, [&] {
        // On a new record the same code also gives FINALIDADE_TED "5". Here it must stay null,
        // while the clearing "700" and the disabled group come as in the table.
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("03"));
        M()->AplicaModalidade();
        EXPECT_EQ(Registro("CODIGO_COMPENSACAO")->AsString(), u"700");
        EXPECT_EQ(Registro("FINALIDADE_DOC")->AsString(), u"07");
        EXPECT_TRUE(Registro("FINALIDADE_TED")->IsNull());
        EXPECT_FALSE(static_cast<TControl *>(C("rgpSofisaCamaraCompensacao"))->Enabled());
    });
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = 41 "
                          "WHERE ID_TITULO_PAGAR_MODALIDADE = 9301"));
    AbreRegistro(kTitulo, 9301, [&] {
        // The table expects a disabled group for code 10 on a new record, so the enabled one here
        // marks the difference between an insert and a change.
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("10"));
        M()->AplicaModalidade();
        EXPECT_TRUE(static_cast<TControl *>(C("rgpBanrisulCamaraCompensacao"))->Enabled());
        EXPECT_EQ(Registro("FINALIDADE_DOC")->AsString(), u"07");
    });
}

// During an insert, leaving a bill for a credit clears the bar-code type; two credits in a
// row do not. Taxes keep the reference and payment code only for 16.
TEST_F(RegrasBancosLista, MovingBetweenGroupsOfANewRecord)
{
    NovoRegistro(41, {}, [&] {
        // Nothing is reset between calls, so each choice acts on what the one before it left. The
        // order of the calls below is therefore part of the test.
        const auto escolhe = [&](const char *c) {
            Registro("MODALIDADE_PAGAMENTO")->SetAsString(QString::fromLatin1(c));
            M()->AplicaModalidade();
        };
        escolhe("01");
        // Set after the credit is chosen and before the next one, so the move from 01 to 03 is the
        // only thing that could clear it.
        Registro("ID_TIPO_CODBAR")->SetAsFloat(7);
        escolhe("03");
        EXPECT_EQ(Registro("ID_TIPO_CODBAR")->AsString(), u"7");
        escolhe("20");
        // Written again once the bill is chosen, so that the null seen after 01 comes from leaving
        // the bill and not from entering it.
        Registro("ID_TIPO_CODBAR")->SetAsFloat(7);
        escolhe("01");
        EXPECT_TRUE(Registro("ID_TIPO_CODBAR")->IsNull());
        // Typed while the credit page is still on: entering the tax page with 16 must keep it, and
        // the step from 16 to 17 must drop it.
        Registro("NUMERO_REFERENCIA_TRIBUTO")->SetAsString(QStringLiteral("12345"));
        escolhe("16");
        EXPECT_EQ(Registro("NUMERO_REFERENCIA_TRIBUTO")->AsString(), u"12345");
        EXPECT_TRUE(static_cast<TControl *>(C("edtBanrisulTributoNumeroReferencia"))->Visible());
        EXPECT_EQ(static_cast<TControl *>(C("LblExercicioBanrisul"))->Caption(), u"Exercício (DDMMAAAA)");
        escolhe("17");
        EXPECT_TRUE(Registro("NUMERO_REFERENCIA_TRIBUTO")->IsNull());
        EXPECT_FALSE(static_cast<TControl *>(C("edtBanrisulTributoNumeroReferencia"))->Visible());
        EXPECT_FALSE(static_cast<TControl *>(C("btnBanrisulTributoCodPagamento"))->Visible());
        EXPECT_FALSE(static_cast<TControl *>(C("PnlBanrisulFavorecido"))->Visible());
        EXPECT_EQ(static_cast<TControl *>(C("LblExercicioBanrisul"))->Caption(), u"Exercício (MMAAAA)");
        // Six characters are just enough for MMAAAA, the form the caption now asks for. Code 16
        // asks for DDMMAAAA, which needs eight.
        EXPECT_EQ(dynamic_cast<TCustomEdit *>(C("edtExercicioBanrisul"))->MaxLength, 6);
        // No code: no page at all.
        escolhe("");
        // With no page to offer, the page control itself must be hidden as well, not only its
        // tabs.
        EXPECT_TRUE(PaginasOferecidas("pgcBanrisulTipoDocumentos").isEmpty());
        EXPECT_FALSE(static_cast<TControl *>(C("pgcBanrisulTipoDocumentos"))->Visible());
    });
}

} // namespace
