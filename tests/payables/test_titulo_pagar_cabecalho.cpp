// The detail window's header field handlers: what each checks and says, what it writes,
// the amounts that exclude each other, the due dates, the origin's note links kept for
// the title's save, the favoured party, the look-ups with their bound values, and a
// title only viewed left untouched by all of them.
#include "detalhe_titulo_fixture.h"

#include "core/u_biblioteca.h"
#include "forms/c_pesquisa_global.h"
#include "forms/c_pesquisa_global5.h"

namespace {

// Fixture for the header tests. A test opens the detail window through AbreDetalhe and works
// inside the callback passed to it, where it fills fields and edits and then calls the exit or
// click handlers directly instead of moving the focus. The helpers below cover what the handlers
// touch: rows committed to the database, answers to look-up windows, and the text and parameters
// of the traced statements.
class Cabecalho : public DetalheTitulo {
protected:
    // The number of rows another session sees.
    int Conta(const QString &Sql) { return VistoDeFora(Sql).toInt(); }
    // Midnight in UTC, n days from today. The time part is fixed, so a date written to a field can
    // be compared for exact equality with a later Dia(n) of the same n.
    QDateTime Dia(int n) const { return QDateTime(QDate::currentDate().addDays(n), QTime(0, 0), Qt::UTC); }
    // The look-up of the fifth generation: picks the row whose column has the value.
    void Escolhe5(const QString &Coluna, const QVariant &Valor)
    {
        // This only registers the answer, so it must run before the click that opens the look-up.
        // The lambda copies Coluna and Valor because Escolhe5 has returned by the time the window
        // appears; references would dangle. If no row matches, the ASSERT leaves the lambda before
        // OK is clicked.
        dialogs.OnModal(QStringLiteral("F_PesquisaGlobal5"), [=](TForm *) {
            ASSERT_TRUE(F_PesquisaGlobal5->Query->Locate(Coluna, Valor)) << Coluna.toStdString();
            F_PesquisaGlobal5->B_OK->Click();
        });
    }
    QString ParametrosDe(const QString &Trecho) const
    {
        // Trace and Params run in parallel: entry i of one belongs to entry i of the other. The
        // search goes backwards so that a statement executed several times yields its latest run,
        // not one left over from an earlier step of the test.
        for (qsizetype i = Trace.size() - 1; i >= 0; --i)
            if (Trace[i].contains(Trecho))
                return Params.value(i);
        // With no matching statement the result is empty, so a contains() check on it fails
        // instead of passing by accident.
        return QString();
    }
    QString Sql(const QString &Trecho) const
    {
        // Same backward search, returning the statement's text. An empty result would satisfy a
        // check that something is absent, so such a check needs another one beside it proving that
        // the statement was run.
        for (qsizetype i = Trace.size() - 1; i >= 0; --i)
            if (Trace[i].contains(Trecho))
                return Trace[i];
        return QString();
    }
};

TEST(NumeroTitulo, AccentsBecomePlainLettersAndSignsDots)
{
    // Each pair is the input and the expected text. Accented vowels and ã/õ lose their accent, ç
    // and Ç stay, and the listed signs become one dot each: "Nº 12/ção" gives "N. 12/çao", where º
    // turns into a dot, ã into a, and the cedilla survives. The last pair shows that digits,
    // hyphen, slash and # pass through unchanged.
    const std::pair<const char *, const char *> casos[] = {
        {"Nº 12/ção", "N. 12/çao"},
        {"$^`~ª´º@", "........"},
        {"ÀÁÂÃÄ àáâãä ÈÉÊË èéêë", "AAAAA aaaaa EEEE eeee"},
        {"ÌÍÎÏ ìíîï ÒÓÔÕÖ òóôõö ÙÚÛÜ ùúûü", "IIII iiii OOOOO ooooo UUUU uuuu"},
        {"Ç ç NF-1207/2 #3", "Ç ç NF-1207/2 #3"},
    };
    // Both sides are decoded from UTF-8 before comparing, so an accented letter of two bytes
    // counts as one character and is replaced once.
    for (const auto &[de, para] : casos)
        EXPECT_EQ(NumeroTituloSemAcentos(QString::fromUtf8(de)), QString::fromUtf8(para)) << de;
}

TEST_F(Cabecalho, TheTypedNumberIsStoredWithoutAccents)
{
    AbreTodos();
    AbreDetalhe(0, Como::Novo, [&] {
        // The text goes into the edit, not the field, so the value checked below has travelled
        // from the control through the exit handler: "Dup nº 7/ã" is stored as "Dup n. 7/a".
        D()->DBEdit1->SetText(QStringLiteral("Dup nº 7/ã"));
        D()->DBEdit1Exit(D()->DBEdit1);
        EXPECT_EQ(Campo("NUMERO_TITULO")->AsString(), QStringLiteral("Dup n. 7/a"));
    });
}

// One money field left: the amounts it sets, the net value recomputed from the edits.
struct Saida {
    // Used in failure messages and, with its spaces and signs replaced, as the name of the
    // generated test. Two cases must therefore still differ after that replacement, since
    // GoogleTest refuses duplicate names.
    const char *Nome;
    // Field values set before the handler runs, written in the order listed.
    std::vector<std::pair<const char *, double>> Antes;
    void (TF_Titulo_Pagar_Detalhe::*Handler)(TObject *);
    // The fields checked afterwards. A field that is not listed is not checked, so a case that
    // relies on something staying unchanged has to repeat its value here.
    std::vector<std::pair<const char *, double>> Depois;
};

// Joins the window fixture with one Saida per test, so each case gets a freshly built fixture and
// no amounts carry over from the case before.
class CamposValor : public Cabecalho, public ::testing::WithParamInterface<Saida> {};

TEST_P(CamposValor, KeepTheAmountsConsistent)
{
    const Saida &s = GetParam();
    AbreTodos();
    AbreDetalhe(7001, Como::Altera, [&] {
        for (const auto &[c, v] : s.Antes)
            Campo(c)->SetAsFloat(v);
        Campo("DATA_DESCONTO")->SetAsDateTime(Dia(5));
        (D()->*s.Handler)(nullptr);
        for (const auto &[c, v] : s.Depois)
            EXPECT_DOUBLE_EQ(Campo(c)->AsFloat(), v) << s.Nome << ": " << c;
        // The net value is not written out in the table. It is compared with what AtualizaValores
        // returns for the same fields, so a new case needs to list only the amounts its handler is
        // about.
        EXPECT_DOUBLE_EQ(Campo("VALOR_LIQUIDO")->AsFloat(), D()->AtualizaValores()) << s.Nome;
    });
}

using D_ = TF_Titulo_Pagar_Detalhe;
// Percentages are taken of VALOR: a fine of 2 % on 1500 gives 30, and daily interest of 0.2 %
// gives 3 a day. A fine percentage of 0 computes nothing and leaves a typed fine of 45 alone. In
// the excluding pairs both amounts start above zero, so the result shows which one the handler
// keeps: DBEdit16Exit keeps the daily discount of 2, while AdrockDBCalcEdit4Exit keeps the one-off
// discount of 5 and clears the daily one.
const std::vector<Saida> kSaidas = {
    {"fine per cent", {{"VALOR", 1500}, {"JUROS_MULTA", 2}, {"MULTA", 0}}, &D_::dbMultaPercExit, {{"MULTA", 30}}},
    {"no fine per cent", {{"VALOR", 1500}, {"JUROS_MULTA", 0}, {"MULTA", 45}}, &D_::dbMultaPercExit, {{"MULTA", 45}}},
    {"interest amount clears the daily interest",
     {{"VALOR_JUROS", 10}, {"MORA_DIARIA", 0.5}, {"JUROS_MORA", 0.1}},
     &D_::DBEdit12Exit,
     {{"VALOR_JUROS", 10}, {"MORA_DIARIA", 0}, {"JUROS_MORA", 0}}},
    {"daily interest per cent clears the interest amount",
     {{"VALOR", 1500}, {"VALOR_JUROS", 10}, {"MORA_DIARIA", 0}, {"JUROS_MORA", 0.2}},
     &D_::dbMoraPercExit,
     {{"MORA_DIARIA", 3}, {"VALOR_JUROS", 0}}},
    {"daily discount clears the one-off discount",
     {{"DESCONTO_DIARIO", 2}, {"DESCONTO", 5}},
     &D_::DBEdit16Exit,
     {{"DESCONTO", 0}, {"DESCONTO_DIARIO", 2}}},
    {"one-off discount clears the daily one",
     {{"DESCONTO", 5}, {"DESCONTO_DIARIO", 2}},
     &D_::AdrockDBCalcEdit4Exit,
     {{"DESCONTO", 5}, {"DESCONTO_DIARIO", 0}}},
    {"discount type with a discount",
     {{"DESCONTO", 5}, {"DESCONTO_DIARIO", 2}},
     &D_::DBComboBox1Exit,
     {{"DESCONTO_DIARIO", 0}}},
    {"boleto fee", {{"TAXA_BOLETO", 3.9}}, &D_::dbEdtTaxaBoletoExit, {{"TAXA_BOLETO", 3.9}}},
    {"daily interest", {{"MORA_DIARIA", 1.25}}, &D_::DBEdit9Exit, {{"MORA_DIARIA", 1.25}}},
};

// GoogleTest accepts only letters, digits and underscores in a parameter name, so every other
// character becomes an underscore: "fine per cent" turns into "fine_per_cent". The cast to
// unsigned char matters because isalnum is undefined for negative values.
INSTANTIATE_TEST_SUITE_P(, CamposValor, ::testing::ValuesIn(kSaidas), [](const ::testing::TestParamInfo<Saida> &i) {
    std::string n;
    for (const char *p = i.param.Nome; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

TEST_F(Cabecalho, ADiscountOfZeroEmptiesAndLocksItsDateAndType)
{
    AbreTodos();
    AbreDetalhe(0, Como::Novo, [&] {
        // The date is filled first so that finding it null afterwards proves the handler emptied
        // it; on a new title it might have been empty from the start.
        Campo("DATA_DESCONTO")->SetAsDateTime(Dia(3));
        Campo("DESCONTO")->SetAsFloat(0);
        D()->AdrockDBCalcEdit4Exit(nullptr);
        EXPECT_TRUE(Campo("DATA_DESCONTO")->IsNull());
        EXPECT_FALSE(D()->DBDateEdit4->Enabled());
        EXPECT_FALSE(D()->DBComboBox1->Enabled());
        EXPECT_EQ(D()->DBComboBox1->Color(), clMenu);
        // An amount above zero reverses the lock: date and type can be edited again and the combo
        // returns to the window colour. Checking both directions in one window shows that the
        // handler sets the state each time and does not merely lock once.
        Campo("DESCONTO")->SetAsFloat(8);
        D()->AdrockDBCalcEdit4Exit(nullptr);
        EXPECT_TRUE(D()->DBDateEdit4->Enabled());
        EXPECT_TRUE(D()->DBComboBox1->Enabled());
        EXPECT_EQ(D()->DBComboBox1->Color(), clWindow);
        // The type's exit leaves the combo alone.
        Campo("DESCONTO")->SetAsFloat(0);
        // The date has to be filled again, because the earlier exit with a zero discount emptied
        // it. The combo is still enabled from the discount of 8, which is what lets the next
        // checks tell the two handlers apart.
        Campo("DATA_DESCONTO")->SetAsDateTime(Dia(3));
        D()->DBComboBox1Exit(nullptr);
        EXPECT_TRUE(Campo("DATA_DESCONTO")->IsNull());
        EXPECT_FALSE(D()->DBDateEdit4->Enabled());
        EXPECT_TRUE(D()->DBComboBox1->Enabled());
    });
}

// The discount limit date against the due date, by both date handlers.
TEST_F(Cabecalho, ADiscountDateAfterTheDueDateIsEmptiedWithItsMessage)
{
    const QString aviso =
        QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!");
    AbreTodos();
    AbreDetalhe(7001, Como::Altera, [&] {
        // Both handlers must apply the same rule, so each goes through the same two steps. The
        // first pass leaves the discount date empty, and each pass therefore sets it anew from the
        // due date.
        for (auto handler : {&D_::DBEdit8Exit, &D_::DBDateEdit3Exit}) {
            const QDateTime vencimento = Campo("DATA_VENCIMENTO")->AsDateTime();
            // The limit is inclusive: a discount date equal to the due date stays and raises no
            // message, while one day later is the first value that is refused and emptied.
            Campo("DATA_DESCONTO")->SetAsDateTime(vencimento);
            (D()->*handler)(nullptr);
            EXPECT_EQ(Campo("DATA_DESCONTO")->AsDateTime(), vencimento) << "the due date itself is accepted";
            EXPECT_FALSE(dialogs.Messages().contains(aviso));
            Campo("DATA_DESCONTO")->SetAsDateTime(vencimento.addDays(1));
            (D()->*handler)(nullptr);
            EXPECT_TRUE(Campo("DATA_DESCONTO")->IsNull());
            EXPECT_EQ(dialogs.Messages().count(aviso), 1);
            // Without this the first handler's message would still be in the list, and the second
            // pass would fail both its check for no message and its count of one.
            dialogs.Calls.clear();
        }
    });
}

TEST_F(Cabecalho, DueDates)
{
    AbreTodos();
    AbreDetalhe(0, Como::Novo, [&] {
        // An empty due date is refused by the message and then EAbort, so whatever called the
        // handler stops as well. The field is still empty after that, which is the starting point
        // the next step needs.
        Campo("DATA_VENCIMENTO")->Clear();
        EXPECT_THROW(D()->DBDateEdit3Exit(nullptr), EAbort);
        EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Atenção! Informe a data de vencimento! ")));
        // The original due date fills an empty due date, never a filled one.
        Campo("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(Dia(20));
        D()->DBDateEdit2Exit(nullptr);
        EXPECT_EQ(Campo("DATA_VENCIMENTO")->AsDateTime(), Dia(20));
        // The original date moves to day 25 while the due date already holds day 20. The due date
        // must stay at 20, as a date that has been filled in is not overwritten.
        Campo("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(Dia(25));
        D()->DBDateEdit2Exit(nullptr);
        EXPECT_EQ(Campo("DATA_VENCIMENTO")->AsDateTime(), Dia(20));
    });
}

// A new title's value in a foreign currency: the national value at today's rate, the
// exchange values of the quotation query.
TEST_F(Cabecalho, TheValueOfANewTitleInEachCurrency)
{
    AbreTodos();
    // The expected rate is the quotation of index 2 with the latest date, read through the other
    // session and not taken from the window, so the expected amounts do not depend on the code
    // under test.
    const double cotacao =
        VistoDeFora(QStringLiteral("SELECT VALOR FROM KORVA_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = 2 "
                                   "AND DATA = (SELECT MAX(DATA) FROM KORVA_FIN.COTACAO_INDICE "
                                   "WHERE CODIGO_INDICE = 2)"))
            .toDouble();
    // With a rate of 1 the converted and unconverted amounts would be equal, and the checks below
    // could not tell a field that was multiplied from one that was not. The test stops here in
    // that case.
    ASSERT_GT(cotacao, 1);
    AbreDetalhe(0, Como::Novo, [&] {
        Campo("CODIGO_INDICE")->SetAsFloat(2);
        Campo("VALOR")->SetAsFloat(1000);
        // The exit splits the amount in two groups. VALOR_TOTAL and VALOR_ABERTO stay in the
        // title's currency at 1000, while VALOR_TITULO and VALOR_ATUALIZADO are multiplied by the
        // rate; at a rate of 5 they would be 5000.
        D()->DBEdit7Exit(D()->DBEdit7);
        EXPECT_DOUBLE_EQ(Campo("VALOR_TOTAL")->AsFloat(), 1000);
        EXPECT_DOUBLE_EQ(Campo("VALOR_TITULO")->AsFloat(), 1000 * cotacao);
        EXPECT_DOUBLE_EQ(Campo("VALOR_ATUALIZADO")->AsFloat(), 1000 * cotacao);
        EXPECT_DOUBLE_EQ(Campo("VALOR_ABERTO")->AsFloat(), 1000);
        EXPECT_DOUBLE_EQ(Campo("COTACAO_HOJE")->AsFloat(),
                         D()->Q_Cotacao->FieldByName(QStringLiteral("COTACAO_HOJE"))->AsFloat());
        // Index 1 needs no conversion, so 640.5 appears in total, title and open value alike.
        // Running it in the same window also shows that the rate of the earlier currency is not
        // applied again.
        Campo("CODIGO_INDICE")->SetAsFloat(1);
        Campo("VALOR")->SetAsFloat(640.5);
        D()->DBEdit7Exit(D()->DBEdit7);
        EXPECT_DOUBLE_EQ(Campo("VALOR_TOTAL")->AsFloat(), 640.5);
        EXPECT_DOUBLE_EQ(Campo("VALOR_TITULO")->AsFloat(), 640.5);
        EXPECT_DOUBLE_EQ(Campo("VALOR_ABERTO")->AsFloat(), 640.5);
    });
}

TEST_F(Cabecalho, CompanyAndSiteMustBePermitted)
{
    AbreTodos();
    AbreDetalhe(0, Como::Novo, [&] {
        D()->DBEdit20->SetText(QStringLiteral("1"));
        D()->DBEdit20Exit(D()->DBEdit20);
        EXPECT_EQ(Campo("RAZAO_SOCIAL_EMPRESA")->AsString(),
                  QStringLiteral("Cooperativa Agroindustrial Vale do Korva Ltda"));
        D()->DBEdit20->SetText(QStringLiteral("2"));
        // The refusals are caught by hand because EXPECT_THROW would check only the type, and here
        // the message matters. ADD_FAILURE reports the case in which the handler returns without
        // refusing.
        try {
            D()->DBEdit20Exit(D()->DBEdit20);
            ADD_FAILURE() << "company 2 is not permitted to the user";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message, QStringLiteral("Empresa não permitida!"));
        }
        // The permitted company is put back first, so the site is tested under a valid company and
        // the refusal comes from the text "1x", which the message quotes as typed.
        D()->DBEdit20->SetText(QStringLiteral("1"));
        D()->DBEdit13->SetText(QStringLiteral("1x"));
        try {
            D()->DBEdit13Exit(D()->DBEdit13);
            ADD_FAILURE() << "a code that is no number";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message, QStringLiteral("'1x' não é um código de empresa válido!"));
        }
    });
}

TEST_F(Cabecalho, ASpeciesMustBeGrantedToTheUser)
{
    // This species exists in the table but no grant is added for it. Its refusal below therefore
    // shows that the handler checks the grant and not just whether the code exists.
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
                          "VALUES (6090, 'RPA', 'Recibo de autônomo')"));
    const QString recusa = QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!");
    AbreTodos();
    AbreDetalhe(0, Como::Novo, [&] {
        D()->DBEdit15->SetText(QStringLiteral("DUP"));
        D()->DBEdit15Exit(D()->DBEdit15);
        EXPECT_EQ(Campo("DESCRICAO_ESPECIE_TITULO")->AsString(), QStringLiteral("Duplicata"));
        EXPECT_TRUE(
            ParametrosDe(QStringLiteral("FROM KORVA_FIN.ESPECIE_TITULO E")).contains(QStringLiteral("USUARIO=KORVA")));
        // The user name must reach the statement as a bound parameter and not as a literal in its
        // text. The check just above already proved that the statement was traced, so an empty
        // search result cannot make this one pass.
        EXPECT_FALSE(Sql(QStringLiteral("FROM KORVA_FIN.ESPECIE_TITULO E")).contains(QLatin1String("'KORVA'")));
        // An ungranted code, another code and an empty text get the same treatment: message,
        // EAbort, and code, description and edit all emptied. One message each gives the count of
        // three below.
        for (const char *codigo : {"RPA", "ZZZ", ""}) {
            D()->DBEdit15->SetText(QString::fromLatin1(codigo));
            EXPECT_THROW(D()->DBEdit15Exit(D()->DBEdit15), EAbort) << codigo;
            EXPECT_TRUE(Campo("CODIGO_ESPECIE")->IsNull()) << codigo;
            EXPECT_TRUE(Campo("DESCRICAO_ESPECIE_TITULO")->IsNull()) << codigo;
            EXPECT_EQ(D()->DBEdit15->Text(), QString()) << codigo;
        }
        EXPECT_EQ(dialogs.Messages().count(recusa), 3);
    });
}

// A supplier whose entity is inactive or who is blocked is refused after its data were
// shown; an unknown code only clears the name.
TEST_F(Cabecalho, SupplierChecks)
{
    AbreTodos();
    AbreDetalhe(0, Como::Novo, [&] {
        // Sets the code in the field and in the edit's text before calling the exit, so that
        // control and dataset agree whichever of them the handler reads.
        const auto sai = [&](int codigo) {
            Campo("CODIGO_FORNECEDOR")->SetAsFloat(codigo);
            D()->DBEdit2->SetText(QString::number(codigo));
            D()->DBEdit2Exit(D()->DBEdit2);
        };
        sai(6001);
        EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR")->AsString(), QStringLiteral("Transportes Serra Azul Ltda"));
        EXPECT_EQ(Campo("CGC_FORNECEDOR")->AsString(), QStringLiteral("11820457000169"));
        EXPECT_EQ(Campo("TIPO_PESSOA_FORNECEDOR")->AsString(), QStringLiteral("J"));
        // The abort comes after the supplier's data have been written, so the refused supplier's
        // name is expected in the field further down. A caller that catches the abort still finds
        // those values on the title.
        EXPECT_THROW(sai(6003), EAbort);
        EXPECT_EQ(dialogs.Last()->Text,
                  QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                                 "Entidades! "));
        EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR")->AsString(), QStringLiteral("Madeireira Rio Claro Ltda"));
        EXPECT_THROW(sai(6005), EAbort);
        EXPECT_EQ(dialogs.Last()->Text,
                  QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"));
        EXPECT_EQ(dialogs.Last()->Caption, QStringLiteral("Fornecedor bloqueado"));
        EXPECT_EQ(dialogs.Last()->Type, mtWarning);
        // The unknown code must pass silently. Comparing the number of dialogs before and after
        // shows that no message was added, which looking at the last dialog alone could not.
        const size_t mensagens = dialogs.Calls.size();
        sai(99999);
        EXPECT_TRUE(Campo("RAZAO_SOCIAL_FORNECEDOR")->IsNull());
        EXPECT_EQ(dialogs.Calls.size(), mensagens);
    });
}

TEST_F(Cabecalho, CurrencyBankContractAndSalesOrder)
{
    AbreTodos();
    AbreDetalhe(6001, Como::Altera, [&] {
        // The currency: its description; a foreign one that is not the first shows the day's rate.
        Campo("CODIGO_INDICE")->SetAsFloat(2);
        D()->DBEdit4->SetText(QStringLiteral("2"));
        D()->DBEdit4Exit(D()->DBEdit4);
        EXPECT_EQ(Campo("DESCRICAO_INDICE")->AsString(), QStringLiteral("Dólar americano"));
        EXPECT_FALSE(D()->Label45->Visible()) << "the first foreign currency shows no day's rate";
        EXPECT_TRUE(D()->pMoedaEstrangeira->Visible());
        EXPECT_EQ(D()->lbMoedaEstrangeira->Caption(), QStringLiteral("US$"));
        // An empty currency produces only a warning and no exception, unlike the other refusals in
        // this test; an exception escaping from this exit would end the test.
        Campo("CODIGO_INDICE")->Clear();
        D()->DBEdit4->SetText(QString());
        D()->DBEdit4Exit(D()->DBEdit4);
        EXPECT_EQ(dialogs.Last()->Text, QStringLiteral("Moeda Inválida"));
        EXPECT_EQ(dialogs.Last()->Type, mtWarning);

        Campo("CODIGO_BANCO")->SetAsFloat(341);
        D()->DBEdit10->SetText(QStringLiteral("341"));
        D()->DBEdit10Exit(D()->DBEdit10);
        EXPECT_EQ(Campo("NOME_BANCO")->AsString(), QStringLiteral("Itau Unibanco"));

        // A contract of another supplier is refused; the supplier's own passes.
        Campo("ORIGEM")->SetAsString(QStringLiteral("T"));
        // The title's supplier is 6001, and the traced parameters show that it is bound together
        // with the contract's number. Contract 1 is refused by that combination, and contract 6001
        // passes with the same supplier.
        Campo("ID_CONTRATO")->SetAsFloat(1);
        D()->DBEdit18->SetText(QStringLiteral("1"));
        EXPECT_THROW(D()->DBEdit18Exit(D()->DBEdit18), EAbort);
        EXPECT_EQ(dialogs.Last()->Text, QStringLiteral("Este contrato não pertence a este fornecedor !"));
        EXPECT_TRUE(ParametrosDe(QStringLiteral("C.ID_CONTRATO = :p_id_contrato"))
                        .contains(QStringLiteral("p_fornecedor=6001")));
        Campo("ID_CONTRATO")->SetAsFloat(6001);
        D()->DBEdit18->SetText(QStringLiteral("6001"));
        EXPECT_NO_THROW(D()->DBEdit18Exit(D()->DBEdit18));

        D()->edtOrdemExp->SetText(QStringLiteral("31"));
        D()->edtOrdemExpExit(D()->edtOrdemExp);
        EXPECT_EQ(D()->lblOrdemVenda->Caption(), QStringLiteral("Exportação de cortes bovinos - lote 31"));
        // An order number that is not found neither raises nor leaves the old text: the caption of
        // order 31 is cleared, so the label cannot describe an order other than the one typed.
        D()->edtOrdemExp->SetText(QStringLiteral("9999"));
        D()->edtOrdemExpExit(D()->edtOrdemExp);
        EXPECT_EQ(D()->lblOrdemVenda->Caption(), QString());
    });
}

// The favoured party: only those the supplier's entity pays through, with their account;
// a person shows "CPF".
TEST_F(Cabecalho, FavouredParty)
{
    AbreTodos();
    AbreDetalhe(6001, Como::Altera, [&] {
        // The answer is registered before the click, since the button opens the look-up modally
        // and the row is picked while the click is still running.
        Escolhe5(QStringLiteral("Código"), 6004);
        D()->btnFavorecidoClick(D()->btnFavorecido);
        EXPECT_EQ(Campo("CODIGO_FAVORECIDO")->AsInteger(), 6004);
        EXPECT_EQ(Campo("RAZAO_FAVORECIDO")->AsString(), QStringLiteral("Joao Pereira Santos"));
        EXPECT_EQ(Campo("CGC_FAVORECIDO")->AsString(), QStringLiteral("52938471637"));
        EXPECT_EQ(Campo("CODIGO_BANCO_FAV")->AsString(), QStringLiteral("1-Banco do Brasil"));
        // Compares the field objects themselves, so the control is known to be bound to the bank
        // field and not merely to show the same text.
        EXPECT_EQ(D()->txtBanco->Field(), Campo("CODIGO_BANCO_FAV"));
        EXPECT_EQ(Campo("CODIGO_AGENCIA_FAV")->AsString(), QStringLiteral("0815-5"));
        EXPECT_EQ(Campo("CONTA_CORRENTE_FAV")->AsString(), QStringLiteral("104233-9"));
        EXPECT_EQ(Campo("TIPO_PESSOA_FAVORECIDO_CCE")->AsString(), QStringLiteral("F"));
        EXPECT_EQ(D()->lblCNPJ->Caption(), QStringLiteral("CPF"));
        // The configuration's CPF mask shows the stored digits with its literals.
        EXPECT_EQ(D()->txtCNPJ->EditMask(), QStringLiteral("000.000.000-00;0;_"));
        EXPECT_EQ(D()->txtCNPJ->text(), QStringLiteral("529.384.716-37"));
        EXPECT_TRUE(ParametrosDe(QStringLiteral("F2.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"))
                        .contains(QStringLiteral("CODIGO_FORNECEDOR=6001")));
        // A supplier the entity does not pay through.
        Campo("CODIGO_FAVORECIDO")->SetAsFloat(6003);
        // A refusal also empties the name and account left by the accepted party, so the title
        // cannot keep one party's account beside another's code.
        EXPECT_THROW(D()->edtFavorecidoExit(D()->edtFavorecido), EAbort);
        EXPECT_EQ(dialogs.Last()->Text, QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"));
        EXPECT_TRUE(Campo("RAZAO_FAVORECIDO")->IsNull());
        EXPECT_TRUE(Campo("CONTA_CORRENTE_FAV")->IsNull());
        // No supplier, no look-up.
        Campo("CODIGO_FORNECEDOR")->Clear();
        // No look-up answer is registered for this click, because the handler has to stop with its
        // message before any window opens.
        EXPECT_THROW(D()->btnFavorecidoClick(D()->btnFavorecido), EAbort);
        EXPECT_EQ(dialogs.Last()->Text, QStringLiteral("Informe o Fornecedor!"));
    });
}

// The approved demo title paid to the importer's agent: leaving her code finds the account
// the importer keeps for her, as tabbing through the shown title does, and the next title
// with a favoured party finds its own.
TEST_F(Cabecalho, TheApprovedDemoTitlesFavouredPartyIsOneOfItsSuppliersAccounts)
{
    AbreTodos();
    // The stored row is read before the window opens and compared after it closes, which shows
    // that the exit filled the display without changing the title.
    const QStringList antes = LinhaArmazenada(7006);
    AbreDetalhe(7006, Como::Visualiza, [&] {
        D()->PageControl1->SetActivePage(D()->tbFavorecido);
        D()->PageControl1Change(D()->PageControl1);
        // The exit runs on a title that is only viewed, and must find the account without raising
        // or adding a message. On failure the collected messages are printed to show which check
        // refused it.
        const int mensagens = dialogs.Messages().size();
        EXPECT_NO_THROW(D()->edtFavorecidoExit(D()->edtFavorecido));
        EXPECT_EQ(dialogs.Messages().size(), mensagens) << dialogs.Messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(D()->txtFavorecido->text(), QStringLiteral("Mariana Rocha Lima"));
        EXPECT_EQ(D()->lblCNPJ->Caption(), QStringLiteral("CPF"));
        EXPECT_EQ(D()->txtCNPJ->text(), QStringLiteral("391.827.465-91"));
        EXPECT_EQ(Campo("CODIGO_BANCO_FAV")->AsString(), QStringLiteral("1-Banco do Brasil"));
        EXPECT_EQ(Campo("CODIGO_AGENCIA_FAV")->AsString(), QStringLiteral("4321-0"));
        EXPECT_EQ(Campo("CONTA_CORRENTE_FAV")->AsString(), QStringLiteral("77120-5"));
    });
    EXPECT_EQ(LinhaArmazenada(7006), antes);
    AbreDetalhe(6001, Como::Visualiza, [&] {
        D()->PageControl1->SetActivePage(D()->tbFavorecido);
        D()->PageControl1Change(D()->PageControl1);
        EXPECT_NO_THROW(D()->edtFavorecidoExit(D()->edtFavorecido));
        EXPECT_EQ(D()->txtFavorecido->text(), QStringLiteral("Oficina Mecanica Bom Jesus Ltda"));
    });
}

// The favoured page of a title paid to a company: "CNPJ" and the configured CNPJ mask over
// the stored digits, the title only shown and left as it was.
TEST_F(Cabecalho, TheFavouredPageShowsTheDocumentByItsMask)
{
    AbreTodos();
    AbreDetalhe(6001, Como::Visualiza, [&] {
        D()->PageControl1->SetActivePage(D()->tbFavorecido);
        D()->PageControl1Change(D()->PageControl1);
        EXPECT_EQ(D()->lblCNPJ->Caption(), QStringLiteral("CNPJ"));
        EXPECT_EQ(D()->txtCNPJ->EditMask(), QStringLiteral("00.000.000/0000-00;0;_"));
        // The 0 in the second part of the mask means that its literals are not part of the stored
        // text. The field keeps the 14 digits 27361548000113 and the control shows
        // 27.361.548/0001-13, so code that reads the field must not expect punctuation.
        EXPECT_EQ(D()->txtCNPJ->text(), QStringLiteral("27.361.548/0001-13"));
        EXPECT_EQ(Campo("CGC_FAVORECIDO")->AsString(), QStringLiteral("27361548000113"));
        EXPECT_EQ(Q()->State(), dsBrowse);
    });
}

// A look-up chosen writes the code and runs the field's exit; cancelled writes nothing.
TEST_F(Cabecalho, LookUpsWriteOnlyWhatWasChosen)
{
    AbreTodos();
    AbreDetalhe(0, Como::Novo, [&] {
        Escolhe5(QStringLiteral("Código"), 6002);
        D()->b_FornecedorClick(D()->b_Fornecedor);
        EXPECT_EQ(Campo("CODIGO_FORNECEDOR")->AsInteger(), 6002);
        EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR")->AsString(), QStringLiteral("Oficina Mecanica Bom Jesus Ltda"));
        // A second answer, this time Cancel, is registered for the second click. The code chosen
        // before must still be there, so cancelling neither clears nor rewrites the field.
        dialogs.OnModal(QStringLiteral("F_PesquisaGlobal5"), [](TForm *) { F_PesquisaGlobal5->B_Cancela->Click(); });
        D()->b_FornecedorClick(D()->b_Fornecedor);
        EXPECT_EQ(Campo("CODIGO_FORNECEDOR")->AsInteger(), 6002);
        // The species offered are those granted to the session's user, bound.
        dialogs.OnModal(QStringLiteral("F_PesquisaGlobal"), [](TForm *) {
            EXPECT_TRUE(F_PesquisaGlobal->Query->Locate(QStringLiteral("Código"), QStringLiteral("NF")));
            F_PesquisaGlobal->B_OK->Click();
        });
        D()->B_EspecieClick(D()->B_Especie);
        EXPECT_EQ(Campo("CODIGO_ESPECIE")->AsString(), QStringLiteral("NF"));
        EXPECT_EQ(Campo("DESCRICAO_ESPECIE_TITULO")->AsString(), QStringLiteral("Nota Fiscal"));
        // F3 opens the look-up; in the favoured party only while its button is enabled.
        dialogs.OnModal(QStringLiteral("F_PesquisaGlobal5"), [](TForm *) { F_PesquisaGlobal5->B_Cancela->Click(); });
        WORD f3 = VK_F3;
        D()->DBEdit2->OnKeyDown(D()->DBEdit2, f3, {});
        D()->btnFavorecido->SetEnabled(false);
        // The number of modal windows is noted after the button is disabled. F3 in the favoured
        // party must leave it unchanged, or the key would be a way around the disabled button.
        const qsizetype janelas = dialogs.ModalForms.size();
        D()->edtFavorecido->OnKeyDown(D()->edtFavorecido, f3, {});
        EXPECT_EQ(dialogs.ModalForms.size(), janelas);
    });
}

// Leaving "Notas de Entradas" for another origin on a title with notes asks; the links go
// only with the title's save: No keeps the origin, cancelling the title keeps the links.
class OrigemComNotas : public Cabecalho {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because Commit relies on what it prepares. The note
        // 880 is then inserted before the due-date line that ties it to title 7002.
        Cabecalho::SetUp();
        Commit(QStringLiteral("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, ESPECIE, "
                              "SERIE, DATA_ENTRADA, DATA_EMISSAO, VALOR_TOTAL) VALUES (880, '120733', 'NFE', '1', "
                              "TRUNC(SYSDATE) - 41, TRUNC(SYSDATE) - 42, 980)"));
        Commit(QStringLiteral("INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, "
                              "SEQUENCIAL_TITULO_PAGAR, DATA_VENCIMENTO, VALOR, VALOR_PAGO) VALUES (880, 7002, "
                              "TRUNC(SYSDATE) - 10, 980, 0)"));
    }
    // Counts through the other session and so sees committed rows only: a deletion still pending
    // in the window's session does not lower the number.
    int Vencimentos()
    {
        return Conta(QStringLiteral("SELECT COUNT(*) FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE "
                                    "SEQUENCIAL_TITULO_PAGAR = 7002"));
    }
    QString Nota()
    {
        return VistoDeFora(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIN.TITULO_PAGAR WHERE "
                                          "SEQUENCIAL_TITULO_PAGAR = 7002"))
            .toString();
    }
    // Must match the window's question exactly, line break included, since the tests register
    // their answer under this text.
    const QString pergunta = QStringLiteral("As notas relacionadas ao título serão excluidas!\nConfirma a exclusão?");
};

TEST_F(OrigemComNotas, NoKeepsTheOrigin)
{
    AbreTodos();
    AbreDetalhe(7002, Como::Altera, [&] {
        // The question is asked only for a title that has notes. Without them the No answer would
        // have nothing to act on, so the test stops here if the notes were not loaded.
        ASSERT_FALSE(D()->Q_NotaEntrada->IsEmpty());
        D()->RG_OrigemEnter(D()->RG_Origem);
        dialogs.Expect(pergunta, mrNo);
        // Changing the index is what triggers the question, so the answer is registered just
        // before. After No, the radio group is back at index 0, the field still holds M, the notes
        // page stays visible and no unlinking is pending.
        D()->RG_Origem->SetItemIndex(D()->IndiceValorOrigem(QStringLiteral("D")));
        EXPECT_EQ(Campo("ORIGEM")->AsString(), QStringLiteral("M"));
        EXPECT_EQ(D()->RG_Origem->ItemIndex(), 0);
        EXPECT_TRUE(D()->TabSheet6->TabVisible());
        EXPECT_FALSE(D()->NotasADesvincular());
    });
}

TEST_F(OrigemComNotas, CancellingTheTitleKeepsTheLinks)
{
    AbreTodos();
    AbreDetalhe(7002, Como::Altera, [&] {
        D()->RG_OrigemEnter(D()->RG_Origem);
        dialogs.Expect(pergunta, mrYes);
        D()->RG_Origem->SetItemIndex(D()->IndiceValorOrigem(QStringLiteral("D")));
        EXPECT_EQ(Campo("ORIGEM")->AsString(), QStringLiteral("D"));
        EXPECT_TRUE(Campo("SEQUENCIAL_NOTA_ENTRADA")->IsNull());
        EXPECT_FALSE(D()->TabSheet6->TabVisible());
        EXPECT_TRUE(D()->NotasADesvincular());
        // Commits the window's own session in the middle of the edit. Had the handler already
        // deleted the links there, this commit would make the deletion visible to the other
        // session; a count of 1 proves that the unlinking is only remembered in NotasADesvincular.
        Db.Session()->Commit();
        EXPECT_EQ(Vencimentos(), 1) << "nothing is written before the title's save";
    });
    // The same commit again after the window has closed, to show that cancelling left nothing
    // waiting in the session. The pending mark must be gone too, or a later save could unlink
    // notes that nobody gave up.
    Db.Session()->Commit();
    EXPECT_EQ(Vencimentos(), 1);
    EXPECT_EQ(Nota(), QStringLiteral("880"));
    EXPECT_FALSE(D()->NotasADesvincular());
}

TEST_F(OrigemComNotas, SavingTheTitleUnlinksItsNotes)
{
    AbreTodos();
    Posiciona(7002);
    // The callback saves the title itself, and is registered before the list's button opens the
    // window. Posiciona has to select title 7002 first, as the button acts on the list's current
    // row. The checks after the click read the result through the other session.
    dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *) {
        D()->RG_OrigemEnter(D()->RG_Origem);
        dialogs.Expect(pergunta, mrYes);
        D()->RG_Origem->SetItemIndex(D()->IndiceValorOrigem(QStringLiteral("D")));
        D()->B_GravaClick(D()->B_Grava);
    });
    L->B_AlteraClick(L->B_Altera);
    EXPECT_EQ(Vencimentos(), 0);
    EXPECT_EQ(Nota(), QString());
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT ORIGEM FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = "
                                         "7002"))
                  .toString(),
              QStringLiteral("D"));
}

