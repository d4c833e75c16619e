// What the embedded database says when it refuses: the Oracle code a caller looks for,
// then the cause in Portuguese, the file named where a file failed; never SQLite's English.
#include "fixture/raises.h"
#include "platform/data/sqlite/oracle_sqlite.h"
#include "platform/exceptions.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

// English words of SQLite's messages that must not reach a user.
void SemIngles(const QString &texto)
{
    // The search ignores case and looks inside words, so "Constraint" or "DATABASE" is caught too.
    // Portuguese "inválido" passes because its accented "á" is a different character from the "a"
    // in "invalid". A table or column name containing one of these words would also trip it, so
    // the names used in the cases must avoid them.
    for (const char *palavra : {"constraint", "failed", "no such", "syntax", "database", "locked", "readonly", "full",
                                "unable", "already", "cannot", "invalid", "token"})
        EXPECT_FALSE(texto.contains(QLatin1String(palavra), Qt::CaseInsensitive)) << texto.toStdString();
}

// Each test gets its own temporary folder, base and open session. Members are destroyed in reverse
// order, so the fixture lets go of the session before the folder that holds the base is deleted.
class ErrosBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs with a null session.
        ASSERT_TRUE(dir.isValid());
        arquivo = dir.filePath(QStringLiteral("erros.db"));
        s = OpenOracleSqlite(arquivo, Opcoes());
        // The schema is the smallest that can provoke the refusals below: a key, a required
        // column, a foreign key, a CHECK and a sequence. The COMMIT matters because the tests call
        // Rollback after their refusals, and the row with ID 1 must survive that; the row counts
        // further down include it.
        s->ExecuteScript(QStringLiteral(
            "CREATE TABLE KORVA.PAI (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20) NOT NULL);\n"
            "CREATE TABLE KORVA.FILHO (ID NUMBER(10) PRIMARY KEY, PAI NUMBER(10) REFERENCES \"KORVA.PAI\" (ID),"
            " VALOR NUMBER(12,2) CHECK (VALOR > 0));\n"
            "CREATE SEQUENCE KORVA.SQ_ERROS;\n"

            "INSERT INTO KORVA.PAI (ID, NOME) VALUES (1, 'UM');\n"
            "COMMIT;\n"));
        // A rule of the schema's own, in its own words.
        s->Execute(QStringLiteral("CREATE TRIGGER KORVA.TR_PAI BEFORE INSERT ON KORVA.PAI FOR EACH ROW WHEN NEW.NOME = "
                                  "'VETADO' BEGIN SELECT RAISE(ABORT, 'nome vetado pela regra da empresa'); END"));
    }
    // The lock wait is the one option the tests vary. Five seconds keeps a passing lock from
    // spoiling a test, while the lock test asks for 50 ms so that its wait runs out quickly.
    static OracleSqliteOptions Opcoes(int esperaMs = 5000)
    {
        OracleSqliteOptions o;
        o.BusyTimeoutMs = esperaMs;
        return o;
    }
    QTemporaryDir dir;
    // Kept so that tests can open further sessions on the same base and build the expected
    // messages that name it.
    QString arquivo;
    std::shared_ptr<OracleSqliteConnection> s;
};

