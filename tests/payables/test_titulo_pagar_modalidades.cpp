// The title's payment methods through the detail's page and the payment-method window:
// what a new record proposes, every check a record must pass before it is stored (with
// its message), the unassigned amount of the title, and that saving, cancelling and
// deleting leave the stored records as the user chose.
#include "fixture/captura_tela.h"
#include "modalidades_fixture.h"
#include "platform/data/formatsettings.h"
#include "platform/ui/dbctrls.h"

#include <QApplication>
#include <QTest>

#include <set>

namespace {

// Compared with what Adiciona and Modifica return: the text of the refusal, or an empty string
// when the record was stored. The match is exact, punctuation included.
const QString kValorMaior = QStringLiteral("O valor a pagar não pode ser maior que o valor do título!");

using Preenche = std::function<void(TQuery *)>;

// Fills fields of the open record in the order of the list. A default QVariant() leaves the column
// without a value, which is how the tests describe a field the user did not fill.
void Escreve(TQuery *Q, std::initializer_list<std::pair<const char *, QVariant>> Valores)
{
    for (const auto &[c, v] : Valores)
        Q->FieldByName(QString::fromLatin1(c))->SetValue(v);
}

// The callback given to Adiciona runs while the new record is still being edited, so it can first
// read what the window proposed and then overwrite it before the save. Reading after the Escreve
// would only show the test's own values.
TEST_F(ModalidadesFixture, ANewRecordProposesWhatTheTitleStillOwes)
{
    // The supplier's account type is changed before the page opens, so the "2" expected below can
    // only come from the supplier and not from a fixed default.
    Commit(QStringLiteral("UPDATE KORVA_MAT.FORNECEDOR SET TIPO_CONTA = '2' WHERE CODIGO_FORNECEDOR = 1"));
    // Declared outside the callback because the key is needed once the page is closed, to look for
    // the stored row.
    double id = 0;
    NaPagina(kTitulo, [&] {
        EXPECT_TRUE(D()->SpeedButton1->Enabled());
        EXPECT_EQ(
            Adiciona([&] {
                id = Registro("ID_TITULO_PAGAR_MODALIDADE")->AsFloat();
                EXPECT_EQ(Registro("SEQUENCIAL_TITULO_PAGAR")->AsFloat(), kTitulo);
                EXPECT_EQ(Registro("MODALIDADE_PAGAMENTO")->AsString(), u"01");
                EXPECT_EQ(Registro("DESCRICAO_MODALIDADE")->AsString(), u"Crédito Conta Corrente");
                // No method exists yet, so the whole value of the title is proposed: 1000 - 0 =
                // 1000.
                EXPECT_DOUBLE_EQ(Registro("VALOR")->AsFloat(), 1000);
                EXPECT_EQ(Registro("TIPO_CONTA")->AsString(), u"2");
                EXPECT_EQ(Registro("CODIGO_INDICE")->AsString(), u"1");
                // Comparing the variant with 0.0, and not through AsFloat, tells a real zero from
                // an empty column, which AsFloat could also read as 0.
                for (const char *c : {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"})
                    EXPECT_EQ(Registro(c)->Value(), QVariant(0.0)) << c;
                // The proposed 1000 is replaced by 400, and the query after the page looks for
                // that 400: the user's amount must win over the proposal.
                Escreve(QM(), {{"CODIGO_BANCO_MODALIDADE", 237}, {"VALOR", 400}});
            }),
            QString());
    });
    // The key is the sequence's, and the next one follows it.
    EXPECT_GE(id, 10000);
    // The key is cast to qint64 because QString::arg formats a double with six significant digits:
    // a key of 1234567 would reach the SQL as 1.23457e+06.
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE "
                                         "WHERE ID_TITULO_PAGAR_MODALIDADE = %1 AND VALOR = 400")
                              .arg(qint64(id)))
                  .toInt(),
              1);
}

// A title of 1000.00 with 400.00 given: the second proposes 600.00, and one cent more is
// refused.
TEST_F(ModalidadesFixture, TheAmountsOfATitleNeverExceedItsValue)
{
    // One method of 400 is already stored, so 1000 - 400 = 600 is open when the window proposes
    // the next amount.
    InsereModalidade(9001, kTitulo, 400);
    NaPagina(kTitulo, [&] {
        EXPECT_EQ(Adiciona([&] {
                      EXPECT_DOUBLE_EQ(Registro("VALOR")->AsFloat(), 600);
                      // 400 + 600.01 = 1000.01, one cent over the title, so the record is refused.
                      // The bank is filled in so that the amount is the only thing left to object
                      // to.
                      Escreve(QM(), {{"CODIGO_BANCO_MODALIDADE", 237}, {"VALOR", 600.01}});
                  }),
                  kValorMaior);
        // Tipo holds the type of the last message, so it has to be read before the next Adiciona.
        EXPECT_EQ(Tipo, mtWarning);
        // Adding again right after a refusal also proves that the refused record was dropped: had
        // it stayed, its 600.01 would leave no room for this 600, and the row count below would
        // not be 2.
        EXPECT_EQ(Adiciona([&] { Escreve(QM(), {{"CODIGO_BANCO_MODALIDADE", 237}, {"VALOR", 600.0}}); }), QString());
    });
    const auto linhas = Armazenadas(kTitulo);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas.at(9001).at(QStringLiteral("VALOR")), u"400");
    // The rows are ordered by key. The new key comes from the sequence, at 10000 or above, so it
    // sorts after 9001 and is the last entry.
    EXPECT_EQ(linhas.rbegin()->second.at(QStringLiteral("VALOR")), u"600");
}

// A changed record counts only its difference against the title.
TEST_F(ModalidadesFixture, AChangedRecordCountsItsDifference)
{
    // 400 + 550 = 950 leaves 50 open. Method 9001 may therefore grow from 400 to 450 and no
    // further. Counting its full new amount on top of the stored 950 would wrongly refuse 450 as
    // well.
    InsereModalidade(9001, kTitulo, 400);
    InsereModalidade(9002, kTitulo, 550);
    NaPagina(kTitulo, [&] {
        ASSERT_TRUE(QM()->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 9001));
        EXPECT_EQ(Modifica([&] { Escreve(QM(), {{"VALOR", 450.01}}); }), kValorMaior);
        // Located again so that the second change surely works on 9001, wherever the refused one
        // left the cursor.
        ASSERT_TRUE(QM()->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 9001));
        EXPECT_EQ(Modifica([&] { Escreve(QM(), {{"VALOR", 450.0}}); }), QString());
    });
    EXPECT_EQ(Armazenadas(kTitulo).at(9001).at(QStringLiteral("VALOR")), u"450");
}

// A method the bank rejected does not count against the title.
TEST_F(ModalidadesFixture, ARejectedMethodDoesNotCount)
{
    InsereModalidade(9001, kTitulo, 400);
    // The payment goes in before its item, because the item refers to it by the key 1901.
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, "
                          "SEQUENCIAL_CONTA_CORRENTE, NUMERO_PAGAMENTO, DATA_PAGAMENTO, SITUACAO) "
                          "VALUES (1901, 1, 1, 901, TRUNC(SYSDATE), 'E')"));
    // This row ties method 9001 to a payment item whose RETORNO is 'R', which is what takes its
    // 400 out of the title's sum. The title is written here as the literal 7101, so it has to stay
    // the same title as kTitulo.
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, "
                          "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE, "
                          "RETORNO) VALUES (19011, 1901, 7101, 400, 9001, 'R')"));
    NaPagina(kTitulo, [&] {
        EXPECT_TRUE(D()->SpeedButton1->Enabled());
        EXPECT_EQ(Adiciona([&] {
                      // The proposal is the full 1000 and not 600, so the rejected 400 is not
                      // deducted.
                      EXPECT_DOUBLE_EQ(Registro("VALOR")->AsFloat(), 1000);
                      // VALOR is left as proposed. The rows then add up to 400 + 1000 = 1400 on a
                      // title of 1000, and the save is still accepted because the check at saving
                      // skips the rejected method too.
                      Escreve(QM(), {{"CODIGO_BANCO_MODALIDADE", 237}});
                  }),
                  QString());
    });
    // The rejected method stays stored beside the new one; it is only left out of the sum.
    EXPECT_EQ(Armazenadas(kTitulo).size(), 2u);
}