// While a title is inserted the origin decides the company field; while one is changed
// the replication setting does.
TEST_F(Cabecalho, OriginShowsItsControls)
{
    AbreTodos();
    AbreDetalhe(0, Como::Novo, [&] {
        // T shows the contract controls and the notes page and locks the company field; P does the
        // reverse. Going from one to the other in the same window shows that each choice sets all
        // of these controls and leaves nothing over from the previous one.
        D()->RG_Origem->SetItemIndex(D()->IndiceValorOrigem(QStringLiteral("T")));
        EXPECT_TRUE(D()->DBEdit18->Visible());
        EXPECT_TRUE(D()->Label32->Visible());
        EXPECT_TRUE(D()->TabSheet6->TabVisible());
        EXPECT_FALSE(D()->DBEdit20->Enabled());
        D()->RG_Origem->SetItemIndex(D()->IndiceValorOrigem(QStringLiteral("P")));
        EXPECT_FALSE(D()->DBEdit18->Visible());
        EXPECT_FALSE(D()->TabSheet6->TabVisible());
        EXPECT_TRUE(D()->DBEdit20->Enabled());
        // An exchange contract keeps the contract controls hidden.
        Campo("CONTRATO_CAMBIO")->SetAsFloat(1);
        D()->RG_Origem->SetItemIndex(D()->IndiceValorOrigem(QStringLiteral("T")));
        EXPECT_FALSE(D()->DBEdit18->Visible());
    });
    // Committed between the two openings so that the second window works under the changed
    // setting. Origin P, which left the company field open while inserting, now finds it disabled
    // and read-only, together with its button.
    Commit(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_REPLICACAO_DADOS = 1"));
    AbreDetalhe(6001, Como::Altera, [&] {
        D()->RG_Origem->SetItemIndex(D()->IndiceValorOrigem(QStringLiteral("P")));
        EXPECT_FALSE(D()->DBEdit20->Enabled());
        EXPECT_TRUE(D()->DBEdit20->ReadOnly());
        EXPECT_FALSE(D()->b_Empresa->Enabled());
    });
}

// The cost lines of a distribution table: the question names the table, the lines add up
// to the title's value and are stored when the step ends.
TEST_F(Cabecalho, ACostTableDistributesTheValue)
{
    AbreTodos();
    AbreDetalhe(6001, Como::Altera, [&] {
        dialogs.OnModal(QStringLiteral("F_PesquisaGlobal5"), [](TForm *) {
            ASSERT_TRUE(F_PesquisaGlobal5->Query->Locate(QStringLiteral("Tabela"), 6001));
            F_PesquisaGlobal5->B_OK->Click();
        });
        D()->SpeedButton4Click(D()->SpeedButton4);
        EXPECT_EQ(D()->Edit2->Text(), QStringLiteral("6001"));
        dialogs.Expect(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela Frota: manutencao e "
                                      "fretes?"),
                       mrYes);
        D()->SpeedButton5Click(D()->SpeedButton5);
        EXPECT_EQ(Q()->State(), dsEdit);
        EXPECT_EQ(D()->Q_Custo_Titulo_Pagar->RecordCount(), 2);
        // Read through the other session, so the two lines are known to be committed although the
        // title itself is still in edit. Ordering by value gives the checks below fixed positions.
        const SqlResult linhas = Fora->Execute(QStringLiteral(
            "SELECT VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 6001 ORDER BY VALOR"));
        // Guards the indexing that follows. The share of 33.3333 % on 3000 is 999.999 and is
        // stored as 1000.00; with the other line of 2000.00 the sum is exactly the title's 3000.
        ASSERT_EQ(linhas.Rows.size(), 2);
        EXPECT_DOUBLE_EQ(linhas.Rows[0][0].toDouble(), 1000.00); // 33.3333 % of 3000, to the cent
        EXPECT_DOUBLE_EQ(linhas.Rows[1][0].toDouble(), 2000.00);
        // A table that does not exist is named in the refusal; nothing is added.
        D()->Edit2->SetText(QStringLiteral("977"));
        EXPECT_THROW(D()->SpeedButton5Click(D()->SpeedButton5), EAbort);
        EXPECT_EQ(dialogs.Last()->Text, QStringLiteral("Tabela de rateio 977 não encontrada!"));
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE "
                                       "SEQUENCIAL_TITULO_PAGAR = 6001")),
                  2);
    });
}