// Each refusal and its whole text, one row a failure.
TEST_F(ErrosBase, EachRefusalIsToldInPortugueseWithItsOracleCode)
{
    // The action is a closure run inside the loop's try block, and texto is the whole message
    // expected, not a fragment.
    struct Caso {
        const char *nome;
        std::function<void()> faz;
        QString texto;
    };
    // The inner closure keeps the bare pointer, which is sound because every caller passes a
    // string literal. It reads s when it is run, not when the table is built.
    const auto sql = [this](const char *t) { return [this, t] { s->Execute(QString::fromUtf8(t)); }; };
    // Each statement is built to break one rule. The missing parent 99 comes with a valid VALOR of
    // 1, while the VALOR of -5 comes with parent 1, which exists, so the foreign key and the CHECK
    // cannot be confused. Likewise IDs 2 and 9 are free, so the key does not refuse first. No row
    // may draw NEXTVAL from SQ_ERROS, or the last one, which needs a session without a current
    // value, would stop being refused.
    const Caso casos[] = {
        {"a key repeated", sql("INSERT INTO KORVA.PAI (ID, NOME) VALUES (1, 'OUTRO')"),
         QStringLiteral("ORA-00001: restrição exclusiva violada (valor repetido em KORVA.PAI.ID)")},
        {"a required column left empty", sql("INSERT INTO KORVA.PAI (ID) VALUES (2)"),
         QStringLiteral("ORA-01400: não é possível inserir NULL (KORVA.PAI.NOME não pode ficar vazio)")},
        {"a parent that does not exist", sql("INSERT INTO KORVA.FILHO (ID, PAI, VALOR) VALUES (1, 99, 1)"),
         QStringLiteral("ORA-02291: restrição de integridade violada (o registro relacionado não existe ou ainda é "
                        "usado)")},
        {"a rule of the table", sql("INSERT INTO KORVA.FILHO (ID, PAI, VALOR) VALUES (2, 1, -5)"),
         QStringLiteral("ORA-02290: restrição de verificação violada (a regra VALOR > 0 não foi cumprida)")},
        {"a column that does not exist", sql("SELECT NAO_EXISTE FROM KORVA.PAI"),
         QStringLiteral("ORA-00904: identificador inválido (a coluna NAO_EXISTE não existe)")},
        {"a function that does not exist", sql("SELECT NAO_EXISTE(ID) FROM KORVA.PAI"),
         QStringLiteral("ORA-00904: identificador inválido (a função NAO_EXISTE não existe)")},
        {"a function called with too many arguments", sql("SELECT NVL(ID, 1, 2) FROM KORVA.PAI"),
         QStringLiteral("ORA-00909: número de argumentos inválido (número errado de argumentos na função NVL())")},
        {"a table made twice", sql("CREATE TABLE KORVA.PAI (ID NUMBER(10))"),
         QStringLiteral("ORA-00955: o nome já é usado por um objeto existente (\"KORVA.PAI\" já existe)")},
        {"a sequence made twice", sql("CREATE SEQUENCE KORVA.SQ_ERROS"),
         QStringLiteral("ORA-00955: o nome KORVA.SQ_ERROS já é usado por um objeto existente")},
        {"a sequence that does not exist", sql("SELECT KORVA.SQ_NENHUMA.NEXTVAL FROM DUAL"),
         QStringLiteral("ORA-02289: a sequência KORVA.SQ_NENHUMA não existe")},
        {"a trigger's own refusal, in its own words", sql("INSERT INTO KORVA.PAI (ID, NOME) VALUES (9, 'VETADO')"),
         QStringLiteral("ORA-00600: nome vetado pela regra da empresa")},
        {"CURRVAL before any NEXTVAL", sql("SELECT KORVA.SQ_ERROS.CURRVAL FROM DUAL"),
         QStringLiteral("ORA-08002: a sequência KORVA.SQ_ERROS.CURRVAL ainda não foi definida nesta sessão")},
    };
    for (const Caso &c : casos) {
        // Adds the row's name to any failure reported inside the loop, since all rows share the
        // same source lines.
        SCOPED_TRACE(c.nome);
        try {
            c.faz();
            // A non-fatal failure, so a statement that is wrongly accepted is reported and the
            // remaining rows still run.
            ADD_FAILURE() << "not refused";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.Message, c.texto);
            SemIngles(e.Message);
        }
        // Runs whether or not the statement was refused, so an insert accepted by mistake does not
        // stay pending and disturb the next row.
        s->Rollback();
    }
    // Refused statements leave the session able to go on.
    s->Execute(QStringLiteral("INSERT INTO KORVA.PAI (ID, NOME) VALUES (2, 'DOIS')"));
    s->Commit();
    // Two rows are ID 1 from SetUp and ID 2 just committed; a higher count would mean that a
    // refused insert had left its row behind.
    EXPECT_EQ(s->Execute(QStringLiteral("SELECT COUNT(*) FROM KORVA.PAI")).Rows[0][0].toLongLong(), 2);
}