// The boleto's value must be one of the title's values, unless it is 0 or the favoured
// bank is Santander.
TEST_F(ModalidadesFixture, TheBoletoValueMustBeOneOfTheTitles)
{
    // 100.00 paid: the open value is 900.00, the value 1000.00.
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, "
                          "SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, VALOR_LIQUIDO, DATA_PAGAMENTO, CODIGO_TIPO_BAIXA, "
                          "VALOR_PRINCIPAL) VALUES (9101, 7101, 100, 100, TRUNC(SYSDATE) - 1, 1, 100)"));
    // Expected when VALOR_DOCUMENTO matches neither 900 nor 1000. The text is compared as a whole,
    // so the two literals must join without a missing or doubled space.
    const QString diferente = QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na "
                                             "linha digitável do Boleto. Verifique!");
    // Banco is the favoured bank, written to CODIGO_BANCO_FORNECEDOR; the paying bank is 341 in
    // every case. An empty Esperado means the record must be stored.
    struct Caso {
        const char *Banco;
        double Documento;
        QString Esperado;
    };
    // The last case depends on rounding: 899.999 becomes 900.00 and so equals the open value,
    // while a plain comparison of the doubles would refuse it.
    const Caso casos[] = {
        {"341", 900, QString()},     // the open value
        {"341", 1000, QString()},    // the value
        {"341", 0, QString()},       // no value read: not compared
        {"341", 777.77, diferente},  // none of them
        {"033", 777.77, QString()},  // Santander's boletos are not compared
        {"341", 899.999, QString()}, // rounded to cents first
    };
    NaPagina(kTitulo, [&] {
        for (const Caso &c : casos) {
            EXPECT_EQ(Adiciona([&] {
                          // The five accepted cases stay stored while the loop goes on, so each
                          // takes only 1.00: together they use 5.00 of the title, and the amount
                          // check never interferes with the boleto check.
                          Escreve(QM(),
                                  {{"VALOR", 1},
                                   {"CODIGO_BANCO_MODALIDADE", 341},
                                   {"MODALIDADE_PAGAMENTO", QStringLiteral("31")},
                                   {"CODIGO_BANCO_FORNECEDOR", QString::fromLatin1(c.Banco)},
                                   {"VALOR_DOCUMENTO", c.Documento}});
                      }),
                      c.Esperado)
                << c.Banco << " " << c.Documento;
            // An accepted record shows no message of its own, so Tipo would still hold the type of
            // an earlier one and is not looked at.
            if (!c.Esperado.isEmpty()) {
                EXPECT_EQ(Tipo, mtWarning);
            }
        }
    });
}

// A null pointer means the field is left empty. Tipo matters only where Mensagem has text, and a
// null TipoContaGravado means the stored account type is not compared.
struct CasoPix {
    int Banco;
    const char *Modalidade;
    const char *TipoChave, *Chave, *TipoConta, *Servico, *QrCode;
    QString Mensagem;
    TMsgDlgType Tipo;
    const char *TipoContaGravado;
};

// Joins the database fixture with the parameter interface, so every case runs as a test of its own
// on the fixture's data and begins with no stored method.
class RegrasPix : public ModalidadesFixture, public ::testing::WithParamInterface<CasoPix> {};

// Stores one record per case. The expected message shows which rule answered first when several
// are broken at once, so the cases also fix the order of the rules.
TEST_P(RegrasPix, AreCheckedInTheirOrder)
{
    const CasoPix &c = GetParam();
    // Turns a null pointer into an empty variant instead of an empty text, so the record has a
    // column without a value and not one holding "".
    const auto valor = [](const char *v) { return v ? QVariant(QString::fromUtf8(v)) : QVariant(); };
    NaPagina(kTitulo, [&] {
        EXPECT_EQ(Adiciona([&] {
                      // The service type of a case goes into FINALIDADE_DOC, the same column the
                      // bank transfers further down use.
                      Escreve(QM(),
                              {{"VALOR", 10},
                               {"CODIGO_BANCO_MODALIDADE", c.Banco},
                               {"MODALIDADE_PAGAMENTO", QString::fromLatin1(c.Modalidade)},
                               {"TIPO_CHAVE", valor(c.TipoChave)},
                               {"CHAVE_PIX", valor(c.Chave)},
                               {"TIPO_CONTA", valor(c.TipoConta)},
                               {"FINALIDADE_DOC", valor(c.Servico)},
                               {"PIX_QRCODE", valor(c.QrCode)}});
                  }),
                  c.Mensagem);
        if (!c.Mensagem.isEmpty()) {
            EXPECT_EQ(Tipo, c.Tipo);
        }
    });
    const auto linhas = Armazenadas(kTitulo);
    // An assertion that ends the test, because the next lines read the first row and that needs
    // one to exist. A refused record must leave no row at all.
    ASSERT_EQ(linhas.size(), c.Mensagem.isEmpty() ? 1u : 0u);
    if (c.TipoContaGravado) {
        // The case gives the account type with one digit and the row holds two: "2" is stored as
        // "02" and "1" as "01".
        EXPECT_EQ(linhas.begin()->second.at(QStringLiteral("TIPO_CONTA")), QString::fromLatin1(c.TipoContaGravado));
    }
}

// The line break here is a bare \n, while the check made as the key field is left answers with
// \r\n. The two texts otherwise read the same, so the break tells which check refused the key; do
// not make them alike.
const QString kEmail = QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\nFavor verificar.");
// Reached by a key of 12 digits, a length that fits neither a CPF (11) nor a CNPJ (14).
const QString kCpfCnpj = QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar.");
const QString kSemChave = QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix.");
// One text for four fields: it is expected whichever of them is missing. The case that uses it has
// a key type, a key and a service type, and lacks only the account type.
const QString kCampos237 = QStringLiteral("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são "
                                          "obrigatórios para a modalidade 45.\nFavor Verificar!");
const QString kQr237 = QStringLiteral("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para "
                                      "a modalidade 47.\nFavor Verificar!");

// The first case breaks two rules: the key has no at sign, and the account and service types are
// missing. The e-mail message is expected, so the form of the key is checked before the required
// fields. The fourth case has a well-formed telephone key and therefore gets as far as the missing
// account type. For modality 47 the QR code takes the place of the key, and bank 341 accepts it
// without an account type where bank 237 would refuse.
INSTANTIATE_TEST_SUITE_P(
    Modalidades, RegrasPix,
    ::testing::Values(
        // The key's form is refused before any missing field.
        CasoPix{237, "45", "02", "financeiro.korva.com.br", nullptr, nullptr, nullptr, kEmail, mtError, nullptr},
        CasoPix{237, "45", "03", "123456789012", "1", "01", nullptr, kCpfCnpj, mtError, nullptr},
        CasoPix{237, "45", "01", nullptr, "1", "01", nullptr, kSemChave, mtWarning, nullptr},
        CasoPix{237, "45", "01", "+5545999871234", nullptr, "01", nullptr, kCampos237, mtWarning, nullptr},
        CasoPix{237, "45", "04", "7d9f0335-8dcc-4054-9bf9-0dbd61d36906", "2", "01", nullptr, QString(), mtCustom, "02"},
        CasoPix{237, "45", "03", "11222333000181", "1", "01", nullptr, QString(), mtCustom, "01"},
        // Itau's PIX page chooses "Fornecedores" for a payment without a service type.
        CasoPix{341, "45", "02", "financeiro@korva.com.br", "1", nullptr, nullptr, QString(), mtCustom, "01"},
        CasoPix{341, "45", "02", "financeiro@korva.com.br", "1", "20", nullptr, QString(), mtCustom, "01"},
        CasoPix{237, "47", nullptr, nullptr, "1", "01", nullptr, kQr237, mtWarning, nullptr},
        CasoPix{237, "47", nullptr, nullptr, "2", "01", "00020126580014br.gov.bcb.pix", QString(), mtCustom, "02"},
        CasoPix{341, "47", nullptr, nullptr, nullptr, nullptr, "00020126580014br.gov.bcb.pix", QString(), mtCustom,
                nullptr},
        CasoPix{341, "47", nullptr, nullptr, nullptr, "20", "00020126580014br.gov.bcb.pix", QString(), mtCustom,
                nullptr}));

