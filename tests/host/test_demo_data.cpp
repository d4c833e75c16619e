// The demo database holds what a real batch holds: every bar code and typed line valid
// for its bank, value and due date, every CNPJ and CPF valid. The walk reads the
// dictionary, so rows added later by any demo file are checked too.
#include "bankfiles/fieldsteps.h"
#include "core/u_funcoes.h"
#include "fixture/korva_test_db.h"
#include "paymethod/abas_banco.h"
#include "platform/text/checkdoc.h"
#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

struct Tabela {
    QString Nome;        // OWNER.TABLE
    QStringList Colunas; // as the dictionary has them
};

QVector<Tabela> Tabelas(OracleSqliteConnection &s)
{
    const SqlResult r = s.Execute(QStringLiteral(
        "SELECT OWNER, TABLE_NAME, COLUMN_NAME FROM ALL_TAB_COLUMNS ORDER BY OWNER, TABLE_NAME, COLUMN_ID"));
    QVector<Tabela> t;
    for (const auto &row : r.Rows) {
        const QString nome = row[0].toString().toUpper() + QLatin1Char('.') + row[1].toString().toUpper();
        if (t.isEmpty() || t.back().Nome != nome)
            t.push_back({nome, {}});
        t.back().Colunas << row[2].toString().toUpper();
    }
    return t;
}

bool SoDigitos(const QString &v)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return digitos.match(v).hasMatch();
}

bool ColunaDeCodigoDeBarras(const QString &c)
{
    return (c.contains(QLatin1String("CODIGO_BARRA")) || c.contains(QLatin1String("LINHA_DIGITAVEL"))) &&
        !c.startsWith(QLatin1String("POS_")) && !c.startsWith(QLatin1String("TAM_")) &&
        !c.startsWith(QLatin1String("DIGITO_")) && !c.endsWith(QLatin1String("_PADRAO"));
}

bool ColunaDeInscricao(const QString &c)
{
    return (c == QLatin1String("CGC") || c.contains(QLatin1String("CNPJ")) || c.contains(QLatin1String("CPF"))) &&
        !c.startsWith(QLatin1String("VALIDAR_")) && !c.startsWith(QLatin1String("TIPO_")) &&
        !c.startsWith(QLatin1String("MASCARA_")); // the configuration's masks of the documents
}

double DataDelphi(const QDate &d)
{
    return double(QDate(1899, 12, 30).daysTo(d));
}

// Check digit of a collection code (first digit 8): modulus 10 or 11 by its third digit.
int DigitoArrecadacao(QChar identificador, const QString &numero)
{
    return CalculaDigitoModulo(numero,
                               identificador == QLatin1Char('6') || identificador == QLatin1Char('7') ? 10 : 11);
}

// The 44-digit bar code a 47-digit typed line stands for.
QString CodigoDaLinha(const QString &l)
{
    return l.left(4) + l.mid(32, 1) + l.mid(33, 14) + l.mid(4, 5) + l.mid(10, 10) + l.mid(21, 10);
}

struct Linha {
    QString Codigo;
    QVariant Banco, Valor, Vencimento, Digito, Fator;
};