// The dialect's own refusals (the statement read before SQLite sees it, the binding of its
// parameters, Oracle's functions, a routine's call): each with its Oracle code, the object
// it names, the rest in Portuguese. One row a failure, through real statements.
TEST_F(ErrosBase, EachRefusalOfTheDialectIsToldInPortugueseWithItsOracleCode)
{
    auto rotinas = std::make_shared<OracleRoutines>();
    // QVector::value gives an empty QVariant when the argument is missing, so a call without
    // arguments would return 0 instead of reading out of range.
    rotinas->Register(QStringLiteral("KORVA.PKG_ERROS.DOBRO"), [](OracleSession &, const QVector<QVariant> &a) {
        return QVariant(a.value(0).toLongLong() * 2);
    });
    OracleSqliteOptions o = Opcoes();
    // Routines belong to the session's options, so this test needs a session of its own; the
    // fixture's s was opened without them.
    o.Routines = rotinas;
    auto r = OpenOracleSqlite(arquivo, o);
    // The DATE and NUMBER columns give the binding cases a target type: the values are bound as
    // text and have to be refused as a date and as a number.
    r->Execute(QStringLiteral("CREATE TABLE KORVA.DATAS (ID NUMBER(10), DIA DATE, VALOR NUMBER(12,2))"));
    // Here a case is plain SQL plus its bound values. The list stays empty where binding plays no
    // part, and also for :NENHUM, where the missing value is the point.
    struct Caso {
        const char *nome;
        const char *sql;
        QVector<SqlParam> params;
        QString texto;
    };
    // The block and CALL cases use DOBRO, which is registered, so the refusal has to come from the
    // form of the call and not from an unknown name. The PKG_NADA cases do the reverse: well
    // formed, but with a name nobody registered. The bound date 31/02/2026 has the right shape but
    // names a day that does not exist, so a check of the digits and slashes alone would not refuse
    // it.
    const Caso casos[] = {
        {"no statement at all", "123", {}, QStringLiteral("ORA-00900: comando SQL inválido")},
        {"ROWNUM compared the wrong way",
         "SELECT ID FROM KORVA.PAI WHERE ROWNUM > 1",
         {},
         QStringLiteral("ORA-00900: comando SQL inválido (este uso de ROWNUM não é aceito pela base embutida)")},
        {"the old outer join",
         "SELECT P.ID FROM KORVA.PAI P, KORVA.FILHO F WHERE P.ID = F.PAI(+)",
         {},
         QStringLiteral("ORA-00900: comando SQL inválido (a junção externa com (+) não é aceita pela base embutida; "
                        "escreva LEFT JOIN)")},
        {"a name of four parts",
         "SELECT KORVA.PAI.ID.X FROM KORVA.PAI",
         {},
         QStringLiteral("ORA-00904: \"KORVA.PAI.ID.X\": identificador inválido")},
        {"a parenthesis left open",
         "SELECT NVL(1, 2 FROM DUAL",
         {},
         QStringLiteral("ORA-00907: parêntese direito não encontrado")},
        {"a CASE without END in a concatenation",
         "SELECT 'A' || CASE WHEN ID = 1 THEN 'B' FROM KORVA.PAI",
         {},
         QStringLiteral("ORA-00905: palavra-chave não encontrada")},
        {"a concatenation with nothing after it",
         "SELECT 'A' ||",
         {},
         QStringLiteral("ORA-00936: expressão não encontrada")},
        {"a second statement after the first",
         "SELECT 1 FROM DUAL; DELETE KORVA.PAI",
         {},
         QStringLiteral("ORA-00933: comando SQL não encerrado adequadamente")},
        {"a parameter without a value",
         "SELECT :NENHUM FROM DUAL",
         {},
         QStringLiteral("ORA-01008: nem todas as variáveis são limitadas (:NENHUM sem valor)")},
        {"a bound date out of the format",
         "INSERT INTO KORVA.DATAS (ID, DIA) VALUES (1, :DIA)",
         {{QStringLiteral("DIA"), ftString, QStringLiteral("31/02/2026")}},
         QStringLiteral("ORA-01861: o literal não corresponde à string de formato (:DIA = '31/02/2026')")},
        {"a bound number that is none",
         "INSERT INTO KORVA.DATAS (ID, VALOR) VALUES (1, :VALOR)",
         {{QStringLiteral("VALOR"), ftString, QStringLiteral("12a")}},
         QStringLiteral("ORA-01722: número inválido (:VALOR)")},
        {"TO_NUMBER of a text that is no number",
         "SELECT TO_NUMBER('12x') FROM DUAL",
         {},
         QStringLiteral("ORA-01722: número inválido")},
        {"TO_DATE of a text out of its format",
         "SELECT TO_DATE('2026-12-15', 'DD/MM/YYYY') FROM DUAL",
         {},
         QStringLiteral("ORA-01861: o literal não corresponde à string de formato")},
        {"DECODE with two arguments",
         "SELECT DECODE(1, 2) FROM DUAL",
         {},
         QStringLiteral("ORA-00938: argumentos insuficientes para a função (DECODE)")},
        {"TRUNC of a date to no known unit",
         "SELECT TRUNC(SYSDATE, 'XYZ') FROM DUAL",
         {},
         QStringLiteral("ORA-01898: excesso de especificadores de precisão")},
        {"TO_CHAR of a number in no known format",
         "SELECT TO_CHAR(12, '9#9') FROM DUAL",
         {},
         QStringLiteral("ORA-01481: modelo de formato de número inválido")},
        {"INSTR's occurrence zero",
         "SELECT INSTR('ABCB', 'B', 1, 0) FROM DUAL",
         {},
         QStringLiteral("ORA-01428: o argumento '0' está fora da faixa")},
        {"LIKE with an escape of two characters",
         "SELECT 1 FROM DUAL WHERE 'A_B' LIKE 'A#_B' ESCAPE '##'",
         {},
         QStringLiteral("ORA-01425: o caractere de escape deve ser uma string de caracteres de tamanho 1")},
        {"a function of no package",
         "SELECT KORVA.PKG_NADA.FAZ(1) FROM DUAL",
         {},
         QStringLiteral("ORA-06550: PLS-00201: o identificador 'KORVA.PKG_NADA.FAZ' deve ser declarado")},
        {"a procedure of no package",
         "BEGIN KORVA.PKG_NADA.PROC(1); END;",
         {},
         QStringLiteral("ORA-06550: PLS-00201: o identificador 'KORVA.PKG_NADA.PROC' deve ser declarado")},
        {"text after a procedure's call",
         "CALL KORVA.PKG_ERROS.DOBRO(1) 2",
         {},
         QStringLiteral("ORA-06550: PLS-00103: texto inesperado depois da chamada de KORVA.PKG_ERROS.DOBRO")},
        {"a block that does not end with END",
         "BEGIN KORVA.PKG_ERROS.DOBRO(1); FIM",
         {},
         QStringLiteral("ORA-06550: PLS-00103: o bloco não termina com END;")},
        {"a block with declarations",
         "DECLARE X NUMBER; BEGIN KORVA.PKG_ERROS.DOBRO(1); END;",
         {},
         QStringLiteral("ORA-06550: declarações em blocos anônimos não são aceitas pela base embutida")},
        {"an IF inside a block",
         "BEGIN IF 1 = 1 THEN KORVA.PKG_ERROS.DOBRO(1); END IF; END;",
         {},
         QStringLiteral("ORA-06550: IF dentro de um bloco anônimo não é aceito pela base embutida")},
        {"a sequence started at no number",
         "CREATE SEQUENCE KORVA.SQ_OUTRA START WITH UM",
         {},
         QStringLiteral("ORA-01722: número inválido")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            r->Execute(QString::fromUtf8(c.sql), c.params);
            ADD_FAILURE() << "not refused";
        } catch (const EDatabaseError &e) {
            // Compared as UTF-8 std::string, which GoogleTest prints as readable text when the two
            // differ.
            EXPECT_EQ(e.Message.toStdString(), c.texto.toStdString());
            SemIngles(e.Message);
        }
        r->Rollback();
    }
    // The routine known to the session is called as written.
    EXPECT_EQ(r->Execute(QStringLiteral("SELECT KORVA.PKG_ERROS.DOBRO(21) FROM DUAL")).Rows[0][0].toLongLong(), 42);
}