// The key of a PIX record gets, when the title saves it, the check the window's key field
// makes as the key is left: a key of the right length or with an at sign is not yet a key.
// Refused with the field's message, then put right and saved, and the next record after it.
TEST_F(ModalidadesFixture, APixKeyIsCheckedAsTheKeyFieldChecksItWhenTheTitleSaves)
{
    // Each wrong key passes a coarse check and fails a finer one. "financeiro@korva" has the at
    // sign but no dot in its domain. "11222333000180" has 14 digits, but its second check digit
    // must be 1: the weighted sum is 120, 120 mod 11 is 10, and 11 - 10 = 1. The telephone has
    // eight digits after 5545 where the right one has nine. The last key lacks the 8-4-4-4-12
    // form.
    const struct {
        int Banco;
        const char *TipoChave, *Errada, *Certa;
        QString Mensagem;
    } casos[] = {
        {237, "02", "financeiro@korva", "financeiro@korva.com.br",
         QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.")},
        {341, "03", "11222333000180", "11222333000181",
         QStringLiteral("Tipo Chave CPF/CNPJ com dígitos verificadores incorretos!\r\nFavor verificar.")},
        {237, "01", "+554512345678", "+5545999871234",
         QStringLiteral("O padrão do Tipo Chave Telefone está incorreto\r\nFavor verificar.")},
        {341, "04", "chave-da-korva", "7d9f0335-8dcc-4054-9bf9-0dbd61d36906",
         QStringLiteral("O padrão do Tipo Chave Aleatória está incorreto\r\nFavor verificar.")},
    };
    // Fills every other field the two banks ask for, with "01" as service type for bank 237 and
    // "20" for 341, so the key alone can be refused. Inside this lambda Tipo is the parameter and
    // hides the fixture's Tipo, which the loop below reads as the type of the message.
    const auto pix = [&](int Banco, const char *Tipo, const char *Chave) {
        return Adiciona([&] {
            Escreve(QM(),
                    {{"VALOR", 10},
                     {"CODIGO_BANCO_MODALIDADE", Banco},
                     {"MODALIDADE_PAGAMENTO", QStringLiteral("45")},
                     {"TIPO_CHAVE", QString::fromLatin1(Tipo)},
                     {"CHAVE_PIX", QString::fromLatin1(Chave)},
                     {"TIPO_CONTA", QStringLiteral("01")},
                     {"FINALIDADE_DOC", Banco == 237 ? QStringLiteral("01") : QStringLiteral("20")}});
        });
    };
    // Number of rows that should be stored so far. It grows across the cases because they share
    // one title and one open page.
    size_t gravados = 0;
    NaPagina(kTitulo, [&] {
        for (const auto &c : casos) {
            SCOPED_TRACE(c.Errada);
            EXPECT_EQ(pix(c.Banco, c.TipoChave, c.Errada), c.Mensagem);
            EXPECT_EQ(Tipo, mtError);
            // Read while the page is still open: the refused record has not reached the table, not
            // even for a moment that the closing of the page would undo.
            EXPECT_EQ(Armazenadas(kTitulo).size(), gravados);
            EXPECT_EQ(pix(c.Banco, c.TipoChave, c.Certa), QString());
            // The same key is saved a second time on purpose: the check must leave nothing behind
            // that blocks the next record, and a key may repeat within a title.
            EXPECT_EQ(pix(c.Banco, c.TipoChave, c.Certa), QString());
            gravados += 2;
            EXPECT_EQ(Armazenadas(kTitulo).size(), gravados);
        }
    });
    // Eight rows were stored, two for each case, and the set reduces them to four different keys.
    // A wrong key that slipped through would show up as a fifth.
    std::set<QString> chaves;
    for (const auto &[id, l] : Armazenadas(kTitulo))
        chaves.insert(l.at(QStringLiteral("CHAVE_PIX")));
    EXPECT_EQ(
        chaves,
        (std::set<QString>{QStringLiteral("financeiro@korva.com.br"), QStringLiteral("11222333000181"),
                           QStringLiteral("+5545999871234"), QStringLiteral("7d9f0335-8dcc-4054-9bf9-0dbd61d36906")}));
}

// Pessoa chooses the kind of number, "F" for a CPF and "J" for a CNPJ, and Validar is the value
// given to the setting that turns the check on.
struct CasoFavorecido {
    int Banco;
    const char *Modalidade;
    const char *Pessoa, *Documento;
    int Validar;
    QString Mensagem;
};

class NumeroDoFavorecido : public ModalidadesFixture, public ::testing::WithParamInterface<CasoFavorecido> {};

TEST_P(NumeroDoFavorecido, IsCheckedWhereTheBankAsksForIt)
{
    const CasoFavorecido &c = GetParam();
    // Committed before the page opens, so the windows find the setting already in place when they
    // need it.
    Commit(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET VALIDAR_CNPJ_CPF = %1").arg(c.Validar));
    NaPagina(kTitulo, [&] {
        EXPECT_EQ(Adiciona([&] {
                      // A name is written along with the number, so the favoured party is filled
                      // in and only its number is in question. An empty Documento is written as
                      // empty text, not as a null.
                      Escreve(QM(),
                              {{"VALOR", 10},
                               {"CODIGO_BANCO_MODALIDADE", c.Banco},
                               {"MODALIDADE_PAGAMENTO", QString::fromLatin1(c.Modalidade)},
                               {"RAZAO_SOCIAL_FAVORECIDO", QStringLiteral("Papelaria São João Ltda")},
                               {"TIPO_PESSOA_FAVORECIDO", QString::fromLatin1(c.Pessoa)},
                               {"CNPJ_CPF_FAVORECIDO", QString::fromLatin1(c.Documento)}});
                  }),
                  c.Mensagem)
            << c.Banco << " " << c.Modalidade;
        if (!c.Mensagem.isEmpty()) {
            EXPECT_EQ(Tipo, mtError);
        }
    });
}

// The space before the exclamation mark belongs to both messages; the comparison is exact.
const QString kCpf = QStringLiteral("CPF do Favorecido inválido !");
const QString kCnpj = QStringLiteral("CNPJ do Favorecido inválido !");

// 12345678900 is not a CPF: for 123456789 the first check digit is 0, the second sum is 255, 255
// mod 11 is 2, and 11 - 2 = 9, so the number should end in 09. The same wrong number is refused or
// accepted depending on paying bank, modality and setting, which shows where the check applies.
// 52998224725 is a valid CPF and passes where the check does run.
INSTANTIATE_TEST_SUITE_P(Bancos, NumeroDoFavorecido,
                         ::testing::Values(CasoFavorecido{1, "01", "F", "12345678900", 1, kCpf},
                                           CasoFavorecido{1, "01", "J", "11222333000180", 1, kCnpj},
                                           CasoFavorecido{1, "01", "J", "11222333000181", 1, QString()},
                                           // an empty number on a new record takes the supplier's
                                           CasoFavorecido{1, "01", "F", "", 1, QString()},
                                           CasoFavorecido{1, "16", "F", "12345678900", 1, QString()},
                                           CasoFavorecido{1, "01", "F", "12345678900", 0, QString()},
                                           CasoFavorecido{237, "31", "F", "12345678900", 1, kCpf},
                                           CasoFavorecido{409, "06", "F", "12345678900", 1, QString()},
                                           CasoFavorecido{341, "22", "F", "12345678900", 1, QString()},
                                           CasoFavorecido{341, "01", "F", "52998224725", 1, QString()},
                                           CasoFavorecido{275, "25", "F", "12345678900", 1, QString()},
                                           CasoFavorecido{756, "01", "F", "12345678900", 1, kCpf},
                                           // a bank without the check
                                           CasoFavorecido{422, "CC", "F", "12345678900", 1, QString()},
                                           // an empty code is in no list of exceptions
                                           CasoFavorecido{1, "", "F", "12345678900", 1, kCpf}));

// Banco is the paying bank and Favorecido the bank of the account that receives. A case with an
// empty Mensagem must be stored.
struct CasoConta {
    int Banco;
    const char *Modalidade, *Favorecido;
    QString Mensagem;
};

class BancosDaConta : public ModalidadesFixture, public ::testing::WithParamInterface<CasoConta> {};

// Each case differs from its neighbours only in the modality or the receiving bank, with the
// amount kept small, so a refusal can only come from the rule on the pair of banks.
TEST_P(BancosDaConta, FollowTheModality)
{
    const CasoConta &c = GetParam();
    NaPagina(kTitulo, [&] {
        EXPECT_EQ(Adiciona([&] {
                      Escreve(QM(),
                              {{"VALOR", 10},
                               {"CODIGO_BANCO_MODALIDADE", c.Banco},
                               {"MODALIDADE_PAGAMENTO", QString::fromLatin1(c.Modalidade)},
                               {"CODIGO_BANCO_FORNECEDOR", QString::fromLatin1(c.Favorecido)}});
                  }),
                  c.Mensagem);
        if (!c.Mensagem.isEmpty()) {
            EXPECT_EQ(Tipo, mtWarning);
        }
    });
}

const QString kMesmo =
    QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco");
const QString kOutro =
    QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes");
// The text really ends in "!." and is compared as it is.
const QString kUnibanco =
    QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.");

// For bank 399, modalities 01 and 30 demand the same bank and 03 and 31 a different one.
// Modalities have to be compared as whole codes: a text search in a list would find "0" inside
// "01", "3" inside "03", and an empty code anywhere. The last three cases would then be refused,
// although they belong to neither group.
INSTANTIATE_TEST_SUITE_P(Modalidades, BancosDaConta,
                         ::testing::Values(CasoConta{399, "01", "237", kMesmo}, CasoConta{399, "01", "399", QString()},
                                           CasoConta{399, "34", "399", QString()}, CasoConta{399, "30", "1", kMesmo},
                                           CasoConta{399, "03", "399", kOutro}, CasoConta{399, "31", "399", kOutro},
                                           CasoConta{399, "03", "237", QString()},
                                           CasoConta{409, "02", "237", kUnibanco},
                                           CasoConta{409, "04", "409", QString()},
                                           CasoConta{409, "01", "237", QString()},
                                           // codes that only occur inside the lists' text
                                           CasoConta{399, "0", "237", QString()}, CasoConta{399, "3", "399", QString()},
                                           CasoConta{399, "", "237", QString()}));

TEST_F(ModalidadesFixture, ABradescoAccountGetsTheBanksOwnDigits)
{
    NaPagina(kTitulo, [&] {
        // The hyphen in "12-3" is enough for a refusal. The message repeats the account as it was
        // typed, so the user can find it in the supplier's record.
        EXPECT_EQ(Adiciona([&] {
                      Escreve(QM(),
                              {{"VALOR", 10},
                               {"CODIGO_BANCO_MODALIDADE", 237},
                               {"MODALIDADE_PAGAMENTO", QStringLiteral("31")},
                               {"CODIGO_BANCO_FORNECEDOR", QStringLiteral("237")},
                               {"CODIGO_AGENCIA_FORNECEDOR", QStringLiteral("1234")},
                               {"CONTA_CORRENTE_FORNECEDOR", QStringLiteral("12-3")}});
                  }),
                  QStringLiteral("Atenção! A Conta Corrente informada(12-3) possui caracteres especiais. Verifique o "
                                 "cadastro de Entidades!"));
        EXPECT_EQ(Tipo, mtWarning);
        EXPECT_EQ(Adiciona([&] {
                      // The branch arrives with the digit 9, which is wrong, and the account with
                      // no digit at all. The save has to replace the first and supply the second.
                      Escreve(QM(),
                              {{"VALOR", 10},
                               {"CODIGO_BANCO_MODALIDADE", 237},
                               {"MODALIDADE_PAGAMENTO", QStringLiteral("31")},
                               {"CODIGO_BANCO_FORNECEDOR", QStringLiteral("237")},
                               {"CODIGO_AGENCIA_FORNECEDOR", QStringLiteral("1234")},
                               {"DIGITO_AGENCIA_FORNECEDOR", QStringLiteral("9")},
                               {"CONTA_CORRENTE_FORNECEDOR", QStringLiteral("1234567")}});
                  }),
                  QString());
    });
    // 0001234: 5 + 8 + 9 + 8 = 30, remainder 8, digit 3; 1234567: 106, remainder 7, digit 4.
    const auto linha = Armazenadas(kTitulo).begin()->second;
    // Going from the right, the digits are multiplied by 2, 3, 4 and so on up to 7, then from 2
    // again, and the digit is 11 minus the remainder by 11. For 1234: 4×2 + 3×3 + 2×4 + 1×5 = 30,
    // 30 mod 11 = 8, 11 - 8 = 3. For 1234567 the seventh digit takes the weight 2 again, which
    // gives 106 and 11 - 7 = 4.
    EXPECT_EQ(linha.at(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR")), u"3");
    EXPECT_EQ(linha.at(QStringLiteral("DIGITO_CONTA_FORNECEDOR")), u"4");
}

// A title still being inserted is stored before its first payment method, which then
// refers to it; saving the title afterwards keeps both.
TEST_F(ModalidadesFixture, ANewTitleIsStoredBeforeItsFirstPaymentMethod)
{
    // The key of the title is not known in advance, so both queries find the row by its number,
    // which no other title may share.
    const QString onde = QStringLiteral(" FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'NF 5502'");
    AbreTodos();
    AbreDetalhe(0, Como::Novo, [&] {
        // The test is about a title that has no row yet. In any other state the
        // store-before-method path would not run and the checks below would prove nothing.
        ASSERT_EQ(Q()->State(), dsInsert);
        Campo("CODIGO_FORNECEDOR")->SetAsInteger(1);
        Campo("RAZAO_SOCIAL_FORNECEDOR")->SetAsString(QStringLiteral("Papelaria São João Ltda"));
        Campo("TIPO_PESSOA_FORNECEDOR")->SetAsString(QStringLiteral("J"));
        Campo("CGC_FORNECEDOR")->SetAsString(QStringLiteral("11222333000181"));
        Campo("NUMERO_TITULO")->SetAsString(QStringLiteral("NF 5502"));
        Campo("VALOR")->SetAsFloat(1234.56);
        // Writing the field in code raises no event of the edit control, so the exit handler that
        // a user would trigger by leaving the field is called by hand.
        D()->DBEdit7Exit(D()->DBEdit7);
        // Counted from the fixture's clock and not from a fixed date, so the due date always lies
        // ten days ahead. The time is midnight, as a plain date has.
        Campo("DATA_VENCIMENTO")->SetAsDateTime(QDateTime(RelogioLocal()().date().addDays(10), QTime(0, 0), Qt::UTC));
        D()->PageControl1->SetActivePage(D()->TabSheet4);
        // The change handler is called explicitly after the page is chosen, in the way a click on
        // the tab would run it.
        D()->PageControl1Change(D()->PageControl1);
        EXPECT_TRUE(D()->SpeedButton1->Enabled());
        EXPECT_EQ(Adiciona([&] {
                      EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT COUNT(*)") + onde).toInt(), 1)
                          << "stored before the method's window opens";
                      // The method must carry the key the title was stored under; otherwise it
                      // would belong to no title.
                      EXPECT_EQ(Registro("SEQUENCIAL_TITULO_PAGAR")->AsFloat(),
                                Campo("SEQUENCIAL_TITULO_PAGAR")->AsFloat());
                      // The updated value is the stored title's, read before it was stored.
                      EXPECT_DOUBLE_EQ(Registro("VALOR")->AsFloat(), 0);
                      // The amount is the title's full 1234.56. It is accepted although 0 was
                      // proposed, so the check at saving uses the title's stored value and not the
                      // figure read when the window opened.
                      Escreve(QM(),
                              {{"CODIGO_BANCO_MODALIDADE", 237},
                               {"VALOR", 1234.56},
                               {"CODIGO_BANCO_FORNECEDOR", QStringLiteral("341")},
                               {"CODIGO_AGENCIA_FORNECEDOR", QStringLiteral("0912")},
                               {"CONTA_CORRENTE_FORNECEDOR", QStringLiteral("44102")}});
                  }),
                  QString());
        // After being stored the title continues as an edit. Were it still an insert, the Grava
        // below would try to create the same title a second time.
        EXPECT_EQ(Q()->State(), dsEdit);
        EXPECT_EQ(QM()->RecordCount(), 1);
        // Saving the title after its method must neither drop the method nor store it again, hence
        // exactly one row is expected afterwards.
        D()->Grava();
    });
    const qint64 titulo = VistoDeFora(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR") + onde).toLongLong();
    const auto linhas = Armazenadas(titulo);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas.begin()->second.at(QStringLiteral("VALOR")), u"1234.56");
    EXPECT_EQ(linhas.begin()->second.at(QStringLiteral("CODIGO_BANCO_MODALIDADE")), u"237");
    EXPECT_EQ(linhas.begin()->second.at(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")), u"44102");
}

TEST_F(ModalidadesFixture, APayingBankIsRequired)
{
    NaPagina(kTitulo, [&] {
        EXPECT_EQ(Adiciona([&] {
                      // The bank is cleared explicitly, so the case does not depend on whether a
                      // new record proposes one.
                      Escreve(QM(), {{"VALOR", 10}, {"CODIGO_BANCO_MODALIDADE", QVariant()}});
                  }),
                  QStringLiteral("É necessário informar o Banco! "));
        EXPECT_EQ(Tipo, mtError);
    });
    EXPECT_TRUE(Armazenadas(kTitulo).empty());
}

// What some paying banks complete or clear, and the bar-coded accounts they require.
TEST_F(ModalidadesFixture, SomeBanksCompleteOrClearTheRecord)
{
    const QString barra = QStringLiteral("83670000003124700752026120112345678901234567");
    // The layout belongs to the bank and not to the title, and the demands made of bank 237
    // further down depend on it, so it is set before the page opens.
    Commit(QStringLiteral("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237"));
    NaPagina(kTitulo, [&] {
        // Santander keeps a bar code only for bar-coded modalities.
        EXPECT_EQ(Adiciona([&] {
                      // The same bar code is written in this record and the next, and only the
                      // modality differs: 01 loses the code on saving and 11 keeps it.
                      Escreve(QM(),
                              {{"VALOR", 10},
                               {"CODIGO_BANCO_MODALIDADE", 33},
                               {"MODALIDADE_PAGAMENTO", QStringLiteral("01")},
                               {"CODIGO_BARRA_BOLETO", barra}});
                  }),
                  QString());
        EXPECT_EQ(Adiciona([&] {
                      Escreve(QM(),
                              {{"VALOR", 10},
                               {"CODIGO_BANCO_MODALIDADE", 33},
                               {"MODALIDADE_PAGAMENTO", QStringLiteral("11")},
                               {"CODIGO_BARRA_BOLETO", barra}});
                  }),
                  QString());
        // Bradesco CNAB 240: an account with a bar code needs its code and both dates.
        const auto bradesco = [&](const QVariant &codigo, const QVariant &vencimento, const QVariant &pagamento) {
            // Each call leaves out at most one of the three values. The message therefore has to
            // name that one, and a wrong order of the checks could not hide behind a second gap.
            return Adiciona([&] {
                Escreve(QM(),
                        {{"VALOR", 10},
                         {"CODIGO_BANCO_MODALIDADE", 237},
                         {"MODALIDADE_PAGAMENTO", QStringLiteral("11")},
                         {"CODIGO_BARRA_BOLETO", codigo},
                         {"DATA_VENCIMENTO_BOLETO", vencimento},
                         {"DATA_PAGAMENTO_BOLETO", pagamento}});
            });
        };
        const QDateTime dia(QDate(2026, 12, 1), QTime(0, 0), Qt::UTC);
        EXPECT_EQ(bradesco(QVariant(), dia, dia),
                  QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."));
        EXPECT_EQ(Tipo, mtError);
        EXPECT_EQ(bradesco(barra, QVariant(), dia),
                  QStringLiteral("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."));
        EXPECT_EQ(bradesco(barra, dia, QVariant()),
                  QStringLiteral("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."));
        // With the three values present the record is stored, which shows that the refusals above
        // came from the gaps alone.
        EXPECT_EQ(bradesco(barra, dia, dia), QString());
        // Sicoob keeps the tax reference and the social-security code only for modality 16.
        for (const char *m : {"17", "16"})
            EXPECT_EQ(Adiciona([&] {
                          // The rows are later read in the order they were saved, so "17", which
                          // clears both columns, has to come before "16", which keeps them.
                          Escreve(QM(),
                                  {{"VALOR", 10},
                                   {"CODIGO_BANCO_MODALIDADE", 756},
                                   {"MODALIDADE_PAGAMENTO", QString::fromLatin1(m)},
                                   {"NUMERO_REFERENCIA_TRIBUTO", QStringLiteral("1234567")},
                                   {"ID_PARAMETRO_PAGAMENTO_INSS", 1}});
                      }),
                      QString());
    });
    const auto linhas = Armazenadas(kTitulo);
    // Two records of bank 33, one of 237 and two of 756 are stored. The three refused ones left
    // nothing.
    ASSERT_EQ(linhas.size(), 5u);
    // The iterator walks the rows in key order, which is the order of saving because the keys come
    // from a sequence. ++l moves to the next record, and a plain l reads another column of the
    // same one. A record added above shifts every check after it.
    auto l = linhas.begin();
    // "<null>" is how Armazenadas writes a column without a value, so it cannot be confused with
    // an empty text.
    EXPECT_EQ(l->second.at(QStringLiteral("CODIGO_BARRA_BOLETO")), u"<null>");
    EXPECT_EQ((++l)->second.at(QStringLiteral("CODIGO_BARRA_BOLETO")), barra);
    // The test wrote only CODIGO_BANCO_MODALIDADE. CODIGO_BANCO was therefore completed from the
    // paying bank during the save, and the same holds for 756 below.
    EXPECT_EQ((++l)->second.at(QStringLiteral("CODIGO_BANCO")), u"237");
    EXPECT_EQ((++l)->second.at(QStringLiteral("NUMERO_REFERENCIA_TRIBUTO")), u"<null>");
    EXPECT_EQ(l->second.at(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS")), u"<null>");
    EXPECT_EQ(l->second.at(QStringLiteral("CODIGO_BANCO")), u"756");
    EXPECT_EQ((++l)->second.at(QStringLiteral("NUMERO_REFERENCIA_TRIBUTO")), u"1234567");
    EXPECT_EQ(l->second.at(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS")), u"1");
}

// The part of the title not given to a payment method, stored beside the methods as they
// are stored: a method of 400,00 added to the title of 1000,00 leaves 600,00 stored
// whichever way the window is then left; opening the page writes nothing else.
TEST_F(ModalidadesFixture, TheStoredPortfolioFollowsTheStoredMethods)
{
    const QString carteira = QStringLiteral("VALOR_CARTEIRA");
    // The row is taken without VALOR_CARTEIRA, the one column the page may write by itself; any
    // other difference later is a failure.
    const QStringList antes = LinhaArmazenada(kTitulo, carteira);
    // A lambda and not a value, because the stored amount has to be read anew after each step.
    const auto armazenada = [&] {
        return VistoDeFora(QStringLiteral("SELECT VALOR_CARTEIRA FROM KORVA_FIN.TITULO_PAGAR WHERE "
                                          "SEQUENCIAL_TITULO_PAGAR = %1")
                               .arg(kTitulo));
    };
    NaPagina(kTitulo, [&] {
        EXPECT_DOUBLE_EQ(Campo("VALOR_CARTEIRA")->AsFloat(), 1000);
        // The amount is already in the table while the page is open, before any method is added or
        // the title is saved.
        EXPECT_DOUBLE_EQ(armazenada().toDouble(), 1000);
        EXPECT_EQ(LinhaArmazenada(kTitulo, carteira), antes) << "opening the page writes that column alone";
        EXPECT_TRUE(D()->SpeedButton1->Enabled());
        EXPECT_TRUE(D()->edtFavorecido->Enabled());
        EXPECT_EQ(Adiciona([&] { Escreve(QM(), {{"CODIGO_BANCO_MODALIDADE", 237}, {"VALOR", 400}}); }), QString());
        // 1000 - 400 = 600, checked in the open title first and in the table next: both must
        // follow the method at the moment it is stored.
        EXPECT_DOUBLE_EQ(Campo("VALOR_CARTEIRA")->AsFloat(), 600);
        EXPECT_DOUBLE_EQ(armazenada().toDouble(), 600);
        // With a method stored, the favoured party can no longer be changed on the title itself;
        // both controls were usable as long as there was none.
        EXPECT_FALSE(D()->edtFavorecido->Enabled());
        EXPECT_FALSE(D()->btnFavorecido->Enabled());
        // A method opened and left unsaved changes nothing.
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
            Escreve(QM(), {{"VALOR", 100}});
            // The question has to be expected before the window closes, because closing with an
            // unsaved change is what raises it. The answer No drops the 100.
            dialogs.Expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
            f->SetModalResult(mrCancel);
        });
        // The click opens the window modally and returns only after it is closed, so its handler
        // had to be registered first.
        D()->SpeedButton2->Click();
        EXPECT_DOUBLE_EQ(armazenada().toDouble(), 600);
    });
    // Left without saving the title (the fixture drops its changes).
    EXPECT_DOUBLE_EQ(armazenada().toDouble(), 600);

    // The rest given by another method: nothing left, and the add button off.
    InsereModalidade(9002, kTitulo, 600);
    NaPagina(kTitulo, [&] {
        // 400 + 600 uses up the 1000, so nothing is open and no further method can be added.
        EXPECT_DOUBLE_EQ(Campo("VALOR_CARTEIRA")->AsFloat(), 0);
        EXPECT_FALSE(D()->SpeedButton1->Enabled());
        ASSERT_TRUE(QM()->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 9002));
        dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
        D()->SpeedButton3->Click();
        // Deleting the method of 600 gives its amount back: 1000 - 400 = 600.
        EXPECT_DOUBLE_EQ(Campo("VALOR_CARTEIRA")->AsFloat(), 600);
    });
    // The returned amount is stored with the deletion, although the title itself was not saved.
    EXPECT_DOUBLE_EQ(armazenada().toDouble(), 600);
}

// Shown only, the title is never written.
TEST_F(ModalidadesFixture, ATitleOnlyShownIsNeverWrittenByThePage)
{
    const QStringList antes = LinhaArmazenada(kTitulo);
    // The check that the list of methods is open shows the page really loaded. Without it, the
    // unchanged row would also be found if the page had done nothing.
    NaPagina(
        kTitulo, [&] { EXPECT_TRUE(D()->Q_Titulo_Modalidade->Active()); }, Como::Visualiza);
    EXPECT_EQ(LinhaArmazenada(kTitulo), antes);
}

TEST_F(ModalidadesFixture, ASettledTitleIsNeverChangedByThePage)
{
    const QStringList antes = LinhaArmazenada(7003);
    NaPagina(7003, [&] {
        // The amount stays empty instead of becoming 0: for a settled title it is not worked out,
        // so there is nothing to write either.
        EXPECT_TRUE(Campo("VALOR_CARTEIRA")->IsNull());
        EXPECT_FALSE(D()->SpeedButton1->Enabled());
    });
    EXPECT_EQ(LinhaArmazenada(7003), antes);
}

// Save, cancel and delete, compared with the stored rows.
TEST_F(ModalidadesFixture, TheStoredRecordsAreWhatTheUserChose)
{
    // The two extra arguments are a list of columns and the SQL values for them, which must agree
    // in number and order. The account gets a known value so that a change to it can be told
    // apart.
    InsereModalidade(9001, kTitulo, 400, QStringLiteral("CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR"),
                     QStringLiteral("'341', '12345'"));
    // A copy of all the rows and their columns, so the comparisons below notice an unwanted change
    // anywhere and not just in the column being edited.
    const auto original = Armazenadas(kTitulo);
    NaPagina(kTitulo, [&] {
        // A new record closed without saving is dropped.
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
            Escreve(QM(), {{"CODIGO_BANCO_MODALIDADE", 237}, {"VALOR", 100}});
            dialogs.Expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
            f->SetModalResult(mrCancel);
        });
        // Only this click runs the handler registered above. The dropped record must not leave a
        // row behind, nor touch the existing one.
        D()->SpeedButton1->Click();
        EXPECT_EQ(Armazenadas(kTitulo), original);
        // A change closed without saving leaves the stored row.
        ASSERT_TRUE(QM()->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 9001));
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
            Escreve(QM(), {{"CONTA_CORRENTE_FORNECEDOR", QStringLiteral("99999")}});
            dialogs.Expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
            f->SetModalResult(mrCancel);
        });
        D()->SpeedButton2->Click();
        EXPECT_EQ(Armazenadas(kTitulo), original);
        // Saved on closing: only the changed column differs.
        // Saved on closing: the stored row is the record as the window had it (the account
        // the list defaulted from the supplier included).
        ASSERT_TRUE(QM()->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 9001));
        auto esperado = original;
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
            Escreve(QM(), {{"CONTA_CORRENTE_FORNECEDOR", QStringLiteral("99999")}});
            // Taken after the write and before the window closes, so it is the record exactly as
            // it is about to be saved.
            esperado[9001] = Valores();
            dialogs.Expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrYes);
            // The window is closed as if cancelled. It is the Yes to the question, not the way of
            // closing, that saves the change.
            f->SetModalResult(mrCancel);
        });
        D()->SpeedButton2->Click();
        // Makes sure the expected row really contains the new account; otherwise an unchanged
        // snapshot and an unchanged table would agree and the next check would pass for nothing.
        EXPECT_EQ(esperado.at(9001).at(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")), u"99999");
        EXPECT_EQ(Armazenadas(kTitulo), esperado);
        // A new record saved is the record written, column by column.
        std::map<QString, QString> novo;
        EXPECT_EQ(Adiciona([&] {
                      // The amount fits: 400 + 250.5 = 650.5 of 1000. Many columns are filled,
                      // accents and a leading zero among them, so a column lost or altered on the
                      // way to the table shows up.
                      Escreve(QM(),
                              {{"CODIGO_BANCO_MODALIDADE", 1},
                               {"VALOR", 250.5},
                               {"MODALIDADE_PAGAMENTO", QStringLiteral("03")},
                               {"FINALIDADE_DOC", QStringLiteral("20")},
                               {"CODIGO_BANCO_FORNECEDOR", QStringLiteral("237")},
                               {"CODIGO_AGENCIA_FORNECEDOR", QStringLiteral("3344")},
                               {"DIGITO_AGENCIA_FORNECEDOR", QStringLiteral("7")},
                               {"CONTA_CORRENTE_FORNECEDOR", QStringLiteral("0012345")},
                               {"DIGITO_CONTA_FORNECEDOR", QStringLiteral("2")},
                               {"CODIGO_COMPENSACAO", QStringLiteral("018")},
                               {"RAZAO_SOCIAL_FAVORECIDO", QStringLiteral("Gráfica Ômega S/A")},
                               {"TIPO_PESSOA_FAVORECIDO", QStringLiteral("J")},
                               {"CNPJ_CPF_FAVORECIDO", QStringLiteral("33456789000149")}});
                      // Must follow the Escreve: taken earlier, the snapshot would hold the
                      // proposed values and not the ones that are saved.
                      novo = Valores();
                  }),
                  QString());
        auto depois = Armazenadas(kTitulo);
        ASSERT_EQ(depois.size(), 2u);
        // With 9001 removed, the only row left is the new one, so it can be reached without
        // knowing its key.
        depois.erase(9001);
        EXPECT_EQ(depois.begin()->second, novo);
        // The key, given by the sequence, becomes known here and joins the expected rows for the
        // deletions that follow.
        esperado[depois.begin()->first] = novo;
        // Deleting asks; No keeps the row, Yes removes it.
        ASSERT_TRUE(QM()->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 9001));
        dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrNo);
        D()->SpeedButton3->Click();
        EXPECT_EQ(Armazenadas(kTitulo), esperado);
        // Located again, so the second click surely aims at 9001 and not at the record just added.
        ASSERT_TRUE(QM()->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 9001));
        dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
        D()->SpeedButton3->Click();
        esperado.erase(9001);
        EXPECT_EQ(Armazenadas(kTitulo), esperado);
    });
}