// A settled title is not stored before the step: the step's commit ends its own cost
// lines and nothing of the title's unsaved changes.
TEST_F(Cabecalho, TheCostTableStepCommitsOnlyItsOwnLines)
{
    // The part not given to a payment method is the window's own to store.
    const QStringList antes = LinhaArmazenada(6001, QStringLiteral("VALOR_CARTEIRA"));
    AbreTodos();
    AbreDetalhe(6001, Como::Altera, [&] {
        // The settlement date takes the title down the path described above, and the changed note
        // is the marker to follow: it must survive in the window and be missing from the stored
        // row.
        Campo("DATA_BAIXA")->SetAsDateTime(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
        Campo("OBSERVACAO")->SetAsString(QStringLiteral("Fretes de soja e milho"));
        D()->Edit2->SetText(QStringLiteral("6001"));
        dialogs.Expect(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela Frota: manutencao e "
                                      "fretes?"),
                       mrYes);
        D()->SpeedButton5Click(D()->SpeedButton5);
        EXPECT_EQ(Q()->State(), dsEdit);
        EXPECT_EQ(Campo("OBSERVACAO")->AsString(), QStringLiteral("Fretes de soja e milho"));
        // The value() calls return a default when the row or column is missing, so an empty result
        // counts as 0 and fails the comparison instead of reading out of range.
        EXPECT_EQ(Fora->Execute(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE "
                                               "SEQUENCIAL_TITULO_PAGAR = 6001"))
                      .Rows.value(0)
                      .value(0)
                      .toInt(),
                  2);
        EXPECT_EQ(LinhaArmazenada(6001, QStringLiteral("VALOR_CARTEIRA")), antes)
            << "the title's changes are still only the window's";
    });
}