// A routine of the host that fails inside the C++ library (memory, a file, a text read as
// a number): ORA-06512 with the routine and what failed in Portuguese, and the session goes
// on. What only a programming mistake raises keeps the library's own words.
TEST_F(ErrosBase, ARoutineFailingInTheLibrarySaysWhatFailedInPortuguese)
{
    // The file is deliberately not created yet. The same path serves the failing TAMANHO call
    // first and the succeeding one at the end of the test, once the file is written.
    const QString ausente = dir.filePath(QStringLiteral("nao-existe.txt"));
    auto rotinas = std::make_shared<OracleRoutines>();
    // Adapts a body that needs just the arguments to the signature Register takes, and adds the
    // package prefix. The body is captured by copy because corpo refers to a temporary that is
    // gone once registra returns, long before SQL calls the routine.
    auto registra = [&](const char *nome, const std::function<QVariant(const QVector<QVariant> &)> &corpo) {
        rotinas->Register(QStringLiteral("KORVA.PKG_ERROS.") + QLatin1String(nome),
                          [corpo](OracleSession &, const QVector<QVariant> &a) { return corpo(a); });
    };
    // The explicit return type is needed: a lambda that only throws would be deduced as void and
    // would not convert to a function returning QVariant.
    registra("MEMORIA", [](const QVector<QVariant> &) -> QVariant { throw std::bad_alloc(); });
    registra("RESERVA", [](const QVector<QVariant> &) {
        std::vector<char> v;
        // Asking for one element more than max_size throws std::length_error before any
        // allocation. It is a different exception from MEMORIA's bad_alloc, yet the same "memória
        // insuficiente" is expected.
        v.reserve(v.max_size() + 1);
        return QVariant();
    });
    // This overload of file_size throws a filesystem_error that carries the path, which is how the
    // expected message can name the file.
    registra("TAMANHO", [](const QVector<QVariant> &a) {
        return QVariant(qint64(std::filesystem::file_size(a.value(0).toString().toStdString())));
    });
    registra("GRAVA", [](const QVector<QVariant> &a) {
        std::ofstream f;
        // By default a stream that cannot open merely sets failbit. This mask turns that into an
        // exception, which carries no path, so the text expected for GRAVA names no file.
        f.exceptions(std::ios::failbit | std::ios::badbit);
        f.open(a.value(0).toString().toStdString());
        return QVariant();
    });
    // std::stod throws invalid_argument for 'doze', where no number can be read, and returns 12.5
    // for the '12.5' used later.
    registra("NUMERO",
             [](const QVector<QVariant> &a) { return QVariant(std::stod(a.value(0).toString().toStdString())); });
    // 99999999999 is made of valid digits but exceeds a 32-bit int, whose largest value is
    // 2147483647, so std::stoi throws out_of_range rather than invalid_argument.
    registra("INTEIRO",
             [](const QVector<QVariant> &a) { return QVariant(std::stoi(a.value(0).toString().toStdString())); });
    // Index 2 of an empty vector throws out_of_range, the same type as INTEIRO's failure, yet a
    // different result is expected. The exception's type alone therefore cannot decide between the
    // Portuguese text and the library's own words.
    registra("ENGANO", [](const QVector<QVariant> &) { return QVariant(std::vector<int>{}.at(2)); });
    OracleSqliteOptions o = Opcoes();
    o.Routines = rotinas;
    auto r = OpenOracleSqlite(arquivo, o);
    struct Caso {
        const char *sql;
        QString texto;
    };
    // The last row repeats MEMORIA through an anonymous block, since a procedure call must report
    // the failure just as a SELECT does.
    const Caso casos[] = {
        {"SELECT KORVA.PKG_ERROS.MEMORIA() FROM DUAL",
         QStringLiteral("ORA-06512: KORVA.PKG_ERROS.MEMORIA: memória insuficiente")},
        {"SELECT KORVA.PKG_ERROS.RESERVA() FROM DUAL",
         QStringLiteral("ORA-06512: KORVA.PKG_ERROS.RESERVA: memória insuficiente")},
        {"SELECT KORVA.PKG_ERROS.TAMANHO(:ARQUIVO) FROM DUAL",
         QStringLiteral("ORA-06512: KORVA.PKG_ERROS.TAMANHO: o arquivo ou a pasta não existe (%1)").arg(ausente)},
        {"SELECT KORVA.PKG_ERROS.GRAVA(:PASTA) FROM DUAL",
         QStringLiteral("ORA-06512: KORVA.PKG_ERROS.GRAVA: erro de leitura ou gravação de arquivo")},
        {"SELECT KORVA.PKG_ERROS.NUMERO('doze') FROM DUAL",
         QStringLiteral("ORA-06512: KORVA.PKG_ERROS.NUMERO: o texto não é um número")},
        {"SELECT KORVA.PKG_ERROS.INTEIRO('99999999999') FROM DUAL",
         QStringLiteral("ORA-06512: KORVA.PKG_ERROS.INTEIRO: o número passa do limite do seu tipo")},
        {"BEGIN KORVA.PKG_ERROS.MEMORIA(); END;",
         QStringLiteral("ORA-06512: KORVA.PKG_ERROS.MEMORIA: memória insuficiente")},
    };
    // The folder "sem-pasta" is never created, and opening an output stream does not create
    // folders, so GRAVA fails on any machine.
    const QVector<SqlParam> params{
        {QStringLiteral("ARQUIVO"), ftString, ausente},
        {QStringLiteral("PASTA"), ftString, dir.filePath(QStringLiteral("sem-pasta/x.txt"))}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        const QString sql = QString::fromUtf8(c.sql);
        QVector<SqlParam> usados;
        // Passes just the parameters the statement mentions. The match is by substring, so a new
        // parameter whose name begins with ARQUIVO or PASTA would pull in the shorter one as well.
        for (const SqlParam &p : params)
            if (sql.contains(QLatin1Char(':') + p.Name))
                usados << p;
        try {
            r->Execute(sql, usados);
            ADD_FAILURE() << "not refused";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.Message.toStdString(), c.texto.toStdString());
            SemIngles(e.Message);
        }
        r->Rollback();
    }
    // A programming mistake has no words of the user's: the library's own are kept.
    try {
        r->Execute(QStringLiteral("SELECT KORVA.PKG_ERROS.ENGANO() FROM DUAL"));
        ADD_FAILURE() << "not refused";
    } catch (const EDatabaseError &e) {
        // Just the beginning is compared, as the rest is the C++ library's wording. SemIngles is
        // left out because English is expected here.
        EXPECT_TRUE(e.Message.startsWith(QLatin1String("ORA-06512: KORVA.PKG_ERROS.ENGANO: vector::")))
            << e.Message.toStdString();
    }
    r->Rollback();
    // The session goes on: the same routines answer when what they read is right.
    EXPECT_DOUBLE_EQ(
        r->Execute(QStringLiteral("SELECT KORVA.PKG_ERROS.NUMERO('12.5') FROM DUAL")).Rows[0][0].toDouble(), 12.5);
    QFile existe(ausente);
    ASSERT_TRUE(existe.open(QIODevice::WriteOnly));
    existe.write("abc");
    // Closing flushes the three bytes to disk, so file_size reads 3 and not 0.
    existe.close();
    EXPECT_EQ(r->Execute(QStringLiteral("SELECT KORVA.PKG_ERROS.TAMANHO(:ARQUIVO) FROM DUAL"), {params[0]})
                  .Rows[0][0]
                  .toLongLong(),
              3);
}