// Adding while the title is only shown opens nothing and leaves the title out of edit
// (what its fields took would be dropped on closing); a double click needs the change
// button enabled.
TEST_F(ModalidadesFixture, TheListsCommandsFollowTheirButtons)
{
    // The list is opened and the detail shown step by step here, because the test needs a title
    // that is not being edited.
    AbreTodos();
    Posiciona(kTitulo);
    dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *f) {
        // The starting point of the test: if the title were already being edited, the same check
        // after the click would say nothing about the button.
        ASSERT_EQ(Q()->State(), dsBrowse);
        D()->SpeedButton1->Click();
        EXPECT_EQ(Q()->State(), dsBrowse);
        D()->SpeedButton2->SetEnabled(false);
        // The grid's handler is called directly with the change button off. It has to respect the
        // button, as a double click would otherwise open a method the button refuses.
        D()->DBGrid3->OnDblClick(D()->DBGrid3);
        Q()->CancelUpdates();
        f->SetModalResult(mrCancel);
    });
    // Set before ShowModal, since the callback that checks the dsBrowse state runs inside that
    // call.
    D()->AtivaOuDesativa = false;
    D()->ShowModal();
    // The complete list of windows shown: the detail alone, so neither the add button nor the
    // double click opened the payment-method window.
    EXPECT_EQ(dialogs.ModalForms, QStringList{QStringLiteral("F_Titulo_Pagar_Detalhe")});
}

} // namespace