// Every header handler on a title only viewed: messages at most, nothing written.
TEST_F(Cabecalho, AViewedTitleIsNeverWrittenByTheHandlers)
{
    const QStringList antes = LinhaArmazenada(7006);
    AbreTodos();
    AbreDetalhe(7006, Como::Visualiza, [&] {
        ASSERT_EQ(Q()->State(), dsBrowse);
        using H = void (TF_Titulo_Pagar_Detalhe::*)(TObject *);
        // The handlers are called with a null sender, so none of those listed may depend on it. A
        // handler added to the header should be added here too, as this loop is what holds it to
        // leaving a viewed title alone.
        for (H h : {&D_::DBEdit1Exit, &D_::DBEdit15Exit, &D_::DBEdit20Exit, &D_::DBEdit13Exit, &D_::DBEdit2Exit,
                    &D_::DBEdit4Exit, &D_::DBEdit10Exit, &D_::edtFavorecidoExit, &D_::DBEdit7Exit, &D_::dbMultaPercExit,
                    &D_::dbMoraPercExit, &D_::DBEdit12Exit, &D_::DBEdit16Exit, &D_::AdrockDBCalcEdit4Exit,
                    &D_::DBComboBox1Exit, &D_::DBEdit8Exit, &D_::DBDateEdit2Exit, &D_::dbEdtTaxaBoletoExit,
                    &D_::RG_OrigemExit}) {
            // A refusal by EAbort is allowed, since several handlers reject what they find and
            // stop that way. Any other exception passes through and fails the test. The state is
            // checked after each handler, so the first one to start an edit is noticed at once.
            try {
                (D()->*h)(nullptr);
            } catch (const EAbort &) {}
            EXPECT_EQ(Q()->State(), dsBrowse);
        }
        // The browse state alone would not reveal a change that was posted but is still held back,
        // so pending updates are checked as well, and the stored row is compared once the window
        // has closed.
        EXPECT_FALSE(Q()->UpdatesPending());
    });
    EXPECT_EQ(LinhaArmazenada(7006), antes);
}

} // namespace