// A write kept waiting past the lock wait by another session's open transaction: the
// lock is held by the test, the wait is the second session's own.
TEST_F(ErrosBase, ALockWaitThatEndsNamesTheBaseInPortuguese)
{
    // Opened before s starts writing, so the lock is met by the insert and not by the opening.
    auto outra = OpenOracleSqlite(arquivo, Opcoes(50));
    // Left uncommitted on purpose: SQLite allows one writer at a time, and this open transaction
    // holds the write lock until the Commit below.
    s->Execute(QStringLiteral("INSERT INTO KORVA.PAI (ID, NOME) VALUES (3, 'TRES')"));
    try {
        // ID 4 is free, so the lock is the one thing that can refuse this insert, after about 50
        // ms.
        outra->Execute(QStringLiteral("INSERT INTO KORVA.PAI (ID, NOME) VALUES (4, 'QUATRO')"));
        ADD_FAILURE() << "the second session wrote past the lock";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("ORA-00054: recurso ocupado: outra sessão trava a base %1 e a espera terminou")
                      .arg(arquivo));
    }
    outra->Rollback();
    // Once the holder commits, the second session writes.
    s->Commit();
    outra->Execute(QStringLiteral("INSERT INTO KORVA.PAI (ID, NOME) VALUES (4, 'QUATRO')"));
    outra->Commit();
    // Three rows: ID 1 from SetUp, 3 from the first session and 4 from the second.
    EXPECT_EQ(s->Execute(QStringLiteral("SELECT COUNT(*) FROM KORVA.PAI")).Rows[0][0].toLongLong(), 3);
}