namespace {

// A detail window left without its payment-method window (one that failed to be made)
// refuses each list command with a message instead of acting on nothing; nothing is
// written. With the window back, the same click opens it, and the next one too.
TEST_F(ModalidadesFixture, WithoutItsPaymentMethodWindowTheListSaysSoAndWritesNothing)
{
    NaPagina(kTitulo, [&] {
        const QStringList antes = LinhaArmazenada(kTitulo);
        // The pointer is only put aside. The window itself is not destroyed, so the same one can
        // be given back later.
        TF_Titulo_Pagar_Detalhe_Modalidade *janela = F_Titulo_Pagar_Detalhe_Modalidade;
        F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
        const QString falta = QStringLiteral("A janela de modalidades de pagamento não foi criada.");
        const qsizetype mostradas = dialogs.ModalForms.size();
        // Returns the text of the exception a click raises, or an empty string if it raises none.
        // A click that wrongly goes through thus appears as a difference from the expected
        // message.
        const auto recusa = [](TSpeedButton *Botao) {
            try {
                Botao->Click();
            } catch (const Exception &e) {
                return e.Message;
            }
            return QString();
        };
        EXPECT_EQ(recusa(D()->SpeedButton1), falta);
        EXPECT_EQ(recusa(D()->SpeedButton2), falta);
        // Neither click got as far as showing a window.
        EXPECT_EQ(dialogs.ModalForms.size(), mostradas);
        // Refused before the title is stored for its first method.
        EXPECT_EQ(LinhaArmazenada(kTitulo), antes);
        // Given back before the page ends, because the rest of the test needs the window. The
        // checks above do not stop the test when they fail, so this line is still reached after a
        // mismatch.
        F_Titulo_Pagar_Detalhe_Modalidade = janela;
        for (int vez = 0; vez < 2; ++vez) {
            dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
                EXPECT_EQ(QM()->State(), dsInsert);
                // The new record is cancelled before closing, so the window has nothing unsaved to
                // ask about and nothing is stored.
                QM()->Cancel();
                f->SetModalResult(mrCancel);
            });
            D()->SpeedButton1->Click();
        }
        // Two clicks, two windows: the earlier refusal has no lasting effect.
        EXPECT_EQ(dialogs.ModalForms.size(), mostradas + 2);
    });
    EXPECT_TRUE(Armazenadas(kTitulo).empty());
}

} // namespace