// What is wrong with one stored code, or empty.
QString Problema(const Linha &l)
{
    const QString &c = l.Codigo;
    if (!SoDigitos(c))
        return QStringLiteral("not only digits");
    if (c.size() == 48) {
        if (c[0] != QLatin1Char('8'))
            return QStringLiteral("48 digits of a code that is not a collection code");
        for (qsizetype b = 0; b < 4; ++b)
            if (DigitoArrecadacao(c[2], c.mid(b * 12, 11)) != c[b * 12 + 11].digitValue())
                return QStringLiteral("block %1's check digit").arg(b + 1);
        return {};
    }
    QString barra = c;
    if (c.size() == 47) {
        if (!ValidaLinhaDigitavel(c))
            return QStringLiteral("a field check digit of the typed line");
        barra = CodigoDaLinha(c);
    } else if (c.size() != 44) {
        return QStringLiteral("%1 digits").arg(c.size());
    }
    if (barra[0] == QLatin1Char('8')) {
        if (DigitoArrecadacao(barra[2], barra.left(3) + barra.mid(4)) != barra[3].digitValue())
            return QStringLiteral("the collection code's check digit");
        return {};
    }
    if (!ValidaCodBarBoleto(barra))
        return QStringLiteral("the general check digit");
    if (!l.Digito.toString().isEmpty() && l.Digito.toString() != barra.mid(4, 1))
        return QStringLiteral("the stored check digit %1 against the code's %2")
            .arg(l.Digito.toString(), barra.mid(4, 1));
    const int fator = barra.mid(5, 4).toInt();
    if (!l.Fator.toString().isEmpty() && l.Fator.toString().toInt() != fator)
        return QStringLiteral("the stored factor %1 against the code's %2").arg(l.Fator.toString()).arg(fator);
    if (fator != 0 && l.Vencimento.isValid() && !l.Vencimento.isNull()) {
        const QDate d = l.Vencimento.toDateTime().date();
        if (FatorVencimento(DataDelphi(d)) != fator)
            return QStringLiteral("factor %1 for due date %2").arg(fator).arg(d.toString(Qt::ISODate));
    }
    if (!l.Banco.toString().isEmpty() && l.Banco.toString().toInt() != barra.left(3).toInt())
        return QStringLiteral("bank %1 in the code, %2 in the row").arg(barra.left(3), l.Banco.toString());
    const qint64 centavos = barra.mid(9, 10).toLongLong();
    if (centavos != 0 && l.Valor.isValid() && !l.Valor.isNull() && qRound64(l.Valor.toDouble() * 100) != centavos)
        return QStringLiteral("value %1 in the code, %2 in the row").arg(centavos).arg(l.Valor.toDouble());
    return {};
}

QString Se(const Tabela &t, const char *coluna)
{
    return t.Colunas.contains(QLatin1String(coluna)) ? QString::fromLatin1(coluna) : QStringLiteral("NULL");
}

} // namespace

TEST(DemoData, EveryStoredBarCodeAgreesWithItsBankValueAndDueDate)
{
    KorvaTestDb db;
    auto s = db.Session();
    int lidos = 0;
    for (const Tabela &t : Tabelas(*s)) {
        // The due date is the row's own, or its payable title's.
        const bool temVencimento = t.Colunas.contains(QLatin1String("DATA_VENCIMENTO"));
        const bool temTitulo = t.Colunas.contains(QLatin1String("SEQUENCIAL_TITULO_PAGAR")) &&
            t.Nome != QLatin1String("KORVA_FIN.TITULO_PAGAR");
        const QString vencimento = temVencimento ? QStringLiteral("x.DATA_VENCIMENTO")
            : temTitulo                          ? QStringLiteral("(SELECT tp.DATA_VENCIMENTO FROM "
                                                                                           "KORVA_FIN.TITULO_PAGAR tp WHERE "
                                                                                           "tp.SEQUENCIAL_TITULO_PAGAR = "
                                                                                           "x.SEQUENCIAL_TITULO_PAGAR)")
                                                 : QStringLiteral("NULL");
        for (const QString &coluna : t.Colunas) {
            if (!ColunaDeCodigoDeBarras(coluna))
                continue;
            const SqlResult r =
                s->Execute(QStringLiteral("SELECT x.%1, %2, %3, %4, %5, %6 FROM %7 x WHERE x.%1 IS NOT NULL")
                               .arg(coluna, Se(t, "CODIGO_BANCO_FORNECEDOR"), Se(t, "VALOR_DOCUMENTO"), vencimento,
                                    Se(t, "DIGITO_CODIGO_BARRA"), Se(t, "FATOR_VENCIMENTO"), t.Nome));
            for (const auto &row : r.Rows) {
                const Linha l{row[0].toString().trimmed(), row[1], row[2], row[3], row[4], row[5]};
                if (l.Codigo.isEmpty())
                    continue;
                ++lidos;
                const QString p = Problema(l);
                EXPECT_TRUE(p.isEmpty()) << qPrintable(t.Nome) << "." << qPrintable(coluna) << " "
                                         << qPrintable(l.Codigo) << ": " << qPrintable(p);
            }
        }
    }
    EXPECT_GT(lidos, 0) << "the demo data holds no bar code at all";
}