// The sequence store beside the base ("BASE-seq") that cannot serve: named, with its cause.
TEST_F(ErrosBase, ASequenceStoreThatCannotServeIsNamedWithItsCause)
{
    const QString loja = arquivo + QStringLiteral("-seq");
    struct Caso {
        const char *nome;
        // Puts the obstacle where the store belongs, before the session that will meet it is
        // opened.
        std::function<void()> prepara;
        QString texto;
    };
    const Caso casos[] = {
        {"a file that is no database",
         [&] {
             QFile f(loja);
             // ASSERT_TRUE returns from this lambda only, not from the test, so the loop would
             // still go on to the draw.
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // The content matters: SQLite takes an empty file for a new database, whereas 4096
             // letters lack the header it looks for. The QFile closes at the end of the lambda, so
             // the bytes are written before the session opens.
             f.write(QByteArray(4096, 'x'));
         },
         QStringLiteral("ORA-00600: não foi possível usar o arquivo de sequências %1: o arquivo não é uma base de "
                        "dados")
             .arg(loja)},
        {"a folder in its place", [&] { ASSERT_TRUE(QDir().mkpath(loja)); },
         QStringLiteral("ORA-12154: não foi possível abrir o arquivo de sequências %1: é uma pasta").arg(loja)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Two removals because the obstacle may be either kind: QFile::remove does not delete a
        // folder, and removeRecursively is for folders. Whichever does not apply changes nothing.
        QFile::remove(loja);
        QDir(loja).removeRecursively();
        c.prepara();
        // Outside the try block, so a session must open even with a broken store; the refusal is
        // expected from the draw.
        auto nova = OpenOracleSqlite(arquivo, Opcoes());
        try {
            nova->Execute(QStringLiteral("SELECT KORVA.SQ_ERROS.NEXTVAL FROM DUAL"));
            ADD_FAILURE() << "a value was drawn";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.Message, c.texto);
            SemIngles(e.Message);
        }
    }
    // The store made good, the draw goes on.
    QDir(loja).removeRecursively();
    auto nova = OpenOracleSqlite(arquivo, Opcoes());
    // The first value is 1, so the refused draws above used up no number.
    EXPECT_EQ(nova->Execute(QStringLiteral("SELECT KORVA.SQ_ERROS.NEXTVAL FROM DUAL")).Rows[0][0].toLongLong(), 1);
}