// A stored Santander method reopened: "Valor" reads its amount as 1.234,56, also while it
// is typed in, and an amount typed as it is shown is the one stored; then the next record.
TEST_F(ModalidadesFixture, TitulosScreenshotOfAStoredSantanderAmountTypedAsShown)
{
    // The title is raised to 10000 because the amounts typed below, 2500 and 1050.5, add up to
    // 3550.5 and would be refused on a title of 1000.
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 10000 WHERE SEQUENCIAL_TITULO_PAGAR = %1")
               .arg(kTitulo));
    for (const auto &[id, valor] : {std::pair<qint64, double>{9001, 1234.56}, {9002, 50}})
        InsereModalidade(id, kTitulo, valor, QStringLiteral("DESCRICAO_MODALIDADE, RAZAO_SOCIAL_FAVORECIDO"),
                         QStringLiteral("'Crédito em Conta Corrente', 'Papelaria São João Ltda'"));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = 33 "
                          "WHERE ID_TITULO_PAGAR_MODALIDADE IN (9001, 9002)"));
    // Mostrado is the text the field shows at first, Digitado what is typed over it, and Gravado
    // the number that must result.
    struct Caso {
        qint64 Id;
        const char *Mostrado;
        const char *Digitado;
        double Gravado;
    };
    // In the typed text the dot separates thousands and the comma decimals: "2.500,00" must become
    // 2500 and not 2.5. "1.050,5" has a single decimal, is stored as 1050.5 and is shown again
    // with two.
    for (const Caso &c : {Caso{9001, "1.234,56", "2.500,00", 2500}, Caso{9002, "50,00", "1.050,5", 1050.5}}) {
        SCOPED_TRACE(c.Id);
        NaPagina(kTitulo, [&] {
            ASSERT_TRUE(QM()->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), c.Id));
            EXPECT_EQ(Modifica([&] {
                          // The window is shown for real, because focus, key strokes and the
                          // picture need visible controls.
                          M()->show();
                          // The controls are found by name. A wrong name or another type gives a
                          // null pointer, so both are checked before use.
                          auto *valor =
                              dynamic_cast<TDBEdit *>(M()->FindComponent(QStringLiteral("dbeValorSantander")));
                          auto *nome = dynamic_cast<TDBEdit *>(
                              M()->FindComponent(QStringLiteral("dbeRazaoFavorecidoSantander")));
                          ASSERT_TRUE(valor && nome);
                          ASSERT_TRUE(valor->isVisible());
                          EXPECT_EQ(valor->Text(), QString::fromLatin1(c.Mostrado));
                          M()->SetActiveControl(valor);
                          EXPECT_EQ(valor->Text(), QString::fromLatin1(c.Mostrado));
                          if (c.Id == 9001)
                              SalvaTela(M(), Db.TempDir(), QStringLiteral("modalidade_santander_valor.png"));
                          // The whole text is selected so that the typing replaces it; otherwise
                          // the new digits would be mixed with the old amount.
                          valor->selectAll();
                          QTest::keyClicks(valor, QString::fromLatin1(c.Digitado));
                          // Moving to another field is what passes the typed text to the record,
                          // so the amount can be read only after this line.
                          M()->SetActiveControl(nome);
                          EXPECT_DOUBLE_EQ(Registro("VALOR")->AsFloat(), c.Gravado);
                          EXPECT_EQ(valor->Text(), FormatFloat(QStringLiteral("##,###,##0.00"), c.Gravado));
                      }),
                      QString());
            // Hidden again because it was shown by hand above, which leaves the next turn of the
            // loop to start from a hidden window.
            M()->hide();
        });
        EXPECT_DOUBLE_EQ(VistoDeFora(QStringLiteral("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE "
                                                    "ID_TITULO_PAGAR_MODALIDADE = %1")
                                         .arg(c.Id))
                             .toDouble(),
                         c.Gravado);
    }
}