TEST(DemoData, EveryStoredCnpjAndCpfIsValid)
{
    KorvaTestDb db;
    auto s = db.Session();
    int lidos = 0;
    for (const Tabela &t : Tabelas(*s)) {
        for (const QString &coluna : t.Colunas) {
            if (!ColunaDeInscricao(coluna))
                continue;
            const SqlResult r =
                s->Execute(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL").arg(coluna, t.Nome));
            for (const auto &row : r.Rows) {
                const QString v = row[0].toString().trimmed();
                if (v.isEmpty())
                    continue;
                ++lidos;
                // A 15-digit field holds a CNPJ behind a zero (the bank layouts' width).
                const QString n = v.size() == 15 && v.startsWith(QLatin1Char('0')) ? v.mid(1) : v;
                const bool valido = SoDigitos(n) &&
                    ((n.size() == 11 && TCheckCPF::IsValid(n)) || (n.size() == 14 && TCheckCGC::IsValid(n)));
                EXPECT_TRUE(valido) << qPrintable(t.Nome) << "." << qPrintable(coluna) << " " << qPrintable(v);
            }
        }
    }
    EXPECT_GT(lidos, 0) << "the demo data holds no CNPJ or CPF at all";
}

TEST(DemoData, TheWalkRefusesWhatABankWouldRefuse)
{
    // Each row is one fault the walk must see; the first is the sound code they vary.
    const QString bom = QStringLiteral("34191165600000250001234567890123456789012345");
    const QVariant venc(QDateTime(QDate(2026, 12, 10), QTime(0, 0)));
    struct Caso {
        Linha L;
        const char *Esperado; // part of the message; empty for a sound code
    } casos[] = {
        {{bom, QStringLiteral("341"), 250.0, venc, QStringLiteral("1"), QStringLiteral("1656")}, ""},
        {{bom, QStringLiteral("341"), 250.0, venc, QStringLiteral("3"), {}}, "stored check digit"},
        {{bom, QStringLiteral("341"), 250.0, venc, {}, QStringLiteral("9876")}, "stored factor"},
        {{bom, QStringLiteral("001"), {}, {}, {}, {}}, "bank 341 in the code"},
        {{bom, {}, 300.0, {}, {}, {}}, "value 25000"},
        {{bom, {}, {}, QVariant(QDateTime(QDate(2024, 10, 21), QTime(0, 0))), {}, {}}, "factor 1656 for due date"},
        {{QStringLiteral("34192165600000250001234567890123456789012345"), {}, {}, {}, {}, {}}, "general check digit"},
        {{bom.left(43), {}, {}, {}, {}, {}}, "43 digits"},
        {{QStringLiteral("3419116560000025000123456789012345678901234X"), {}, {}, {}, {}, {}}, "not only digits"},
    };
    for (const Caso &c : casos) {
        const QString p = Problema(c.L);
        if (!*c.Esperado) {
            EXPECT_TRUE(p.isEmpty()) << qPrintable(p);
        } else {
            EXPECT_TRUE(p.contains(QLatin1String(c.Esperado))) << c.Esperado << " / " << qPrintable(p);
        }
    }
}

namespace {

// The banks the rows of one statement name, by code.
QSet<int> Bancos(OracleSqliteConnection &s, const QString &Sql)
{
    QSet<int> b;
    for (const auto &row : s.Execute(Sql).Rows)
        if (!row[0].isNull() && !row[0].toString().trimmed().isEmpty())
            b << row[0].toString().trimmed().toInt();
    return b;
}

} // namespace

// Every bank an account, supplier or payment method names is in the register with its
// name, so each look-up and list finds it; the paying banks also with what the payment
// method's bank field reads (a remittance and its layout), and every bank a stored boleto
// was issued by with its default bar-code type, laid out for both entry forms.
TEST(DemoData, EveryBankTheDemoNamesIsInTheRegister)
{
    KorvaTestDb db;
    auto s = db.Session();
    const QSet<int> pagadores = Bancos(*s, QStringLiteral("SELECT CODIGO_BANCO FROM KORVA_FIN.CONTA_CORRENTE")) +
        Bancos(*s, QStringLiteral("SELECT CODIGO_BANCO_MODALIDADE FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE"));
    const QSet<int> favorecidos = Bancos(*s, QStringLiteral("SELECT CODIGO_BANCO FROM KORVA_MAT.FORNECEDOR")) +
        Bancos(*s, QStringLiteral("SELECT CODIGO_BANCO FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE")) +
        Bancos(*s, QStringLiteral("SELECT CODIGO_BANCO_FORNECEDOR FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE"));
    const QSet<int> emissores =
        Bancos(*s,
               QStringLiteral("SELECT CODIGO_BANCO_FORNECEDOR FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE "
                              "SUBSTR(NVL(CODIGO_BARRA_BOLETO, LINHA_DIGITAVEL_BOLETO), 1, 1) <> '8'"));
    ASSERT_FALSE(pagadores.isEmpty());
    ASSERT_FALSE(emissores.isEmpty());
    const auto linha = [&](const QString &Sql, int Banco) {
        return s->Execute(Sql, {{QStringLiteral("B"), ftInteger, Banco}}).Rows.value(0);
    };
    for (int b : pagadores + favorecidos) {
        SCOPED_TRACE(b);
        const auto r = linha(QStringLiteral("SELECT NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR FROM "
                                            "KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B"),
                             b);
        ASSERT_FALSE(r.isEmpty()) << "bank " << b << " is not in the register";
        EXPECT_FALSE(r[0].toString().trimmed().isEmpty());
        if (pagadores.contains(b)) {
            EXPECT_FALSE(r[1].isNull());
            EXPECT_FALSE(r[2].toString().trimmed().isEmpty());
        }
    }
    for (int b : emissores) {
        SCOPED_TRACE(b);
        const auto formas = linha(QStringLiteral("SELECT COUNT(DISTINCT C.TIPO) FROM KORVA_FIN.TIPO_CODBAR T JOIN "
                                                 "KORVA_FIN.CONFIG_BOLETO C ON C.ID_TIPO_CODBAR = T.ID_TIPO_CODBAR "
                                                 "WHERE T.CODIGO_BANCO = :B AND T.CODIGO_BARRA_PADRAO = 1"),
                                  b);
        EXPECT_EQ(formas.value(0).toInt(), 2) << "bank " << b << " has no default bar-code type for both forms";
    }
}

// Every paying bank whose tab the payment-method window offers is in the register as a
// bank that sends remittances, with a layout, so typing its code in the window's bank
// field opens its tab (a missing row answers "Banco não Localizado!").
TEST(DemoData, EveryBankWithATabIsInTheRegister)
{
    KorvaTestDb db;
    auto s = db.Session();
    for (const TAbaBanco &aba : AbasBanco()) {
        SCOPED_TRACE(aba.Nome);
        const auto r = s->Execute(QStringLiteral("SELECT NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR FROM "
                                                 "KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B"),
                                  {{QStringLiteral("B"), ftInteger, aba.Banco}})
                           .Rows.value(0);
        ASSERT_FALSE(r.isEmpty()) << "bank " << aba.Banco << " is not in the register";
        EXPECT_FALSE(r[0].toString().trimmed().isEmpty());
        EXPECT_EQ(r[1].toString(), u"S");
        EXPECT_FALSE(r[2].toString().trimmed().isEmpty());
    }
}

// Each sequence a window or the batch window draws keys from starts past the keys its
// table holds, so the first key a user's new row takes is free.
TEST(DemoData, EverySequenceStartsPastTheKeysItsTableHolds)
{
    const struct {
        const char *Sequencia, *Tabela, *Chave;
    } sequencias[] = {
        {"KORVA_FIN.SQ_TITULO_PAGAR", "KORVA_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR"},
        {"KORVA_FIN.SQ_TITULO_PAGAR_MODALIDADE", "KORVA_FIN.TITULO_PAGAR_MODALIDADE", "ID_TITULO_PAGAR_MODALIDADE"},
        {"KORVA_FIN.SQ_PAGAMENTO_ELETRONICO", "KORVA_FIN.PAGAMENTO_ELETRONICO", "SEQUENCIAL_PAGAMENTO"},
        {"KORVA_FIN.SQ_ITEM_PAGAMENTO", "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO", "SEQUENCIAL_ITEM_PAGAMENTO"},
        {"KORVA_FIN.SQ_ITEM_PAGAMENTO", "KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA", "SEQUENCIAL_ITEM_PAGAMENTO"},
        {"KORVA_FIN.SQ_CUSTO_TITULO_PAGAR", "KORVA_FIN.CUSTO_TITULO_PAGAR", "ID_CUSTO_TITULO_PAGAR"},
        {"KORVA_FIN.SQ_HISTORICO_OCORRENCIA", "KORVA_FIN.HISTORICO_OCORRENCIA", "ID_HISTORICO_OCORRENCIA"},
        {"KORVA_FIN.SQ_TITULO_PAGAR_ANEXOS", "KORVA_FIN.TITULO_PAGAR_ANEXOS", "ID_TITULO_PAGAR_ANEXOS"},
        {"KORVA_FIN.SQ_AGENCIA", "KORVA_FIN.AGENCIA", "SEQUENCIAL_AGENCIA"},
        {"KORVA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO", "KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO",
         "ID_HISTOR_CONCILIACAO_EXTRATO"},
        {"KORVA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO", "KORVA_FIN.BANCO_PRODUTO_FINANCEIRO", "ID_BANCO_PRODUTO_FINANCEIRO"},
        {"KORVA_FIN.SQ_TIPO_CODBAR", "KORVA_FIN.TIPO_CODBAR", "ID_TIPO_CODBAR"},
        {"KORVA_FIN.SQ_CONFIG_BOLETO", "KORVA_FIN.CONFIG_BOLETO", "SEQUENCIAL_CONFIG_BOLETO"},
    };
    KorvaTestDb db;
    auto s = db.Session();
    for (const auto &q : sequencias) {
        SCOPED_TRACE(q.Tabela);
        const qint64 maior =
            s->Execute(
                 QStringLiteral("SELECT NVL(MAX(%1), 0) FROM %2").arg(QLatin1String(q.Chave), QLatin1String(q.Tabela)))
                .Rows[0][0]
                .toLongLong();
        // The sequence's next value, without using it up.
        const qint64 proximo = s->Execute(QStringLiteral("SELECT %1.NEXTVAL FROM DUAL").arg(QLatin1String(q.Sequencia)))
                                   .Rows[0][0]
                                   .toLongLong();
        s->Rollback();
        EXPECT_GT(proximo, maior) << q.Sequencia;
    }
}

// The demo holds only what the schema allows: no text longer than its column's declared
// length (the embedded database takes any length; Oracle would refuse the row). One row
// stands apart on purpose: Citibank's favoured name, whose file field is 80 wide, is kept
// longer than that field to show the writer cutting it (tests/payfiles/data/citibank600.rem).
TEST(DemoData, EveryTextFitsItsColumnsDeclaredLength)
{
    const QString aparte = QStringLiteral("KORVA_FIN.TITULO_PAGAR_MODALIDADE.RAZAO_SOCIAL_FAVORECIDO=Gráfica Ômega S/A "
                                          "Indústria e Comércio de Impressos, Embalagens e Rótulos Especiais");
    KorvaTestDb db;
    auto s = db.Session();
    const SqlResult colunas = s->Execute(
        QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_schema m JOIN pragma_table_xinfo(m.name) p"
                       " WHERE m.type = 'table' AND INSTR(m.name, '.') > 1 AND UPPER(p.type) LIKE '%CHAR%(%)'"));
    static const QRegularExpression tamanho(QStringLiteral("\\(\\s*(\\d+)"));
    int lidas = 0;
    for (const auto &c : colunas.Rows) {
        const QString tabela = c[0].toString().toUpper(), coluna = c[1].toString().toUpper();
        const int limite = tamanho.match(c[2].toString()).captured(1).toInt();
        ASSERT_GT(limite, 0) << qPrintable(tabela) << "." << qPrintable(coluna) << " " << qPrintable(c[2].toString());
        ++lidas;
        const SqlResult r = s->Execute(
            QStringLiteral("SELECT %1 FROM %2 WHERE LENGTH(%1) > %3").arg(coluna, tabela, QString::number(limite)));
        for (const auto &row : r.Rows) {
            const QString v = row[0].toString();
            if (tabela + QLatin1Char('.') + coluna + QLatin1Char('=') + v != aparte)
                ADD_FAILURE() << qPrintable(tabela) << "." << qPrintable(coluna) << " holds " << v.size()
                              << " characters beyond its " << limite << ": '" << qPrintable(v) << "'";
        }
    }
    EXPECT_GT(lidas, 100) << "the dictionary lists hardly any text column";
}