// The sequence store alone on a file system that only reads (a copy of itself mounted
// over it, in a mount namespace of this program started again under unshare): the draw
// names the store and says why, and the base goes on reading.
TEST_F(ErrosBase, ASequenceStoreOnAReadOnlyFileSystemSaysSo)
{
    // This test runs in two processes. The variable is absent in the first, which prepares the
    // store and starts the program again; in the second it holds the path of the first one's base.
    // SetUp runs in both, but the second leaves its own base unused.
    const QByteArray dentro = qgetenv("KORVA_LOJA_SO_LEITURA");
    if (!dentro.isEmpty()) {
        const QString base = QString::fromLocal8Bit(dentro);
        auto c = OpenOracleSqlite(base, Opcoes());
        try {
            c->Execute(QStringLiteral("SELECT KORVA.SQ_ERROS.NEXTVAL FROM DUAL"));
            ADD_FAILURE() << "a value was drawn";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.Message,
                      QStringLiteral("ORA-00600: não foi possível usar o arquivo de sequências %1-seq: o "
                                     "sistema de arquivos é somente de leitura")
                          .arg(base));
        }
        // The store alone is mounted read-only, so the base still answers with the row committed
        // by the first process.
        EXPECT_EQ(c->Execute(QStringLiteral("SELECT NOME FROM KORVA.PAI")).Rows[0][0].toString(), QStringLiteral("UM"));
        // Without this return the inner process would go on to start yet another one.
        return;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        GTEST_SKIP() << "unshare (util-linux) is missing";
    // The draw makes sure the store file exists, as a bind mount needs an existing target, and
    // takes 1, so that the last check can expect 2.
    EXPECT_EQ(s->Execute(QStringLiteral("SELECT KORVA.SQ_ERROS.NEXTVAL FROM DUAL")).Rows[0][0].toLongLong(), 1);
    s->Commit();
    // Closes this process's session, so that it holds neither the base nor the store while the
    // inner process works.
    s.reset();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVA_LOJA_SO_LEITURA"), arquivo);
    // The script reads the path from "$L" instead of having it pasted into its text, so spaces or
    // quotes in the path need no escaping.
    env.insert(QStringLiteral("L"), arquivo + QStringLiteral("-seq"));
    p.setProcessEnvironment(env);
    // The messages of unshare and mount go to standard error; merging the channels lets the checks
    // on saida see them.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The -r option maps the user to root in a new user namespace and -m gives a private mount
    // namespace, so no real privilege is needed and the mounts vanish with the process. Binding
    // the file over itself makes it a mount of its own, which can be made read-only apart from the
    // rest. The program's path is passed as "$0" and resolved here, since /proc/self/exe read
    // inside the script would name another program.
    p.start(QStringLiteral("unshare"),
            {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("set -e; mount --bind \"$L\" \"$L\"; mount -o remount,ro,bind \"$L\" \"$L\"; exec \"$0\" "
                            "--gtest_filter=ErrosBase.ASequenceStoreOnAReadOnlyFileSystemSaysSo"),
             QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString saida = QString::fromLocal8Bit(p.readAll());
    // With set -e the script stops at the first mount that fails, so the output begins with the
    // tool's name when the system forbids namespaces. That is a limit of the machine, not a
    // failure of the test.
    if (saida.startsWith(QLatin1String("unshare:")) || saida.startsWith(QLatin1String("mount:")))
        GTEST_SKIP() << "no mount namespace can be made here: " << saida.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << saida.toStdString();
    // The exit code alone is not enough: a filter that matches no test, or a skipped test, also
    // ends with 0.
    EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 1 test."))) << saida.toStdString();
    // Outside, the store serves on.
    auto c = OpenOracleSqlite(arquivo, Opcoes());
    // The value after 1 is 2, so the draw refused in the inner process used up no number.
    EXPECT_EQ(c->Execute(QStringLiteral("SELECT KORVA.SQ_ERROS.NEXTVAL FROM DUAL")).Rows[0][0].toLongLong(), 2);
}

} // namespace