namespace {

// The user's rights over the title's payment methods, whichever command reaches them: a
// method is not added without the insert right, not changed without the update right (the
// window shows it for reading), not deleted without the delete right, with the stored
// methods and the title as they were; then the right is given and the same command saves,
// and the next method too. Without the update right a method may still be added: the
// title, shown for reading, is not saved first.
struct DireitoModalidade {
    // Nome becomes the end of the test's name. A 1 in a flag takes that right away; the cases set
    // exactly one flag, and the branches of the test rely on that.
    const char *Nome;
    int NoInsert, NoUpdate, NoDelete;
};

class DireitosModalidades : public ModalidadesFixture, public ::testing::WithParamInterface<DireitoModalidade> {};

TEST_P(DireitosModalidades, RefusedWithoutTheRightThenSavedOnceGivenAndTheNextMethodToo)
{
    const DireitoModalidade c = GetParam();
    // 300 + 200 leaves 500 of the title open, enough for the methods of 100 that the branches add.
    InsereModalidade(9001, kTitulo, 300);
    InsereModalidade(9002, kTitulo, 200);
    const auto esperado = Armazenadas(kTitulo);
    // The title without VALOR_CARTEIRA, because that amount follows the stored methods and may
    // change when one is added.
    const QStringList titulo = LinhaArmazenada(kTitulo, QStringLiteral("VALOR_CARTEIRA"));
    // The rights are set before the windows are opened, so these start out under the restriction.
    DireitosUsuario(c.NoInsert, c.NoUpdate, c.NoDelete);
    AbreTodos();
    // Reads the rows anew at each call. The index operators make an empty entry in the temporary
    // map for a key that is missing, so a lost row gives an empty text and a failed comparison
    // instead of an exception.
    const auto valor = [&](qint64 Id) { return Armazenadas(kTitulo)[Id][QStringLiteral("VALOR")]; };

    if (c.NoInsert) {
        // The handler is called directly instead of clicking the button, so the refusal must come
        // from the command itself even if the button is disabled.
        NaPagina(kTitulo, [&] { TModalidadesTitulo::Do(D())->SpeedButton1Click(D()->SpeedButton1); });
        EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Usuário sem permissão para incluir registros.")))
            << dialogs.Messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Armazenadas(kTitulo), esperado);
    } else if (c.NoUpdate) {
        NaPagina(kTitulo, [&] {
            ASSERT_TRUE(QM()->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 9001));
            dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *) {
                EXPECT_TRUE(M()->SomenteLeitura());
                EXPECT_FALSE(M()->B_Grava->Enabled());
                EXPECT_FALSE(M()->Grava1->Enabled());
                // The value is set through the record, past the locked controls. Ctrl+S and Escape
                // then try to save it and to leave, and neither may store the 250 or ask about it.
                Registro("VALOR")->SetAsFloat(250);
                M()->PressKey('S', ssCtrl);
                M()->PressKey(VK_ESCAPE);
            });
            TModalidadesTitulo::Do(D())->SpeedButton2Click(D()->SpeedButton2);
            // Adding is an insert: the method is stored, the title shown for reading is not.
            EXPECT_EQ(Adiciona([&] { Escreve(QM(), {{"CODIGO_BANCO_MODALIDADE", 237}, {"VALOR", 100}}); }), QString());
        });
        // The read-only window must close without offering to save, and adding a method must not
        // attempt to save the title, which would bring up the refusal to alter.
        EXPECT_FALSE(dialogs.Messages().contains(QStringLiteral("Dados alterados. Deseja gravar o registro?")));
        EXPECT_FALSE(dialogs.Messages().contains(QStringLiteral("Usuário sem permissão para alterar registros.")));
        EXPECT_EQ(valor(9001), QStringLiteral("300"));
        // The two methods from the start plus the one just added.
        EXPECT_EQ(Armazenadas(kTitulo).size(), 3u);
        EXPECT_EQ(LinhaArmazenada(kTitulo, QStringLiteral("VALOR_CARTEIRA")), titulo);
    } else {
        NaPagina(kTitulo, [&] {
            ASSERT_TRUE(QM()->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 9001));
            D()->SpeedButton3->Click();
        });
        // The complete list of messages is compared, so the refusal comes before any question
        // whether to delete.
        EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Usuário sem permissão para excluir registros.")});
        EXPECT_EQ(Armazenadas(kTitulo), esperado);
    }

    DireitosUsuario(0, 0, 0);
    // Clears the recorded calls of the refused part, so the second half starts with an empty
    // record.
    dialogs.Calls.clear();
    // The command runs twice, once per method, each time on a newly opened page. When adding, the
    // ids only place the cursor and the loop only serves to repeat the command.
    for (qint64 id : {9001, 9002}) {
        NaPagina(kTitulo, [&] {
            ASSERT_TRUE(QM()->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), id));
            if (c.NoDelete) {
                dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
                D()->SpeedButton3->Click();
            } else if (c.NoUpdate) {
                // 150 is below both stored amounts, 300 and 200, so the sum only falls and the
                // amount check cannot object.
                EXPECT_EQ(Modifica([&] { Escreve(QM(), {{"VALOR", 150}}); }), QString());
            } else {
                EXPECT_EQ(Adiciona([&] {
                              Escreve(QM(), {{"CODIGO_BANCO_MODALIDADE", 237}, {"VALOR", 100}});
                          }),
                          QString());
            }
        });
        if (c.NoDelete) {
            EXPECT_EQ(Armazenadas(kTitulo).count(id), 0u);
        } else if (c.NoUpdate) {
            EXPECT_EQ(valor(id), QStringLiteral("150"));
        }
    }
    if (c.NoInsert) {
        // Two methods from the start and one added in each turn: 2 + 2 = 4.
        EXPECT_EQ(Armazenadas(kTitulo).size(), 4u);
    }
}

// The prefix is left empty and the last argument names the cases after Nome, so each Nome must be
// unique and made of characters GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(, DireitosModalidades,
                         ::testing::Values(DireitoModalidade{"SemIncluir", 1, 0, 0},
                                           DireitoModalidade{"SemAlterar", 0, 1, 0},
                                           DireitoModalidade{"SemExcluir", 0, 0, 1}),
                         [](const auto &info) { return std::string(info.param.Nome); });

} // namespace
